#include "devtools/cloud/DevAccountRoutes.h"

#include "devtools/cloud/DevRouteHelpers.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace kivrel::devtools {

namespace {

constexpr int kCodeWaitSec = 60;
constexpr int kMaxCodeFailures = 5;
constexpr qint64 kDeviceLifetimeSec = 600;

using routes::bodyOf;
using routes::error;
using routes::json;
using routes::nowSec;
using routes::randomHex;

DevReply html(int status, const QString& title, const QString& content)
{
    DevReply reply;
    reply.status = status;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                                "<style>body{font-family:sans-serif;max-width:28em;margin:3em auto}"
                                ".code{font-size:2em;letter-spacing:.15em;font-weight:bold}"
                                "button{font-size:1.1em;padding:.4em 1.4em;margin-right:1em}</style>"
                                "</head><body><h1>%1</h1>%2</body></html>")
                     .arg(title.toHtmlEscaped(), content)
                     .toUtf8();
    return reply;
}

} // namespace

void DevAccountRoutes::setMailer(std::function<void(const QString&, const QString&)> mailer)
{
    QMutexLocker lock(&m_mutex);
    m_mailer = std::move(mailer);
}

void DevAccountRoutes::setDeviceWatcher(std::function<void(const QString&, const QString&)> watcher)
{
    QMutexLocker lock(&m_mutex);
    m_deviceWatcher = std::move(watcher);
}

QString DevAccountRoutes::mailedCode(const QString& email) const
{
    QMutexLocker lock(&m_mutex);
    return m_codes.value(email.trimmed().toLower()).code;
}

void DevAccountRoutes::setAccessTokenLifetime(int seconds)
{
    QMutexLocker lock(&m_mutex);
    m_accessLifetimeSec = seconds;
}

void DevAccountRoutes::setAcceptAnyCode(bool accept)
{
    QMutexLocker lock(&m_mutex);
    m_acceptAnyCode = accept;
}

void DevAccountRoutes::setKeepTokensOnLogout(bool keep)
{
    QMutexLocker lock(&m_mutex);
    m_keepTokensOnLogout = keep;
}

void DevAccountRoutes::setDeviceInterval(int seconds)
{
    QMutexLocker lock(&m_mutex);
    m_deviceIntervalSec = seconds;
}

void DevAccountRoutes::setUser(
    const QString& email, const QString& name, const QByteArray& avatar, const QJsonObject& cloud)
{
    QMutexLocker lock(&m_mutex);
    User& user = userFor(email);
    user.name = name;
    if (user.avatar != avatar) {
        user.avatar = avatar;
        ++user.avatarVersion;
    }
    user.cloud = cloud;
}

void DevAccountRoutes::setDefaultCloud(const QJsonObject& cloud)
{
    QMutexLocker lock(&m_mutex);
    m_defaultCloud = cloud;
}

QStringList DevAccountRoutes::issuedTokens() const
{
    QMutexLocker lock(&m_mutex);
    return m_issued;
}

int DevAccountRoutes::refreshCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_refreshCount;
}

DevAccountRoutes::User& DevAccountRoutes::userFor(const QString& email)
{
    const QString key = email.trimmed().toLower();
    auto found = m_users.find(key);
    if (found == m_users.end()) {
        User user;
        user.id = QStringLiteral("u_") + randomHex(8);
        user.email = key;
        user.name = key.section(QLatin1Char('@'), 0, 0);
        user.cloud = m_defaultCloud;
        found = m_users.insert(key, user);
    }
    return *found;
}

QJsonObject DevAccountRoutes::userJson(const User& user) const
{
    return QJsonObject { { QStringLiteral("id"), user.id }, { QStringLiteral("email"), user.email },
        { QStringLiteral("name"), user.name }, { QStringLiteral("has_avatar"), !user.avatar.isEmpty() },
        { QStringLiteral("avatar_version"), double(user.avatarVersion) } };
}

QByteArray DevAccountRoutes::issueSession(const QString& email)
{
    const User& user = userFor(email);
    const QString access = QStringLiteral("at_") + randomHex(24);
    const QString refresh = QStringLiteral("rt_") + randomHex(24);
    m_accessTokens.insert(access, user.email);
    m_accessExpiry.insert(access, nowSec() + m_accessLifetimeSec);
    m_refreshTokens.insert(refresh, user.email);
    m_issued << access << refresh;
    return QJsonDocument(QJsonObject { { QStringLiteral("access_token"), access },
                             { QStringLiteral("refresh_token"), refresh },
                             { QStringLiteral("expires_in"), m_accessLifetimeSec },
                             { QStringLiteral("user"), userJson(user) } })
        .toJson(QJsonDocument::Compact);
}

QString DevAccountRoutes::accountOf(const DevRequest& request) const
{
    QMutexLocker lock(&m_mutex);
    const QString email = bearerEmail(request);
    return m_users.contains(email) ? email : QString();
}

QString DevAccountRoutes::bearerEmail(const DevRequest& request) const
{
    const QByteArray header = request.header("authorization");
    if (!header.startsWith("Bearer "))
        return {};
    const QString token = QString::fromLatin1(header.mid(7));
    if (m_accessExpiry.value(token) < nowSec())
        return {};
    return m_accessTokens.value(token);
}

bool DevAccountRoutes::handle(const DevRequest& request, const QString& baseUrl, DevReply* reply)
{
    const QByteArray path = request.path();
    const QByteArray method = request.method.toUpper();
    if (method == "GET" && path == "/device") {
        *reply = devicePage(request, baseUrl);
        return true;
    }
    if (method == "POST" && (path == "/device/approve" || path == "/device/deny")) {
        *reply = deviceDecision(request, path == "/device/approve");
        return true;
    }
    if (!path.startsWith("/v1/auth/") && path != "/v1/me" && path != "/v1/me/avatar")
        return false;

    // Told once the lock is given back: (address, code) for a mailed code,
    // (code, page) for a browser sign-in.
    std::function<void(const QString&, const QString&)> notify;
    QString first;
    QString second;
    {
        QMutexLocker lock(&m_mutex);
        const QJsonObject body = bodyOf(request);
        if (method == "POST" && path == "/v1/auth/request-code") {
            // Mailed to the address as it was typed; the account is its
            // lower-case form.
            const QString typed = body.value(QLatin1String("email")).toString().trimmed();
            const QString email = typed.toLower();
            const qsizetype at = email.indexOf(QLatin1Char('@'));
            if (at <= 0 || at == email.size() - 1 || email.contains(QLatin1Char(' '))) {
                *reply = error(400, "invalid_email");
                return true;
            }
            Code& code = m_codes[email];
            const qint64 wait = code.sentAt + kCodeWaitSec - nowSec();
            if (!code.code.isEmpty() && wait > 0) {
                *reply = error(429, "rate_limited", int(wait));
                return true;
            }
            code.code = QStringLiteral("%1").arg(
                QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
            code.sentAt = nowSec();
            code.failures = 0;
            notify = m_mailer;
            first = typed;
            second = code.code;
            *reply = json(200, { { QStringLiteral("retry_after"), kCodeWaitSec } });
        } else if (method == "POST" && path == "/v1/auth/verify") {
            const QString email = body.value(QLatin1String("email")).toString().trimmed().toLower();
            auto found = m_codes.find(email);
            if (found == m_codes.end() || found->code.isEmpty()) {
                *reply = error(400, "invalid_code");
            } else if (m_acceptAnyCode) {
                reply->body = issueSession(email);
            } else if (found->code != body.value(QLatin1String("code")).toString()) {
                if (++found->failures >= kMaxCodeFailures) {
                    found->code.clear();
                    *reply = error(400, "too_many_attempts");
                } else {
                    *reply = error(400, "invalid_code");
                }
            } else {
                found->code.clear();
                reply->body = issueSession(email);
            }
        } else if (method == "POST" && path == "/v1/auth/refresh") {
            const QString token = body.value(QLatin1String("refresh_token")).toString();
            ++m_refreshCount;
            if (m_usedRefreshTokens.contains(token)) {
                // A rotated token came back: someone else may hold the new
                // one, so every session of that user ends.
                const QString email = m_usedRefreshTokens.value(token);
                for (auto it = m_refreshTokens.begin(); it != m_refreshTokens.end();)
                    it = it.value() == email ? m_refreshTokens.erase(it) : std::next(it);
                *reply = error(401, "token_reused");
            } else if (!m_refreshTokens.contains(token)) {
                *reply = error(401, "invalid_token");
            } else {
                const QString email = m_refreshTokens.take(token);
                m_usedRefreshTokens.insert(token, email);
                QJsonObject session = QJsonDocument::fromJson(issueSession(email)).object();
                session.remove(QStringLiteral("user"));
                *reply = json(200, session);
            }
        } else if (method == "POST" && path == "/v1/auth/logout") {
            if (!m_keepTokensOnLogout)
                m_refreshTokens.remove(body.value(QLatin1String("refresh_token")).toString());
            *reply = json(200, {});
        } else if (method == "POST" && path == "/v1/auth/device/start") {
            Device device;
            device.deviceCode = QStringLiteral("dc_") + randomHex(16);
            const QString letters = randomHex(4).toUpper();
            device.userCode = letters.left(4) + QLatin1Char('-') + letters.mid(4, 4);
            device.deviceName = body.value(QLatin1String("device_name")).toString();
            device.startedAt = nowSec();
            m_devices.insert(device.deviceCode, device);
            notify = m_deviceWatcher;
            first = device.userCode;
            second = baseUrl + QStringLiteral("/device?code=") + device.userCode;
            *reply = json(200,
                QJsonObject { { QStringLiteral("device_code"), device.deviceCode },
                    { QStringLiteral("user_code"), device.userCode },
                    { QStringLiteral("verification_url"),
                        QString(baseUrl + QStringLiteral("/device?code=") + device.userCode) },
                    { QStringLiteral("interval"), m_deviceIntervalSec } });
        } else if (method == "POST" && path == "/v1/auth/device/token") {
            auto found = m_devices.find(body.value(QLatin1String("device_code")).toString());
            if (found == m_devices.end() || found->state == Device::Used) {
                *reply = error(400, "invalid_request");
            } else if (found->state == Device::Denied) {
                *reply = error(400, "access_denied");
            } else if (nowSec() - found->startedAt > kDeviceLifetimeSec) {
                *reply = error(400, "expired_token");
            } else if (found->state == Device::Waiting) {
                *reply = json(200, { { QStringLiteral("status"), QStringLiteral("pending") } });
            } else {
                found->state = Device::Used;
                reply->body = issueSession(found->email);
            }
        } else if (path == "/v1/me" || path == "/v1/me/avatar") {
            const QString email = bearerEmail(request);
            if (email.isEmpty() || !m_users.contains(email)) {
                *reply = error(401, "unauthorized");
            } else if (method == "GET" && path == "/v1/me") {
                const User& user = m_users[email];
                *reply = json(200,
                    { { QStringLiteral("user"), userJson(user) }, { QStringLiteral("cloud"), user.cloud } });
            } else if (method == "DELETE" && path == "/v1/me") {
                m_users.remove(email);
                for (auto it = m_refreshTokens.begin(); it != m_refreshTokens.end();)
                    it = it.value() == email ? m_refreshTokens.erase(it) : std::next(it);
                *reply = json(200, {});
            } else if (method == "GET" && !m_users[email].avatar.isEmpty()) {
                reply->status = 200;
                reply->contentType = "image/png";
                reply->body = m_users[email].avatar;
            } else {
                *reply = error(404, "not_found");
            }
        } else {
            *reply = error(404, "not_found");
        }
    }
    if (notify)
        notify(first, second);
    return true;
}

DevReply DevAccountRoutes::devicePage(const DevRequest& request, const QString& baseUrl)
{
    Q_UNUSED(baseUrl);
    const qsizetype question = request.target.indexOf('?');
    const QUrlQuery query(QString::fromUtf8(question < 0 ? QByteArray() : request.target.mid(question + 1)));
    const QString userCode = query.queryItemValue(QStringLiteral("code"));
    QMutexLocker lock(&m_mutex);
    for (const Device& device : std::as_const(m_devices)) {
        if (device.userCode != userCode || device.state != Device::Waiting)
            continue;
        const QString form
            = QStringLiteral("<p>确认码</p><p class=\"code\">%1</p><p>设备：%2</p>"
                             "<form method=\"post\"><input type=\"hidden\" name=\"code\" value=\"%1\">"
                             "<p><label>邮箱 <input name=\"email\" value=\"dev@example.com\"></label></p>"
                             "<button formaction=\"/device/approve\">允许</button>"
                             "<button formaction=\"/device/deny\">拒绝</button></form>")
                  .arg(userCode.toHtmlEscaped(), device.deviceName.toHtmlEscaped());
        return html(200, QStringLiteral("Kivrel 登录确认"), form);
    }
    return html(404, QStringLiteral("Kivrel 登录确认"), QStringLiteral("<p>这个确认码不存在或已用过。</p>"));
}

DevReply DevAccountRoutes::deviceDecision(const DevRequest& request, bool approve)
{
    const QUrlQuery form(QString::fromUtf8(request.body).replace(QLatin1Char('+'), QLatin1Char(' ')));
    const QString code = form.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    const QString email = form.queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded).trimmed();
    const bool done = approve
        ? approveDevice(code, email.isEmpty() ? QStringLiteral("dev@example.com") : email)
        : denyDevice(code);
    if (!done)
        return html(
            404, QStringLiteral("Kivrel 登录确认"), QStringLiteral("<p>这个确认码不存在或已用过。</p>"));
    return html(200, QStringLiteral("Kivrel 登录确认"),
        approve ? QStringLiteral("<p>已允许，可以回到 Kivrel 了。</p>")
                : QStringLiteral("<p>已拒绝这次登录。</p>"));
}

bool DevAccountRoutes::approveDevice(const QString& userCode, const QString& email)
{
    QMutexLocker lock(&m_mutex);
    for (Device& device : m_devices) {
        if (device.userCode == userCode && device.state == Device::Waiting) {
            device.state = Device::Approved;
            device.email = userFor(email).email;
            return true;
        }
    }
    return false;
}

bool DevAccountRoutes::denyDevice(const QString& userCode)
{
    QMutexLocker lock(&m_mutex);
    for (Device& device : m_devices) {
        if (device.userCode == userCode && device.state == Device::Waiting) {
            device.state = Device::Denied;
            return true;
        }
    }
    return false;
}

} // namespace kivrel::devtools
