#pragma once

// Histories like users' own for the benchmarks: screenshot records with
// annotations, tags, sources and about 600 characters of recognised text.

#include "history/HistoryRecord.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>

namespace kivrel::bench {

using kivrel::HistoryRecord;

inline const QStringList kWords = {
    QStringLiteral("revenue"),
    QStringLiteral("quarterly"),
    QStringLiteral("dashboard"),
    QStringLiteral("invoice"),
    QStringLiteral("error"),
    QStringLiteral("settings"),
    QStringLiteral("project"),
    QStringLiteral("meeting"),
    QStringLiteral("的"),
    QStringLiteral("报告"),
    QStringLiteral("用户"),
    QStringLiteral("数据"),
    QStringLiteral("截图"),
    QStringLiteral("文件"),
    QStringLiteral("2026-03-04"),
    QStringLiteral("12:30"),
    QStringLiteral("https://example.org/a/b"),
    QStringLiteral("OK"),
    QStringLiteral("Cancel"),
    QStringLiteral("保存"),
};

// About 600 characters of recognised screen text, mixed Chinese and English.
inline QString ocrText(QRandomGenerator& random)
{
    QString text;
    while (text.size() < 600) {
        text += kWords.at(int(random.bounded(int(kWords.size()))));
        text += random.bounded(8) == 0 ? QStringLiteral("\n") : QStringLiteral(" ");
    }
    return text;
}

inline QList<HistoryRecord> realisticRecords(int count)
{
    QRandomGenerator random(7);
    QList<HistoryRecord> records;
    records.reserve(count);
    const QString shapes = QStringLiteral(
        "[{\"type\":\"rect\",\"x\":10,\"y\":20,\"w\":300,\"h\":120,\"color\":\"#ff3b30\",\"width\":3},"
        "{\"type\":\"arrow\",\"x1\":40,\"y1\":50,\"x2\":400,\"y2\":300,\"color\":\"#ff3b30\",\"width\":4},"
        "{\"type\":\"text\",\"x\":80,\"y\":90,\"text\":\"看这里\",\"size\":18}]");
    for (int i = 0; i < count; ++i) {
        HistoryRecord r;
        r.id = 1700000000000 + i;
        r.createdAt = QDateTime::fromMSecsSinceEpoch(r.id);
        r.imageFile = QStringLiteral("%1.png").arg(r.id);
        r.sourceW = 3840;
        r.sourceH = 2160;
        r.dpr = 2.0;
        r.rect = QRectF(100, 80, 960, 540);
        r.annotations = shapes;
        r.undoHistory = { QStringLiteral("[]"), shapes };
        r.undoIndex = 1;
        r.action = QStringLiteral("copy");
        r.uuid = QStringLiteral("%1-1111-4222-8333-444455556666").arg(i, 8, 10, QLatin1Char('0'));
        r.modifiedAt = r.id;
        if (i % 7 == 0)
            r.tags = { QStringLiteral("work"), QStringLiteral("报告") };
        r.sourceApp = i % 2 ? QStringLiteral("Firefox") : QStringLiteral("终端");
        r.sourceTitle = QStringLiteral("Quarterly dashboard — Mozilla Firefox %1").arg(i);
        r.sourceUrl = QStringLiteral("https://example.org/reports/%1").arg(i);
        r.outW = 1920;
        r.outH = 1080;
        r.savedPath = QStringLiteral("/home/user/Pictures/Kivrel_20260304_%1.png").arg(i);
        r.ocrText = ocrText(random);
        r.ocrState = QStringLiteral("done");
        records.append(r);
    }
    return records;
}

inline void touch(const QString& path, qint64 seconds)
{
    struct timespec times[2] = { { time_t(seconds), 0 }, { time_t(seconds), 0 } };
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

} // namespace kivrel::bench
