// The scrolling-capture mode of a real overlay, fed by the test: its window
// shape, the refusals, the keys that end it, the output when nothing was
// stitched, and an overlay put away in the middle of it.

#include "OverlayFixture.h"

#include "capture/overlay/LongCaptureToolbar.h"
#include "capture/overlay/ToolbarWidget.h"
#include "capture/scroll/LongCaptureSession.h"
#include "capture/scroll/ScrollPages.h"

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

// Until the page moves, a card outside the region asks the user to scroll;
// the preview then shows the newest stitched rows across its whole width,
// never a thin column with the screen beside it.
TEST_F(LongCaptureModeTest, AScrollHintUntilThePageMovesThenAFullWidthPreview)
{
    const QImage page = kivrel::test::makeRealPage(kivrel::test::RealPage::Chinese, 1920, 4000, 1.0, 7);
    kivrel::platform::CapturedDisplay display = kivrel::test::makeDisplay(QRect(0, 0, 1920, 1080));
    display.image = page.copy(0, 0, 1920, 1080).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    open(display);
    const QRectF region(300, 200, 600, 400);
    overlay->setSelection(region);
    ASSERT_TRUE(overlay->startLongCapture());
    pumpEvents(30);

    const QRectF hint = overlay->longScrollHintRect();
    ASSERT_FALSE(hint.isEmpty()) << "no hint to scroll";
    EXPECT_TRUE(QRectF(overlay->rect()).contains(hint));
    EXPECT_FALSE(hint.intersects(region)) << "it would be grabbed into the frames";
    EXPECT_FALSE(hint.intersects(QRectF(overlay->longToolbarRect())));
    EXPECT_FALSE(hint.intersects(overlay->longPreviewLayout().first));
    EXPECT_TRUE(overlay->mask().contains(hint.center().toPoint())) << "the window shows it";
    // Drawn: the card's pixels differ from the darkened screen around them.
    const QImage shown = overlay->grab().toImage();
    const QPoint corner = hint.topLeft().toPoint() + QPoint(12, int(hint.height() / 2));
    EXPECT_NE(shown.pixel(corner), shown.pixel(hint.topLeft().toPoint() - QPoint(0, 6)));

    // The page scrolls down by a few wheel notches at a time.
    for (int offset = 60; offset <= 2400; offset += 60) {
        kivrel::platform::CapturedDisplay frame = display;
        frame.image = page.copy(0, offset, 1920, 1080).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        overlay->addLongFrame(frame);
    }
    EXPECT_GT(overlay->longCaptureSession().canvasRows(), 2000);
    EXPECT_TRUE(overlay->longScrollHintRect().isEmpty()) << "the hint stays after the page moved";
    const auto [panel, image] = overlay->longPreviewLayout();
    ASSERT_FALSE(panel.isEmpty());
    EXPECT_NEAR(image.width(), panel.width(), 0.5) << "a thin column";
    EXPECT_NEAR(image.bottom(), panel.bottom(), 0.5);
    EXPECT_LT(image.top(), panel.top()) << "the older rows lie above the panel";

    // The panel shows the stitched image's newest rows, scaled to its width.
    const QImage preview = overlay->longCapturePreview();
    ASSERT_FALSE(preview.isNull());
    const QImage painted = overlay->grab().toImage();
    const QRect inner = panel.toAlignedRect().adjusted(3, 3, -3, -3);
    const double scale = image.width() / preview.deviceIndependentSize().width();
    int differing = 0, probes = 0;
    for (int y = inner.top(); y <= inner.bottom(); y += 17) {
        for (int x = inner.left(); x <= inner.right(); x += 13) {
            const QPointF source((x + 0.5 - image.left()) / scale, (y + 0.5 - image.top()) / scale);
            const QPoint at = (source * preview.devicePixelRatio()).toPoint();
            if (!preview.rect().contains(at))
                continue;
            ++probes;
            // Small text: a neighbour one pixel off counts as the same.
            bool same = false;
            for (int dy = -1; dy <= 1 && !same; ++dy) {
                for (int dx = -1; dx <= 1 && !same; ++dx) {
                    const QPoint near = at + QPoint(dx, dy);
                    same = preview.rect().contains(near)
                        && std::abs(qGray(painted.pixel(x, y)) - qGray(preview.pixel(near))) <= 40;
                }
            }
            if (!same)
                ++differing;
        }
    }
    ASSERT_GT(probes, 0);
    EXPECT_LT(differing * 10, probes) << differing << " of " << probes << " probes differ";
}

} // namespace
