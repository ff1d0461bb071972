#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <memory>

namespace kivrel::devtools {

class DevAccountRoutes;
class DevCloudRoutes;
class DevFeedbackRoutes;

// A throwaway certificate authority and a leaf for 127.0.0.1, ::1 and
// localhost, made with the openssl program in a private temporary folder
// that goes with this object.
class DevCertificates {
public:
    bool create(QString* error);
    QString caFile() const { return m_dir.filePath(QStringLiteral("ca.pem")); }
    QString certFile() const { return m_dir.filePath(QStringLiteral("leaf.pem")); }
    QString keyFile() const { return m_dir.filePath(QStringLiteral("leaf.key")); }

private:
    QTemporaryDir m_dir;
};

// How a route misbehaves.
enum class DevFault {
    None,
    Html, // an HTML page as the body, with the route's status
    Stall, // reads the request and never answers
    StallBody, // the status and part of the body, then nothing
    ShortBody, // fewer bytes than announced, then a clean close
    Reset, // the connection is reset instead of an answer
    Redirect, // 302 to /v1/health
    HugeBody, // 17 MiB announced by Content-Length
    HugeChunked, // 17 MiB in chunks, no length announced
};

struct DevReply {
    int status = 200;
    QByteArray body = QByteArrayLiteral("{}");
    QByteArray contentType = QByteArrayLiteral("application/json");
    DevFault fault = DevFault::None;
    // When set, the body is these files' content one after the other, sent
    // as it is read.
    QStringList bodyFiles;
    // How many requests get this reply before the route answers as it would
    // without it; 0: all of them.
    int times = 0;
};

struct DevRequest {
    QByteArray method;
    QByteArray target; // path and query as sent
    QList<QPair<QByteArray, QByteArray>> headers; // names in lower case
    QByteArray body;

    QByteArray header(const QByteArray& lowerName) const;
    QByteArray path() const;
};

// A stand-in for the product's API server: HTTPS on 127.0.0.1 with
// HTTP/1.1 keep-alive and "100 Continue" for clients that ask for it,
// served from a thread of its own. Routes answer from
// a table that a test or the developer sets (a fixed reply or a fault per
// method and path); built in are GET /v1/health and /v1/echo (any method),
// which answers with the method, path, query and body it got, and the
// account routes (see DevAccountRoutes) with the browser sign-in page at
// /device, and the feedback and ping routes (see DevFeedbackRoutes).
class CloudDevServer : public QObject {
    Q_OBJECT
public:
    explicit CloudDevServer(QObject* parent = nullptr);
    ~CloudDevServer() override;

    // Makes the certificates and listens on 127.0.0.1 (`port` 0: any free
    // one). False with errorString() when either fails.
    bool start(quint16 port = 0);
    void stop();
    QString errorString() const { return m_error; }

    quint16 port() const { return m_port; }
    QUrl baseUrl() const;
    QString caFile() const;
    // The shell line that starts `program` against this server.
    QString launchLine(const QString& program) const;

    // Thread-safe: the table and the log are shared with the server thread.
    void setReply(const QByteArray& method, const QString& path, const DevReply& reply);
    void clearReplies();
    QList<DevRequest> requests() const;
    void clearRequests();
    // Connections accepted (after the TLS handshake) so far.
    int connectionCount() const;
    // The accounts, sessions and sign-ins the server keeps (thread-safe).
    DevAccountRoutes& accounts();
    // The cloud objects and shares (see DevCloudRoutes).
    DevCloudRoutes& cloud();
    // The feedback reports and install pings received (thread-safe).
    DevFeedbackRoutes& feedback();

Q_SIGNALS:
    // A sign-in code "mailed" to `email`; emitted from the server thread.
    void codeMailed(const QString& email, const QString& code);
    // A browser sign-in waits for its confirmation at `url`.
    void deviceLoginStarted(const QString& userCode, const QString& url);
    // One line per request, secrets masked; emitted from the server thread.
    void requestLogged(const QString& line);

private:
    struct Shared;
    class Worker;

    std::shared_ptr<Shared> m_shared;
    DevCertificates m_certificates;
    QThread m_thread;
    Worker* m_worker = nullptr;
    quint16 m_port = 0;
    QString m_error;
};

} // namespace kivrel::devtools
