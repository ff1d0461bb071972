// The controller's welcome window: shown at the first tray start of each
// version, from the tray's 使用指南… and on request; only its start button
// records the version.
#include "ControllerFixture.h"
#include "WelcomeSeen.h"
#include "config/AppInfo.h"
#include "config/SettingsStore.h"
#include "devtools/SyntheticCapturer.h"
#include "settings/WelcomeWindow.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using kivrel::AppController;
using kivrel::SettingsConfig;
using kivrel::SettingsStore;
using kivrel::test::waitUntil;

namespace {

class WelcomeControllerTest : public kivrel::test::ControllerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ControllerFixture::SetUp());
        ASSERT_TRUE(m_input.isValid());
    }

    QString settingsPath() const override { return m_dir.filePath(QStringLiteral("Kivrel.conf")); }

    // A start of the application, after the previous one ended.
    AppController* startController(bool trayMode = true)
    {
        m_controller.reset();
        kivrel::test::pumpEvents(0);
        kivrel::AppServices services = trayless();
        services.trayMode = trayMode;
        services.screenCapturer = kivrel::makeSyntheticCapturer();
        return ControllerFixture::startController(std::move(services));
    }

    bool welcomeShown() const
    {
        return m_controller->welcomeWindow() && m_controller->welcomeWindow()->isVisible();
    }

    QString storedVersion() const { return SettingsStore(settingsPath()).config().welcomeShownVersion; }

    kivrel::test::XTestInput m_input;
};

} // namespace

TEST_F(WelcomeControllerTest, EachNewVersionIsGreetedUntilItsStartIsPressed)
{
    // Outside tray mode nothing greets.
    startController(false);
    kivrel::test::pumpEvents(50);
    EXPECT_EQ(m_controller->welcomeWindow(), nullptr);

    // First start: shown; closed without starting, nothing is recorded.
    startController();
    ASSERT_TRUE(waitUntil([&] { return welcomeShown(); }));
    m_controller->welcomeWindow()->close();
    ASSERT_TRUE(waitUntil([&] { return m_controller->welcomeWindow() == nullptr; })) << "deleted on close";
    EXPECT_EQ(storedVersion(), QString());

    // An older version was greeted: this one is new.
    SettingsConfig c = m_store->config();
    c.welcomeShownVersion = QStringLiteral("0.0.1");
    m_store->update(c);
    startController();
    ASSERT_TRUE(waitUntil([&] { return welcomeShown(); }));
    // A second request raises the same window.
    kivrel::ui::WelcomeWindow* first = m_controller->welcomeWindow();
    m_controller->showWelcome();
    EXPECT_EQ(m_controller->welcomeWindow(), first);
    auto* start = first->findChild<QPushButton*>(QStringLiteral("welcomeStart"));
    ASSERT_TRUE(waitUntil([&] { return first->isActiveWindow(); }));
    m_input.click(start->mapToGlobal(start->rect().center()));
    ASSERT_TRUE(waitUntil([&] { return m_controller->welcomeWindow() == nullptr; }));
    EXPECT_EQ(storedVersion(), kivrel::appVersion());

    // The next start greets no more.
    startController();
    kivrel::test::pumpEvents(100);
    EXPECT_EQ(m_controller->welcomeWindow(), nullptr);
}

TEST_F(WelcomeControllerTest, TrayEntryOpensItAgainAndALanguageChangeClosesIt)
{
    kivrel::test::markWelcomeSeen(*m_store);
    startController();
    kivrel::test::pumpEvents(50);
    ASSERT_EQ(m_controller->welcomeWindow(), nullptr);

    QAction* guide = nullptr;
    for (QAction* action : m_controller->trayMenu()->actions()) {
        if (action->text() == QStringLiteral("使用指南…"))
            guide = action;
    }
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->isEnabled());
    guide->trigger();
    ASSERT_TRUE(waitUntil([&] { return welcomeShown(); }));
    // Starting again changes nothing in the settings.
    QSignalSpy changed(m_store.get(), &SettingsStore::changed);
    Q_EMIT m_controller->welcomeWindow()->startRequested();
    ASSERT_TRUE(waitUntil([&] { return m_controller->welcomeWindow() == nullptr; }));
    EXPECT_EQ(changed.count(), 0);

    m_controller->showWelcome();
    ASSERT_TRUE(waitUntil([&] { return welcomeShown(); }));
    m_controller->retranslateUi();
    ASSERT_TRUE(waitUntil([&] { return m_controller->welcomeWindow() == nullptr; }));
    EXPECT_EQ(storedVersion(), kivrel::appVersion());
}
