#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <functional>

namespace kivrel::account {

// The account's cloud storage as the server last reported it.
struct CloudStatus {
    enum State : int { None = 0, Active = 1, PastDue = 2, Cancelled = 3, Lapsed = 4, Expired = 5 };

    State state = None;
    bool entitled = false;
    bool readOnly = false;
    QDateTime renewsAt;
    QDateTime endsAt;
    qint64 quotaBytes = 0;
    qint64 usedBytes = 0;
    bool portalAvailable = false;

    bool operator==(const CloudStatus&) const = default;

    // "none", "active", "past_due", "cancelled", "lapsed", "expired"; a text
    // matched exactly, anything else is None.
    static State stateFromText(const QString& text);
    static QString stateText(int state);

    // The server's "cloud" object ("quota_bytes", "used_bytes",
    // "portal_available"); dates only from numbers.
    static CloudStatus fromServerJson(const QJsonObject& cloud);
    // The local cache ("quota", "used", "portal"; 0 for a missing date) and
    // back; dates only from numbers greater than 0.
    QJsonObject toCacheJson() const;
    static CloudStatus fromCacheJson(const QJsonObject& cache);
};

// The report of one finished account operation.
struct AccountOutcome {
    enum Kind : int {
        RequestCode = 0,
        VerifyCode = 1,
        Refresh = 2,
        SignOut = 3,
        DeleteAccount = 6,
        BrowserLogin = 7
    };

    Kind kind = Refresh;
    bool ok = false;
    QString error;
    int retryAfter = 0;
};

using AccessTokenCallback = std::function<void(bool ok, const QByteArray& token, const QString& error)>;

// The user's account as the rest of the application sees it. Everything is
// called on the GUI thread and reports there, through operationFinished()
// or, for accessToken(), through its callback.
class IAccountService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isSignedIn() const = 0;
    virtual QString email() const = 0;
    virtual QString name() const { return {}; }
    virtual QImage avatar() const { return {}; }
    virtual CloudStatus cloudStatus() const = 0;
    virtual void startBrowserLogin();
    virtual void cancelBrowserLogin() { }
    virtual bool browserLoginActive() const { return false; }
    virtual QString browserLoginCode() const { return {}; }
    // Where the browser sign-in page is, for a user whose browser did not
    // open; empty while no browser sign-in waits.
    virtual QString browserLoginUrl() const { return {}; }
    virtual void requestCode(const QString& email) = 0;
    virtual void verifyCode(const QString& email, const QString& code) = 0;
    virtual void signOut() = 0;
    virtual void refresh() = 0;
    virtual void deleteAccount() = 0;
    virtual void accessToken(AccessTokenCallback callback);
    // Whether the session will be there after a restart (false: no
    // keyring, it lives only as long as this run).
    virtual bool sessionRemembered() const { return true; }

Q_SIGNALS:
    void changed();
    void operationFinished(const kivrel::account::AccountOutcome& outcome);
};

} // namespace kivrel::account

Q_DECLARE_METATYPE(kivrel::account::AccountOutcome)
