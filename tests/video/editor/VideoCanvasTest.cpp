// The video preview canvas: where the output is shown, the draggable
// overlays and focus rectangle by real X input, the unzoomed preview while a
// zoom segment is edited, and off-screen renders.

#include "video/editor/VideoCanvas.h"

#include "PaintRecorder.h"
#include "record/InputStore.h"
#include "support/ScreenPixels.h"
#include "support/TestEnv.h"
#include "support/TestImages.h"
#include "ui/DialogTestSupport.h"
#include "video/AutoZoom.h"
#include "video/VideoEffects.h"
#include "video/VideoRenderer.h"
#include "video/VideoScene.h"

#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kivrel;
using kivrel::ui::VideoCanvas;

namespace {

// Left half red, right half green: shows at once whether a zoom is in force.
QImage halvesFrame(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), QColor(220, 30, 30));
    painter.fillRect(
        QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()), QColor(30, 200, 60));
    return image;
}

record::InputStore withKeyEvents(bool keys)
{
    record::InputStore input;
    input.valid = true;
    input.rw = 1280;
    input.rh = 720;
    if (keys) {
        record::InputEvent down;
        down.time = 100;
        down.code = QStringLiteral("kd");
        down.keyCode = 38;
        down.keyName = QStringLiteral("A");
        input.keys.append(down);
    }
    return input;
}

void expectRectNear(const QRectF& actual, const QRectF& expected, const char* what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9) << what;
}

struct Bound {
    Bound(QSize video = QSize(1280, 720))
    {
        scene.videoSize = video;
        canvas.resize(400, 300);
        canvas.bind(&effects, &scene);
    }
    video::VideoEffects effects;
    video::VideoScene scene;
    VideoCanvas canvas;
};

TEST(VideoCanvasGeometry, DisplayOverlayAndFocusRectangles)
{
    {
        VideoCanvas unbound;
        unbound.resize(400, 300);
        EXPECT_EQ(unbound.displayRect(), QRectF());
        EXPECT_EQ(unbound.overlayRectInWidget(), QRectF());
        EXPECT_EQ(unbound.focusRectInWidget(), QRectF());
    }
    {
        Bound b;
        expectRectNear(b.canvas.displayRect(), QRectF(28, 53.25, 344, 193.5), "400x300 over 1280x720");
        b.scene.videoSize = QSize(-1, -1);
        EXPECT_EQ(b.canvas.displayRect(), QRectF());
        b.scene.videoSize = QSize(720, 1280);
        b.canvas.resize(800, 600);
        // 744 x 544 available; the portrait canvas is limited by the height.
        expectRectNear(b.canvas.displayRect(), QRectF(247, 28, 306, 544), "portrait");
    }
    {
        // Focus rectangle: the crop mapped through the unzoomed video's place in the canvas.
        Bound b;
        b.effects.zoom.segments = { { 0, 1000, 640, 360, 640, 360 } };
        EXPECT_EQ(b.canvas.focusRectInWidget(), QRectF());
        b.canvas.setEditingSegment(0);
        expectRectNear(b.canvas.focusRectInWidget(), QRectF(200, 150, 172, 96.75), "no background");
        b.effects.bg.type = edit::BackgroundType::Color;
        b.effects.bg.padding = 128;
        const video::FrameLayout layout = video::VideoRenderer::layout(b.scene.videoSize, b.effects);
        const QRectF display = b.canvas.displayRect();
        const double s = display.width() / layout.canvasWidth;
        const QRectF& v = layout.videoRect;
        ASSERT_GT(v.x(), 0);
        expectRectNear(b.canvas.focusRectInWidget(),
            QRectF(display.x() + (v.x() + v.width() / 2) * s, display.y() + (v.y() + v.height() / 2) * s,
                v.width() / 2 * s, v.height() / 2 * s),
            "inside padding");
        b.canvas.setEditingSegment(3);
        EXPECT_EQ(b.canvas.focusRectInWidget(), QRectF());
        b.scene.videoSize = QSize(0, 0);
        b.canvas.setEditingSegment(0);
        EXPECT_TRUE(b.canvas.focusRectInWidget().isEmpty());
    }

    // The overlay exists only for a target that is shown and has something to show.
    const record::InputStore keys = withKeyEvents(true);
    const record::InputStore mouseOnly = withKeyEvents(false);
    struct Case {
        const char* what;
        VideoCanvas::DragTarget target;
        bool cameraImage;
        bool cameraShown;
        bool keysShown;
        const record::InputStore* input;
        bool expected;
    };
    for (const Case& c : { Case { "no target", VideoCanvas::None, true, true, true, &keys, false },
             { "camera", VideoCanvas::Camera, true, true, false, nullptr, true },
             { "no camera image", VideoCanvas::Camera, false, true, false, nullptr, false },
             { "camera hidden", VideoCanvas::Camera, true, false, false, nullptr, false },
             { "keys", VideoCanvas::Keys, false, false, true, &keys, true },
             { "keys hidden", VideoCanvas::Keys, false, false, false, &keys, false },
             { "no input", VideoCanvas::Keys, false, false, true, nullptr, false },
             { "no key events", VideoCanvas::Keys, false, false, true, &mouseOnly, false } }) {
        Bound b;
        b.effects.camera.show = c.cameraShown;
        b.effects.keys.show = c.keysShown;
        b.scene.input = c.input;
        if (c.cameraImage)
            b.canvas.setCamera(test::filledImage(320, 240, Qt::blue));
        b.canvas.setDragTarget(c.target);
        const QRectF overlay = b.canvas.overlayRectInWidget();
        EXPECT_EQ(!overlay.isEmpty(), c.expected) << c.what;
        if (!c.expected) {
            EXPECT_EQ(overlay, QRectF()) << c.what;
        }
        if (!c.expected || c.target == VideoCanvas::None)
            continue;
        // Canvas units scaled into the display rectangle.
        const QRectF display = b.canvas.displayRect();
        const double s = display.width() / 1280;
        QRectF unit;
        if (c.target == VideoCanvas::Camera) {
            unit = video::cameraPipRect(QSizeF(1280, 720), b.effects.camera, 320.0 / 240);
        } else {
            const QSizeF size = video::keysSampleSize(QSizeF(1280, 720), b.effects.keys);
            unit = QRectF(video::placeAnchored(
                              1280, 720, size.width(), size.height(), b.effects.keys.fx, b.effects.keys.fy),
                size);
        }
        expectRectNear(overlay, QRectF(display.topLeft() + unit.topLeft() * s, unit.size() * s), c.what);
    }

    // The camera in force at the frame's time decides: a block that hides it.
    Bound b;
    b.effects.camera.show = true;
    video::CameraSegment hidden;
    hidden.startMs = 1000;
    hidden.endMs = 2000;
    hidden.camera.show = false;
    b.effects.cameraSegments = { hidden };
    b.canvas.setCamera(test::filledImage(320, 240, Qt::blue));
    b.canvas.setDragTarget(VideoCanvas::Camera);
    b.canvas.setFrame(test::filledImage(1280, 720, Qt::gray), 1500);
    EXPECT_EQ(b.canvas.overlayRectInWidget(), QRectF());
    b.canvas.setFrame(test::filledImage(1280, 720, Qt::gray), 2500);
    EXPECT_FALSE(b.canvas.overlayRectInWidget().isEmpty());
}

TEST(VideoCanvasRender, CurrentFrameAndThumbnails)
{
    Bound b(QSize(1920, 1080));
    EXPECT_TRUE(b.canvas.renderThumbnail(400).isNull()); // before the first frame
    EXPECT_TRUE(b.canvas.renderCurrent(1).isNull());
    b.canvas.setFrame(halvesFrame(QSize(1920, 1080)), 5000);

    struct Case {
        int maxSide;
        QSize expected;
    };
    for (const Case& c : { Case { 0, QSize() }, { -5, QSize() }, { 4000, QSize(1920, 1080) },
             { 1920, QSize(1920, 1080) }, { 100, QSize(100, 56) }, { 1, QSize() } }) { // 1: a side of 0 px
        const QImage thumb = b.canvas.renderThumbnail(c.maxSide);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(thumb.isNull()) << c.maxSide;
        } else {
            EXPECT_EQ(thumb.size(), c.expected) << c.maxSide;
            EXPECT_EQ(thumb.format(), QImage::Format_ARGB32_Premultiplied);
        }
    }
    EXPECT_TRUE(b.canvas.renderCurrent(0).isNull());
    EXPECT_TRUE(b.canvas.renderCurrent(std::nan("")).isNull());
    EXPECT_EQ(b.canvas.renderCurrent(0.5).size(), QSize(960, 540));

    // The zoom track stays in force off screen, even while a segment is edited:
    // zoomed twice into the right half, the left edge shows green.
    b.effects.zoom.enabled = true;
    b.effects.zoom.segments = { { 0, 10000, 960, 0, 960, 540 } };
    b.scene.zoomTrack = video::AutoZoom::buildTrack(b.effects.zoom.segments, nullptr, 1920, 1080, 0, 10000,
        video::AutoZoom::kInMs, video::AutoZoom::kOutMs, b.effects.zoom.smoothness, video::AutoZoom::kStepMs);
    b.canvas.setEditingSegment(0);
    const QImage zoomed = b.canvas.renderCurrent(1);
    EXPECT_TRUE(test::nearColour(zoomed.pixelColor(40, 300), QColor(30, 200, 60)));
    b.scene.zoomTrack = video::ZoomTrack();
    EXPECT_TRUE(test::nearColour(b.canvas.renderCurrent(1).pixelColor(40, 300), QColor(220, 30, 30)));
}

TEST(VideoCanvasPaint, LoadingTextBeforeTheFirstFrame)
{
    test::PaintRecorder recorder(QSize(400, 300));
    Bound b;
    const QString loading = VideoCanvas::tr("加载中…");
    recorder.record(b.canvas);
    EXPECT_EQ(recorder.textList(), QStringList({ loading }));
    b.canvas.setFrame(test::filledImage(1280, 720, Qt::gray), 0);
    recorder.record(b.canvas);
    EXPECT_FALSE(recorder.textList().contains(loading));
    VideoCanvas unbound;
    unbound.resize(400, 300);
    recorder.record(unbound);
    EXPECT_TRUE(recorder.textList().isEmpty());
    // A null camera image with the camera shown paints no bubble and no overlay frame.
    b.effects.camera.show = true;
    b.canvas.setDragTarget(VideoCanvas::Camera);
    recorder.record(b.canvas);
    for (const test::DrawnShape& shape : recorder.shapes)
        EXPECT_NE(shape.brush, QColor(0x00, 0x7D, 0xFF));
}

// ---------------------------------------------------------------------------
// Drags by XTest on a shown canvas.

class CanvasInput : public test::DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        scene.videoSize = QSize(1280, 720);
        effects.camera.show = true;
        effects.zoom.segments = { { 0, 10000, 0, 450, 480, 270 } }; // inside the red bottom-left
        canvas = std::make_unique<VideoCanvas>();
        canvas->setWindowTitle(QStringLiteral("kivrel video canvas test"));
        canvas->resize(800, 500);
        canvas->bind(&effects, &scene);
        canvas->setFrame(halvesFrame(QSize(1280, 720)), 5000);
        canvas->setCamera(test::filledImage(320, 240, QColor(40, 90, 200)));
        canvas->setDragTarget(VideoCanvas::Camera);
        canvas->move(60, 60);
        canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get(), test::kHangGuardMs));
        ASSERT_TRUE(activate(canvas.get()));
        ASSERT_EQ(canvas->size(), QSize(800, 500));
    }

    void TearDown() override { canvas.reset(); }

    void drag(QPoint from, QPoint to, int steps = 6)
    {
        ASSERT_TRUE(hover(canvas.get(), from));
        const QPoint origin = m_input.windowOrigin(unsigned(canvas->winId()));
        m_input.pressButton(1);
        test::pumpEvents(40);
        for (int i = 1; i <= steps; ++i) {
            m_input.moveTo(origin + from + (to - from) * i / steps);
            test::pumpEvents(20);
        }
        m_input.releaseButton(1);
        test::pumpEvents(80);
    }

    video::VideoEffects effects;
    video::VideoScene scene;
    std::unique_ptr<VideoCanvas> canvas;
};

TEST_F(CanvasInput, OverlayDragHasSixPixelsOfGraceAndOneFinish)
{
    QSignalSpy moved(canvas.get(), &VideoCanvas::overlayMoved);
    const QRectF overlay = canvas->overlayRectInWidget();
    ASSERT_FALSE(overlay.isEmpty());
    const int y = int(overlay.center().y());
    const int left = int(std::floor(overlay.left()));

    // 7 px or more outside the edge: nothing.
    drag(QPoint(left - 7, y), QPoint(left - 100, y + 40));
    EXPECT_EQ(moved.size(), 0);
    EXPECT_EQ(canvas->cursor().shape(), Qt::ArrowCursor);

    // 5 px outside: a drag; the box follows the pointer as grabbed.
    const QPoint from(left - 5, y);
    const QPoint to = from + QPoint(-200, 120);
    drag(from, to);
    ASSERT_GE(moved.size(), 2);
    for (int i = 0; i + 1 < moved.size(); ++i) {
        EXPECT_EQ(moved.at(i).at(0).value<VideoCanvas::DragTarget>(), VideoCanvas::Camera);
        EXPECT_FALSE(moved.at(i).at(3).toBool());
    }
    const QRectF display = canvas->displayRect();
    const double s = display.width() / 1280;
    const QPointF topLeft = (QPointF(to) - (QPointF(from) - overlay.topLeft()) - display.topLeft()) / s;
    const QPointF expected = video::anchoredFraction(
        1280, 720, overlay.width() / s, overlay.height() / s, topLeft.x(), topLeft.y());
    const QList<QVariant> last = moved.at(moved.size() - 2);
    EXPECT_NEAR(last.at(1).toDouble(), expected.x(), 1e-9);
    EXPECT_NEAR(last.at(2).toDouble(), expected.y(), 1e-9);
    EXPECT_GT(expected.x(), 0.05);
    EXPECT_LT(expected.x(), 0.95);
    EXPECT_EQ(moved.last().at(0).value<VideoCanvas::DragTarget>(), VideoCanvas::Camera);
    EXPECT_DOUBLE_EQ(moved.last().at(1).toDouble(), -1);
    EXPECT_DOUBLE_EQ(moved.last().at(2).toDouble(), -1);
    EXPECT_TRUE(moved.last().at(3).toBool());
    int finished = 0;
    for (const QList<QVariant>& call : std::as_const(moved))
        finished += call.at(3).toBool();
    EXPECT_EQ(finished, 1);

    // Dragged far beyond the corner, the fractions stop at 0 and 1.
    moved.clear();
    drag(QPoint(overlay.center().toPoint()), QPoint(2, 498));
    ASSERT_GE(moved.size(), 2);
    EXPECT_DOUBLE_EQ(moved.at(moved.size() - 2).at(1).toDouble(), 0);
    EXPECT_DOUBLE_EQ(moved.at(moved.size() - 2).at(2).toDouble(), 1);

    // Hovering shows the open hand on the box and the arrow away from it.
    ASSERT_TRUE(hover(canvas.get(), overlay.center().toPoint()));
    EXPECT_TRUE(waitFor([&] { return canvas->cursor().shape() == Qt::OpenHandCursor; }));
    ASSERT_TRUE(hover(canvas.get(), QPoint(400, 250)));
    EXPECT_TRUE(waitFor([&] { return canvas->cursor().shape() == Qt::ArrowCursor; }));
}

TEST_F(CanvasInput, EditedSegmentTakesPressesAndShowsTheWholeFrame)
{
    effects.zoom.enabled = true;
    scene.zoomTrack = video::AutoZoom::buildTrack(effects.zoom.segments, nullptr, 1280, 720, 0, 10000,
        video::AutoZoom::kInMs, video::AutoZoom::kOutMs, effects.zoom.smoothness, video::AutoZoom::kStepMs);
    const QRectF display = canvas->displayRect();
    const double s = display.width() / 1280;
    // Zoomed into the red half, the preview's right edge (below the camera) shows red.
    const QPoint rightEdge(int(display.right()) - 6, int(display.bottom()) - 20);
    canvas->update();
    EXPECT_TRUE(test::nearColour(canvas->grab().toImage().pixelColor(rightEdge), QColor(220, 30, 30)));

    canvas->setEditingSegment(0);
    EXPECT_TRUE(test::nearColour(canvas->grab().toImage().pixelColor(rightEdge), QColor(30, 200, 60)));

    QSignalSpy moved(canvas.get(), &VideoCanvas::overlayMoved);
    QSignalSpy focus(canvas.get(), &VideoCanvas::focusDragged);
    const QRectF overlay = canvas->overlayRectInWidget();
    ASSERT_FALSE(overlay.isEmpty());
    ASSERT_FALSE(canvas->focusRectInWidget().intersects(overlay));

    // A press on the overlay moves the focus centre there at once, and nothing else.
    const QPoint press = overlay.center().toPoint();
    ASSERT_TRUE(clickOn(canvas.get(), press));
    ASSERT_TRUE(waitFor([&] { return focus.size() >= 3; }));
    test::pumpEvents(60);
    EXPECT_EQ(moved.size(), 0);
    ASSERT_EQ(focus.size(), 3); // the press, the release as a last move, the finish
    const double cx = (press.x() - display.x()) / s;
    const double cy = (press.y() - display.y()) / s;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(focus.at(i).at(0).toInt(), 0);
        EXPECT_NEAR(focus.at(i).at(1).toDouble(), cx, 1e-9);
        EXPECT_NEAR(focus.at(i).at(2).toDouble(), cy, 1e-9);
        EXPECT_FALSE(focus.at(i).at(3).toBool());
    }
    EXPECT_EQ(focus.last(), QList<QVariant>({ 0, 0.0, 0.0, true }));

    // A press inside the rectangle keeps where it was grabbed: the centre moves with the pointer.
    focus.clear();
    const QRectF rect = canvas->focusRectInWidget();
    const QPoint grab = (rect.center() + QPointF(20, -10)).toPoint();
    const QPoint shift(60, -40);
    drag(grab, grab + shift);
    ASSERT_GE(focus.size(), 3);
    const QPointF centre = rect.center() - QPointF(grab) + QPointF(grab + shift);
    const QList<QVariant> last = focus.at(focus.size() - 2);
    EXPECT_NEAR(last.at(1).toDouble(), (centre.x() - display.x()) / s, 1e-9);
    EXPECT_NEAR(last.at(2).toDouble(), (centre.y() - display.y()) / s, 1e-9);
    EXPECT_TRUE(focus.last().at(3).toBool());
    int finished = 0;
    for (const QList<QVariant>& call : std::as_const(focus))
        finished += call.at(3).toBool();
    EXPECT_EQ(finished, 1);

    // Ending the edit gives the overlay back.
    canvas->setEditingSegment(-1);
    drag(press, press + QPoint(-30, 30));
    EXPECT_GE(moved.size(), 2);
}

} // namespace
