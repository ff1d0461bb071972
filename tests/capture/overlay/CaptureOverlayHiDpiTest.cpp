// The overlay on a display at device pixel ratio 2, the way a HiDPI screen
// shows it: this binary runs its whole QApplication with QT_SCALE_FACTOR=2.
#include "OverlayFixture.h"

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
    for (const QPoint p : {QPoint(503, 480), QPoint(700, 500), QPoint(880, 600)})
        EXPECT_EQ(shot.pixel(p), frozen.pixel(p)) << p.x() << "," << p.y();
    // Outside it is darkened.
    const QColor outside = shot.pixelColor(480, 480);
    const QColor original = frozen.pixelColor(480, 480);
    EXPECT_NEAR(outside.red(), original.red() / 2, 1);
    EXPECT_NEAR(outside.blue(), original.blue() / 2, 1);

    EXPECT_EQ(overlay.exportImage().size(), QSize(400, 300)) << "physical pixels";
}
