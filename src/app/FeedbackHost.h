#pragma once

#include "net/Heartbeat.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QSettings;

namespace kivrel {

namespace account {
class IAccountService;
}
namespace feedback {
class IFeedbackService;
}
namespace net {
class ApiClient;
class PingClient;
} // namespace net
namespace ui {
class FeedbackDialog;
}

// The feedback service with its dialog, and the weekly install ping. The
// controller owns one and opens the dialog through it.
class FeedbackHost : public QObject {
    Q_OBJECT
public:
    static constexpr int kFirstPingDelayMs = 5000;
    static constexpr int kPingCheckIntervalMs = 6 * 60 * 60 * 1000;

    // `given`: the service to use; empty builds the HTTP client, which sends
    // as the signed-in user of `accounts` (may return null).
    FeedbackHost(std::unique_ptr<feedback::IFeedbackService> given,
        std::function<account::IAccountService*()> accounts, QObject* parent = nullptr);
    ~FeedbackHost() override;

    feedback::IFeedbackService* service() const { return m_service.get(); }

    // Opens the one feedback dialog, or brings the open one forward.
    void showFeedback();
    ui::FeedbackDialog* dialog() const;

    // Unless KIVREL_NO_TELEMETRY is set (to anything, also empty): checks
    // kFirstPingDelayMs from now and then every kPingCheckIntervalMs whether
    // the weekly ping is due. `settings` keeps the install id and the time of
    // the last ping; not owned. `store`, when given, writes them (off the
    // GUI thread, SettingsStore::storeValue).
    void startPing(QSettings* settings, Heartbeat::Store store = {});
    Heartbeat* heartbeat() const { return m_heartbeat; }
    static bool telemetryOff();

private:
    std::function<account::IAccountService*()> m_accounts;
    std::unique_ptr<net::ApiClient> m_api;
    std::unique_ptr<feedback::IFeedbackService> m_service;
    QPointer<ui::FeedbackDialog> m_dialog;
    net::ApiClient* m_pingApi = nullptr;
    net::PingClient* m_pingClient = nullptr;
    Heartbeat* m_heartbeat = nullptr;
};

} // namespace kivrel
