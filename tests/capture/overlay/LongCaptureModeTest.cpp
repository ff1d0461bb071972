// The scrolling-capture mode of a real overlay, fed by the test: its window
// shape, the refusals, the keys that end it, the output when nothing was
// stitched, and an overlay put away in the middle of it.

#include "OverlayFixture.h"

#include "capture/overlay/LongCaptureToolbar.h"
#include "capture/overlay/ToolbarWidget.h"
#include "capture/scroll/LongCaptureSession.h"

#include <QSignalSpy>

using kivrel::test::OverlayTest;
using kivrel::test::pumpEvents;
using kivrel::ui::CaptureOverlay;
using kivrel::ui::LongCaptureToolbar;

namespace {

using LongCaptureModeTest = OverlayTest;

TEST_F(LongCaptureModeTest, RefusalsWithTheirMessages)
{
    open();
    QSignalSpy started(overlay.get(), &CaptureOverlay::longCaptureStarted);
    EXPECT_FALSE(overlay->startLongCapture());
    EXPECT_EQ(overlay->hintText(), QStringLiteral("请先框选要拼接的区域"));
    overlay->setSelection(QRectF(100, 100, 7, 300));
    EXPECT_FALSE(overlay->startLongCapture());
    EXPECT_EQ(overlay->hintText(), QStringLiteral("选区太小，长截图需要一块足够大的区域"));
    EXPECT_EQ(started.count(), 0);
    EXPECT_FALSE(overlay->longCaptureActive());
    EXPECT_TRUE(overlay->mask().isEmpty());
}

// The hole is the region less the bar: the live screen shows there; the
// rest, the bar and the frame around the region stay the overlay's.
TEST_F(LongCaptureModeTest, WindowShapeAndBarInsideAFullDisplayRegion)
{
    open();
    overlay->setSelection(QRectF(0, 0, 1920, 1080));
    ASSERT_TRUE(overlay->startLongCapture());
    const QRect bar = overlay->longToolbarRect();
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_EQ(bar.bottom(), 1080 - 8 - 1) << "inside the region at its bottom";
    const QRectF live = overlay->longCaptureRect();
    EXPECT_EQ(live.bottom(), bar.top() - 8) << "hole and grabs stop above the bar's strip";
    EXPECT_EQ(overlay->longGrabRect().height(), int(live.height()));
    const QRegion shape = overlay->mask();
    EXPECT_FALSE(shape.contains(QPoint(960, 500)));
    EXPECT_TRUE(shape.contains(bar.center()));
    EXPECT_TRUE(shape.contains(QPoint(960, 1075))) << "the strip under the hole";
    const auto [panel, image] = overlay->longPreviewLayout();
    EXPECT_TRUE(panel.isEmpty()) << "no room beside the region: no preview";

    // Put away in the middle of it: the next screenshot starts whole.
    overlay->park();
    EXPECT_FALSE(overlay->longCaptureActive());
    EXPECT_TRUE(overlay->mask().isEmpty());
    EXPECT_FALSE(overlay->longCaptureToolbar()->isVisible());
    EXPECT_FALSE(overlay->hasLongCaptureResult());
}

TEST_F(LongCaptureModeTest, KeysEndTheModeAndNothingStitchedFallsBackToTheSelection)
{
    open();
    const QRectF region(300, 200, 600, 400);
    overlay->setSelection(region);
    ASSERT_TRUE(overlay->startLongCapture());
    const QRegion shape = overlay->mask();
    EXPECT_FALSE(shape.contains(region.center().toPoint()));
    EXPECT_TRUE(shape.contains(QPoint(250, 150)));
    EXPECT_TRUE(shape.contains(QPoint(298, 400))) << "the frame around the region";
    EXPECT_TRUE(shape.contains(overlay->longToolbarRect().center()));
    EXPECT_FALSE(overlay->toolbarWidget()->isVisible());

    // Frames of another display or another size change nothing.
    kivrel::platform::CapturedDisplay other = kivrel::test::makeDisplay(QRect(0, 0, 1920, 1080));
    other.displayId = 2;
    overlay->addLongFrame(other);
    overlay->addLongRegionFrame(QImage(10, 10, QImage::Format_RGB32));
    EXPECT_EQ(overlay->longCaptureSession().frameCount(), 0);

    QSignalSpy finished(overlay.get(), &CaptureOverlay::longCaptureFinished);
    QSignalSpy copied(overlay.get(), &CaptureOverlay::copyRequested);
    key(QStringLiteral("Return"));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(overlay->longCaptureActive());
    EXPECT_TRUE(overlay->mask().isEmpty());
    EXPECT_TRUE(overlay->toolbarWidget()->isVisible()) << "the bars come back";
    // The one frame shows nothing new: a single screen is stitched, so the
    // result is the region itself.
    EXPECT_EQ(copied.count(), 0) << "Return ends the mode only";

    ASSERT_TRUE(overlay->startLongCapture());
    QSignalSpy closed(overlay.get(), &CaptureOverlay::closeRequested);
    key(QStringLiteral("Escape"));
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(overlay->longCaptureActive());
    EXPECT_FALSE(overlay->hasLongCaptureResult());

    // Save on the bar with the frozen frame alone: the selection is saved.
    overlay->setSelection(region);
    ASSERT_TRUE(overlay->startLongCapture());
    QSignalSpy saved(overlay.get(), &CaptureOverlay::saveRequested);
    Q_EMIT overlay->longCaptureToolbar()->actionTriggered(LongCaptureToolbar::Save);
    ASSERT_EQ(saved.count(), 1);
    const QImage out = saved.at(0).at(0).value<QImage>();
    EXPECT_EQ(out.size(), QSize(600, 400));
    QPoint first;
    EXPECT_EQ(kivrel::test::differingPixels(out,
                  overlay->captureState().image.copy(region.toRect()).convertToFormat(out.format()), &first),
        0);
}

} // namespace
