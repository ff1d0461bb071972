#include "HistoryTestSupport.h"

#include "history/HistoryOutput.h"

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
