#pragma once

#include "net/AccountClient.h"
#include "net/AccountService.h"

#include <QTimer>
#include <QUrl>

#include <functional>
#include <vector>

class QSettings;
class QThread;

namespace kivrel::platform {
class ISecureStore;
}

namespace kivrel {

// The account service of the application: the session (a refresh token in
// the desktop's keyring, never in the clear), short-lived access tokens
// renewed one exchange at a time, the profile, avatar and cloud status, and
// the two ways of signing in (a mailed code, a browser confirmation).
class AccountManager : public account::IAccountService {
    Q_OBJECT
public:
    struct Config {
        QString deviceName;
        int profileRefreshIntervalSec = 900;
        int firstRefreshDelayMs = 3000;
        QString platform;
        QString appVersion;
        // Opens the browser sign-in page; empty: the desktop's URL handler.
        std::function<void(const QUrl&)> openUrl;
        int minPollIntervalMs = 1000;
        // The API server this session belongs to (scheme, host and port); a
        // session kept for another server is not restored.
        QString origin;
        // The file the avatar is kept in (owner-only); empty: not kept.
        QString avatarPath;
        // Seconds since the epoch; empty: the system clock.
        std::function<qint64()> now;
        // Reads a kept session's token from the keyring on a worker thread
        // instead of in the constructor: the keyring answers over D-Bus and
        // may take long. Until the read ends the service counts as signed in
        // with the kept profile, and access tokens wait for it.
        bool restoreInBackground = false;
    };

    // How long a browser sign-in code stays valid.
    static constexpr qint64 kBrowserLoginLifetimeSec = 600;
    // An access token is renewed when no more than this is left.
    static constexpr qint64 kTokenMarginSec = 60;

    // `settings` and `api` are required, `store` may be null (the session
    // then lasts for this run only). None of them is owned.
    AccountManager(QSettings* settings, platform::ISecureStore* store, net::IAccountApi* api, Config config,
        QObject* parent = nullptr);
    ~AccountManager() override;

    bool isSignedIn() const override { return !m_refreshToken.isEmpty() || m_restoring; }
    // Whether the kept session's token is still being read.
    bool restoring() const { return m_restoring; }
    QString email() const override { return m_email; }
    QString name() const override { return m_name; }
    QImage avatar() const override { return m_avatar; }
    account::CloudStatus cloudStatus() const override { return m_cloud; }
    void startBrowserLogin() override;
    void cancelBrowserLogin() override;
    bool browserLoginActive() const override { return m_browserActive; }
    QString browserLoginCode() const override { return m_userCode; }
    QString browserLoginUrl() const override { return m_browserActive ? m_verificationUrl : QString(); }
    void requestCode(const QString& email) override;
    void verifyCode(const QString& email, const QString& code) override;
    void signOut() override;
    void refresh() override;
    void deleteAccount() override;
    void accessToken(account::AccessTokenCallback callback) override;
    bool sessionRemembered() const override { return m_remembered || m_restoring; }

    qint64 avatarVersion() const { return m_avatarVersion; }
    int browserPollIntervalMs() const { return m_pollIntervalMs; }
    // Whether `url` may be opened as a sign-in page: https, or http to a
    // loopback host.
    static bool isSafeVerificationUrl(const QUrl& url);

private:
    using ReplyHandler = std::function<void(const net::AccountReply&)>;
    using ApiCall = std::function<void(const QByteArray& token, net::AccountCallback callback)>;

    qint64 now() const;
    void withAccess(account::AccessTokenCallback callback);
    void callWithAccess(account::AccountOutcome::Kind kind, ApiCall call, ReplyHandler done, bool retried);
    void storeRefresh(const QByteArray& token);
    void persistCache();
    void forgetStoredSession();
    void clearSession();
    void adoptSession(const net::AccountReply& reply);
    void applyMe(const net::AccountReply& reply);
    void syncAvatar(const net::AccountReply& reply);
    void emitOutcome(account::AccountOutcome::Kind kind, bool ok, const QString& error, int retryAfter);
    void completeLogin(const net::AccountReply& reply, account::AccountOutcome::Kind kind);
    void pollBrowserLogin();
    void finishBrowserLogin(bool ok, const QString& error, int retryAfter);
    void restore();
    void finishRestore(const QByteArray& storedToken, const QByteArray& fallback, quint64 generation);

    QSettings* m_settings;
    platform::ISecureStore* m_store;
    net::IAccountApi* m_api;
    Config m_config;
    QByteArray m_accessToken;
    qint64 m_accessExpiry = 0;
    QByteArray m_refreshToken;
    QString m_email;
    QString m_name;
    QImage m_avatar;
    qint64 m_avatarVersion = -1;
    bool m_avatarFetching = false;
    account::CloudStatus m_cloud;
    bool m_renewing = false;
    std::vector<account::AccessTokenCallback> m_tokenWaiters;
    QTimer m_profileTimer;
    // Whether the session is in the keyring (false: this run only).
    bool m_remembered = false;
    // Moves on whenever the session is cleared or replaced, so that answers
    // sent for an earlier session are dropped.
    quint64 m_sessionGeneration = 0;

    bool m_browserActive = false;
    bool m_pollUnderWay = false;
    QString m_deviceCode;
    QString m_userCode;
    QString m_verificationUrl;
    qint64 m_deadline = 0;
    int m_pollIntervalMs = 1000;
    quint64 m_browserGeneration = 0;
    QTimer m_pollTimer;

    bool m_restoring = false;
    QThread* m_restoreThread = nullptr;
};

} // namespace kivrel
