// Who holds the keyboard, another program brought to the front and the
// desktop switches, on the test desktop with real windows and programs.

#include "devtools/dev/DesktopControl.h"

#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

using namespace kivrel;
using kivrel::test::waitUntil;

namespace {

QString ownId()
{
    return QGuiApplication::desktopFileName().isEmpty() ? QCoreApplication::applicationName()
                                                        : QGuiApplication::desktopFileName();
}

// xdotool's answer, trimmed; empty when it fails.
QString xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(test::kHangGuardMs))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

// The keyboard on an own window (a normal one and one outside the window
// manager, as the capture overlay is), on another program's window after
// it was activated, and on nothing.
TEST(DesktopControlTest, FocusedApplicationFollowsTheKeyboard)
{
    ASSERT_TRUE(test::haveX11Display());
    QProcess other;
    other.start(QStringLiteral("xmessage"), { QStringLiteral("-center"), QStringLiteral("focus") });
    ASSERT_TRUE(other.waitForStarted());
    EXPECT_TRUE(waitUntil([] { return dev::focusedAppId() == QLatin1String("Xmessage"); }))
        << qPrintable(dev::focusedAppId());

    QWidget window;
    window.resize(240, 160);
    window.show();
    window.activateWindow();
    // Qt's own activation request goes out after the window manager's focus
    // on map: both are done once Qt sees the window active.
    EXPECT_TRUE(waitUntil([&] { return window.isActiveWindow() && dev::focusedAppId() == ownId(); }))
        << qPrintable(dev::focusedAppId());

    // The activation goes to the other program, not to a panel or back here.
    EXPECT_EQ(dev::activateOtherApplication(), QStringLiteral("Xmessage"));
    EXPECT_TRUE(waitUntil([] { return dev::focusedAppId() == QLatin1String("Xmessage"); }))
        << qPrintable(dev::focusedAppId());

    QWidget overlay(nullptr, Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
    overlay.setGeometry(20, 20, 200, 120);
    overlay.show();
    ASSERT_TRUE(waitUntil([&] { return overlay.windowHandle() && overlay.windowHandle()->isExposed(); }));
    // No window manager hands such a window the focus: it is set directly,
    // as Kivrel does for its overlay.
    xdotool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(overlay.winId()) });
    EXPECT_TRUE(waitUntil([&] { return dev::focusedAppId() == ownId(); })) << qPrintable(dev::focusedAppId());
    overlay.hide();

    xdotool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), QStringLiteral("0") });
    test::stopProcess(other);
    EXPECT_TRUE(waitUntil([&] { return dev::focusedAppId() != QLatin1String("Xmessage"); }));
}

// Switches stay inside the desktops the window manager keeps.
TEST(DesktopControlTest, DesktopSwitchesStayInRange)
{
    ASSERT_TRUE(test::haveX11Display());
    xdotool({ QStringLiteral("set_num_desktops"), QStringLiteral("3") });
    ASSERT_TRUE(waitUntil([] { return dev::desktopCount() == 3; })) << dev::desktopCount();
    xdotool({ QStringLiteral("set_desktop"), QStringLiteral("0") });
    ASSERT_TRUE(waitUntil([] { return xdotool({ QStringLiteral("get_desktop") }) == QLatin1String("0"); }));

    EXPECT_FALSE(dev::switchDesktopBy(-1)) << "nothing left of the first desktop";
    EXPECT_FALSE(dev::switchDesktopBy(3));
    EXPECT_FALSE(dev::switchDesktopBy(0));
    ASSERT_TRUE(dev::switchDesktopBy(2));
    EXPECT_TRUE(waitUntil([] { return xdotool({ QStringLiteral("get_desktop") }) == QLatin1String("2"); }));
    EXPECT_FALSE(dev::switchDesktopBy(1)) << "nothing right of the last desktop";
    ASSERT_TRUE(dev::switchDesktopBy(-2));
    EXPECT_TRUE(waitUntil([] { return xdotool({ QStringLiteral("get_desktop") }) == QLatin1String("0"); }));

    xdotool({ QStringLiteral("set_num_desktops"), QStringLiteral("1") });
    ASSERT_TRUE(waitUntil([] { return dev::desktopCount() == 1; }));
    EXPECT_FALSE(dev::switchDesktopBy(1));
}
