// The overlay on a display at device pixel ratio 2, the way a HiDPI screen
// shows it: this binary runs its whole QApplication with QT_SCALE_FACTOR=2.
#include "OverlayFixture.h"

#include "capture/attributes/AttributeBar.h"
#include "capture/overlay/ToolbarWidget.h"

#include <QSignalSpy>
#include <QToolButton>

namespace {

// Set before main() creates the application, which reads it once.
const bool kScaled = qputenv("QT_SCALE_FACTOR", "2");

} // namespace

using kivrel::test::makeDisplay;
using kivrel::ui::CaptureOverlay;

TEST(CaptureOverlayHiDpiTest, DevicePathPaintsFrozenPixelsOneToOne)
{
    ASSERT_TRUE(kScaled);
    CaptureOverlay overlay(makeDisplay(QRect(0, 0, 960, 540), 2.0), kivrel::SettingsConfig());
    ASSERT_DOUBLE_EQ(overlay.devicePixelRatioF(), 2.0);
    EXPECT_TRUE(overlay.deviceBlitOk()) << "widget and image share the ratio";
    overlay.setSelection(QRectF(250.5, 200, 200, 150));
    const QImage shot = overlay.grab().toImage();
    ASSERT_EQ(shot.size(), QSize(1920, 1080));
    const QImage frozen = kivrel::test::makeFrozenImage(QSize(960, 540), 2.0);
    // Inside the selection every device pixel is the frozen one; the
    // selection's left edge at x = 250.5 falls on device pixel 501.
    for (const QPoint p : { QPoint(503, 480), QPoint(700, 500), QPoint(880, 600) })
        EXPECT_EQ(shot.pixel(p), frozen.pixel(p)) << p.x() << "," << p.y();
    // Outside it is darkened.
    const QColor outside = shot.pixelColor(480, 480);
    const QColor original = frozen.pixelColor(480, 480);
    EXPECT_NEAR(outside.red(), original.red() / 2, 1);
    EXPECT_NEAR(outside.blue(), original.blue() / 2, 1);

    EXPECT_EQ(overlay.exportImage().size(), QSize(400, 300)) << "physical pixels";
}

// On a scaled screen the bars are placed in logical pixels, and the copy
// output is the document rendered at the display's device pixels.
TEST(CaptureOverlayHiDpiTest, BarsInLogicalPixelsAndOutputAtDevicePixels)
{
    ASSERT_TRUE(kScaled);
    CaptureOverlay overlay(makeDisplay(QRect(0, 0, 960, 540), 2.0), kivrel::SettingsConfig());
    CaptureOverlay::HistoryState state = overlay.captureState();
    state.selection = QRectF(100, 80, 500, 300);
    state.annotations = QStringLiteral(
        R"([{"type":"rect","id":"a000001","x":150,"y":120,"w":120,"h":90,"color":"#F93442","thickness":4},)"
        R"({"type":"arrow","id":"a000002","startX":500,"startY":330,"endX":320,"endY":160,"color":"#007AFF","thickness":3}])");
    overlay.restoreState(state);
    overlay.setTool(kivrel::ToolType::Pen);

    auto* bar = overlay.toolbarWidget();
    ASSERT_TRUE(bar->isVisibleTo(&overlay));
    // Wider than the selection, the bar starts at the selection's left edge.
    ASSERT_GT(bar->width(), 500);
    EXPECT_EQ(bar->geometry().topLeft(), QPoint(100, 80 + 300 + 15));
    const QWidget* attributes = overlay.attributeBarWidget();
    ASSERT_NE(attributes, nullptr);
    ASSERT_TRUE(attributes->isVisibleTo(&overlay));
    EXPECT_EQ(attributes->y(), bar->geometry().bottom() + 1 + 6);

    QSignalSpy copied(&overlay, &CaptureOverlay::copyRequested);
    bar->buttonFor(kivrel::ToolType::Copy)->click();
    ASSERT_EQ(copied.count(), 1);
    const QImage image = copied[0][0].value<QImage>();
    const QImage expected = kivrel::test::renderDocument(kivrel::test::makeFrozenImage(QSize(960, 540), 2.0),
        QRect(100, 80, 500, 300), overlay.annotationManager().serializeAnnotations());
    ASSERT_EQ(image.size(), QSize(1000, 600));
    QPoint first;
    EXPECT_EQ(kivrel::test::differingPixels(image, expected, &first), 0) << first.x() << "," << first.y();
}
