#include "devtools/cloud/CloudDevServer.h"

#include "devtools/cloud/DevAccountRoutes.h"
#include "devtools/cloud/DevCloudRoutes.h"
#include "devtools/cloud/DevFeedbackRoutes.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

#include <sys/socket.h>

namespace kivrel::devtools {

namespace {

constexpr qint64 kHugeBodyBytes = 17 * 1024 * 1024;
constexpr qint64 kHugeChunkBytes = 1024 * 1024;
constexpr qsizetype kMaxRequestHeadBytes = 64 * 1024;
constexpr qint64 kMaxRequestBodyBytes = 64 * 1024 * 1024;
// Bodies streamed to disk (cloud uploads) may be far larger.
constexpr qint64 kMaxStreamedBodyBytes = 64LL * 1024 * 1024 * 1024;
constexpr qint64 kFileChunkBytes = 1024 * 1024;

bool runOpenssl(const QString& folder, const QStringList& arguments, QString* error)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForStarted(30000)) {
        *error = QStringLiteral("cannot run openssl: %1").arg(process.errorString());
        return false;
    }
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        process.kill();
        *error = QStringLiteral("openssl %1 failed: %2")
                     .arg(arguments.value(0), QString::fromLocal8Bit(process.readAll()).trimmed());
        return false;
    }
    return true;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

const char* faultName(DevFault fault)
{
    switch (fault) {
    case DevFault::None:
        return "";
    case DevFault::Html:
        return " [html]";
    case DevFault::Stall:
        return " [stall]";
    case DevFault::StallBody:
        return " [stall in body]";
    case DevFault::ShortBody:
        return " [short body]";
    case DevFault::Reset:
        return " [reset]";
    case DevFault::Redirect:
        return " [302]";
    case DevFault::HugeBody:
        return " [huge body]";
    case DevFault::HugeChunked:
        return " [huge chunked body]";
    }
    return "";
}

QByteArray routeKey(const QByteArray& method, const QByteArray& path)
{
    return method.toUpper() + ' ' + path;
}

// A request line in the log: the query's values and the authorisation are
// masked, since they may carry codes and tokens.
QString logLine(const DevRequest& request, int status, DevFault fault)
{
    QByteArray target = request.path();
    if (request.target.contains('?'))
        target += "?…";
    const QByteArray authorisation = request.header("authorization");
    return QStringLiteral("%1 %2%3 -> %4%5")
        .arg(QString::fromLatin1(request.method), QString::fromUtf8(target),
            authorisation.isEmpty() ? QString() : QStringLiteral(" (bearer ***)"),
            status ? QString::number(status) : QStringLiteral("-"), QLatin1String(faultName(fault)));
}

} // namespace

bool DevCertificates::create(QString* error)
{
    if (!m_dir.isValid()) {
        *error = QStringLiteral("cannot make a temporary folder: %1").arg(m_dir.errorString());
        return false;
    }
    const QString folder = m_dir.path();
    const QString serial
        = QStringLiteral("0x%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    QFile extensions(m_dir.filePath(QStringLiteral("leaf.ext")));
    if (!extensions.open(QIODevice::WriteOnly)
        || extensions.write("subjectAltName=IP:127.0.0.1,IP:::1,DNS:localhost\n"
                            "basicConstraints=critical,CA:FALSE\n"
                            "keyUsage=critical,digitalSignature\n"
                            "extendedKeyUsage=serverAuth\n")
            < 0) {
        *error = QStringLiteral("cannot write %1").arg(extensions.fileName());
        return false;
    }
    extensions.close();
    const QStringList ec { QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes") };
    const bool made
        = runOpenssl(folder,
              QStringList { QStringLiteral("req"), QStringLiteral("-x509") } + ec
                  + QStringList { QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                      QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("7"),
                      QStringLiteral("-subj"), QStringLiteral("/CN=Kivrel cloud dev CA %1").arg(serial),
                      QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                      QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign") },
              error)
        && runOpenssl(folder,
            QStringList { QStringLiteral("req") } + ec
                + QStringList { QStringLiteral("-keyout"), QStringLiteral("leaf.key"), QStringLiteral("-out"),
                    QStringLiteral("leaf.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1") },
            error)
        && runOpenssl(folder,
            { QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                QStringLiteral("leaf.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-set_serial"), serial,
                QStringLiteral("-days"), QStringLiteral("7"), QStringLiteral("-extfile"),
                QStringLiteral("leaf.ext"), QStringLiteral("-out"), QStringLiteral("leaf.pem") },
            error);
    // The authority's key is needed only to sign the leaf.
    QFile::remove(m_dir.filePath(QStringLiteral("ca.key")));
    QFile::setPermissions(keyFile(), QFile::ReadOwner | QFile::WriteOwner);
    return made;
}

QByteArray DevRequest::header(const QByteArray& lowerName) const
{
    for (const auto& [name, value] : headers) {
        if (name == lowerName)
            return value;
    }
    return {};
}

QByteArray DevRequest::path() const
{
    const qsizetype question = target.indexOf('?');
    return question < 0 ? target : target.left(question);
}

struct CloudDevServer::Shared {
    mutable QMutex mutex;
    QHash<QByteArray, DevReply> replies;
    QList<DevRequest> log;
    int connections = 0;
    QString baseUrl;
    DevAccountRoutes accounts;
    DevCloudRoutes cloud { &accounts };
    DevFeedbackRoutes feedback;
};

// What a connection has read: the bytes not yet served, and a request whose
// body is on its way to disk.
struct DevConnection {
    QByteArray buffer;
    DevRequest head;
    std::unique_ptr<DevBodyStream> body;
    bool stalled = false; // reads nothing more
    bool continued = false; // "100 Continue" sent for the request being read
};

class CloudDevServer::Worker : public QObject {
public:
    Worker(std::shared_ptr<Shared> shared, CloudDevServer* owner)
        : m_shared(std::move(shared))
        , m_owner(owner)
    { }

    bool listen(
        const QString& certFile, const QString& keyFile, quint16 port, QString* error, quint16* boundPort)
    {
        QFile keyIn(keyFile);
        const QList<QSslCertificate> chain = QSslCertificate::fromPath(certFile, QSsl::Pem);
        if (chain.isEmpty() || !keyIn.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read the server certificate or key");
            return false;
        }
        const QSslKey key(&keyIn, QSsl::Ec, QSsl::Pem);
        if (key.isNull()) {
            *error = QStringLiteral("cannot read the server key");
            return false;
        }
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setLocalCertificateChain(chain);
        ssl.setPrivateKey(key);
        ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server = new QSslServer(this);
        m_server->setSslConfiguration(ssl);
        connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] { acceptAll(); });
        if (!m_server->listen(QHostAddress::LocalHost, port)) {
            *error
                = QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(port).arg(m_server->errorString());
            return false;
        }
        *boundPort = m_server->serverPort();
        return true;
    }

    void close()
    {
        if (m_server)
            m_server->close();
        const QList<QSslSocket*> sockets = findChildren<QSslSocket*>();
        for (QSslSocket* socket : sockets)
            socket->abort();
        qDeleteAll(sockets);
    }

private:
    void acceptAll()
    {
        while (QTcpSocket* next = m_server->nextPendingConnection()) {
            auto* socket = qobject_cast<QSslSocket*>(next);
            socket->setParent(this);
            {
                QMutexLocker lock(&m_shared->mutex);
                ++m_shared->connections;
            }
            auto connection = std::make_shared<DevConnection>();
            connect(socket, &QSslSocket::readyRead, this, [this, socket, connection] {
                connection->buffer += socket->readAll();
                serve(socket, *connection);
            });
            connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    static void reset(QSslSocket* socket)
    {
        // A zero linger time makes the close a reset.
        const linger hard { 1, 0 };
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        socket->abort();
    }

    // Moves what arrived of a streamed body to disk; true once it is whole.
    bool streamBody(QSslSocket* socket, DevConnection& connection)
    {
        DevBodyStream& body = *connection.body;
        QByteArray& buffer = connection.buffer;
        qint64 take = std::min<qint64>(body.expected() - body.received(), buffer.size());
        const bool faulty = body.fault != DevFault::None && body.received() + take >= body.faultAfter;
        if (faulty)
            take = std::max<qint64>(0, body.faultAfter - body.received());
        body.write(buffer.constData(), take);
        buffer.remove(0, take);
        if (faulty) {
            const DevFault fault = body.fault;
            connection.body.reset();
            if (fault == DevFault::Reset) {
                reset(socket);
            } else {
                connection.stalled = true;
                buffer.clear();
            }
            return false;
        }
        return body.received() >= body.expected();
    }

    // Answers every whole request in `connection`, in order.
    void serve(QSslSocket* socket, DevConnection& connection)
    {
        QByteArray& buffer = connection.buffer;
        while (socket->state() == QAbstractSocket::ConnectedState) {
            if (connection.stalled) {
                buffer.clear();
                return;
            }
            if (connection.body) {
                if (!streamBody(socket, connection))
                    return;
                const std::unique_ptr<DevBodyStream> body = std::move(connection.body);
                if (!answer(socket, connection.head, body.get()))
                    return;
                continue;
            }
            const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
            if (headEnd < 0) {
                if (buffer.size() > kMaxRequestHeadBytes)
                    socket->abort();
                return;
            }
            DevRequest request;
            const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
            const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
            if (requestLine.size() != 3) {
                socket->abort();
                return;
            }
            request.method = requestLine.at(0);
            request.target = requestLine.at(1);
            qint64 length = 0;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines.at(i).trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                request.headers.append(
                    { line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed() });
            }
            length = request.header("content-length").toLongLong();
            const bool toDisk = length > 0 && length <= kMaxStreamedBodyBytes && streamed(request);
            if (!toDisk && (length < 0 || length > kMaxRequestBodyBytes)) {
                socket->abort();
                return;
            }
            // A client that asks before it sends a body (curl does for
            // large uploads) hears at once that it may go on, rather than
            // waiting out its own time-out first.
            if (length > 0 && !connection.continued && buffer.size() < headEnd + 4 + length
                && request.header("expect").toLower() == "100-continue") {
                socket->write("HTTP/1.1 100 Continue\r\n\r\n");
                connection.continued = true;
            }
            if (toDisk) {
                buffer.remove(0, headEnd + 4);
                connection.continued = false;
                connection.head = request;
                connection.body = m_shared->cloud.openBody(request);
                continue;
            }
            if (buffer.size() < headEnd + 4 + length)
                return;
            request.body = buffer.mid(headEnd + 4, length);
            buffer.remove(0, headEnd + 4 + length);
            connection.continued = false;
            if (!answer(socket, request))
                return;
        }
    }

    // Whether the body of `head` goes to disk: a cloud upload without a
    // reply of the table.
    bool streamed(const DevRequest& head)
    {
        if (!m_shared->cloud.streams(head))
            return false;
        QMutexLocker lock(&m_shared->mutex);
        return !m_shared->replies.contains(routeKey(head.method, head.path()));
    }

    DevReply replyFor(const DevRequest& request, DevBodyStream* body)
    {
        const QByteArray path = request.path();
        {
            QMutexLocker lock(&m_shared->mutex);
            const auto found = m_shared->replies.find(routeKey(request.method, path));
            if (found != m_shared->replies.end()) {
                const DevReply reply = *found;
                if (found->times > 0 && --found->times == 0)
                    m_shared->replies.erase(found);
                return reply;
            }
        }
        DevReply reply;
        QString baseUrl;
        {
            QMutexLocker lock(&m_shared->mutex);
            baseUrl = m_shared->baseUrl;
        }
        if (m_shared->accounts.handle(request, baseUrl, &reply)
            || m_shared->cloud.handle(request, body, baseUrl, &reply))
            return reply;
        if (m_shared->feedback.handle(request, &reply))
            return reply;
        if (path == "/v1/health" && request.method == "GET") {
            reply.body = R"({"ok":true})";
        } else if (path == "/v1/echo") {
            const qsizetype question = request.target.indexOf('?');
            reply.body = QJsonDocument(
                QJsonObject { { QStringLiteral("method"), QString::fromLatin1(request.method) },
                    { QStringLiteral("path"), QString::fromUtf8(path) },
                    { QStringLiteral("query"),
                        question < 0 ? QString() : QString::fromUtf8(request.target.mid(question + 1)) },
                    { QStringLiteral("body"), QString::fromUtf8(request.body) } })
                             .toJson(QJsonDocument::Compact);
        } else {
            reply.status = 404;
            reply.body = R"({"error":"not_found"})";
        }
        return reply;
    }

    // False when the connection is not to be read any further.
    bool answer(QSslSocket* socket, const DevRequest& request, DevBodyStream* body = nullptr)
    {
        DevReply reply = replyFor(request, body);
        {
            QMutexLocker lock(&m_shared->mutex);
            m_shared->log.append(request);
        }
        const bool close = request.header("connection").toLower() == "close";
        QByteArray head;
        auto writeHead = [&](int status, const QByteArray& contentType, const QByteArray& lengthHeader) {
            head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
            if (!contentType.isEmpty())
                head += "Content-Type: " + contentType + "\r\n";
            head += lengthHeader;
            head += close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
            socket->write(head);
        };
        auto contentLength = [](qint64 bytes) -> QByteArray {
            return "Content-Length: " + QByteArray::number(bytes) + "\r\n";
        };
        Q_EMIT m_owner->requestLogged(
            logLine(request, reply.fault == DevFault::Redirect ? 302 : reply.status, reply.fault));

        switch (reply.fault) {
        case DevFault::None:
            if (!reply.bodyFiles.isEmpty()) {
                sendFile(socket, reply, writeHead, contentLength);
                break;
            }
            writeHead(reply.status, reply.body.isEmpty() ? QByteArray() : reply.contentType,
                contentLength(reply.body.size()));
            socket->write(reply.body);
            break;
        case DevFault::Html: {
            const QByteArray page = "<!DOCTYPE html><html><head><title>Gateway</title></head>"
                                    "<body><h1>Something went wrong</h1></body></html>";
            writeHead(reply.status, "text/html; charset=utf-8", contentLength(page.size()));
            socket->write(page);
            break;
        }
        case DevFault::Stall:
            return false;
        case DevFault::StallBody:
            writeHead(reply.status, reply.contentType, contentLength(reply.body.size() + 4096));
            socket->write(reply.body);
            return false;
        case DevFault::ShortBody:
            writeHead(reply.status, reply.contentType, contentLength(reply.body.size() + 4096));
            socket->write(reply.body);
            socket->disconnectFromHost();
            return false;
        case DevFault::Reset:
            reset(socket);
            return false;
        case DevFault::Redirect: {
            const QByteArray body = R"({"moved":true})";
            head = "HTTP/1.1 302 Found\r\nLocation: /v1/health\r\nContent-Type: application/json\r\n"
                + contentLength(body.size())
                + (close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n");
            socket->write(head);
            socket->write(body);
            break;
        }
        case DevFault::HugeBody:
            // The head goes out before the body is encrypted: on a busy
            // machine that takes long enough for the client's transfer
            // timeout to end the request before it hears anything.
            writeHead(reply.status, "application/json", contentLength(kHugeBodyBytes));
            socket->flush();
            socket->write(QByteArray(kHugeBodyBytes, ' '));
            break;
        case DevFault::HugeChunked: {
            writeHead(reply.status, "application/json", "Transfer-Encoding: chunked\r\n");
            socket->flush();
            const QByteArray chunk = QByteArray::number(kHugeChunkBytes, 16) + "\r\n"
                + QByteArray(kHugeChunkBytes, ' ') + "\r\n";
            for (qint64 sent = 0; sent < kHugeBodyBytes; sent += kHugeChunkBytes)
                socket->write(chunk);
            socket->write("0\r\n\r\n");
            break;
        }
        }
        if (close) {
            socket->disconnectFromHost();
            return false;
        }
        return true;
    }

    // Sends files one after the other as the body, a piece at a time as the
    // socket drains.
    template <typename WriteHead, typename Length>
    static void sendFile(
        QSslSocket* socket, const DevReply& reply, WriteHead& writeHead, Length& contentLength)
    {
        // Owned by the socket, so the pumping ends with the connection.
        auto* current = new QFile(socket);
        qint64 total = 0;
        for (const QString& path : reply.bodyFiles) {
            const QFileInfo info(path);
            if (!info.isFile()) {
                delete current;
                const QByteArray body = R"({"error":"store_failed"})";
                writeHead(500, "application/json", contentLength(body.size()));
                socket->write(body);
                return;
            }
            total += info.size();
        }
        writeHead(reply.status, reply.contentType, contentLength(total));
        auto pending = std::make_shared<QStringList>(reply.bodyFiles);
        auto pump = [socket, current, pending] {
            while (socket->bytesToWrite() < 2 * kFileChunkBytes) {
                if (!current->isOpen() || current->atEnd()) {
                    current->close();
                    if (pending->isEmpty()) {
                        current->deleteLater();
                        return;
                    }
                    current->setFileName(pending->takeFirst());
                    if (!current->open(QIODevice::ReadOnly)) {
                        socket->abort();
                        return;
                    }
                    continue;
                }
                socket->write(current->read(kFileChunkBytes));
            }
        };
        connect(socket, &QSslSocket::bytesWritten, current, pump);
        pump();
    }

    std::shared_ptr<Shared> m_shared;
    CloudDevServer* m_owner;
    QSslServer* m_server = nullptr;
};

CloudDevServer::CloudDevServer(QObject* parent)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
{
    m_shared->accounts.setDeviceWatcher(
        [this](const QString& code, const QString& url) { Q_EMIT deviceLoginStarted(code, url); });
    m_shared->accounts.setMailer(
        [this](const QString& email, const QString& code) { Q_EMIT codeMailed(email, code); });
    m_thread.setObjectName(QStringLiteral("cloud-dev-server"));
}

CloudDevServer::~CloudDevServer()
{
    stop();
}

bool CloudDevServer::start(quint16 port)
{
    if (m_worker)
        return true;
    if (!m_certificates.create(&m_error))
        return false;
    m_worker = new Worker(m_shared, this);
    m_worker->moveToThread(&m_thread);
    m_thread.start();
    bool listening = false;
    QString error;
    quint16 bound = 0;
    QMetaObject::invokeMethod(
        m_worker,
        [&] {
            listening
                = m_worker->listen(m_certificates.certFile(), m_certificates.keyFile(), port, &error, &bound);
        },
        Qt::BlockingQueuedConnection);
    if (!listening) {
        m_error = error;
        stop();
        return false;
    }
    m_port = bound;
    {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->baseUrl = baseUrl().toString();
    }
    return true;
}

void CloudDevServer::stop()
{
    if (!m_worker)
        return;
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->close(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
    m_worker = nullptr;
    m_port = 0;
}

QUrl CloudDevServer::baseUrl() const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(m_port));
}

QString CloudDevServer::caFile() const
{
    return m_certificates.caFile();
}

QString CloudDevServer::launchLine(const QString& program) const
{
    return QStringLiteral("KIVREL_API_BASE=%1 KIVREL_API_CA=%2 %3")
        .arg(baseUrl().toString(), caFile(), program);
}

void CloudDevServer::setReply(const QByteArray& method, const QString& path, const DevReply& reply)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->replies.insert(routeKey(method, path.toUtf8()), reply);
}

void CloudDevServer::clearReplies()
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->replies.clear();
}

QList<DevRequest> CloudDevServer::requests() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->log;
}

void CloudDevServer::clearRequests()
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->log.clear();
}

int CloudDevServer::connectionCount() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->connections;
}

} // namespace kivrel::devtools

namespace kivrel::devtools {

DevAccountRoutes& CloudDevServer::accounts()
{
    return m_shared->accounts;
}

DevCloudRoutes& CloudDevServer::cloud()
{
    return m_shared->cloud;
}

DevFeedbackRoutes& CloudDevServer::feedback()
{
    return m_shared->feedback;
}

} // namespace kivrel::devtools
