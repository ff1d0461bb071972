#pragma once

#include "devtools/cloud/CloudDevServer.h"

#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QString>

#include <functional>

namespace kivrel::devtools {

// The account routes of the development server: mailed sign-in codes,
// browser sign-in with a device code and its confirmation page, sessions
// with rotating refresh tokens, the profile, the avatar and deletion. Kept
// in memory; thread-safe.
class DevAccountRoutes {
public:
    // Answers `request` when it is an account route; false otherwise.
    bool handle(const DevRequest& request, const QString& baseUrl, DevReply* reply);

    // Called (on the server thread) with each code "mailed" to an address
    // (as the client typed it).
    void setMailer(std::function<void(const QString& email, const QString& code)> mailer);
    QString mailedCode(const QString& email) const;
    // Called (on the server thread) with each browser sign-in started: its
    // code and the confirmation page.
    void setDeviceWatcher(std::function<void(const QString& userCode, const QString& url)> watcher);
    // Confirms or refuses a waiting browser sign-in as the page's buttons do.
    bool approveDevice(const QString& userCode, const QString& email);
    bool denyDevice(const QString& userCode);
    void setAccessTokenLifetime(int seconds);
    // Misbehaviour for trying clients against a broken server: any code
    // signs in (and stays usable), and signing out leaves the refresh token
    // alive.
    void setAcceptAnyCode(bool accept);
    void setKeepTokensOnLogout(bool keep);
    void setDeviceInterval(int seconds);
    void setUser(
        const QString& email, const QString& name, const QByteArray& avatar, const QJsonObject& cloud);
    // The cloud state of accounts made from now on (default: none).
    void setDefaultCloud(const QJsonObject& cloud);
    // The address of the account whose live access token `request` bears;
    // empty when none.
    QString accountOf(const DevRequest& request) const;
    // Every access and refresh token handed out so far.
    QStringList issuedTokens() const;
    int refreshCount() const;

private:
    struct User {
        QString id;
        QString email;
        QString name;
        QByteArray avatar;
        qint64 avatarVersion = 0;
        QJsonObject cloud;
    };
    struct Code {
        QString code;
        qint64 sentAt = 0;
        int failures = 0;
    };
    struct Device {
        QString deviceCode;
        QString userCode;
        QString deviceName;
        qint64 startedAt = 0;
        enum { Waiting, Approved, Denied, Used } state = Waiting;
        QString email;
    };

    QByteArray issueSession(const QString& email);
    User& userFor(const QString& email);
    QJsonObject userJson(const User& user) const;
    QString bearerEmail(const DevRequest& request) const;
    DevReply devicePage(const DevRequest& request, const QString& baseUrl);
    DevReply deviceDecision(const DevRequest& request, bool approve);

    mutable QMutex m_mutex;
    std::function<void(const QString&, const QString&)> m_mailer;
    std::function<void(const QString&, const QString&)> m_deviceWatcher;
    QHash<QString, User> m_users;
    QHash<QString, Code> m_codes;
    QHash<QString, QString> m_accessTokens; // token -> email
    QHash<QString, qint64> m_accessExpiry;
    QHash<QString, QString> m_refreshTokens; // current token -> email
    QHash<QString, QString> m_usedRefreshTokens; // rotated token -> email
    QHash<QString, Device> m_devices; // by device code
    QStringList m_issued;
    int m_accessLifetimeSec = 3600;
    int m_deviceIntervalSec = 2;
    int m_refreshCount = 0;
    bool m_acceptAnyCode = false;
    bool m_keepTokensOnLogout = false;
    QJsonObject m_defaultCloud;
};

} // namespace kivrel::devtools
