// The controller's feedback glue against the local API server: one dialog
// for the tray and the about page, reports that leave nothing private in
// the log, and the weekly ping with its opt-out.
#include "app/AppController.h"
#include "app/FeedbackHost.h"
#include "app/FileLog.h"
#include "config/SettingsStore.h"
#include "devtools/SyntheticCapturer.h"
#include "devtools/cloud/DevAccountRoutes.h"
#include "devtools/cloud/DevFeedbackRoutes.h"
#include "net/AccountService.h"
#include "net/Heartbeat.h"
#include "net/ui/FeedbackDialog.h"
#include "settings/SettingsWindow.h"
#include "support/CloudServerSuite.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kivrel::AppController;
using kivrel::FeedbackHost;
using kivrel::test::waitUntil;

namespace {

// Points the API clients made from here on at the test's server.
class ServerEnvironment {
public:
    explicit ServerEnvironment(const kivrel::devtools::CloudDevServer& server)
    {
        qputenv("KIVREL_API_BASE", server.baseUrl().toString().toUtf8());
        qputenv("KIVREL_API_CA", server.caFile().toUtf8());
    }
    ~ServerEnvironment()
    {
        qunsetenv("KIVREL_API_BASE");
        qunsetenv("KIVREL_API_CA");
    }
};

// Sets or clears KIVREL_NO_TELEMETRY for a scope; the test main sets it.
class TelemetrySwitch {
public:
    explicit TelemetrySwitch(const char* value)
        : m_old(qgetenv("KIVREL_NO_TELEMETRY"))
        , m_wasSet(qEnvironmentVariableIsSet("KIVREL_NO_TELEMETRY"))
    {
        if (value)
            qputenv("KIVREL_NO_TELEMETRY", value);
        else
            qunsetenv("KIVREL_NO_TELEMETRY");
    }
    ~TelemetrySwitch()
    {
        if (m_wasSet)
            qputenv("KIVREL_NO_TELEMETRY", m_old);
        else
            qunsetenv("KIVREL_NO_TELEMETRY");
    }

private:
    QByteArray m_old;
    bool m_wasSet;
};

class FeedbackControllerTest : public kivrel::test::CloudServerSuite<> {
protected:
    void SetUp() override
    {
        CloudServerSuite::SetUp();
        s_server->feedback().clear();
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_input.isValid());
    }

    std::unique_ptr<AppController> makeController()
    {
        m_store = std::make_unique<kivrel::SettingsStore>(m_dir.filePath(QStringLiteral("Kivrel.conf")));
        kivrel::AppServices services;
        services.trayMode = false;
        services.historyDir = m_dir.filePath(QStringLiteral("history"));
        services.screenCapturer = kivrel::makeSyntheticCapturer();
        auto controller = std::make_unique<AppController>(m_store.get(), std::move(services));
        controller->start();
        return controller;
    }

    void click(QWidget* widget)
    {
        kivrel::test::pumpEvents(30);
        m_input.click(widget->mapToGlobal(widget->rect().center()));
    }

    QTemporaryDir m_dir;
    kivrel::test::XTestInput m_input;
    std::unique_ptr<kivrel::SettingsStore> m_store;
};

TEST_F(FeedbackControllerTest, TrayAndAboutPageOpenOneDialogAndTheLogKeepsNothingPrivate)
{
    const QString logPath = kivrel::installFileLogging();
    ASSERT_FALSE(logPath.isEmpty());
    ServerEnvironment environment(*s_server);
    auto controller = makeController();

    controller->showFeedback(); // what the tray's 发送反馈… does
    kivrel::ui::FeedbackDialog* dialog = controller->feedbackDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitUntil([&] { return dialog->isVisible(); }));
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
    auto* email = dialog->findChild<QLineEdit*>(QStringLiteral("feedbackEmail"));
    ASSERT_NE(email, nullptr);
    EXPECT_TRUE(email->text().isEmpty()) << "nobody is signed in";

    controller->showSettings();
    kivrel::ui::SettingsWindow* settings = controller->settingsWindow();
    ASSERT_TRUE(waitUntil([&] { return settings->isActiveWindow(); }));
    settings->showPage(8);
    auto* about = settings->findChild<QPushButton*>(QStringLiteral("aboutFeedback"));
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(waitUntil([&] { return about->isVisible(); }));
    EXPECT_TRUE(about->isEnabled());
    click(about);
    ASSERT_TRUE(waitUntil([&] { return dialog->isActiveWindow(); })) << "the open dialog comes forward";
    EXPECT_EQ(controller->feedbackDialog(), dialog) << "one dialog";

    const QString message = QStringLiteral("private words 7f3a in the report");
    const QString address = QStringLiteral("hidden.person@example.com");
    dialog->findChild<QPlainTextEdit*>(QStringLiteral("feedbackMessage"))->setPlainText(message);
    email->setText(address);
    dialog->submit();
    auto* status = dialog->findChild<QLabel*>(QStringLiteral("feedbackStatus"));
    ASSERT_TRUE(waitUntil([&] { return status->isVisible(); }));
    const QList<kivrel::devtools::DevFeedbackRoutes::Report> reports = s_server->feedback().reports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(status->text().contains(reports.first().reference)) << status->text().toStdString();

    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray written = log.readAll();
    EXPECT_TRUE(written.contains("feedback dialog opened"));
    for (const QByteArray& secret : { message.toUtf8(), address.toUtf8(), reports.first().uploadToken })
        EXPECT_FALSE(written.contains(secret)) << secret.constData();

    controller.reset();
    kivrel::test::pumpEvents(50);
}

TEST_F(FeedbackControllerTest, PingGoesAfterStartUnlessSwitchedOff)
{
    ServerEnvironment environment(*s_server);
    QSettings settings(m_dir.filePath(QStringLiteral("telemetry.conf")), QSettings::IniFormat);
    for (const char* off : { "1", "" }) {
        SCOPED_TRACE(off);
        TelemetrySwitch telemetry(off);
        FeedbackHost host(nullptr, {});
        host.startPing(&settings);
        EXPECT_EQ(host.heartbeat(), nullptr);
    }
    settings.sync();
    EXPECT_TRUE(settings.allKeys().isEmpty()) << "switched off, nothing is written";

    TelemetrySwitch telemetry(nullptr);
    FeedbackHost host(nullptr, {});
    host.startPing(&settings);
    ASSERT_NE(host.heartbeat(), nullptr);
    // The first check comes a few seconds after start.
    ASSERT_TRUE(waitUntil([] { return !s_server->feedback().pings().isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return settings.contains(QStringLiteral("telemetry/lastPingAt")); }));
    const QJsonObject ping = s_server->feedback().pings().first();
    EXPECT_EQ(ping.value(QLatin1String("platform")).toString(), QStringLiteral("linux"));
    EXPECT_EQ(ping.value(QLatin1String("id")).toString(),
        settings.value(QStringLiteral("telemetry/installId")).toString());
    EXPECT_EQ(QStringList(ping.keys()), (QStringList { "id", "os", "platform", "version" }));
    EXPECT_EQ(s_server->feedback().pings().size(), 1) << "the switched-off hosts sent nothing";
}

TEST_F(FeedbackControllerTest, SignedInReportCarriesTheAddressAndTheAccountsToken)
{
    ServerEnvironment environment(*s_server);
    auto controller = makeController();
    kivrel::account::IAccountService* accounts = controller->accountService();
    ASSERT_NE(accounts, nullptr);
    const QString email = QStringLiteral("reporter@example.com");
    accounts->requestCode(email);
    ASSERT_TRUE(waitUntil([&] { return !s_server->accounts().mailedCode(email).isEmpty(); }));
    accounts->verifyCode(email, s_server->accounts().mailedCode(email));
    ASSERT_TRUE(waitUntil([&] { return accounts->isSignedIn(); }));

    controller->showFeedback();
    kivrel::ui::FeedbackDialog* dialog = controller->feedbackDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("feedbackEmail"))->text(), email);
    dialog->findChild<QPlainTextEdit*>(QStringLiteral("feedbackMessage"))
        ->setPlainText(QStringLiteral("signed in"));
    dialog->submit();
    ASSERT_TRUE(waitUntil([&] { return s_server->feedback().reports().size() == 1; }));
    EXPECT_TRUE(s_server->feedback().reports().first().bearer) << "sent as the signed-in user";
    EXPECT_EQ(s_server->feedback().reports().first().body.value(QLatin1String("email")).toString(), email);

    accounts->signOut();
    controller.reset();
    kivrel::test::pumpEvents(50);
}

} // namespace
