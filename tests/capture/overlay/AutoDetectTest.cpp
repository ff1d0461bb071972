// Auto-detection on a real overlay over a window of another process with
// accessibility on: the element under the pointer, stepping out through the
// levels with the wheel, Space and a click, all with real X input.

#include "OverlayFixture.h"

#include "TestWindowProcess.h"
#include "capture/overlay/ElementProbe.h"
#include "platform/ElementDetector.h"
#include "support/ScreenPixels.h"

#include <QSignalSpy>

using kivrel::test::OverlayTest;
using kivrel::test::pumpEvents;
using kivrel::test::TestWindowProcess;
using kivrel::test::waitUntil;
using kivrel::ui::CaptureOverlay;
using kivrel::ui::ElementProbe;

namespace {

class AutoDetectTest : public OverlayTest {
protected:
    // The overlay over a plain frozen image, so that the image offers no
    // boundaries of its own and every level comes from the window and its
    // elements.
    void openPlain()
    {
        open();
        CaptureOverlay::HistoryState state;
        state.image = QImage(1920, 1080, QImage::Format_ARGB32_Premultiplied);
        state.image.fill(QColor(128, 128, 128));
        overlay->restoreState(state);
        overlay->setAutoDetectAnimated(false);
    }

    // Waits for the highlight (bounded): the element answer comes from
    // another process.
    bool highlightBecomes(const QRectF& r)
    {
        return waitUntil([&] { return overlay->highlightTarget() == r; });
    }
};

TEST_F(AutoDetectTest, ElementLevelsWheelSpaceAndClick)
{
    auto detector = kivrel::platform::createElementDetector();
    ASSERT_TRUE(detector->elementsAvailable());
    TestWindowProcess window(
        { QStringLiteral("Group"), QStringLiteral("300"), QStringLiteral("200"), QStringLiteral("group") });
    ASSERT_TRUE(window.isReady());
    QList<kivrel::platform::WindowInfo> windows;
    ASSERT_TRUE(waitUntil([&] {
        windows = detector->visibleWindows();
        return std::any_of(windows.cbegin(), windows.cend(),
            [&](const kivrel::platform::WindowInfo& w) { return w.windowId == window.windowId(); });
    }));
    QRectF frame;
    for (const auto& w : std::as_const(windows)) {
        if (w.windowId == window.windowId())
            frame = w.bounds;
    }
    const QPointF client = input.windowOrigin(window.windowId());
    const QRectF box(client + QPointF(20, 20), QSizeF(300, 200));
    const QRectF button(box.topLeft() + QPointF(40, 60), QSizeF(140, 40));
    // The accessibility tree appears once the program's bridge is up.
    ASSERT_TRUE(
        waitUntil([&] { return !detector->elementChainAt(button.center(), window.pid()).isEmpty(); }));

    ElementProbe probe(detector.get());
    openPlain();
    overlay->setDetectionSources(windows, &probe);
    moveTo(button.center());
    moveTo(button.center() + QPointF(1, 0));
    ASSERT_TRUE(highlightBecomes(button)) << "the button in the box is the innermost level";
    const QList<QRectF> levels = overlay->autoDetectLevels();
    EXPECT_TRUE(levels.contains(box));
    EXPECT_TRUE(levels.contains(frame));
    EXPECT_EQ(levels.last(), QRectF(0, 0, 1920, 1080));
    pumpEvents(100);
    kivrel::test::keepScreenShot(
        frame.toAlignedRect().adjusted(-20, -20, 20, 20), QStringLiteral("element-highlight"));

    // Another program's answer for this point is not taken.
    Q_EMIT probe.ready(button.center() + QPointF(1, 0), window.pid() + 1, { QRectF(0, 0, 50, 50) });
    pumpEvents(50);
    EXPECT_EQ(overlay->highlightTarget(), button);

    wheel(button.center(), 4); // one notch up: outward once the wheel rests
    EXPECT_TRUE(highlightBecomes(box)) << "one notch out: the group box";
    // Notches within the wheel's rest count together.
    const qsizetype boxIndex = levels.indexOf(box);
    ASSERT_EQ(boxIndex + 3, levels.size() - 1) << "box, window, frame, display";
    for (int i = 0; i < 3; ++i)
        wheel(button.center(), 4);
    EXPECT_TRUE(highlightBecomes(QRectF(0, 0, 1920, 1080))) << "three notches: out to the display";
    pumpEvents(300);
    for (int i = 0; i < 2; ++i)
        wheel(button.center(), 5);
    EXPECT_TRUE(highlightBecomes(levels[boxIndex + 1])) << "two notches in";
    pumpEvents(300);
    wheel(button.center(), 5);
    wheel(button.center(), 4);
    pumpEvents(300);
    EXPECT_EQ(overlay->highlightTarget(), levels[boxIndex + 1])
        << "in and out before the wheel rests: no step";
    for (int i = 0; i < 6; ++i)
        wheel(button.center(), 5);
    EXPECT_TRUE(highlightBecomes(button)) << "in to the innermost, and no further";

    key(QStringLiteral("space"));
    EXPECT_EQ(overlay->highlightTarget(), frame) << "Space: the window";
    key(QStringLiteral("space"));
    EXPECT_EQ(overlay->highlightTarget(), button) << "Space again: back to the innermost";
    key(QStringLiteral("space"));

    QSignalSpy started(overlay.get(), &CaptureOverlay::selectionStarted);
    click(button.center() + QPointF(1, 0));
    EXPECT_EQ(overlay->selectionRect(), frame) << "a click takes the highlighted level";
    EXPECT_GE(started.count(), 1);
    EXPECT_EQ(
        overlay->windowAtSelection().value_or(kivrel::platform::WindowInfo {}).windowId, window.windowId());
    EXPECT_TRUE(overlay->highlightTarget().isEmpty());

    // With detection off, nothing is highlighted and a click selects nothing.
    config.autoDetectWindow = false;
    overlay->applyConfig(config);
    overlay->resetSelection();
    moveTo(button.center());
    moveTo(button.center() + QPointF(2, 2));
    pumpEvents(300);
    EXPECT_TRUE(overlay->highlightTarget().isEmpty());
    click(button.center());
    EXPECT_TRUE(overlay->selectionRect().isEmpty());
}

// Without an element probe the window and the image still give levels,
// and a probe that goes before the overlay is never used.
TEST_F(AutoDetectTest, WindowLevelWithoutElementsAndAProbeThatWent)
{
    openPlain();
    kivrel::platform::WindowInfo w;
    w.bounds = QRectF(200, 150, 700, 450);
    w.pid = 4242;
    {
        ElementProbe gone(nullptr);
        overlay->setDetectionSources({ w }, &gone);
    }
    moveTo(QPointF(500, 400));
    moveTo(QPointF(502, 401));
    EXPECT_EQ(overlay->highlightTarget(), w.bounds);
    EXPECT_EQ(overlay->autoDetectLevels(), (QList<QRectF> { w.bounds, QRectF(0, 0, 1920, 1080) }));
    key(QStringLiteral("space"));
    EXPECT_EQ(overlay->highlightTarget(), w.bounds) << "the window is already the innermost";
    moveTo(QPointF(100, 100));
    EXPECT_TRUE(overlay->highlightTarget().isEmpty()) << "outside every window, on a plain image: nothing";
    EXPECT_TRUE(overlay->autoDetectLevels().isEmpty());
}

} // namespace
