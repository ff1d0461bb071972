// The accessibility permission follows the desktop's AT-SPI switch. Each
// case runs in a child process on a private session bus, so switching it
// off never disturbs the other tests' element queries.
#include "platform/linux/X11Permissions.h"
#include "platform/linux/desktop/AccessibilitySwitch.h"
#include "platform/linux/desktop/VideoDevices.h"

#include "support/PrivateBus.h"
#include "support/TestEnv.h"

#include <QProcess>

#include <gtest/gtest.h>

using kivrel::platform::PermissionKind;
using kivrel::platform::PermissionState;
using kivrel::test::kHangGuardMs;
using kivrel::test::waitUntil;

namespace {

PermissionState requestAccessibility(kivrel::platform::X11Permissions& permissions, int* calls)
{
    PermissionState answer = PermissionState::NotDetermined;
    permissions.request(PermissionKind::Accessibility, [&](PermissionState state) {
        ++*calls;
        answer = state;
    });
    return answer;
}

void runOnThePrivateBus()
{
    kivrel::platform::X11Permissions permissions;
    int calls = 0;

    // No AT-SPI bus on the session: nothing can switch it on.
    EXPECT_FALSE(kivrel::platform::xdesk::accessibilityEnabled().has_value());
    EXPECT_EQ(permissions.state(PermissionKind::Accessibility), PermissionState::Denied);
    EXPECT_EQ(requestAccessibility(permissions, &calls), PermissionState::Denied);
    EXPECT_EQ(calls, 1);

    QProcess launcher;
    launcher.start(kivrel::test::atSpiBusLauncher(), {});
    ASSERT_TRUE(launcher.waitForStarted(kHangGuardMs));
    ASSERT_TRUE(waitUntil([] { return kivrel::platform::xdesk::accessibilityEnabled().has_value(); }));
    ASSERT_TRUE(kivrel::test::setSessionAccessibility(false));

    // Off: not asked yet; asking switches it on and answers granted.
    EXPECT_EQ(permissions.state(PermissionKind::Accessibility), PermissionState::NotDetermined);
    EXPECT_EQ(requestAccessibility(permissions, &calls), PermissionState::Granted);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(kivrel::platform::xdesk::accessibilityEnabled(), std::optional<bool>(true));
    EXPECT_EQ(permissions.state(PermissionKind::Accessibility), PermissionState::Granted);
    kivrel::test::stopProcess(launcher);
}

std::optional<bool> kept()
{
    return kivrel::platform::xdesk::keptAccessibilityEnabled();
}

void followTheSwitchOnThePrivateBus()
{
    using kivrel::platform::xdesk::accessibilityQueriesOnThisThread;
    EXPECT_FALSE(kept().has_value()); // no AT-SPI bus yet

    QProcess launcher;
    launcher.start(kivrel::test::atSpiBusLauncher(), {});
    ASSERT_TRUE(launcher.waitForStarted(kHangGuardMs));
    ASSERT_TRUE(waitUntil([] { return kept().has_value(); }));

    const int queries = accessibilityQueriesOnThisThread();
    for (const bool on : { false, true, false }) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        ASSERT_TRUE(kivrel::test::setSessionAccessibility(on));
        EXPECT_TRUE(waitUntil([on] { return kept() == std::optional<bool>(on); }));
    }
    EXPECT_EQ(accessibilityQueriesOnThisThread(), queries) << "a read asked the bus";

    // Switched on from here: on at once, not after the launcher's signal.
    ASSERT_TRUE(kivrel::platform::xdesk::enableAccessibility());
    EXPECT_EQ(kept(), std::optional<bool>(true));

    // The launcher leaves the bus: nothing to switch any more.
    kivrel::test::stopProcess(launcher);
    EXPECT_TRUE(waitUntil([] { return !kept().has_value(); }));
}

// Runs `body` in a child process of this test on a private session bus.
void onAPrivateBus(void (*body)())
{
    if (kivrel::test::onPrivateSessionBus()) {
        body();
        return;
    }
    if (kivrel::test::atSpiBusLauncher().isEmpty())
        GTEST_SKIP() << "needs at-spi2-core's bus launcher";
    QByteArray output;
    EXPECT_TRUE(kivrel::test::rerunCurrentTestOnPrivateSessionBus(&output)) << output.toStdString();
}

} // namespace

TEST(AccessibilitySwitchTest, KeptAnswerFollowsTheSwitchWithoutAskingOnTheReadersThread)
{
    onAPrivateBus(followTheSwitchOnThePrivateBus);
}

// After the first read, the camera answer comes from what was kept: the
// device folder is searched on the watch thread, not the reader's.
TEST(AccessibilitySwitchTest, CameraAnswerIsKeptAfterTheFirstSearch)
{
    using kivrel::platform::xdesk::cameraSearchesOnThisThread;
    using kivrel::platform::xdesk::keptCameraPresent;
    const bool first = keptCameraPresent();
    const int searches = cameraSearchesOnThisThread();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(keptCameraPresent(), first);
    EXPECT_EQ(cameraSearchesOnThisThread(), searches);
}

TEST(AccessibilitySwitchTest, PermissionFollowsTheSessionsSwitch)
{
    onAPrivateBus(runOnThePrivateBus);
}
