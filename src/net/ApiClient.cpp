#include "net/ApiClient.h"

#include "config/AppInfo.h"
#include "net/HttpUploads.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSettings>
#include <QSslConfiguration>

#include <memory>

namespace kivrel::net {

namespace {

QString settingText(const char* key)
{
    return appSettings().value(QLatin1String(key)).toString().trimmed();
}

// The system's proxies, except for loopback hosts: a development server on
// this machine is never reached through a proxy.
class LoopbackDirectProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        if (ApiClient::isLoopbackHost(query.peerHostName()))
            return { QNetworkProxy(QNetworkProxy::NoProxy) };
        return systemProxyForQuery(query);
    }
};

// Errors of the transfer itself (connection, TLS, time-out, proxy), as
// opposed to those Qt derives from the HTTP status.
bool isTransportError(int error)
{
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
        || error == QNetworkReply::ProtocolFailure;
}

bool declaredHtml(const QByteArray& contentType)
{
    return contentType.trimmed().toLower().startsWith("text/html");
}

// A success body is read as JSON unless the server said it is something
// else (an image, say); an HTML page in its place fails to parse.
bool declaredJson(const QByteArray& contentType)
{
    const QByteArray type = contentType.trimmed().toLower();
    return type.isEmpty() || type.contains("json") || type.startsWith("text/plain");
}

} // namespace

struct ApiClient::Pending {
    ApiCallback done;
    QByteArray body;
    bool cancelled = false;
    bool tooLarge = false;
    bool finished = false;
};

ApiResponse mapReply(int status, int networkError, const QByteArray& contentType, const QByteArray& body,
    bool cancelled, bool tooLarge)
{
    ApiResponse response;
    response.status = status;
    response.raw = body;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error == QJsonParseError::NoError && document.isObject())
        response.json = document.object();

    if (cancelled)
        response.error = QStringLiteral("cancelled");
    else if (tooLarge)
        response.error = QStringLiteral("bad_response");
    else if (status == 0 || isTransportError(networkError))
        response.error = QStringLiteral("network");
    else if (status < 200 || (status >= 300 && status < 400))
        response.error = QStringLiteral("http_%1").arg(status);
    else if (status < 300) {
        const bool malformed = declaredJson(contentType) && !body.trimmed().isEmpty()
            && parseError.error != QJsonParseError::NoError;
        if (declaredHtml(contentType) || malformed)
            response.error = QStringLiteral("bad_response");
    } else {
        const QJsonValue serverError = response.json.value(QLatin1String("error"));
        response.error
            = serverError.isString() ? serverError.toString() : QStringLiteral("http_%1").arg(status);
    }
    return response;
}

ApiClient::ApiClient(QObject* parent)
    : QObject(parent)
    , m_baseUrl(defaultBaseUrl())
{
    m_manager.setProxyFactory(new LoopbackDirectProxyFactory);
    m_manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    const QString caFile = defaultCaFile();
    if (!caFile.isEmpty() && !loadLoopbackCaFile(caFile))
        qWarning("API client: no certificate in %s; the development server will not be trusted",
            qPrintable(caFile));
}

ApiClient::~ApiClient()
{
    // Uploads end first: once this returns, no device is read any more.
    m_uploads.reset();
    // Replies still in flight go with the manager and call nobody back.
    const QList<QNetworkReply*> replies = m_manager.findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
    }
}

QUrl ApiClient::defaultBaseUrl()
{
    QString text = qEnvironmentVariable("KIVREL_API_BASE").trimmed();
    if (text.isEmpty())
        text = settingText("network/apiBase");
    if (text.isEmpty())
        text = builtInApiUrl();
    return QUrl(text, QUrl::TolerantMode);
}

QString ApiClient::defaultCaFile()
{
    const QString path = qEnvironmentVariable("KIVREL_API_CA").trimmed();
    return path.isEmpty() ? settingText("network/apiCa") : path;
}

bool ApiClient::isLoopbackHost(const QString& host)
{
    return host == u"localhost" || host == u"127.0.0.1" || host == u"::1" || host == u"[::1]";
}

void ApiClient::setLoopbackCaCertificates(const QList<QSslCertificate>& certificates)
{
    m_loopbackCa = certificates;
}

bool ApiClient::loadLoopbackCaFile(const QString& path)
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(path, QSsl::Pem);
    if (certificates.isEmpty())
        return false;
    m_loopbackCa = certificates;
    return true;
}

void ApiClient::setTransferTimeouts(int jsonMs, int rawMs)
{
    m_jsonTimeoutMs = jsonMs;
    m_rawTimeoutMs = rawMs;
}

QUrl ApiClient::requestUrl(const QString& path, bool pathOnly) const
{
    QUrl url = m_baseUrl;
    QString basePath = url.path(QUrl::FullyDecoded);
    if (basePath.endsWith(u'/'))
        basePath.chop(1);
    const qsizetype question = pathOnly ? -1 : path.indexOf(u'?');
    if (question < 0) {
        url.setPath(basePath + path, QUrl::TolerantMode);
    } else {
        url.setPath(basePath + path.left(question), QUrl::TolerantMode);
        url.setQuery(path.mid(question + 1), QUrl::TolerantMode);
    }
    return url;
}

bool ApiClient::admits(const QUrl& url)
{
    const QString scheme = url.scheme();
    if (scheme == u"https")
        return !url.host().isEmpty();
    return scheme == u"http" && isLoopbackHost(url.host(QUrl::FullyDecoded));
}

QNetworkRequest ApiClient::makeRequest(const QUrl& url, const QByteArray& token, int timeoutMs) const
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader,
        QStringLiteral("Kivrel/%1").arg(QCoreApplication::applicationVersion()));
    request.setRawHeader("Accept", "application/json");
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    if (!m_loopbackCa.isEmpty() && url.scheme() == u"https" && isLoopbackHost(url.host(QUrl::FullyDecoded))) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(m_loopbackCa);
        request.setSslConfiguration(ssl);
    }
    return request;
}

void ApiClient::refuse(ApiCallback done)
{
    if (!done)
        return;
    QMetaObject::invokeMethod(
        this,
        [done = std::move(done)] {
            ApiResponse response;
            response.error = QStringLiteral("network");
            done(response);
        },
        Qt::QueuedConnection);
}

ApiCancel ApiClient::track(QNetworkReply* reply, ApiCallback done)
{
    auto pending = std::make_shared<Pending>();
    pending->done = std::move(done);

    // Read as the body arrives, so a body past the limit ends the transfer
    // before it is all in memory.
    auto readSome = [reply, pending] {
        if (pending->tooLarge || pending->cancelled || !reply->isReadable())
            return;
        pending->body += reply->readAll();
        if (pending->body.size() > kMaxBodyBytes) {
            pending->tooLarge = true;
            pending->body.clear();
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, pending] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > kMaxBodyBytes && !pending->tooLarge) {
            pending->tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, readSome);
    connect(reply, &QNetworkReply::finished, this, [reply, pending, readSome] {
        if (pending->finished)
            return;
        pending->finished = true;
        readSome();
        const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
        const ApiResponse response = mapReply(status, reply->error(),
            reply->header(QNetworkRequest::ContentTypeHeader).toString().toLatin1(), pending->body,
            pending->cancelled, pending->tooLarge);
        reply->deleteLater();
        if (pending->done)
            pending->done(response);
    });

    QPointer<QNetworkReply> guarded(reply);
    return [guarded, pending] {
        if (!guarded || pending->finished)
            return;
        pending->cancelled = true;
        guarded->abort();
    };
}

void ApiClient::get(const QString& path, const QByteArray& token, ApiCallback done)
{
    send("GET", path, nullptr, token, std::move(done));
}

void ApiClient::post(const QString& path, const QJsonObject& body, const QByteArray& token, ApiCallback done)
{
    send("POST", path, &body, token, std::move(done));
}

void ApiClient::patch(const QString& path, const QJsonObject& body, const QByteArray& token, ApiCallback done)
{
    send("PATCH", path, &body, token, std::move(done));
}

void ApiClient::del(const QString& path, const QByteArray& token, ApiCallback done)
{
    send("DELETE", path, nullptr, token, std::move(done));
}

void ApiClient::send(const QByteArray& verb, const QString& path, const QJsonObject* body,
    const QByteArray& token, ApiCallback done)
{
    const QUrl url = requestUrl(path);
    if (!admits(url)) {
        refuse(std::move(done));
        return;
    }
    QNetworkRequest request = makeRequest(url, token, m_jsonTimeoutMs);
    QNetworkReply* reply = nullptr;
    if (body) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        reply
            = m_manager.sendCustomRequest(request, verb, QJsonDocument(*body).toJson(QJsonDocument::Compact));
    } else {
        reply = m_manager.sendCustomRequest(request, verb);
    }
    track(reply, std::move(done));
}

void ApiClient::postRaw(const QString& path, const QByteArray& token, const QByteArray& body,
    const QString& contentType, const ApiHeaders& extraHeaders, ApiCallback done)
{
    const QUrl url = requestUrl(path);
    if (!admits(url)) {
        refuse(std::move(done));
        return;
    }
    QNetworkRequest request = makeRequest(url, token, m_rawTimeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    for (const auto& [name, value] : extraHeaders)
        request.setRawHeader(name, value);
    track(m_manager.post(request, body), std::move(done));
}

ApiCancel ApiClient::putRaw(const QString& path, const QByteArray& token, QIODevice* device, qint64 size,
    const QString& contentType, ApiProgress progress, ApiCallback done)
{
    const QUrl url = requestUrl(path, true);
    const QByteArray type = contentType.toLatin1();
    // Header values go out as given: one that a line break or a NUL would
    // split is never sent.
    auto splits = [](const QByteArray& value) {
        return value.contains('\r') || value.contains('\n') || value.contains('\0');
    };
    if (!admits(url) || !device || size < 0 || splits(token) || splits(type)) {
        refuse(std::move(done));
        return {};
    }
    const bool loopback = isLoopbackHost(url.host(QUrl::FullyDecoded));
    HttpUploads::Request request;
    request.url = url.toEncoded();
    request.headers = { "User-Agent: Kivrel/" + QCoreApplication::applicationVersion().toUtf8(),
        "Accept: application/json", "Content-Type: " + type };
    if (!token.isEmpty())
        request.headers.append("Authorization: Bearer " + token);
    request.device = device;
    request.size = size;
    request.noProxy = loopback;
    if (loopback && url.scheme() == u"https") {
        for (const QSslCertificate& certificate : m_loopbackCa)
            request.caPem += certificate.toPem();
    }
    request.inactivityMs = m_rawTimeoutMs;
    request.maxBodyBytes = kMaxBodyBytes;

    struct Upload {
        ApiCallback done;
        ApiProgress progress;
        std::uint64_t id = 0;
        bool finished = false;
    };
    auto upload = std::make_shared<Upload>();
    upload->done = std::move(done);
    upload->progress = std::move(progress);
    if (!m_uploads)
        m_uploads = std::make_unique<HttpUploads>();
    // Both run on the uploads' thread and hand over to this one; this
    // object's destructor ends the uploads before anything here goes. That
    // thread never holds the last reference to the caller's callbacks (and
    // what they hold): progress has a weak one, the end hands its own over.
    HttpUploads::Progress onProgress;
    if (upload->progress)
        onProgress = [this, weak = std::weak_ptr<Upload>(upload)](qint64 sent, qint64 total) {
            QMetaObject::invokeMethod(
                this,
                [weak, sent, total] {
                    const std::shared_ptr<Upload> alive = weak.lock();
                    if (alive && !alive->finished)
                        alive->progress(sent, total);
                },
                Qt::QueuedConnection);
        };
    auto onDone = [this, upload](HttpUploads::Result result) mutable {
        QMetaObject::invokeMethod(
            this,
            [upload = std::move(upload), result = std::move(result)] {
                if (upload->finished)
                    return;
                upload->finished = true;
                const ApiResponse response = mapReply(result.status,
                    result.transportFailed ? QNetworkReply::RemoteHostClosedError : QNetworkReply::NoError,
                    result.contentType, result.body, result.cancelled, result.tooLarge);
                if (upload->done)
                    upload->done(response);
            },
            Qt::QueuedConnection);
    };
    upload->id = m_uploads->start(std::move(request), std::move(onProgress), std::move(onDone));

    QPointer<ApiClient> self(this);
    return [self, upload] {
        if (!self || upload->finished)
            return;
        self->m_uploads->cancel(upload->id);
    };
}

} // namespace kivrel::net
