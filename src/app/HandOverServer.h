#pragma once

#include "app/SingleInstance.h"

#include <QObject>

class QLocalServer;
class QLocalSocket;

namespace kivrel {

// The running instance's end of the hand-over: listens on the user's private
// socket and reads one request line per connection. A connection is read up
// to its line feed or its close, at most kMaxRequestBytes, and dropped when
// it has not delivered its line within the connection time-out.
class HandOverServer : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxRequestBytes = 64 * 1024;
    static constexpr int kConnectionTimeoutMs = 3000;

    explicit HandOverServer(QObject* parent = nullptr);
    ~HandOverServer() override;

    // Removes a socket left behind at `serverPath` and listens there,
    // reachable by this user only.
    bool listen(const QString& serverPath, QString* error = nullptr);

    void setConnectionTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs; }
    int openConnections() const;

Q_SIGNALS:
    void requestReceived(const kivrel::HandOverRequest& request);

private:
    void acceptConnections();
    void watch(QLocalSocket* socket);

    QLocalServer* m_server = nullptr;
    int m_timeoutMs = kConnectionTimeoutMs;
};

} // namespace kivrel
