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
}

HandOverServer::~HandOverServer() = default;

bool HandOverServer::listen(const QString& serverPath, QString* error)
{
    QLocalServer::removeServer(serverPath);
    if (m_server->listen(serverPath))
        return true;
    if (error)
        *error = m_server->errorString();
    return false;
}

int HandOverServer::openConnections() const
{
    return static_cast<int>(m_server->findChildren<QLocalSocket*>().size());
}

void HandOverServer::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection())
        watch(socket);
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

    const auto finish = [socket, connection] {
        connection->done = true;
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
    connect(timer, &QTimer::timeout, socket, [finish, connection] {
        if (connection->done)
            return;
        qCWarning(lcHandOver) << "hand-over connection silent too long; closed";
        finish();
    });
    timer->start(m_timeoutMs);

    // Bytes or a close that arrived before the signals were connected.
    if (socket->bytesAvailable() > 0)
        read();
    if (!connection->done && socket->state() != QLocalSocket::ConnectedState)
        closed();
}

} // namespace kivrel
