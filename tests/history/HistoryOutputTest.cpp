#include "HistoryTestSupport.h"

#include "history/HistoryOutput.h"
#include "support/LockHeldElsewhere.h"

#include <QMutexLocker>
#include <QSaveFile>

#include <functional>
#include <optional>

using namespace kivrel;
using kivrel::test::filledImage;

namespace {

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

using HistoryOutput = kivrel::test::HistoryFolder;

} // namespace

// A stored screenshot comes back with the rectangle drawn on it, at its
// selection or whole; an edited output takes its place.
TEST_F(HistoryOutput, RecordsRenderWithTheirAnnotations)
{
    const QImage image = filledImage(100, 80, Qt::white, 2.0); // 50 x 40 logical
    const struct {
        QRectF selection;
        QSize size;
        int leftEdge; // device column of the rectangle's left edge in the output
    } cases[] = { { QRectF(), QSize(100, 80), 20 }, { QRectF(5, 5, 30, 20), QSize(60, 40), 10 } };
    for (const auto& c : cases) {
        HistoryRecord record;
        record.rect = c.selection;
        record.annotations = QStringLiteral(
            R"([{"type":"rect","x":10,"y":10,"w":20,"h":10,"color":"#FF0000","thickness":2}])");
        record.seqCounter = QStringLiteral(R"({"arabic":2})");
        const HistoryRecord stored = history().add(record, image, QImage());
        const QImage out = renderHistoryOutput(history(), stored);
        ASSERT_EQ(out.size(), c.size);
        EXPECT_EQ(out.devicePixelRatio(), 2.0);
        const int middle = 2 * (15 - int(c.selection.y())); // logical y = 15
        EXPECT_TRUE(isRed(out.pixel(c.leftEdge, middle)));
        EXPECT_TRUE(isRed(out.pixel(c.leftEdge + 40, middle))); // the right edge, 20 logical further
        EXPECT_EQ(out.pixel(c.leftEdge + 20, middle), qRgb(255, 255, 255));
        EXPECT_EQ(out.pixel(c.leftEdge - 5, middle), qRgb(255, 255, 255));

        ASSERT_TRUE(history().saveEdited(stored.id, filledImage(30, 30, Qt::blue)));
        HistoryRecord withEdit;
        for (const HistoryRecord& r : history().readIndex()) {
            if (r.id == stored.id)
                withEdit = r;
        }
        const QImage edited = renderHistoryOutput(history(), withEdit);
        EXPECT_EQ(edited.size(), QSize(30, 30));
        EXPECT_EQ(edited.pixel(15, 15), qRgb(0, 0, 255));

        HistoryRecord missing = stored;
        missing.imageFile = QStringLiteral("gone.png");
        EXPECT_TRUE(renderHistoryOutput(history(), missing).isNull());
    }
}

// A record is read and rendered while a history job holds the lock; with
// the lock taken after the job, what was read is used only while the store
// still holds it: a change the render does not read keeps it, anything the
// output depends on (annotations, an edited output, the captured file, the
// record's removal) makes it stale, and the output is what a render of the
// record as the store then has it gives.
TEST_F(HistoryOutput, ReadAheadIsUsedOnlyWhileTheStoreIsUnchanged)
{
    const auto annotated = [](const char* colour) {
        return QStringLiteral(R"([{"type":"rect","x":10,"y":10,"w":20,"h":10,"color":"%1","thickness":2}])")
            .arg(QLatin1String(colour));
    };
    const struct {
        const char* name;
        std::function<bool(const CaptureHistory&, const HistoryRecord&)> change;
        bool current;
    } cases[] = {
        { "nothing", [](const CaptureHistory&, const HistoryRecord&) { return true; }, true },
        { "favourite",
            [](const CaptureHistory& h, const HistoryRecord& r) {
                return h.update(r.id, [](HistoryRecord& stored) { stored.favorite = true; });
            },
            true },
        { "annotations",
            [&](const CaptureHistory& h, const HistoryRecord& r) {
                return h.update(
                    r.id, [&](HistoryRecord& stored) { stored.annotations = annotated("#0000FF"); });
            },
            false },
        { "edited output",
            [](const CaptureHistory& h, const HistoryRecord& r) {
                return h.saveEdited(r.id, filledImage(30, 30, Qt::blue));
            },
            false },
        { "captured file rewritten",
            [](const CaptureHistory& h, const HistoryRecord& r) {
                // Replaced, as every writer of the store replaces files.
                QSaveFile file(h.imagePath(r));
                return file.open(QIODevice::WriteOnly) && filledImage(60, 40, Qt::green).save(&file, "png")
                    && file.commit();
            },
            false },
        { "removed", [](const CaptureHistory& h, const HistoryRecord& r) { return h.remove(r.id); }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryRecord base;
        base.annotations = annotated("#FF0000");
        const HistoryRecord stored = history().add(base, filledImage(60, 40, Qt::white), QImage());
        ASSERT_NE(stored.id, 0);
        const CaptureHistory store = history();

        // A history job: holds the lock while the record is read, then
        // changes it.
        bool changed = false;
        kivrel::test::LockHeldElsewhere job(historyMutex(), [&] { changed = c.change(store, stored); });
        const HistoryOutputReadAhead ahead(store, stored);
        job.release();
        EXPECT_FALSE(job.outwaited()) << "the read waited for the lock";
        QMutexLocker lock(&historyMutex());
        ASSERT_TRUE(changed);
        EXPECT_EQ(ahead.isCurrent(store), c.current);
        // A record the index no longer has has no output, even where its
        // picture is still kept for another record with the same pixels.
        std::optional<HistoryRecord> entry;
        for (const HistoryRecord& r : store.readIndex()) {
            if (r.id == stored.id)
                entry = r;
        }
        const QImage now = entry ? renderHistoryOutput(store, *entry) : QImage();
        if (c.current) {
            ASSERT_FALSE(ahead.image().isNull());
            EXPECT_EQ(ahead.image(), now);
        }
        lock.unlock();
        // The whole request, the lock free: the output as the store has it.
        const QImage served = renderHistoryOutputAhead(store, stored, historyMutex());
        EXPECT_EQ(served.isNull(), now.isNull());
        if (!now.isNull()) {
            EXPECT_EQ(served, now);
        }
    }
}

// Identical pictures are kept once: a removed record's picture file stays
// while another record names it. Asked for afterwards (a request made before
// the removal), the removed record gives nothing; its twin is unchanged.
TEST_F(HistoryOutput, ARemovedRecordWhosePictureIsSharedGivesNothing)
{
    HistoryRecord base;
    base.annotations
        = QStringLiteral(R"([{"type":"rect","x":10,"y":10,"w":20,"h":10,"color":"#FF0000","thickness":2}])");
    const QImage picture = filledImage(60, 40, Qt::white);
    const HistoryRecord kept = history().add(base, picture, QImage());
    const HistoryRecord removed = history().add(base, picture, QImage());
    ASSERT_NE(kept.id, 0);
    ASSERT_NE(removed.id, 0);
    ASSERT_EQ(history().imagePath(kept), history().imagePath(removed)) << "identical pictures share one file";
    ASSERT_TRUE(history().remove(removed.id));
    ASSERT_TRUE(QFileInfo::exists(history().imagePath(kept)));

    EXPECT_TRUE(renderHistoryOutputAhead(history(), removed, historyMutex()).isNull());
    const QImage twin = renderHistoryOutputAhead(history(), kept, historyMutex());
    ASSERT_FALSE(twin.isNull());
    EXPECT_EQ(twin, renderHistoryOutput(history(), kept));
}

// The picture a record's text is read from: the captured selection with no
// shape drawn on it, even when an edited output exists; the output only when
// the captured picture is gone.
TEST_F(HistoryOutput, TextIsReadFromTheCapturedPixels)
{
    HistoryRecord record;
    record.rect = QRectF(5, 5, 30, 20);
    record.annotations
        = QStringLiteral(R"([{"type":"rect","x":0,"y":0,"w":60,"h":60,"color":"#FF0000","thickness":40}])");
    const HistoryRecord stored = history().add(record, filledImage(100, 80, Qt::white), QImage());
    QImage capture = renderHistoryCapture(history(), stored);
    ASSERT_EQ(capture.size(), QSize(30, 20));
    EXPECT_EQ(capture.pixel(10, 10), qRgb(255, 255, 255));

    ASSERT_TRUE(history().saveEdited(stored.id, filledImage(30, 30, Qt::blue)));
    const HistoryRecord edited = history().readIndex().first();
    EXPECT_EQ(renderHistoryCapture(history(), edited).pixel(10, 10), qRgb(255, 255, 255));
    ASSERT_TRUE(QFile::remove(history().imagePath(edited)));
    capture = renderHistoryCapture(history(), edited);
    ASSERT_EQ(capture.size(), QSize(30, 30));
    EXPECT_EQ(capture.pixel(10, 10), qRgb(0, 0, 255));
}

TEST(HistoryTypedTexts, TextShapesAreAddedOnceEach)
{
    HistoryRecord record;
    record.annotations
        = QStringLiteral(R"([{"type":"text","text":"  Ship it  "},{"type":"arrow","text":"no"},)"
                         R"({"type":"text","text":"   "},{"type":"text","text":"Second\nline"},)"
                         R"({"type":"watermark","text":"CONFIDENTIAL"}])");
    EXPECT_EQ(historyTypedTexts(record),
        (QStringList { QStringLiteral("Ship it"), QStringLiteral("Second\nline") }));
    record.annotations = QStringLiteral("not json");
    EXPECT_TRUE(historyTypedTexts(record).isEmpty());

    const struct {
        const char* recognised;
        QStringList typed;
        const char* joined;
    } cases[] = {
        { "", { QStringLiteral("memo") }, "memo" },
        { "Total 12", { QStringLiteral("memo") }, "Total 12\nmemo" },
        { "Ship it today", { QStringLiteral("ship IT"), QStringLiteral("later") }, "Ship it today\nlater" },
        { "abc", {}, "abc" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(withTypedTexts(QString::fromUtf8(c.recognised), c.typed), QString::fromUtf8(c.joined))
            << c.recognised;
}
