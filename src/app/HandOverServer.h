#pragma once

#include "app/SingleInstance.h"

#include <QObject>

#include <functional>
#include <list>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace kivrel {

// The running instance's end of the hand-over: listens on the user's private
// socket and reads one request line per connection. A connection is read up
// to its line feed or its close, at most kMaxRequestBytes, and dropped when
// it has not delivered its line within the connection time-out. At most
// kMaxConnections are open at once: a new one closes the oldest (after
// taking a line it has already delivered), so idle peers cannot use up the
// process's descriptors. When the listening socket fails (an accept error
// closes it), the server says so in the log and listens again.
class HandOverServer : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxRequestBytes = 64 * 1024;
    static constexpr int kConnectionTimeoutMs = 1000;
    static constexpr int kMaxConnections = 8;
    static constexpr int kListenCheckMs = 500;

    explicit HandOverServer(QObject* parent = nullptr);
    ~HandOverServer() override;

    // Removes a socket left behind at `serverPath` and listens there,
    // reachable by this user only.
    bool listen(const QString& serverPath, QString* error = nullptr);
    bool isListening() const;

    void setConnectionTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs; }
    int openConnections() const;

Q_SIGNALS:
    void requestReceived(const kivrel::HandOverRequest& request);

private:
    // An open connection and how to close it early (reading first what it
    // has delivered).
    struct Open {
        QLocalSocket* socket = nullptr;
        std::function<void()> closeEarly;
    };

    void acceptConnections();
    void watch(QLocalSocket* socket);
    void forget(QLocalSocket* socket);
    void checkListening();

    QLocalServer* m_server = nullptr;
    QTimer* m_listenCheck = nullptr;
    QString m_path;
    std::list<Open> m_open; // oldest first
    int m_timeoutMs = kConnectionTimeoutMs;
    int m_evicted = 0;
    bool m_listenLost = false;
};

} // namespace kivrel
