#include "app/FeedbackHost.h"
#include "ui/ClosedWindow.h"

#include "app/FileLog.h"
#include "config/AppInfo.h"
#include "net/AccountService.h"
#include "net/ApiClient.h"
#include "net/FeedbackClient.h"
#include "net/Heartbeat.h"
#include "net/PingClient.h"
#include "net/ui/FeedbackDialog.h"
#include "ui/WindowPlacement.h"

#include <QLoggingCategory>
#include <QSysInfo>
#include <QTimer>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)

FeedbackHost::FeedbackHost(std::unique_ptr<feedback::IFeedbackService> given,
    std::function<account::IAccountService*()> accounts, QObject* parent)
    : QObject(parent)
    , m_accounts(std::move(accounts))
    , m_service(std::move(given))
{
    if (m_service)
        return;
    m_api = std::make_unique<net::ApiClient>();
    // A report from a signed-in user goes with the user's token; any other,
    // or one whose token cannot be had, anonymously.
    m_service = std::make_unique<net::FeedbackClient>(
        m_api.get(), [this](std::function<void(const QByteArray&)> give) {
            account::IAccountService* accounts = m_accounts ? m_accounts() : nullptr;
            if (!accounts || !accounts->isSignedIn()) {
                give({});
                return;
            }
            accounts->accessToken([give](bool ok, const QByteArray& token, const QString&) {
                give(ok ? token : QByteArray());
            });
        });
}

FeedbackHost::~FeedbackHost()
{
    // The dialog is not ours to keep, but it must not outlive its service.
    delete m_dialog.data();
}

ui::FeedbackDialog* FeedbackHost::dialog() const
{
    return m_dialog;
}

void FeedbackHost::showFeedback()
{
    ui::forgetClosedWindow(m_dialog);
    if (!m_dialog) {
        const QJsonObject diagnostics = feedbackDiagnostics();
        account::IAccountService* accounts = m_accounts ? m_accounts() : nullptr;
        const QString email = accounts && accounts->isSignedIn() ? accounts->email() : QString();
        m_dialog = new ui::FeedbackDialog(
            m_service.get(), diagnostics, feedbackDiagnosticsText(diagnostics),
            [](qint64 maxBytes) { return recentLogTail(maxBytes); }, email, nullptr);
        m_dialog->setAttribute(Qt::WA_DeleteOnClose);
        qCInfo(lcController) << "feedback dialog opened";
        ui::keepOnPointerScreen(m_dialog);
    }
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

bool FeedbackHost::telemetryOff()
{
    return qEnvironmentVariableIsSet("KIVREL_NO_TELEMETRY");
}

void FeedbackHost::startPing(QSettings* settings, Heartbeat::Store store)
{
    if (telemetryOff() || m_heartbeat || !settings)
        return;
    m_pingApi = new net::ApiClient(this);
    m_pingClient = new net::PingClient(m_pingApi, this);
    Heartbeat::Config config;
    config.platform = QStringLiteral("linux");
    config.version = appVersion();
    config.os = QSysInfo::productVersion();
    QPointer<net::PingClient> client(m_pingClient);
    m_heartbeat = new Heartbeat(
        settings,
        [client](const net::PingFields& fields, std::function<void(bool)> done) {
            if (client)
                client->send(fields, std::move(done));
            else
                done(false);
        },
        config, this);
    m_heartbeat->setStore(std::move(store));
    connect(m_heartbeat, &Heartbeat::sent, this,
        [](bool ok) { qCInfo(lcController) << "install ping" << (ok ? "sent" : "failed"); });
    auto* timer = new QTimer(this);
    timer->setInterval(kPingCheckIntervalMs);
    connect(timer, &QTimer::timeout, m_heartbeat, &Heartbeat::maybeSend);
    timer->start();
    QTimer::singleShot(kFirstPingDelayMs, m_heartbeat, &Heartbeat::maybeSend);
}

} // namespace kivrel
