// The editing canvas under real X11 input: drawing, panning, activating
// shapes, the crop rectangle, stitch layers and the wheel.

#include "EditCanvasTestSupport.h"

#include "annotate/AnnotationClock.h"
#include "annotate/ArrowShape.h"
#include "support/TestImages.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QSignalSpy>

#include <cmath>

namespace {

using kivrel::ToolType;
using kivrel::test::CanvasTest;
using kivrel::test::pumpEvents;
using kivrel::ui::EditCanvas;

QImage picture(int width = 400, int height = 300)
{
    return kivrel::test::noiseImage(width, height);
}

TEST_F(CanvasTest, PressOutsideThePicturePansAndNearTheEdgeDrawsClamped)
{
    showPicture(picture());
    canvas->setTool(ToolType::Rect);
    const QPointF panBefore = canvas->camera.pan;

    // 3 document px left of the picture: the view moves, nothing is drawn.
    ASSERT_TRUE(dragOn(viewPoint({ -3, 50 }), viewPoint({ -3, 50 }) + QPoint(60, 40)));
    EXPECT_TRUE(canvas->annotations.shapes.empty());
    EXPECT_NEAR(canvas->camera.pan.x() - panBefore.x(), 60, 1);
    EXPECT_NEAR(canvas->camera.pan.y() - panBefore.y(), 40, 1);
    EXPECT_TRUE(canvas->viewAdjusted);

    // 1 px outside: a rectangle whose start is clamped to the left edge.
    ASSERT_TRUE(dragOn(viewPoint({ -1, 50 }), viewPoint({ 120, 160 })));
    ASSERT_EQ(canvas->annotations.shapes.size(), 1u);
    double left = 1e9, top = 1e9;
    for (const QPointF& p : canvas->annotations.shapes.front()->controlPoints()) {
        left = std::min(left, p.x());
        top = std::min(top, p.y());
    }
    EXPECT_DOUBLE_EQ(left, 0);
    EXPECT_NEAR(top, 50, 1);
}

TEST_F(CanvasTest, ClickOnAnArrowWithoutToolActivatesTheArrowTool)
{
    showPicture(picture());
    canvas->setTool(ToolType::Arrow);
    ASSERT_TRUE(dragOn(viewPoint({ 50, 50 }), viewPoint({ 250, 150 })));
    ASSERT_EQ(canvas->annotations.shapes.size(), 1u);
    canvas->setTool(ToolType::None);

    QSignalSpy activated(canvas.get(), &EditCanvas::annotationActivated);
    // Empty canvas: nothing is created and nothing activated.
    ASSERT_TRUE(clickOn(canvas.get(), viewPoint({ 350, 40 })));
    pumpEvents(60);
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(canvas->annotations.tool, ToolType::None);

    ASSERT_TRUE(clickOn(canvas.get(), viewPoint({ 150, 100 })));
    ASSERT_TRUE(waitFor([&] { return activated.count() == 1; }));
    EXPECT_EQ(activated.first().at(0).value<ToolType>(), ToolType::Arrow);
    EXPECT_EQ(canvas->annotations.tool, ToolType::Arrow);
    EXPECT_EQ(canvas->annotations.shapes.size(), 1u);
}

TEST_F(CanvasTest, CropRectangleDragsAndKeys)
{
    showPicture(picture(1000, 500));
    canvas->applyCamera(kivrel::edit::Camera { 0.5, QPointF(100, 100) }, true);
    canvas->startCrop();
    ASSERT_EQ(canvas->mode, EditCanvas::Crop);

    // A new 5 x 5 rectangle grows to the smallest crop.
    canvas->cropRect = QRectF(0, 0, 0, 0);
    ASSERT_TRUE(dragOn(viewPoint({ 400, 200 }), viewPoint({ 400, 200 }) + QPoint(3, 3), 3));
    EXPECT_GE(canvas->cropRect.width(), 10);
    EXPECT_GE(canvas->cropRect.height(), 10);

    // 16:9 by the bottom-right corner, dragged past the bottom edge.
    canvas->cropRect = QRectF(100, 100, 320, 180);
    canvas->setCropRatioPreset(QStringLiteral("16:9"));
    ASSERT_TRUE(dragOn(viewPoint({ 420, 280 }), viewPoint({ 900, 700 })));
    const QRectF r = canvas->cropRect;
    EXPECT_LE(r.bottom(), 500.01);
    EXPECT_NEAR(r.width() / r.height(), 16.0 / 9.0, 0.02) << r.width() << " x " << r.height();

    // Moving by the inside stops at the picture's edges, size kept.
    canvas->cropRect = QRectF(300, 100, 200, 100);
    ASSERT_TRUE(dragOn(viewPoint({ 400, 150 }), viewPoint({ 400, 150 }) + QPoint(-400, 300)));
    EXPECT_EQ(canvas->cropRect, QRectF(0, 400, 200, 100));

    // Escape leaves crop mode with the picture unchanged.
    const qint64 key = canvas->document.base.cacheKey();
    tap(QStringLiteral("Escape"));
    EXPECT_EQ(canvas->mode, EditCanvas::Annotate);
    EXPECT_EQ(canvas->document.base.cacheKey(), key);
    EXPECT_FALSE(canvas->canUndo());
}

TEST_F(CanvasTest, StitchLayersScaleSnapNudgeAndRemove)
{
    showPicture(picture(400, 300));
    canvas->addStitchLayer(picture(100, 50), EditCanvas::Right);
    ASSERT_EQ(canvas->mode, EditCanvas::Stitch);
    ASSERT_EQ(canvas->document.layers.size(), 1);
    EXPECT_EQ(canvas->document.layers.first().pos, QPointF(400, 125));
    canvas->applyCamera(kivrel::edit::Camera { 1.0, QPointF(60, 100) }, true);
    canvas->undoStack.clear();

    // Scaling by the bottom-right corner stops at 0.05 and at 20.
    canvas->stitchSnap = false;
    ASSERT_TRUE(dragOn(viewPoint({ 500, 175 }), viewPoint({ 401, 126 })));
    EXPECT_DOUBLE_EQ(canvas->document.layers.first().scale, 0.05);
    canvas->document.layers.first().scale = 1.0;
    canvas->applyCamera(kivrel::edit::Camera { 0.05, QPointF(60, 60) }, true);
    ASSERT_TRUE(dragOn(viewPoint({ 500, 175 }), QPoint(790, 590)));
    EXPECT_DOUBLE_EQ(canvas->document.layers.first().scale, 20.0);
    canvas->document.layers.first().scale = 1.0;
    canvas->document.layers.first().pos = QPointF(430, 125);
    canvas->documentChanged(false);
    canvas->applyCamera(kivrel::edit::Camera { 1.0, QPointF(60, 100) }, true);

    // Moving the layer's left edge to 10 px right of the picture's right
    // edge: no snap while snapping is off; a snap and a guide while it is on.
    struct Case {
        bool snap;
        double expectedX;
    };
    for (const Case& c : { Case { false, 410.0 }, Case { true, 400.0 } }) {
        canvas->stitchSnap = c.snap;
        canvas->document.layers.first().pos = QPointF(420, 125);
        canvas->documentChanged(false);
        ASSERT_TRUE(hover(canvas.get(), viewPoint({ 470, 150 })));
        m_input.pressButton(1);
        pumpEvents(30);
        m_input.moveTo(m_input.pointerPosition() - QPoint(5, 0));
        pumpEvents(30);
        m_input.moveTo(m_input.pointerPosition() - QPoint(5, 0));
        ASSERT_TRUE(waitFor([&] { return canvas->document.layers.first().pos.x() < 415; }));
        pumpEvents(60);
        const bool guided = !canvas->guides.isEmpty();
        m_input.releaseButton(1);
        pumpEvents(60);
        EXPECT_NEAR(canvas->document.layers.first().pos.x(), c.expectedX, 0.01) << "snap " << c.snap;
        EXPECT_EQ(guided, c.snap) << "snap " << c.snap;
        EXPECT_TRUE(canvas->guides.isEmpty());
    }

    // Nudges in quick succession make one step (a fixed clock keeps them
    // within the joining window whatever the machine's speed).
    qint64 now = 1'000'000;
    const kivrel::AnnotationClock::Scope clock([&] { return now; });
    const size_t steps = canvas->undoStack.size();
    const QPointF start = canvas->document.layers.first().pos;
    tap(QStringLiteral("Right"));
    now += 300;
    tap(QStringLiteral("Right"), { QStringLiteral("Shift_L") });
    EXPECT_EQ(canvas->document.layers.first().pos, start + QPointF(11, 0));
    EXPECT_EQ(canvas->undoStack.size(), steps + 1);
    canvas->undo();
    EXPECT_EQ(canvas->document.layers.first().pos, start);

    // The remove button takes the selected layer away.
    canvas->selectLayer(canvas->document.layers.first().id);
    canvas->update();
    const QRectF v = canvas->layerViewRect(0);
    ASSERT_TRUE(clickOn(canvas.get(), QPoint(int(v.right() + 18), int(v.top() - 18))));
    ASSERT_TRUE(waitFor([&] { return canvas->document.layers.isEmpty(); }));
}

TEST_F(CanvasTest, WheelAdjustsToolSizesZoomsAndScrolls)
{
    showPicture(picture(400, 300));
    const QPoint over = viewPoint({ 200, 150 });

    struct Case {
        ToolType tool;
        std::function<void(kivrel::AnnotationManager&)> setUp;
        std::function<double(const kivrel::AnnotationManager&)> read;
        int notches;
        double expected;
    };
    auto thickness = [](const kivrel::AnnotationManager& m) { return m.thickness; };
    auto fontSize = [](const kivrel::AnnotationManager& m) { return m.fontSize; };
    const Case cases[] = {
        { ToolType::Rect, [](auto& m) { m.setThickness(49); }, thickness, 3, 50 },
        { ToolType::Pen, [](auto& m) { m.setThickness(2); }, thickness, -3, 1 },
        { ToolType::Text, [](auto& m) { m.setFontSize(14); }, fontSize, -2, 12 },
        { ToolType::Sequence, [](auto& m) { m.setFontSize(14); }, fontSize, -2, 10 },
        { ToolType::Mosaic,
            [](auto& m) {
                m.setMosaicMode(kivrel::MosaicMode::Blur);
                m.setBlurIntensity(19);
            },
            [](const auto& m) { return m.blurIntensity; }, 3, 20 },
        { ToolType::MosaicPen,
            [](auto& m) {
                m.setMosaicMode(kivrel::MosaicMode::Mosaic);
                m.setMosaicIntensity(6);
            },
            [](const auto& m) { return m.mosaicIntensity; }, -3, 5 },
        { ToolType::Magnifier, [](auto& m) { m.setMagnifierZoom(2); },
            [](const auto& m) { return m.magnifierZoom; }, 2, 2.4 },
    };
    for (const Case& c : cases) {
        canvas->setTool(c.tool);
        c.setUp(canvas->annotations);
        ASSERT_TRUE(wheelAt(over, c.notches));
        EXPECT_NEAR(c.read(canvas->annotations), c.expected, 1e-9) << int(c.tool);
    }
    // Shift+wheel with the magnifier changes its thickness instead.
    canvas->setTool(ToolType::Magnifier);
    canvas->annotations.setThickness(5);
    const double lensZoom = canvas->annotations.magnifierZoom;
    ASSERT_TRUE(wheelAt(over, 2, { QStringLiteral("Shift_L") }));
    EXPECT_NE(canvas->annotations.thickness, 5);
    EXPECT_DOUBLE_EQ(canvas->annotations.magnifierZoom, lensZoom);

    // Without a tool: Ctrl+wheel zooms about the pointer, the plain wheel scrolls.
    canvas->setTool(ToolType::None);
    const QPointF docUnder = canvas->toDocument(over);
    ASSERT_TRUE(wheelAt(over, 2, { QStringLiteral("Control_L") }));
    EXPECT_GT(canvas->camera.zoom, 1.0);
    const QPointF after = canvas->toView(docUnder);
    EXPECT_NEAR(after.x(), over.x(), 1.0);
    EXPECT_NEAR(after.y(), over.y(), 1.0);
    const QPointF pan = canvas->camera.pan;
    const double zoom = canvas->camera.zoom;
    ASSERT_TRUE(wheelAt(over, -1));
    EXPECT_DOUBLE_EQ(canvas->camera.zoom, zoom);
    EXPECT_NE(canvas->camera.pan, pan);
}

TEST_F(CanvasTest, ZoomIsClampedForEveryInput)
{
    // Without a picture a fit does nothing.
    canvas->fitToView();
    EXPECT_FALSE(canvas->viewFitted);

    showPicture(picture(400, 300));
    canvas->zoomBy(1000);
    EXPECT_DOUBLE_EQ(canvas->camera.zoom, EditCanvas::kMaxZoom);
    canvas->zoomBy(0.0001);
    EXPECT_DOUBLE_EQ(canvas->camera.zoom, EditCanvas::kMinZoom);

    // Huge pinch values (synthesised: the test desktop has no touchpad
    // gestures) stay within the limits and keep the view finite.
    const QPointingDevice* device = QPointingDevice::primaryPointingDevice();
    for (double value : { 1e9, -0.999999, 1e300 }) {
        QNativeGestureEvent pinch(Qt::ZoomNativeGesture, device, 2, QPointF(200, 200), QPointF(200, 200),
            QPointF(200, 200), value, QPointF(), 0);
        QApplication::sendEvent(canvas.get(), &pinch);
        EXPECT_GE(canvas->camera.zoom, EditCanvas::kMinZoom);
        EXPECT_LE(canvas->camera.zoom, EditCanvas::kMaxZoom);
        EXPECT_TRUE(std::isfinite(canvas->camera.pan.x()) && std::isfinite(canvas->camera.pan.y()));
    }

    // A huge picture may fit below the zoom limit.
    canvas->setBaseImage(QImage(60000, 20, QImage::Format_ARGB32_Premultiplied));
    EXPECT_LT(canvas->camera.zoom, EditCanvas::kMinZoom);
    EXPECT_TRUE(canvas->viewFitted);
}

} // namespace
