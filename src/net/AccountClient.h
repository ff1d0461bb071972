#pragma once

#include "net/AccountService.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace kivrel::net {

class ApiClient;
struct ApiResponse;

// What a browser sign-in tells the server about this installation.
struct DeviceLoginInfo {
    QString deviceName;
    QString platform;
    QString appVersion;
};

// The answer of any account endpoint. Absent keys keep their defaults.
struct AccountReply {
    bool ok = false;
    QString error;
    int retryAfter = 0;
    QByteArray accessToken;
    QByteArray refreshToken;
    int expiresIn = 0;
    QString userId;
    QString email;
    QString name;
    bool hasAvatar = false;
    qint64 avatarVersion = 0;
    QByteArray avatarBytes;
    account::CloudStatus cloud;
    bool hasUser = false;
    bool hasCloud = false;
    QString deviceCode;
    QString userCode;
    QString verificationUrl;
    int interval = 0;
    bool pending = false;
};

using AccountCallback = std::function<void(const AccountReply&)>;

// The account endpoints of the API server. Each operation calls its callback
// exactly once.
class IAccountApi {
public:
    virtual ~IAccountApi() = default;

    virtual void requestCode(const QString& email, AccountCallback callback) = 0;
    virtual void verify(
        const QString& email, const QString& code, const QString& deviceName, AccountCallback callback)
        = 0;
    virtual void refresh(const QByteArray& refreshToken, AccountCallback callback) = 0;
    virtual void logout(const QByteArray& refreshToken, AccountCallback callback) = 0;
    virtual void me(const QByteArray& accessToken, AccountCallback callback) = 0;
    virtual void deleteAccount(const QByteArray& accessToken, AccountCallback callback) = 0;
    virtual void deviceStart(const DeviceLoginInfo& info, AccountCallback callback) = 0;
    virtual void avatar(const QByteArray& accessToken, AccountCallback callback) = 0;
    virtual void deviceToken(const QString& deviceCode, AccountCallback callback) = 0;
};

// What an endpoint's successful reply must carry.
enum class AccountRule { Nothing, Session, Tokens, User, DeviceStart, Avatar, DeviceToken };

// Largest avatar accepted.
constexpr qint64 kMaxAvatarBytes = 2 * 1024 * 1024;

// Reads every key of `response`, then holds the reply to `rule`: a success
// lacking what the rule asks for becomes "bad_response".
AccountReply parseAccountReply(const ApiResponse& response, AccountRule rule);

class AccountClient : public IAccountApi {
public:
    explicit AccountClient(ApiClient* api)
        : m_api(api)
    { }

    void requestCode(const QString& email, AccountCallback callback) override;
    void verify(const QString& email, const QString& code, const QString& deviceName,
        AccountCallback callback) override;
    void refresh(const QByteArray& refreshToken, AccountCallback callback) override;
    void logout(const QByteArray& refreshToken, AccountCallback callback) override;
    void me(const QByteArray& accessToken, AccountCallback callback) override;
    void deleteAccount(const QByteArray& accessToken, AccountCallback callback) override;
    void deviceStart(const DeviceLoginInfo& info, AccountCallback callback) override;
    void avatar(const QByteArray& accessToken, AccountCallback callback) override;
    void deviceToken(const QString& deviceCode, AccountCallback callback) override;

private:
    void post(const QString& path, const QJsonObject& body, AccountRule rule, AccountCallback callback);

    ApiClient* m_api;
};

} // namespace kivrel::net
