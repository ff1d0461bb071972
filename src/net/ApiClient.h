#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QIODevice;
class QNetworkReply;
class QNetworkRequest;

namespace kivrel::net {

class HttpUploads;

// The outcome of one request. `error` is empty on success, else a short
// code: "network" (nothing or not all of the answer arrived), "cancelled",
// "bad_response" (a body that is too large, or a success whose body cannot
// be what was asked for), the server's own "error" string, or "http_%1".
struct ApiResponse {
    int status = 0;
    QJsonObject json;
    QByteArray raw;
    QString error;
};

using ApiCallback = std::function<void(const ApiResponse&)>;
using ApiProgress = std::function<void(qint64 sent, qint64 total)>;
using ApiCancel = std::function<void()>;
using ApiHeaders = QList<QPair<QByteArray, QByteArray>>;

// The one HTTP client that talks to the product's API server. Every request
// is asynchronous and ends in exactly one call of its callback, on the
// client's thread, unless the client is destroyed first.
class ApiClient : public QObject {
    Q_OBJECT
public:
    // Largest reply body read; a larger one ends the transfer.
    static constexpr qint64 kMaxBodyBytes = 16 * 1024 * 1024;
    static constexpr int kJsonTimeoutMs = 20000;
    static constexpr int kRawTimeoutMs = 60000;

    explicit ApiClient(QObject* parent = nullptr);
    ~ApiClient() override;

    // KIVREL_API_BASE when set and not empty, else "network/apiBase" in the
    // application's settings, else the built-in address.
    static QUrl defaultBaseUrl();
    // The certificate authority file trusted for loopback hosts:
    // KIVREL_API_CA when set and not empty, else "network/apiCa".
    static QString defaultCaFile();
    // The host names plain http is allowed to, and the only ones the extra
    // certificate authority is trusted for and no proxy is used for.
    static bool isLoopbackHost(const QString& host);

    QUrl baseUrl() const { return m_baseUrl; }
    void setBaseUrl(const QUrl& url) { m_baseUrl = url; }

    // Certificates trusted for loopback hosts only (a local development
    // server): besides the system's for requests, alone for uploads (as
    // `curl --cacert` does; the system's would be parsed again for every
    // upload connection). Empty: none, and loopback uploads trust the
    // system's.
    void setLoopbackCaCertificates(const QList<QSslCertificate>& certificates);
    QList<QSslCertificate> loopbackCaCertificates() const { return m_loopbackCa; }
    // Reads PEM certificates from `path`; false (and nothing changed) when it
    // holds none.
    bool loadLoopbackCaFile(const QString& path);

    // Inactivity limits of JSON requests and of raw uploads and posts.
    void setTransferTimeouts(int jsonMs, int rawMs);

    // The URL a path is sent to; a path may carry a query after "?" unless
    // `pathOnly`.
    QUrl requestUrl(const QString& path, bool pathOnly = false) const;
    // Whether a request to `url` may go out at all.
    static bool admits(const QUrl& url);

    void get(const QString& path, const QByteArray& token, ApiCallback done);
    void post(const QString& path, const QJsonObject& body, const QByteArray& token, ApiCallback done);
    void patch(const QString& path, const QJsonObject& body, const QByteArray& token, ApiCallback done);
    void del(const QString& path, const QByteArray& token, ApiCallback done);
    void send(const QByteArray& verb, const QString& path, const QJsonObject* body, const QByteArray& token,
        ApiCallback done);
    void postRaw(const QString& path, const QByteArray& token, const QByteArray& body,
        const QString& contentType, const ApiHeaders& extraHeaders, ApiCallback done);
    // Streams `device` (open, owned by the caller, alive until `done` ran)
    // from its current position. The device is read on the uploads' own
    // thread while the upload runs: the caller leaves it alone until then.
    // The returned function cancels the upload; `done` then runs once with
    // "cancelled". It does nothing once the upload has finished.
    ApiCancel putRaw(const QString& path, const QByteArray& token, QIODevice* device, qint64 size,
        const QString& contentType, ApiProgress progress, ApiCallback done);

private:
    struct Pending;

    QNetworkRequest makeRequest(const QUrl& url, const QByteArray& token, int timeoutMs) const;
    void refuse(ApiCallback done);
    ApiCancel track(QNetworkReply* reply, ApiCallback done);

    QNetworkAccessManager m_manager;
    // Made at the first upload.
    std::unique_ptr<HttpUploads> m_uploads;
    QUrl m_baseUrl;
    QList<QSslCertificate> m_loopbackCa;
    int m_jsonTimeoutMs = kJsonTimeoutMs;
    int m_rawTimeoutMs = kRawTimeoutMs;
};

// Condenses a finished reply's parts into a response; `cancelled` and
// `tooLarge` are what the client saw happen to the transfer.
ApiResponse mapReply(int status, int networkError, const QByteArray& contentType, const QByteArray& body,
    bool cancelled, bool tooLarge);

} // namespace kivrel::net
