// The accessibility permission follows the desktop's AT-SPI switch. Each
// case runs in a child process on a private session bus, so switching it
// off never disturbs the other tests' element queries.
#include "platform/linux/X11Permissions.h"
#include "platform/linux/desktop/AccessibilitySwitch.h"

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

} // namespace

TEST(AccessibilitySwitchTest, PermissionFollowsTheSessionsSwitch)
{
    if (kivrel::test::onPrivateSessionBus()) {
        runOnThePrivateBus();
        return;
    }
    if (kivrel::test::atSpiBusLauncher().isEmpty())
        GTEST_SKIP() << "needs at-spi2-core's bus launcher";
    QByteArray output;
    EXPECT_TRUE(kivrel::test::rerunCurrentTestOnPrivateSessionBus(&output)) << output.toStdString();
}
