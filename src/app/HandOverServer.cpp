#include "app/HandOverServer.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QTimer>

#include <memory>

namespace kivrel {

namespace {

Q_LOGGING_CATEGORY(lcHandOver, "kivrel.instance")

} // namespace

HandOverServer::HandOverServer(QObject* parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &HandOverServer::acceptConnections);
    m_listenCheck = new QTimer(this);
    m_listenCheck->setInterval(kListenCheckMs);
    connect(m_listenCheck, &QTimer::timeout, this, &HandOverServer::checkListening);
}

HandOverServer::~HandOverServer()
{
    // Open sockets would report their close to handlers that use the
    // members: they go first, without them.
    const QList<QLocalSocket*> sockets = m_server->findChildren<QLocalSocket*>();
    for (QLocalSocket* socket : sockets)
        socket->disconnect();
    delete m_server;
    m_server = nullptr;
}

bool HandOverServer::listen(const QString& serverPath, QString* error)
{
    QLocalServer::removeServer(serverPath);
    if (m_server->listen(serverPath)) {
        m_path = serverPath;
        m_listenCheck->start();
        return true;
    }
    if (error)
        *error = m_server->errorString();
    return false;
}

bool HandOverServer::isListening() const
{
    return m_server->isListening();
}

int HandOverServer::openConnections() const
{
    return static_cast<int>(m_open.size());
}

void HandOverServer::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        while (m_open.size() >= static_cast<size_t>(kMaxConnections)) {
            const std::function<void()> closeEarly = std::move(m_open.front().closeEarly);
            m_open.pop_front();
            closeEarly();
        }
        watch(socket);
    }
}

void HandOverServer::forget(QLocalSocket* socket)
{
    m_open.remove_if([socket](const Open& open) { return open.socket == socket; });
}

void HandOverServer::checkListening()
{
    if (m_server->isListening())
        return;
    // QLocalServer closes itself, and removes its socket file, when accept()
    // fails (e.g. out of descriptors); a later start would then run as a
    // second instance.
    if (!m_listenLost) {
        qCWarning(lcHandOver).noquote() << "hand-over socket stopped listening:" << m_server->errorString();
        m_listenLost = true;
    }
    QLocalServer::removeServer(m_path);
    if (m_server->listen(m_path)) {
        qCInfo(lcHandOver).noquote() << "hand-over socket listening again at" << m_path;
        m_listenLost = false;
    }
}

void HandOverServer::watch(QLocalSocket* socket)
{
    // Per connection: the bytes so far and whether it has been dealt with.
    struct Connection {
        QByteArray buffer;
        bool done = false;
    };
    auto connection = std::make_shared<Connection>();
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);

    const auto finish = [this, socket, connection] {
        connection->done = true;
        forget(socket);
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    };
    const auto act = [this, connection, finish](const QByteArray& line) {
        finish();
        const HandOverRequest request = HandOverRequest::fromLine(line);
        qCInfo(lcHandOver).noquote() << "hand-over request:" << QString::fromUtf8(request.toLine().trimmed());
        Q_EMIT requestReceived(request);
    };
    const auto read = [socket, connection, finish, act] {
        if (connection->done)
            return;
        if (socket->isReadable())
            connection->buffer += socket->read(kMaxRequestBytes + 1 - connection->buffer.size());
        const qsizetype lineFeed = connection->buffer.indexOf('\n');
        if (lineFeed >= 0 && lineFeed < kMaxRequestBytes) {
            act(connection->buffer.left(lineFeed + 1));
        } else if (connection->buffer.size() > kMaxRequestBytes) {
            qCWarning(lcHandOver) << "hand-over request longer than" << kMaxRequestBytes << "bytes dropped";
            finish();
        }
    };
    const auto closed = [connection, finish, act, read] {
        if (connection->done)
            return;
        read();
        if (connection->done)
            return;
        // The peer closed without a line feed: what it sent is its request.
        if (!connection->buffer.isEmpty())
            act(connection->buffer);
        else
            finish();
    };

    connect(socket, &QLocalSocket::readyRead, socket, read);
    connect(socket, &QLocalSocket::disconnected, socket, closed);
    // Takes what the peer has delivered so far, then closes it unless that
    // was a whole request; true when it had to close it without one.
    const auto closeEarly = [socket, connection, read, finish] {
        if (!connection->done && socket->state() == QLocalSocket::ConnectedState)
            socket->waitForReadyRead(0);
        if (!connection->done)
            read();
        if (connection->done)
            return false;
        finish();
        return true;
    };
    connect(timer, &QTimer::timeout, socket, [closeEarly] {
        if (closeEarly())
            qCWarning(lcHandOver) << "hand-over connection silent too long; closed";
    });
    timer->start(m_timeoutMs);
    m_open.push_back({ socket, [this, closeEarly] {
                          // One line per hundred, so a flood does not fill the log.
                          if (closeEarly() && m_evicted++ % 100 == 0)
                              qCWarning(lcHandOver) << "more than" << kMaxConnections
                                                    << "hand-over connections open; the oldest closed (so far"
                                                    << m_evicted << ")";
                      } });

    // Bytes or a close that arrived before the signals were connected.
    if (socket->bytesAvailable() > 0)
        read();
    if (!connection->done && socket->state() != QLocalSocket::ConnectedState)
        closed();
}

} // namespace kivrel
