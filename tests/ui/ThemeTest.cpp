#include "ui/Theme.h"
#include "support/FakeSettingsPortal.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QPalette>
#include <QProcess>

#include <gtest/gtest.h>

using kivrel::ui::Theme;

namespace {

// Puts a palette on the application for the scope of one test.
class ScopedPalette {
public:
    explicit ScopedPalette(const QColor& window)
        : m_saved(QApplication::palette())
    {
        QPalette palette = m_saved;
        palette.setColor(QPalette::Window, window);
        QApplication::setPalette(palette);
    }
    ~ScopedPalette() { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

bool portalOnBus()
{
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    return bus && bus->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop"));
}

} // namespace

TEST(ThemeTest, DefaultConstructedThemeIsLightWithInvalidColours)
{
    const Theme theme;
    EXPECT_FALSE(theme.dark);
    for (int i = 0; i < Theme::kColorCount; ++i)
        EXPECT_FALSE(theme.colorAt(i)->isValid()) << "colour " << i;
    EXPECT_EQ(theme.colorAt(-1), nullptr);
    EXPECT_EQ(theme.colorAt(Theme::kColorCount), nullptr);
}

TEST(ThemeTest, BothVariantsHaveEveryColourAndTheirMarks)
{
    const Theme light = Theme::light();
    const Theme dark = Theme::darkTheme();
    EXPECT_FALSE(light.dark);
    EXPECT_TRUE(dark.dark);
    for (int i = 0; i < Theme::kColorCount; ++i) {
        EXPECT_TRUE(light.colorAt(i)->isValid()) << "light colour " << i;
        EXPECT_TRUE(dark.colorAt(i)->isValid()) << "dark colour " << i;
    }
    EXPECT_EQ(light.transparent.alpha(), 0);
    EXPECT_EQ(light.accent.rgba(), 0xFF007DFFu);
    EXPECT_EQ(dark.accent.rgba(), 0xFF3D9BFFu);
    EXPECT_EQ(light.tone40, light.text);
    EXPECT_EQ(dark.tone40, dark.text);
    EXPECT_EQ(light.settingsSidebar, light.settingsCard);
    EXPECT_NE(dark.settingsSidebar, dark.settingsCard);
    // Spot checks by index keep the order of the fields honest.
    EXPECT_EQ(light.colorAt(0)->rgba(), 0xF5FFFFFFu);
    EXPECT_EQ(light.colorAt(23)->rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(dark.colorAt(23)->rgba(), 0xFF1B1C20u);
    EXPECT_EQ(light.colorAt(29)->rgba(), 0x1A0F172Au);
    EXPECT_EQ(dark.colorAt(42)->rgba(), 0x46000000u);
    EXPECT_EQ(light.colorAt(44)->rgba(), 0x12000000u);
}

TEST(ThemeTest, FromModeTable)
{
    if (portalOnBus())
        GTEST_SKIP() << "a settings portal decides the system scheme on this desktop";
    const ScopedPalette lightDesktop(QColor(0xF0, 0xF0, 0xF0));
    struct Case {
        const char* mode;
        bool dark;
    };
    const Case cases[] = {
        { "dark", true },
        { "light", false },
        { "system", false },
        { "", false },
        { "Dark", false },
        { "DARK", false },
        { "LIGHT", false },
        { "purple", false },
        { " dark", false },
    };
    for (const Case& c : cases) {
        const Theme theme = Theme::fromMode(QString::fromLatin1(c.mode));
        EXPECT_EQ(theme.dark, c.dark) << "mode '" << c.mode << "'";
        EXPECT_EQ(theme.accent, c.dark ? Theme::darkTheme().accent : Theme::light().accent);
    }
}

TEST(ThemeTest, SystemFollowsThePaletteWithoutPortal)
{
    if (portalOnBus())
        GTEST_SKIP() << "a settings portal decides the system scheme on this desktop";
    {
        const ScopedPalette darkDesktop(QColor(0x20, 0x20, 0x24));
        EXPECT_TRUE(Theme::fromMode(QStringLiteral("system")).dark);
        EXPECT_TRUE(Theme::fromMode(QStringLiteral("Dark")).dark);
        EXPECT_FALSE(Theme::fromMode(QStringLiteral("light")).dark);
    }
    const ScopedPalette lightDesktop(QColor(0xF6, 0xF6, 0xF6));
    EXPECT_FALSE(Theme::fromMode(QStringLiteral("system")).dark);
    EXPECT_TRUE(Theme::fromMode(QStringLiteral("dark")).dark);
}

// The system theme follows the desktop's settings portal: one that starts
// after the first question, its changes, and its leaving; a window opened
// while nothing changed asks the portal nothing.
TEST(ThemeTest, SystemFollowsThePortalColourScheme)
{
    // A private session bus, so the fake portal is seen by this test only.
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address") });
    if (!daemon.waitForStarted(5000))
        GTEST_SKIP() << "dbus-daemon is not installed";
    ASSERT_TRUE(daemon.waitForReadyRead(kivrel::test::kHangGuardMs));
    const QByteArray address = daemon.readLine().trimmed();
    ASSERT_FALSE(address.isEmpty());
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    ASSERT_FALSE(portalOnBus());
    struct DaemonStop {
        QProcess& process;
        ~DaemonStop()
        {
            process.terminate();
            process.waitForFinished(5000);
        }
    } stop { daemon };

    const QColor darkWindow(0x20, 0x20, 0x24);
    const QColor lightWindow(0xF6, 0xF6, 0xF6);
    const auto followsTo = [](bool dark) {
        return kivrel::test::waitUntil([dark] { return kivrel::ui::systemPrefersDark() == dark; });
    };
    {
        // No portal yet: the palette decides.
        const ScopedPalette palette(darkWindow);
        EXPECT_TRUE(Theme::fromMode(QStringLiteral("system")).dark);
    }

    kivrel::test::SettingsPortalOnBus bus(1);
    ASSERT_TRUE(bus.isServing());
    kivrel::test::FakeSettingsPortal& portal = bus.portal;
    {
        // A portal that starts later is heard of and asked.
        const ScopedPalette palette(lightWindow);
        EXPECT_TRUE(followsTo(true)) << "portal started, prefers dark";
        const int readsBefore = portal.reads;
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(Theme::fromMode(QStringLiteral("system")).dark);
        EXPECT_EQ(portal.reads, readsBefore) << "the kept answer asks the portal nothing";
    }

    struct Case {
        uint scheme;
        QColor palette;
        bool dark;
    };
    // Each case's answer differs from the one before, so a kept answer that
    // does not follow the change fails it.
    const Case cases[] = {
        { 2, darkWindow, false }, // portal prefers light
        { 0, darkWindow, true }, // no preference: the palette decides
        { 0, lightWindow, false }, { 1, lightWindow, true }, // portal prefers dark
    };
    for (const Case& c : cases) {
        const ScopedPalette palette(c.palette);
        if (portal.scheme != c.scheme)
            bus.change(c.scheme);
        EXPECT_TRUE(followsTo(c.dark)) << "scheme " << c.scheme;
        EXPECT_EQ(Theme::fromMode(QStringLiteral("system")).dark, c.dark) << "scheme " << c.scheme;
    }

    // The portal leaves: the palette decides again.
    bus.leave();
    {
        const ScopedPalette palette(lightWindow);
        EXPECT_TRUE(followsTo(false)) << "portal gone";
    }
}
