#include "devtools/history/DemoHistory.h"

#include "history/CaptureHistory.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace kivrel::dev {
namespace {

const QDateTime kNow = QDateTime(QDate(2026, 10, 17), QTime(12, 0));

QList<HistoryRecord> byId(QList<HistoryRecord> records)
{
    std::sort(records.begin(), records.end(),
        [](const HistoryRecord& a, const HistoryRecord& b) { return a.id < b.id; });
    return records;
}

TEST(DemoHistory, WindowSuiteTableReadsBackAsFortyEightRecords)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const DemoHistoryTable table = windowSuiteHistoryTable();
    EXPECT_EQ(table.recordCount(), 48);
    const DemoHistoryResult result = writeDemoHistory(dir.path(), table, kNow);
    ASSERT_TRUE(result.ok()) << result.errors.join(u'\n').toStdString();
    EXPECT_EQ(result.written, 48);

    const CaptureHistory history(dir.path());
    const QList<HistoryRecord> records = byId(history.loadAll());
    ASSERT_EQ(records.size(), 48);
    const QSet<QString> apps { "Safari", "Chrome", "Xcode", "微信" };
    const QSet<QString> tags { "工作", "bug", "设计", "hello" };
    for (int i = 0; i < 45; ++i) {
        const HistoryRecord& r = records.at(i);
        SCOPED_TRACE(i);
        EXPECT_FALSE(r.isMedia());
        EXPECT_EQ(r.sourceTitle, QStringLiteral("窗口 %1").arg(i));
        EXPECT_TRUE(apps.contains(r.sourceApp)) << r.sourceApp.toStdString();
        EXPECT_LE(r.tags.size(), 1);
        for (const QString& tag : r.tags)
            EXPECT_TRUE(tags.contains(tag));
        EXPECT_GE(r.outW, 800);
        EXPECT_LT(r.outW, 1700);
        EXPECT_GE(r.outH, 500);
        EXPECT_LT(r.outH, 1100);
        EXPECT_LE(r.createdAt, kNow);
        EXPECT_GT(r.createdAt, kNow.addDays(-40).addSecs(-1));
        const QImage picture = history.loadImage(r);
        EXPECT_EQ(picture.size(), QSize(r.outW, r.outH));
    }
    const QStringList kinds { "video", "gif", "steps" };
    for (int k = 0; k < 3; ++k) {
        const HistoryRecord& r = records.at(45 + k);
        SCOPED_TRACE(k);
        EXPECT_EQ(r.kind, kinds.at(k));
        EXPECT_EQ(r.mediaPath, dir.filePath("nonexistent-" + kinds.at(k)));
        EXPECT_FALSE(QFileInfo::exists(r.mediaPath));
        EXPECT_EQ(r.durationMs, 5000);
        EXPECT_EQ(r.stepCount, 4);
        EXPECT_FALSE(history.loadThumbnail(r).isNull());
    }
    // A spread worth searching: some tags and favourites, not all.
    const auto tagged = std::count_if(
        records.begin(), records.begin() + 45, [](const HistoryRecord& r) { return !r.tags.isEmpty(); });
    const auto favourites = std::count_if(
        records.begin(), records.begin() + 45, [](const HistoryRecord& r) { return r.favorite; });
    EXPECT_GT(tagged, 0);
    EXPECT_LT(tagged, 45);
    EXPECT_GT(favourites, 0);
    EXPECT_LT(favourites, 45);
}

// The same table writes the same records: the walks that search them
// depend on it.
TEST(DemoHistory, SameSeedWritesTheSameRecords)
{
    QTemporaryDir a;
    QTemporaryDir b;
    ASSERT_TRUE(a.isValid() && b.isValid());
    ASSERT_TRUE(writeDemoHistory(a.path(), windowSuiteHistoryTable(), kNow).ok());
    ASSERT_TRUE(writeDemoHistory(b.path(), windowSuiteHistoryTable(), kNow).ok());
    const QList<HistoryRecord> first = byId(CaptureHistory(a.path()).loadAll());
    const QList<HistoryRecord> second = byId(CaptureHistory(b.path()).loadAll());
    ASSERT_EQ(first.size(), second.size());
    for (qsizetype i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(first[i].outW, second[i].outW);
        EXPECT_EQ(first[i].outH, second[i].outH);
        EXPECT_EQ(first[i].sourceApp, second[i].sourceApp);
        EXPECT_EQ(first[i].tags, second[i].tags);
        EXPECT_EQ(first[i].favorite, second[i].favorite);
        EXPECT_EQ(first[i].createdAt, second[i].createdAt);
        EXPECT_EQ(first[i].kind, second[i].kind);
    }
}

// The draw order of one record (width, height, hue, application, age, tag
// chance, tag, favourite): a change to it changes every walk's history.
TEST(DemoHistory, FirstRecordsOfSeedFiveKeepTheirDraws)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(writeDemoHistory(dir.path(), windowSuiteHistoryTable(), kNow).ok());
    const QList<HistoryRecord> records = byId(CaptureHistory(dir.path()).loadAll());
    ASSERT_EQ(records.size(), 48);
    std::mt19937 generator(5);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int width = 800 + int(generator() % 900);
        const int height = 500 + int(generator() % 600);
        generator(); // hue
        const QStringList apps { "Safari", "Chrome", "Xcode", "微信" };
        const QString app = apps.at(generator() % 4);
        const qint64 ageSec = generator() % 3456000;
        QStringList tags;
        if (generator() % 3 == 0)
            tags << QStringList { "工作", "bug", "设计", "hello" }.at(generator() % 4);
        const bool favourite = generator() % 7 == 0;
        EXPECT_EQ(records[i].outW, width);
        EXPECT_EQ(records[i].outH, height);
        EXPECT_EQ(records[i].sourceApp, app);
        EXPECT_EQ(records[i].createdAt.secsTo(kNow), ageSec);
        EXPECT_EQ(records[i].tags, tags);
        EXPECT_EQ(records[i].favorite, favourite);
    }
}

TEST(DemoHistory, UnwritableFolderIsNamedAndNothingCrashes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file where the history folder should be.
    const QString blocked = dir.filePath("history");
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const DemoHistoryResult result = writeDemoHistory(blocked, windowSuiteHistoryTable(), kNow);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.written, 0);
    ASSERT_FALSE(result.errors.isEmpty());
    EXPECT_TRUE(result.errors.first().contains(blocked)) << result.errors.first().toStdString();
}

TEST(DemoHistory, LiveProfileTableHoldsPicturesGifAndVideo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(writeDemoHistory(dir.path(), liveProfileHistoryTable(10), kNow).ok());
    const QList<HistoryRecord> records = CaptureHistory(dir.path()).loadAll();
    ASSERT_EQ(records.size(), 12);
    const auto count = [&](const QString& kind) {
        return std::count_if(
            records.begin(), records.end(), [&](const HistoryRecord& r) { return r.kindName() == kind; });
    };
    EXPECT_EQ(count("image"), 10);
    EXPECT_EQ(count("gif"), 1);
    EXPECT_EQ(count("video"), 1);
}

TEST(DemoHistory, DrawBelowZeroTakesNoDraw)
{
    std::mt19937 a(77);
    std::mt19937 b(77);
    EXPECT_EQ(drawBelow(a, 0), 0u);
    EXPECT_EQ(drawBelow(a, 12), quint32(b()) % 12);
}

} // namespace
} // namespace kivrel::dev

// How old each preview screenshot is: whole days from the table by the
// index modulo 14, ten minutes more per index.
TEST(DemoHistory, PreviewShotAgesFollowTheTable)
{
    constexpr qint64 kDay = 24 * 3600;
    constexpr qint64 kMinute = 60;
    const struct {
        int index;
        qint64 ageSec;
    } cases[] = {
        { 0, 0 }, { 1, 10 * kMinute }, { 2, 20 * kMinute }, { 3, kDay + 30 * kMinute },
        { 8, 9 * kDay + 80 * kMinute }, { 13, 100 * kDay + 130 * kMinute },
        { 14, 140 * kMinute }, // the table starts again
    };
    for (const auto& c : cases)
        EXPECT_EQ(kivrel::dev::previewShotAgeSec(c.index), c.ageSec) << c.index;
}

// The history preview's 17 records read back newest first: the guide, the
// GIF and the video, then screenshots 0 to 13 with their fields, the cloud
// link only on every fifth from 2 (the last of them screenshot 12).
TEST(DemoHistory, PreviewTableReadsBackAsSeventeenRecords)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QList<kivrel::dev::DemoMediaRow> media;
    for (const char* kind : { "video", "gif", "steps" }) {
        kivrel::dev::DemoMediaRow row { .kind = QString::fromLatin1(kind) };
        row.mediaPath = dir.filePath(QStringLiteral("media-") + row.kind);
        row.sourceTitle = QStringLiteral("title ") + row.kind;
        row.action = QStringLiteral("record");
        media << row;
    }
    const kivrel::dev::DemoHistoryTable table = kivrel::dev::historyPreviewTable(media);
    EXPECT_EQ(table.rows.size(), 17);
    const QDateTime now = QDateTime::currentDateTime();
    const QString folder = dir.filePath(QStringLiteral("history"));
    const kivrel::dev::DemoHistoryResult result = kivrel::dev::writeDemoHistory(folder, table, now);
    ASSERT_TRUE(result.ok()) << result.errors.join(u'\n').toStdString();
    EXPECT_EQ(result.written, 17);

    const QList<kivrel::HistoryRecord> records = kivrel::CaptureHistory(folder).loadAll();
    ASSERT_EQ(records.size(), 17);
    EXPECT_EQ(records.at(0).kind, QStringLiteral("steps"));
    EXPECT_EQ(records.at(1).kind, QStringLiteral("gif"));
    EXPECT_EQ(records.at(2).kind, QStringLiteral("video"));
    EXPECT_EQ(records.at(2).mediaPath, media.at(0).mediaPath);
    EXPECT_EQ(records.at(2).sourceTitle, QStringLiteral("title video"));
    EXPECT_EQ(records.at(2).action, QStringLiteral("record"));
    int lastUploaded = -1;
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        const kivrel::HistoryRecord& shot = records.at(3 + i);
        EXPECT_TRUE(shot.kind.isEmpty());
        EXPECT_EQ(shot.sourceTitle, QStringLiteral("窗口 %1").arg(i + 1));
        EXPECT_EQ(shot.favorite, i % 4 == 0);
        EXPECT_EQ(shot.tags.size(), i % 3 == 0 ? 2 : (i % 3 == 1 ? 1 : 0));
        EXPECT_EQ(shot.ocrState, QStringLiteral("done"));
        EXPECT_FALSE(shot.ocrText.isEmpty());
        EXPECT_EQ(shot.cloudObjectId.isEmpty(), i % 5 != 2);
        EXPECT_EQ(now.secsTo(shot.createdAt), -kivrel::dev::previewShotAgeSec(i));
        if (!shot.cloudObjectId.isEmpty())
            lastUploaded = i;
    }
    EXPECT_EQ(lastUploaded, 12);
}
