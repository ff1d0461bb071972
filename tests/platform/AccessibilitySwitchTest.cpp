// The accessibility permission follows the desktop's AT-SPI switch. Each
// case runs in a child process on a private session bus, so switching it
// off never disturbs the other tests' element queries.
#include "platform/linux/X11Permissions.h"
#include "platform/linux/desktop/AccessibilitySwitch.h"

#include "support/TestEnv.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using kivrel::platform::PermissionKind;
using kivrel::platform::PermissionState;
using kivrel::test::kHangGuardMs;
using kivrel::test::waitUntil;

namespace {

constexpr char kChildFlag[] = "KIVREL_TEST_PRIVATE_BUS";
constexpr char kLauncher[] = "/usr/libexec/at-spi-bus-launcher";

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
    launcher.start(QString::fromLatin1(kLauncher), {});
    ASSERT_TRUE(launcher.waitForStarted(kHangGuardMs));
    ASSERT_TRUE(waitUntil([] { return kivrel::platform::xdesk::accessibilityEnabled().has_value(); }));
    const kivrel::test::ProcessResult off = kivrel::test::runProgram(QStringLiteral("dbus-send"),
        { "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
            "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
            "variant:boolean:false" });
    ASSERT_EQ(off.exitCode, 0) << off.err.toStdString();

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
    if (qEnvironmentVariableIsSet(kChildFlag)) {
        runOnThePrivateBus();
        return;
    }
    if (!QFile::exists(QString::fromLatin1(kLauncher)))
        GTEST_SKIP() << "needs at-spi2-core's bus launcher";
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"), { "--session", "--nofork", "--print-address=1" });
    ASSERT_TRUE(daemon.waitForStarted(kHangGuardMs));
    ASSERT_TRUE(waitUntil([&] { return daemon.canReadLine() || daemon.waitForReadyRead(100); }));
    const QString address = QString::fromUtf8(daemon.readLine().trimmed());
    ASSERT_FALSE(address.isEmpty());

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    environment.insert(QString::fromLatin1(kChildFlag), QStringLiteral("1"));
    QByteArray output;
    EXPECT_TRUE(kivrel::test::rerunCurrentTestInChild(environment, &output)) << output.toStdString();
    kivrel::test::stopProcess(daemon);
}
