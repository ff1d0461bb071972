#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace kivrel::net {

class ApiClient;

// Everything the install ping tells the server, each under its own name so
// that two texts cannot trade places on the way.
struct PingFields {
    QString installId;
    QString platform;
    QString version; // the application's
    QString os; // the OS version; left out of the body when empty
};

// Posts the install ping.
class PingClient : public QObject {
    Q_OBJECT
public:
    explicit PingClient(ApiClient* api, QObject* parent = nullptr);

    // Calls `done` once with true exactly when the server answered 2xx.
    void send(const PingFields& fields, std::function<void(bool ok)> done);

private:
    ApiClient* m_api;
};

} // namespace kivrel::net
