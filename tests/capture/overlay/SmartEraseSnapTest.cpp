// Smart erase boxes drawn on the overlay (processing state first, the erased
// result on the next tick, outputs reusing the result) and the marker's text
// lines, recognised by the real engine once per selection.
#include "OverlayFixture.h"

#include "OcrFixtures.h"
#include "OcrServiceDrain.h"

#include "annotate/ExportService.h"
#include "annotate/MarkerRectShape.h"
#include "annotate/SmartEraseShape.h"
#include "capture/attributes/AttributeBar.h"
#include "ocr/OcrService.h"

#include <QSignalSpy>

#include <algorithm>

using kivrel::SmartEraseShape;
using kivrel::ToolType;
using kivrel::ocr::OcrService;
using kivrel::ocr::testing::drainOcrService;
using kivrel::test::OverlayTest;
using kivrel::test::pumpEvents;
using kivrel::test::waitUntil;
using kivrel::ui::CaptureOverlay;

namespace {

// Records, for every paint of the overlay, whether a smart-erase box was
// painted in its processing state.
class PaintLog : public QObject {
public:
    explicit PaintLog(const CaptureOverlay* overlay)
        : m_overlay(overlay)
    { }
    QList<bool> processing;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            bool any = false;
            for (const auto& shape : m_overlay->annotationManager().shapes) {
                if (auto* box = dynamic_cast<const SmartEraseShape*>(shape.get()))
                    any = any || box->processing;
            }
            processing.append(any);
        }
        return false;
    }

private:
    const CaptureOverlay* m_overlay;
};

} // namespace

class SmartEraseTest : public OverlayTest { };

TEST_F(SmartEraseTest, ABoxPaintsProcessingFirstThenItsResultAndOutputsReuseIt)
{
    open();
    overlay->setSelection(QRectF(150, 100, 900, 600));
    overlay->setTool(ToolType::SmartErase);
    PaintLog log(overlay.get());
    overlay->installEventFilter(&log);

    // Over the red block on the light card.
    const QRectF box(250, 230, 140, 100);
    drag(box.topLeft(), box.bottomRight());
    ASSERT_TRUE(waitUntil([&] { return !overlay->smartEraseTimerActive(); }));
    pumpEvents(50);
    ASSERT_FALSE(log.processing.isEmpty());
    const qsizetype firstProcessing = log.processing.indexOf(true);
    ASSERT_GE(firstProcessing, 0) << "the box never showed its processing state";
    EXPECT_FALSE(log.processing.last()) << "the result was never painted";
    EXPECT_EQ(overlay->eraseSource().regions().size(), 1);
    EXPECT_FALSE(overlay->smartEraseSyncPendingNow());
    // The red block is gone from the screen.
    const QColor centre = overlay->grab().toImage().pixelColor(box.center().toPoint());
    EXPECT_FALSE(centre.red() > 200 && centre.green() < 100) << centre.name().toStdString();

    // A second box, then undo: the erased image follows at once.
    drag(QPointF(430, 230), QPointF(560, 330));
    ASSERT_TRUE(waitUntil([&] { return !overlay->smartEraseTimerActive(); }));
    ASSERT_EQ(overlay->eraseSource().regions().size(), 2);
    key(QStringLiteral("z"), { QStringLiteral("Control_L") });
    EXPECT_EQ(overlay->eraseSource().regions().size(), 1);
    EXPECT_FALSE(overlay->smartEraseTimerActive());

    // The output uses the overlay's result: nothing is inpainted again, and
    // the pixels equal those of a render that inpaints on its own.
    const qint64 solvedBefore = kivrel::erase::EraseSource::solvedRegionCount();
    const QImage out = overlay->exportImage();
    EXPECT_EQ(kivrel::erase::EraseSource::solvedRegionCount(), solvedBefore);
    kivrel::AnnotationManager document;
    ASSERT_TRUE(document.rebuildFrom(overlay->annotationManager().serializeAnnotations()));
    const QImage own = kivrel::ExportService::renderSelection(
        overlay->captureState().image, overlay->selectionRect(), &document);
    EXPECT_GT(kivrel::erase::EraseSource::solvedRegionCount(), solvedBefore);
    QPoint first;
    EXPECT_EQ(kivrel::test::differingPixels(out, own, &first), 0) << first.x() << "," << first.y();
}

// --- marker snapping with the real engine

namespace {

kivrel::platform::CapturedDisplay textDisplay()
{
    kivrel::platform::CapturedDisplay display = kivrel::test::makeDisplay(QRect(0, 0, 1920, 1080));
    QPainter p(&display.image);
    p.drawImage(QPoint(300, 150), kivrel::ocr::fixtures::englishParagraph().image);
    return display;
}

} // namespace

class MarkerSnapTest : public OverlayTest {
protected:
    static void SetUpTestSuite()
    {
        OcrService::instance()->setModelRoot(QStringLiteral(KIVREL_SOURCE_DIR "/models/ocr"));
    }
    void SetUp() override
    {
        OverlayTest::SetUp();
        config.markerSnapText = true;
    }
    QRectF textArea() const
    {
        const QImage english = kivrel::ocr::fixtures::englishParagraph().image;
        return QRectF(290, 140, english.width() + 20, english.height() + 20);
    }
};

TEST_F(MarkerSnapTest, LinesAreRecognisedOncePerSelectionAndOnlyWhenSnappingCanUseThem)
{
    struct Case {
        const char* name;
        bool snapOn;
        QRectF selection; // empty: the text area
        int recognitions;
    };
    const Case cases[] = {
        { "freehand with snapping", true, {}, 1 },
        { "snapping off", false, {}, 0 },
        { "10 px wide", true, QRectF(300, 150, 10, 200), 0 },
        { "10 px high", true, QRectF(300, 150, 300, 10), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config.markerSnapText = c.snapOn;
        open(textDisplay());
        overlay->setSelection(c.selection.isEmpty() ? textArea() : c.selection);
        overlay->setTool(ToolType::Marker);
        // Chosen again before the answer: no second recognition.
        overlay->setTool(ToolType::Marker);
        EXPECT_EQ(overlay->snapRecognitionCount(), c.recognitions);
        drainOcrService();
        pumpEvents(30);
        EXPECT_FALSE(overlay->snapRecognising());
        if (c.recognitions > 0) {
            const QList<QRectF> lines = overlay->markerSnapLines();
            ASSERT_GE(lines.size(), 2);
            for (const QRectF& line : lines)
                EXPECT_TRUE(textArea().contains(line)) << line.x() << "," << line.y();
            // Choosing the tool once more keeps the lines.
            overlay->setTool(ToolType::Marker);
            EXPECT_EQ(overlay->snapRecognitionCount(), 1);
            // Another selection: the source gives nothing until its own
            // lines are in.
            overlay->setSelection(textArea().adjusted(0, 0, -40, 0));
            EXPECT_TRUE(overlay->markerSnapLines().isEmpty());
            overlay->setTool(ToolType::Marker);
            EXPECT_EQ(overlay->snapRecognitionCount(), 2);
            drainOcrService();
            pumpEvents(30);
            EXPECT_FALSE(overlay->markerSnapLines().isEmpty());
        }
        overlay->hide();
        overlay.reset();
    }
}

TEST_F(MarkerSnapTest, AnAnswerForAnOldSelectionIsKeptForItAndTheNewOneIsRecognised)
{
    open(textDisplay());
    overlay->setSelection(textArea());
    overlay->setTool(ToolType::Marker);
    ASSERT_TRUE(overlay->snapRecognising());
    // The user draws a new selection while the engine works.
    const QRectF moved = textArea().adjusted(0, 0, -40, 0);
    overlay->setSelection(moved);
    ASSERT_TRUE(waitUntil([&] { return overlay->snapRecognitionCount() == 2; }));
    drainOcrService();
    pumpEvents(30);
    EXPECT_FALSE(overlay->markerSnapLines().isEmpty());
    for (const QRectF& line : overlay->markerSnapLines())
        EXPECT_LE(line.right(), moved.right() + 1);
}

TEST_F(MarkerSnapTest, TheSnapToggleEmitsOnceAndAColourChangeNothing)
{
    config.markerSnapText = false;
    open(textDisplay());
    overlay->setSelection(textArea());
    overlay->setTool(ToolType::Marker);
    QSignalSpy snap(overlay.get(), &CaptureOverlay::markerSnapChanged);
    QWidget* toggle = nullptr;
    for (QWidget* w : overlay->attributeBarWidget()->findChildren<QWidget*>()) {
        if (w->property("kivrelSegmentKey").toString() == QStringLiteral("snapLine") && w->isVisible())
            toggle = w;
    }
    ASSERT_NE(toggle, nullptr) << "the smart whole line toggle is not offered";
    click(toggle->mapTo(overlay.get(), toggle->rect().center()));
    ASSERT_EQ(snap.count(), 1);
    EXPECT_TRUE(snap.at(0).at(0).toBool());
    EXPECT_EQ(overlay->snapRecognitionCount(), 1);
    // Another option committed: the setting already agrees, nothing is emitted.
    Q_EMIT overlay->attributeBarWidget()->attributesChanged();
    EXPECT_EQ(snap.count(), 1);
    drainOcrService();
    pumpEvents(30);

    // The rectangle style needs no lines: a new selection starts nothing.
    QWidget* rectStyle = nullptr;
    for (QWidget* w : overlay->attributeBarWidget()->findChildren<QWidget*>()) {
        if (w->property("kivrelSegmentKey").toString() == QStringLiteral("markerRect") && w->isVisible())
            rectStyle = w;
    }
    ASSERT_NE(rectStyle, nullptr);
    click(rectStyle->mapTo(overlay.get(), rectStyle->rect().center()));
    ASSERT_EQ(overlay->annotationManager().markerStyle, kivrel::MarkerStyle::Rect);
    overlay->setSelection(textArea().adjusted(0, 0, -40, 0));
    overlay->setTool(ToolType::Marker);
    EXPECT_EQ(overlay->snapRecognitionCount(), 1);
    EXPECT_EQ(snap.count(), 1);
}

// Real strokes of the marker over recognised lines: each line the stroke
// crosses becomes a mark of that line's box (grown a little), in place of
// the stroke; a stroke that crosses none stays a stroke.
TEST_F(MarkerSnapTest, AStrokeAcrossRecognisedLinesBecomesAMarkOfEachLine)
{
    open(textDisplay());
    overlay->setSelection(textArea());
    overlay->setTool(ToolType::Marker);
    drainOcrService();
    pumpEvents(30);
    QList<QRectF> lines = overlay->markerSnapLines();
    ASSERT_GE(lines.size(), 3);
    std::sort(lines.begin(), lines.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    const QRectF first = lines.at(0);
    const QRectF second = lines.at(1);
    struct Case {
        const char* name;
        QPointF from;
        QPointF to;
        QList<QRectF> marked; // empty: the stroke stays
    };
    // Between the two lines, clear of both by more than the 3 px a line is
    // grown by.
    ASSERT_GT(second.top() - first.bottom(), 8);
    const double gap = (first.bottom() + second.top()) / 2;
    const double x = first.left() + 20;
    const Case cases[] = {
        { "along the first line", { x, first.center().y() }, { x + 90, first.center().y() }, { first } },
        { "between two lines", { x + 150, gap }, { x + 240, gap }, {} },
        // From above the first line, clear of the mark the first stroke left.
        { "down across two lines", { x + 300, first.top() - 6 }, { x + 300, second.center().y() },
            { first, second } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = overlay->annotationManager().shapes.size();
        drag(c.from, c.to);
        const auto& shapes = overlay->annotationManager().shapes;
        if (c.marked.isEmpty()) {
            ASSERT_EQ(shapes.size(), before + 1);
            EXPECT_EQ(dynamic_cast<const kivrel::MarkerRectShape*>(shapes.back().get()), nullptr);
            continue;
        }
        ASSERT_EQ(shapes.size(), before + size_t(c.marked.size()));
        for (qsizetype i = 0; i < c.marked.size(); ++i) {
            const auto* mark
                = dynamic_cast<const kivrel::MarkerRectShape*>(shapes.at(before + size_t(i)).get());
            ASSERT_NE(mark, nullptr) << i;
            EXPECT_TRUE(mark->rect.contains(c.marked.at(i))) << i;
            EXPECT_LE(mark->rect.height(), c.marked.at(i).height() + 4) << i;
        }
    }
}
