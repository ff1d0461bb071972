#include "net/AccountClient.h"

#include "net/ApiClient.h"

#include <QJsonObject>

namespace kivrel::net {

namespace {

int intOf(const QJsonObject& json, const char* key)
{
    const double value = json.value(QLatin1String(key)).toDouble();
    // Out-of-range numbers from the server must not overflow.
    if (!(value > -2147483648.0 && value < 2147483647.0))
        return value > 0 ? 2147483647 : 0;
    return static_cast<int>(value);
}

bool satisfies(const AccountReply& reply, AccountRule rule)
{
    const bool tokens = !reply.accessToken.isEmpty() && !reply.refreshToken.isEmpty();
    switch (rule) {
    case AccountRule::Nothing:
        return true;
    case AccountRule::Session:
        return tokens && reply.hasUser;
    case AccountRule::Tokens:
        return tokens;
    case AccountRule::User:
        return reply.hasUser;
    case AccountRule::DeviceStart:
        return !reply.deviceCode.isEmpty() && !reply.userCode.isEmpty() && !reply.verificationUrl.isEmpty();
    case AccountRule::Avatar:
        return !reply.avatarBytes.isEmpty() && reply.avatarBytes.size() <= kMaxAvatarBytes;
    case AccountRule::DeviceToken:
        return reply.pending || (tokens && reply.hasUser);
    }
    return false;
}

} // namespace

AccountReply parseAccountReply(const ApiResponse& response, AccountRule rule)
{
    AccountReply reply;
    reply.ok = response.status >= 200 && response.status <= 299 && response.error.isEmpty();
    if (!reply.ok)
        reply.error
            = response.error.isEmpty() ? QStringLiteral("http_%1").arg(response.status) : response.error;
    const QJsonObject& json = response.json;
    reply.retryAfter = intOf(json, "retry_after");
    reply.accessToken = json.value(QLatin1String("access_token")).toString().toLatin1();
    reply.refreshToken = json.value(QLatin1String("refresh_token")).toString().toLatin1();
    reply.expiresIn = intOf(json, "expires_in");
    const QJsonObject user = json.value(QLatin1String("user")).toObject();
    reply.hasUser = !user.isEmpty();
    reply.userId = user.value(QLatin1String("id")).toString();
    reply.email = user.value(QLatin1String("email")).toString();
    reply.name = user.value(QLatin1String("name")).toString();
    reply.hasAvatar = user.value(QLatin1String("has_avatar")).toBool();
    reply.avatarVersion = static_cast<qint64>(user.value(QLatin1String("avatar_version")).toDouble());
    const QJsonObject cloud = json.value(QLatin1String("cloud")).toObject();
    reply.hasCloud = !cloud.isEmpty();
    reply.cloud = account::CloudStatus::fromServerJson(cloud);
    reply.deviceCode = json.value(QLatin1String("device_code")).toString();
    reply.userCode = json.value(QLatin1String("user_code")).toString();
    reply.verificationUrl = json.value(QLatin1String("verification_url")).toString();
    reply.interval = intOf(json, "interval");
    reply.pending = reply.ok && json.value(QLatin1String("status")).toString() == QLatin1String("pending");
    if (reply.ok && rule == AccountRule::Avatar)
        reply.avatarBytes = response.raw;
    if (reply.ok && !satisfies(reply, rule)) {
        reply.ok = false;
        reply.pending = false;
        reply.error = QStringLiteral("bad_response");
    }
    return reply;
}

void AccountClient::post(
    const QString& path, const QJsonObject& body, AccountRule rule, AccountCallback callback)
{
    m_api->post(path, body, {}, [rule, callback = std::move(callback)](const ApiResponse& r) {
        callback(parseAccountReply(r, rule));
    });
}

void AccountClient::requestCode(const QString& email, AccountCallback callback)
{
    post(QStringLiteral("/v1/auth/request-code"), { { QStringLiteral("email"), email.trimmed() } },
        AccountRule::Nothing, std::move(callback));
}

void AccountClient::verify(
    const QString& email, const QString& code, const QString& deviceName, AccountCallback callback)
{
    post(QStringLiteral("/v1/auth/verify"),
        { { QStringLiteral("email"), email.trimmed() }, { QStringLiteral("code"), code.trimmed() },
            { QStringLiteral("device_name"), deviceName } },
        AccountRule::Session, std::move(callback));
}

void AccountClient::refresh(const QByteArray& refreshToken, AccountCallback callback)
{
    post(QStringLiteral("/v1/auth/refresh"),
        { { QStringLiteral("refresh_token"), QString::fromLatin1(refreshToken) } }, AccountRule::Tokens,
        std::move(callback));
}

void AccountClient::logout(const QByteArray& refreshToken, AccountCallback callback)
{
    post(QStringLiteral("/v1/auth/logout"),
        { { QStringLiteral("refresh_token"), QString::fromLatin1(refreshToken) } }, AccountRule::Nothing,
        std::move(callback));
}

void AccountClient::me(const QByteArray& accessToken, AccountCallback callback)
{
    m_api->get(QStringLiteral("/v1/me"), accessToken, [callback = std::move(callback)](const ApiResponse& r) {
        callback(parseAccountReply(r, AccountRule::User));
    });
}

void AccountClient::deleteAccount(const QByteArray& accessToken, AccountCallback callback)
{
    m_api->del(QStringLiteral("/v1/me"), accessToken, [callback = std::move(callback)](const ApiResponse& r) {
        callback(parseAccountReply(r, AccountRule::Nothing));
    });
}

void AccountClient::deviceStart(const DeviceLoginInfo& info, AccountCallback callback)
{
    post(QStringLiteral("/v1/auth/device/start"),
        { { QStringLiteral("device_name"), info.deviceName }, { QStringLiteral("platform"), info.platform },
            { QStringLiteral("app_version"), info.appVersion } },
        AccountRule::DeviceStart, std::move(callback));
}

void AccountClient::avatar(const QByteArray& accessToken, AccountCallback callback)
{
    m_api->get(
        QStringLiteral("/v1/me/avatar"), accessToken, [callback = std::move(callback)](const ApiResponse& r) {
            callback(parseAccountReply(r, AccountRule::Avatar));
        });
}

void AccountClient::deviceToken(const QString& deviceCode, AccountCallback callback)
{
    post(QStringLiteral("/v1/auth/device/token"), { { QStringLiteral("device_code"), deviceCode } },
        AccountRule::DeviceToken, std::move(callback));
}

} // namespace kivrel::net
