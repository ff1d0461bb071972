#include "history/CaptureHistory.h"
#include "history/browser/HistoryModel.h"
#include "PoolHold.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

using kivrel::CaptureHistory;
using kivrel::HistoryRecord;
using kivrel::test::PoolHold;
using kivrel::ui::HistoryModel;

namespace {

HistoryRecord at(qint64 id, const QDateTime& created, qint64 editedAt = 0)
{
    HistoryRecord r;
    r.id = id;
    r.createdAt = created;
    r.editedAt = editedAt;
    return r;
}

QDateTime daysAgo(int days)
{
    return QDateTime(QDate::currentDate().addDays(-days), QTime(12, 0));
}

QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(QColor(30, 120, 200));
    return image;
}

QList<HistoryRecord> addPictures(const CaptureHistory& history, int count, const QSize& size)
{
    QList<HistoryRecord> records;
    for (int i = 0; i < count; ++i) {
        HistoryRecord base;
        base.rect = QRectF(QPointF(0, 0), QSizeF(size));
        records << history.add(base, picture(size.width(), size.height()), QImage());
    }
    return records;
}

} // namespace

TEST(HistoryModel, GroupsByAgeIntoSectionsAndDayRuns)
{
    HistoryModel model(QStringLiteral("/nonexistent"));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.idsOfDay(0).isEmpty());

    // Newest first: today, a future date, one edited today, yesterday,
    // four days, ten days, then today's date again out of order.
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    model.setRecords({ at(1, daysAgo(0)), at(2, daysAgo(-3)), at(3, daysAgo(8), nowMs), at(4, daysAgo(1)),
        at(5, daysAgo(4)), at(6, daysAgo(10)), at(7, daysAgo(0)) });

    const struct {
        const char* label;
        int startRow;
        int count;
    } sections[]
        = { { "今天", 0, 3 }, { "近三天", 4, 1 }, { "近 7 天", 6, 1 }, { "以上", 8, 1 }, { "今天", 10, 1 } };
    ASSERT_EQ(model.sections.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(model.sections[i].label, QString::fromUtf8(sections[i].label)) << i;
        EXPECT_EQ(model.sections[i].startRow, sections[i].startRow) << i;
        EXPECT_EQ(model.headerCount(sections[i].startRow), sections[i].count) << i;
        EXPECT_EQ(model.recordAtRow(sections[i].startRow), nullptr) << i;
    }
    EXPECT_EQ(model.rowCount(), 12);
    EXPECT_EQ(model.recordRows, (QList<qint32> { 1, 2, 3, 5, 7, 9, 11 }));

    // Day runs: today, future, today (edited), yesterday, 4 and 10 days, today.
    ASSERT_EQ(model.days.size(), 7);
    EXPECT_EQ(model.days[0].anchorRow, 0); // opened the first section
    EXPECT_EQ(model.days[0].firstRow, 1);
    EXPECT_EQ(model.days[1].date, QDate::currentDate().addDays(3));
    EXPECT_EQ(model.days[1].anchorRow, model.days[1].firstRow);
    EXPECT_EQ(model.days[2].date, QDate::currentDate());
    EXPECT_EQ(model.days[3].anchorRow, 4);
    EXPECT_EQ(model.days[3].firstRow, 5);
    EXPECT_EQ(model.days[6].date, model.days[0].date);
    EXPECT_EQ(model.idsOfDay(3), QList<qint64> { 4 });
    EXPECT_TRUE(model.idsOfDay(7).isEmpty());

    // Lookups, flags and roles.
    EXPECT_EQ(model.rowOfId(5), 7);
    EXPECT_EQ(model.rowOfId(99), -1);
    EXPECT_EQ(model.recordIndexOfId(7), 6);
    EXPECT_EQ(model.flags(model.index(0)), Qt::ItemIsEnabled);
    EXPECT_TRUE(model.flags(model.index(1)).testFlag(Qt::ItemIsSelectable));
    EXPECT_EQ(model.data(model.index(1), HistoryModel::kIdRole).toLongLong(), 1);
    EXPECT_FALSE(model.data(model.index(0), HistoryModel::kIdRole).isValid());
    // The edited record's tooltip starts with today's edit time.
    EXPECT_TRUE(
        model.data(model.index(3), Qt::ToolTipRole)
            .toString()
            .startsWith(QDateTime::fromMSecsSinceEpoch(nowMs).toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
}

TEST(HistoryModel, TooltipLinesAndForeignTextStayPlain)
{
    HistoryModel model(QStringLiteral("/nonexistent"));
    HistoryRecord titleOnly = at(1, daysAgo(0));
    titleOnly.sourceTitle = QStringLiteral("无应用的标题");
    HistoryRecord full = at(2, daysAgo(0));
    full.sourceApp = QStringLiteral("Firefox");
    full.sourceTitle = QStringLiteral("Page");
    full.sourceUrl = QStringLiteral("https://example.org");
    full.note = QStringLiteral("note");
    HistoryRecord hostile = at(3, daysAgo(0));
    hostile.sourceApp = QStringLiteral("<b>bold</b><img src=x>");
    model.setRecords({ titleOnly, full, hostile });
    const QString time = titleOnly.createdAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(model.data(model.index(1), Qt::ToolTipRole).toString(), time);
    EXPECT_EQ(model.data(model.index(2), Qt::ToolTipRole).toString(),
        time + QStringLiteral("\nFirefox · Page\nhttps://example.org\nnote"));
    const QString shown = model.data(model.index(3), Qt::ToolTipRole).toString();
    EXPECT_TRUE(Qt::mightBeRichText(shown));
    EXPECT_FALSE(shown.contains(QStringLiteral("<b>")));
    EXPECT_FALSE(shown.contains(QStringLiteral("<img")));
    EXPECT_TRUE(shown.contains(QStringLiteral("&lt;b&gt;bold&lt;/b&gt;")));
}

TEST(HistoryModel, ThumbnailCache)
{
    QTemporaryDir dir;
    const CaptureHistory history(dir.path());
    HistoryRecord base;
    base.rect = QRectF(0, 0, 40, 30);
    const HistoryRecord stored = history.add(base, picture(40, 30), QImage());
    ASSERT_GT(stored.id, 0);
    HistoryRecord missing = at(stored.id + 1000, daysAgo(0)); // no files at all

    HistoryModel model(dir.path());
    model.setRecords({ stored, missing });
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // One job per record however often it is painted meanwhile.
    const qint64 before = HistoryModel::thumbnailJobsStarted();
    EXPECT_TRUE(model.thumbnail(stored).isNull());
    EXPECT_TRUE(model.thumbnail(stored).isNull());
    EXPECT_TRUE(model.thumbnail(missing).isNull());
    EXPECT_EQ(HistoryModel::thumbnailJobsStarted() - before, 2);
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return model.thumbs.size() == 2; }));
    EXPECT_GE(model.thumbnail(stored).width(), 2);
    // A failed load is remembered as a placeholder and not tried again.
    EXPECT_EQ(model.thumbnail(missing).size(), QSize(1, 1));
    EXPECT_EQ(HistoryModel::thumbnailJobsStarted() - before, 2);
    EXPECT_EQ(changed.size(), 2);

    // The same list keeps every thumbnail; a changed output size drops one.
    model.setRecords({ stored, missing });
    EXPECT_EQ(model.thumbs.size(), 2);
    HistoryRecord resized = stored;
    resized.outW = 77;
    model.setRecords({ resized, missing });
    EXPECT_FALSE(model.thumbs.contains(stored.id));
    EXPECT_TRUE(model.thumbs.contains(missing.id));

    // Past the limit the cache empties before taking the next one.
    model.thumbs.clear();
    for (qint64 id = 1; id <= 600; ++id)
        model.onThumb(10000 + id, QImage());
    model.onThumb(20000, picture(4, 4));
    EXPECT_EQ(model.thumbs.size(), 601);
    model.onThumb(20001, picture(4, 4));
    EXPECT_EQ(model.thumbs.size(), 1);
    EXPECT_TRUE(model.thumbs.contains(20001));
    // Every row is told, so the tiles on screen ask for theirs again.
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toModelIndex().row(), 0);
    EXPECT_EQ(changed.last().at(1).toModelIndex().row(), model.rowCount() - 1);

    // invalidate forgets one so the next paint loads it again.
    model.invalidate(20001);
    EXPECT_FALSE(model.thumbs.contains(20001));
}

TEST(HistoryModel, ModelDestroyedWithJobsInFlight)
{
    QTemporaryDir dir;
    const CaptureHistory history(dir.path());
    const QList<HistoryRecord> records = addPictures(history, 24, { 800, 600 });
    for (int round = 0; round < 3; ++round) {
        auto* model = new HistoryModel(dir.path());
        model->setRecords(records);
        for (const HistoryRecord& r : std::as_const(records))
            model->thumbnail(r);
        delete model; // jobs still queued or running
        kivrel::test::pumpEvents(round * 5);
    }
    HistoryModel::thumbnailPool()->waitForDone();
    // The results reach the long-lived receiver and find no model.
    kivrel::test::pumpEvents(50);
    SUCCEED();
}

// After a fast scroll the tiles asked for last load first, and jobs that
// more than a screenful of newer requests have overtaken are skipped, so
// the tiles on screen do not wait behind those scrolled past.
TEST(HistoryModel, StaleThumbnailJobsAreSkippedNewestFirst)
{
    QTemporaryDir dir;
    const qint64 count = HistoryModel::kStaleThumbRequests + 100;
    QList<HistoryRecord> records;
    for (qint64 id = 1; id <= count; ++id)
        records << at(id, daysAgo(0)); // no files: each load is quick
    HistoryModel model(dir.path());
    model.setRecords(records);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Both pool threads held, as by slow loads, while the user scrolls on.
    QThreadPool* pool = HistoryModel::thumbnailPool();
    PoolHold hold(pool);
    const qint64 skippedBefore = HistoryModel::thumbnailJobsSkipped();
    for (const HistoryRecord& r : std::as_const(records))
        model.thumbnail(r);
    hold.let();
    pool->waitForDone();
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return model.pendingThumbs.isEmpty(); }));

    EXPECT_EQ(HistoryModel::thumbnailJobsSkipped() - skippedBefore, 100);
    for (qint64 id = 1; id <= 100; ++id)
        ASSERT_FALSE(model.thumbs.contains(id)) << id;
    // The first result to arrive is one of the last tiles asked for.
    ASSERT_FALSE(changed.isEmpty());
    const int firstRow = changed.first().first().toModelIndex().row();
    EXPECT_GE(firstRow, model.rowOfId(count - 1));

    // A skipped tile painted again is asked for anew.
    const qint64 started = HistoryModel::thumbnailJobsStarted();
    model.thumbnail(records.first());
    EXPECT_EQ(HistoryModel::thumbnailJobsStarted() - started, 1);
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return model.thumbs.contains(1); }));
}

// A viewer stepping on reads the next records' thumbnails ahead; a read
// still queued when the view has moved past its record is not made, and a
// thumbnail already loaded or on its way is not asked for twice. Rows hear
// of reads ahead only when their tile asked meanwhile.
TEST(HistoryModel, ThumbnailsReadAheadAreDroppedWhenLeftOut)
{
    QTemporaryDir dir;
    const CaptureHistory history(dir.path());
    const QList<HistoryRecord> records = addPictures(history, 5, { 40, 30 });
    for (const HistoryRecord& record : records)
        ASSERT_GT(record.id, 0);
    HistoryModel model(dir.path());
    model.setRecords(records);

    QThreadPool* pool = HistoryModel::thumbnailPool();
    PoolHold hold(pool);
    const qint64 startedBefore = HistoryModel::thumbnailJobsStarted();
    const qint64 skippedBefore = HistoryModel::thumbnailJobsSkipped();
    // Stepped onto record 0, then 1: record 1 is viewed (its own read
    // stays), 2 and 3 are still ahead, 4 is new.
    model.readThumbnailsAhead({ records.at(1), records.at(2), records.at(3) });
    model.readThumbnailsAhead({ records.at(2), records.at(3), records.at(4) });
    EXPECT_EQ(HistoryModel::thumbnailJobsStarted() - startedBefore, 4);
    // The viewer closed meanwhile: the tiles of 1 and 3 are painted.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model.thumbnail(records.at(1)).isNull());
    EXPECT_TRUE(model.thumbnail(records.at(3)).isNull());
    EXPECT_EQ(HistoryModel::thumbnailJobsStarted() - startedBefore, 4);
    hold.let();
    pool->waitForDone();
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return model.pendingThumbs.isEmpty(); }));

    EXPECT_EQ(HistoryModel::thumbnailJobsSkipped() - skippedBefore, 1);
    QSet<int> told;
    for (const QList<QVariant>& signal : std::as_const(changed))
        told.insert(signal.at(0).toModelIndex().row());
    EXPECT_EQ(told, QSet<int>({ model.rowOfId(records.at(1).id), model.rowOfId(records.at(3).id) }));
    EXPECT_TRUE(model.loadedThumbnail(records.at(1).id).isNull());
    for (int i : { 2, 3, 4 })
        EXPECT_FALSE(model.loadedThumbnail(records.at(i).id).isNull()) << i;
    EXPECT_TRUE(model.loadedThumbnail(records.at(0).id).isNull());

    // Loaded ones are not read again; leaving the view drops nothing loaded.
    const qint64 started = HistoryModel::thumbnailJobsStarted();
    model.readThumbnailsAhead({ records.at(3), records.at(4) });
    model.readThumbnailsAhead({});
    EXPECT_EQ(HistoryModel::thumbnailJobsStarted() - started, 0);
    EXPECT_FALSE(model.loadedThumbnail(records.at(4).id).isNull());
}
