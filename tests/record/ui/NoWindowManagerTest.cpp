// The toolbar and the camera bubble on an X server without a window
// manager: nobody carries out a system move there, so both windows follow
// the pointer themselves. Each case starts an X server of its own (Xvfb,
// no window manager) and runs again in a child process whose application
// lives on that server; the child drives it with real XTest input.

#include "RecordWindowTestSupport.h"

#include "platform/PrivateXServer.h"
#include "record/ui/CameraBubble.h"
#include "record/ui/RecordPainting.h"
#include "record/ui/RecordToolbar.h"

#include <QSignalSpy>
#include <QWindow>

using kivrel::test::EventCounter;
using kivrel::test::pumpEvents;
using kivrel::test::shownOnScreen;
using kivrel::test::waitUntil;
using kivrel::test::XTestInput;
using kivrel::ui::CameraBubble;
using kivrel::ui::RecordToolbar;

namespace {

constexpr const char* kOnPrivateServer = "KIVREL_TEST_WITHOUT_WINDOW_MANAGER";

// True in the child on the private server; in the parent, starts that
// server, runs the current case there and reports the child's result.
bool runsWithoutWindowManager()
{
    if (qEnvironmentVariableIsSet(kOnPrivateServer))
        return true;
    if (!kivrel::test::haveX11Display()) {
        ADD_FAILURE() << "needs Xvfb";
        return false;
    }
    kivrel::test::PrivateXServer server;
    if (!server.start()) {
        ADD_FAILURE() << "the private X server did not start";
        return false;
    }
    QProcessEnvironment environment;
    environment.insert(QString::fromLatin1(kOnPrivateServer), QStringLiteral("1"));
    environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
    QByteArray output;
    EXPECT_TRUE(kivrel::test::rerunCurrentTestInChild(environment, &output)) << output.toStdString();
    return false;
}

// Shows a floating recording window at `origin` on this server, where
// nothing answers a system move.
void showWithoutSystemMove(const XTestInput& input, QWidget& window, const QPoint& origin)
{
    ASSERT_TRUE(input.isValid());
    window.move(origin);
    kivrel::record::showFloating(&window, nullptr);
    ASSERT_TRUE(shownOnScreen(window));
    ASSERT_TRUE(window.windowHandle() && !window.windowHandle()->startSystemMove());
    ASSERT_EQ(input.windowOrigin(unsigned(window.winId())), origin);
}

// A left-button drag through XTest; returns once the window has handled
// the release and the X server has it where the toolkit put it.
QPoint dragWindow(XTestInput& input, QWidget& window, const QPoint& from, const QPoint& to, int steps = 10)
{
    EventCounter releases(&window, QEvent::MouseButtonRelease);
    input.drag(from, to, steps);
    static_cast<void>(waitUntil([&] { return releases.count > 0; }));
    static_cast<void>(
        waitUntil([&] { return input.windowOrigin(unsigned(window.winId())) == window.pos(); }));
    return input.windowOrigin(unsigned(window.winId()));
}

} // namespace

TEST(WithoutWindowManager, ToolbarFollowsThePointerAndClicksNothing)
{
    if (!runsWithoutWindowManager())
        return;
    XTestInput input;
    RecordToolbar bar;
    bar.setState(RecordToolbar::Recording);
    ASSERT_NO_FATAL_FAILURE(showWithoutSystemMove(input, bar, QPoint(40, 60)));
    QSignalSpy paused(&bar, &RecordToolbar::pauseToggled);

    // Two drags, the second one back and up-left: the window keeps the
    // pointer's deltas exactly and the release clicks nothing.
    struct Drag {
        QPoint delta;
        QPoint origin;
    };
    const Drag drags[] = {
        { QPoint(92, 62), QPoint(132, 122) },
        { QPoint(-70, -100), QPoint(62, 22) },
    };
    for (const Drag& d : drags) {
        const QPoint pause = bar.mapToGlobal(bar.elementRect(RecordToolbar::Element::Pause).center());
        EXPECT_EQ(dragWindow(input, bar, pause, pause + d.delta), d.origin)
            << d.delta.x() << "," << d.delta.y();
    }
    pumpEvents(100);
    EXPECT_EQ(paused.size(), 0);
    EXPECT_TRUE(bar.confirmText().isEmpty());

    // A press that stays within 3 px is still a click, and the bar stays.
    const QPoint stop = bar.mapToGlobal(bar.elementRect(RecordToolbar::Element::Stop).center());
    EXPECT_EQ(dragWindow(input, bar, stop, stop + QPoint(2, 1), 2), QPoint(62, 22));
    EXPECT_EQ(bar.confirmText(), QLatin1String("stop"));
}

TEST(WithoutWindowManager, CameraBubbleFollowsThePointer)
{
    if (!runsWithoutWindowManager())
        return;
    XTestInput input;
    CameraBubble bubble;
    ASSERT_NO_FATAL_FAILURE(showWithoutSystemMove(input, bubble, QPoint(300, 200)));

    const QPoint centre = bubble.contentGeometry().center();
    EXPECT_EQ(dragWindow(input, bubble, centre, centre + QPoint(-150, -90)), QPoint(150, 110));

    // A right-button drag moves nothing; the next left drag starts afresh.
    const QPoint now = bubble.contentGeometry().center();
    EventCounter releases(&bubble, QEvent::MouseButtonRelease);
    input.moveTo(now);
    input.pressButton(3);
    input.moveTo(now + QPoint(40, 40));
    input.releaseButton(3);
    ASSERT_TRUE(waitUntil([&] { return releases.count > 0; }));
    pumpEvents(50);
    EXPECT_EQ(input.windowOrigin(unsigned(bubble.winId())), QPoint(150, 110));
    EXPECT_EQ(dragWindow(input, bubble, now + QPoint(40, 40), now + QPoint(60, 50)), QPoint(170, 120));
}
