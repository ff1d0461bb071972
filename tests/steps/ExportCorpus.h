#pragma once

// A guide that holds what breaks writers: markup and placeholders in
// titles, line feeds, bidirectional controls, an emoji across unit 40, a
// 200-line description, wide and tall shots, every block kind and a cover
// with a transparent logo.

#include "steps/ExportItem.h"

#include <QPainter>
#include <QRandomGenerator>

namespace kivrel::steps::exportcorpus {

inline QImage screenshot(int width, int height, QColor tint, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(tint);
    QPainter painter(&image);
    QRandomGenerator random(seed);
    for (int i = 0; i < 60; ++i) {
        painter.fillRect(QRect(random.bounded(width), random.bounded(height), 40 + random.bounded(300),
                             10 + random.bounded(40)),
            QColor::fromRgb(random.generate() | 0xFF000000u));
        painter.drawText(
            random.bounded(width), random.bounded(height), QStringLiteral("Window text %1").arg(i));
    }
    return image;
}

// Pixels no encoder can shrink much.
inline QImage noise(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = 0xFF000000u | (random.generate() & 0xFFFFFFu);
    }
    return image;
}

inline QString longDescription()
{
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines.append(QStringLiteral("line%1 of the long description").arg(i, 3, 10, QLatin1Char('0')));
    return lines.join(QLatin1Char('\n'));
}

struct Corpus {
    QString title;
    QList<ExportItem> items;
    ExportOptions options;
};

inline Corpus corpusGuide()
{
    Corpus corpus;
    corpus.title = QString::fromUtf8("安装指南 <img src=x onerror=alert(1)> %1 %2\nsecond");
    const auto add = [&corpus](int number, int sub, Callout callout, const QString& title,
                         const QString& desc, const QImage& image) {
        ExportItem item;
        item.number = number;
        item.sub = sub;
        item.callout = callout;
        item.title = title;
        item.desc = desc;
        item.image = image;
        corpus.items.append(item);
    };
    // An emoji whose surrogate pair straddles unit 40.
    const QString emojiTitle = QString(39, QLatin1Char('e')) + QString::fromUtf8("\xF0\x9F\x98\x80 end");
    add(1, 0, Callout::Plain, QStringLiteral("\"><svg onload=alert(1)>"),
        QStringLiteral("<script>alert(1)</script>"), screenshot(1920, 1080, QColor(240, 240, 250), 1));
    add(2, 0, Callout::Plain, QStringLiteral("%1 %2 ](javascript:x) \u202Eevil"), longDescription(),
        screenshot(3000, 600, QColor(250, 240, 240), 2));
    add(2, 1, Callout::Plain, emojiTitle, QStringLiteral("line one\nline two"),
        screenshot(600, 3000, QColor(240, 250, 240), 3));
    add(0, 0, Callout::Tip, QString(), QStringLiteral("Save first"), QImage());
    add(0, 0, Callout::Warning, QStringLiteral("Careful <b>"), longDescription(), QImage());
    add(0, 0, Callout::Note, QStringLiteral("Note"), QString(), QImage());
    add(3, 0, Callout::Plain, QStringLiteral("No picture"), QString(), QImage());
    ExportItem rich;
    rich.number = 4;
    rich.title = QStringLiteral("Rich");
    rich.descRich = QStringLiteral(
        "<p><b>bold</b> <a href=\"https://example.com/a b\">link</a></p><ul><li>one</li></ul>");
    rich.image = screenshot(800, 600, QColor(250, 250, 240), 4);
    corpus.items.append(rich);

    corpus.options.cover = true;
    corpus.options.subtitle = QStringLiteral("For <new> users\n%1");
    corpus.options.author = QStringLiteral("IT team");
    corpus.options.dateText = QStringLiteral("2026-12-15");
    QImage logo(300, 120, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    {
        QPainter painter(&logo);
        painter.setBrush(QColor(0, 125, 255));
        painter.drawEllipse(10, 10, 100, 100);
    }
    corpus.options.logo = logo;
    corpus.options.accent = QColor(18, 171, 205);
    return corpus;
}

} // namespace kivrel::steps::exportcorpus
