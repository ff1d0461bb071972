#include "net/AccountManager.h"

#include "config/AtomicFile.h"
#include "net/ApiClient.h"
#include "platform/SecureStore.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QSettings>
#include <QThread>

#include <algorithm>
#include <memory>

namespace kivrel {

using account::AccountOutcome;
using net::AccountReply;

namespace {

const QString kRefreshKey = QStringLiteral("account.refresh");
const QString kFallbackKey = QStringLiteral("account/refresh_fallback");
const QString kEmailKey = QStringLiteral("account/email");
const QString kNameKey = QStringLiteral("account/name");
const QString kCloudKey = QStringLiteral("account/cloud");
const QString kAvatarKey = QStringLiteral("account/avatar");
const QString kAvatarVersionKey = QStringLiteral("account/avatar_ver");
const QString kOriginKey = QStringLiteral("account/origin");

// Poll intervals the server may ask for, in seconds.
constexpr int kMaxPollIntervalSec = 60;

bool endsSession(const QString& error)
{
    return error == QLatin1String("expired") || error == QLatin1String("token_reused")
        || error == QLatin1String("invalid_token");
}

bool endsBrowserLogin(const QString& error)
{
    return error == QLatin1String("access_denied") || error == QLatin1String("expired_token")
        || error == QLatin1String("not_supported") || error == QLatin1String("invalid_request")
        || error == QLatin1String("bad_response");
}

QImage decodeImage(const QByteArray& bytes)
{
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

} // namespace

AccountManager::AccountManager(
    QSettings* settings, platform::ISecureStore* store, net::IAccountApi* api, Config config, QObject* parent)
    : account::IAccountService(parent)
    , m_settings(settings)
    , m_store(store)
    , m_api(api)
    , m_config(std::move(config))
{
    qRegisterMetaType<AccountOutcome>();
    restore();

    m_pollTimer.setSingleShot(false);
    connect(&m_pollTimer, &QTimer::timeout, this, &AccountManager::pollBrowserLogin);

    m_profileTimer.setSingleShot(false);
    m_profileTimer.setInterval(std::max(1, m_config.profileRefreshIntervalSec) * 1000);
    connect(&m_profileTimer, &QTimer::timeout, this, [this] {
        if (isSignedIn())
            refresh();
    });
    m_profileTimer.start();
    if (isSignedIn()) {
        QTimer::singleShot(std::max(0, m_config.firstRefreshDelayMs), this, [this] {
            if (isSignedIn())
                refresh();
        });
    }
}

AccountManager::~AccountManager()
{
    // The read uses the keyring, which goes with its owner after this.
    if (m_restoreThread) {
        m_restoreThread->wait();
        delete m_restoreThread;
    }
}

qint64 AccountManager::now() const
{
    return m_config.now ? m_config.now() : QDateTime::currentSecsSinceEpoch();
}

bool AccountManager::isSafeVerificationUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https")
        || (scheme == QLatin1String("http") && net::ApiClient::isLoopbackHost(url.host()));
}

void AccountManager::restore()
{
    const bool hasEmail = m_settings->contains(kEmailKey);
    const bool hasFallback = m_settings->contains(kFallbackKey);
    if (!hasEmail && !hasFallback)
        return; // a first start never reaches the keyring
    const QByteArray fallback = m_settings->value(kFallbackKey).toByteArray();
    if (hasFallback) {
        // A token an older version kept in the clear: it leaves the file now.
        m_settings->remove(kFallbackKey);
        m_settings->sync();
    }
    const QString origin = m_settings->value(kOriginKey).toString();
    if (!origin.isEmpty() && origin != m_config.origin)
        return; // that session belongs to another server

    if (m_config.restoreInBackground && m_store) {
        m_restoring = true;
        // Shown while the token is read; cleared again when none is found.
        m_email = m_settings->value(kEmailKey).toString();
        m_name = m_settings->value(kNameKey).toString();
        // A thread of its own that ends with the read: the keyring library
        // keeps per-thread state that goes only when its thread does.
        platform::ISecureStore* store = m_store;
        auto token = std::make_shared<QByteArray>();
        m_restoreThread = QThread::create([store, token] {
            if (!store->read(kRefreshKey, token.get()))
                token->clear();
        });
        m_restoreThread->setObjectName(QStringLiteral("kivrel-keyring-read"));
        const quint64 generation = m_sessionGeneration;
        connect(m_restoreThread, &QThread::finished, this, [this, token, fallback, generation] {
            m_restoreThread->deleteLater();
            m_restoreThread = nullptr;
            finishRestore(*token, fallback, generation);
        });
        m_restoreThread->start();
        return;
    }
    QByteArray stored;
    if (m_store && !m_store->read(kRefreshKey, &stored))
        stored.clear();
    finishRestore(stored, fallback, m_sessionGeneration);
}

void AccountManager::finishRestore(
    const QByteArray& storedToken, const QByteArray& fallback, quint64 generation)
{
    const bool wasRestoring = std::exchange(m_restoring, false);
    // Signed in or out while the keyring was read: that session holds.
    if (generation != m_sessionGeneration)
        return;
    std::vector<account::AccessTokenCallback> waiters = std::exchange(m_tokenWaiters, {});
    QByteArray token;
    if (!storedToken.isEmpty()) {
        token = storedToken;
        m_remembered = true;
    } else if (!fallback.isEmpty()) {
        token = fallback;
        m_remembered = m_store && m_store->write(kRefreshKey, token);
    }
    if (token.isEmpty()) {
        m_email.clear();
        m_name.clear();
    } else {
        m_refreshToken = token;
        m_email = m_settings->value(kEmailKey).toString();
        m_name = m_settings->value(kNameKey).toString();
        if (!m_config.avatarPath.isEmpty()) {
            QFile file(m_config.avatarPath);
            if (file.open(QIODevice::ReadOnly)) {
                m_avatar = decodeImage(file.read(net::kMaxAvatarBytes + 1));
                if (!m_avatar.isNull())
                    m_avatarVersion = m_settings->value(kAvatarVersionKey, -1).toLongLong();
            }
        }
        const QJsonObject cloud
            = QJsonDocument::fromJson(m_settings->value(kCloudKey).toByteArray()).object();
        if (!cloud.isEmpty())
            m_cloud = account::CloudStatus::fromCacheJson(cloud);
        if (!m_remembered)
            forgetStoredSession();
    }
    if (!wasRestoring)
        return;
    Q_EMIT changed();
    // Callers that asked for a token while it was read get one now (or are
    // told there is no session).
    for (account::AccessTokenCallback& waiter : waiters)
        withAccess(std::move(waiter));
}

void AccountManager::forgetStoredSession()
{
    // Without the token in the keyring nothing of the session is kept: a
    // later start would only find a name without a session.
    if (m_store)
        m_store->remove(kRefreshKey);
    for (const QString& key :
        { kFallbackKey, kEmailKey, kNameKey, kCloudKey, kAvatarKey, kAvatarVersionKey, kOriginKey })
        m_settings->remove(key);
    if (!m_config.avatarPath.isEmpty())
        QFile::remove(m_config.avatarPath);
    m_settings->sync();
}

void AccountManager::storeRefresh(const QByteArray& token)
{
    m_refreshToken = token;
    m_remembered = m_store && m_store->write(kRefreshKey, token);
    if (m_remembered) {
        m_settings->remove(kFallbackKey);
        m_settings->setValue(kOriginKey, m_config.origin);
        m_settings->sync();
    } else {
        // The keyring may still hold the token this one replaced, which the
        // server no longer takes.
        forgetStoredSession();
    }
}

void AccountManager::persistCache()
{
    if (!m_remembered)
        return;
    m_settings->setValue(kEmailKey, m_email);
    m_settings->setValue(kNameKey, m_name);
    m_settings->setValue(kCloudKey, QJsonDocument(m_cloud.toCacheJson()).toJson(QJsonDocument::Compact));
    m_settings->setValue(kOriginKey, m_config.origin);
    m_settings->sync();
}

void AccountManager::clearSession()
{
    ++m_sessionGeneration;
    m_accessToken.clear();
    m_accessExpiry = 0;
    m_refreshToken.clear();
    m_email.clear();
    m_name.clear();
    m_avatar = QImage();
    m_avatarVersion = -1;
    m_avatarFetching = false;
    m_cloud = {};
    m_remembered = false;
    m_renewing = false;
    forgetStoredSession();
    Q_EMIT changed();
    // Callers still waiting for a renewal of the session that is gone.
    const std::vector<account::AccessTokenCallback> waiters = std::exchange(m_tokenWaiters, {});
    for (const account::AccessTokenCallback& waiter : waiters)
        waiter(false, {}, QStringLiteral("unauthorized"));
}

void AccountManager::adoptSession(const AccountReply& reply)
{
    m_accessToken = reply.accessToken;
    m_accessExpiry = now() + (reply.expiresIn < 1 ? 3600 : reply.expiresIn);
    storeRefresh(reply.refreshToken);
}

void AccountManager::emitOutcome(AccountOutcome::Kind kind, bool ok, const QString& error, int retryAfter)
{
    Q_EMIT operationFinished(AccountOutcome { kind, ok, error, retryAfter });
}

void AccountManager::accessToken(account::AccessTokenCallback callback)
{
    withAccess(std::move(callback));
}

void AccountManager::withAccess(account::AccessTokenCallback callback)
{
    if (!m_accessToken.isEmpty() && m_accessExpiry - kTokenMarginSec > now()) {
        callback(true, m_accessToken, {});
        return;
    }
    if (m_restoring) {
        m_tokenWaiters.push_back(std::move(callback));
        return;
    }
    if (m_refreshToken.isEmpty()) {
        callback(false, {}, QStringLiteral("unauthorized"));
        return;
    }
    m_tokenWaiters.push_back(std::move(callback));
    if (m_renewing)
        return;
    m_renewing = true;
    const quint64 generation = m_sessionGeneration;
    QPointer<AccountManager> guard(this);
    m_api->refresh(m_refreshToken, [this, guard, generation](const AccountReply& reply) {
        if (!guard || generation != m_sessionGeneration)
            return; // the session this renewal was for is gone
        m_renewing = false;
        std::vector<account::AccessTokenCallback> waiters = std::exchange(m_tokenWaiters, {});
        if (reply.ok) {
            adoptSession(reply);
            for (const account::AccessTokenCallback& waiter : waiters)
                waiter(true, m_accessToken, {});
            return;
        }
        QString error = reply.error;
        if (endsSession(error)) {
            clearSession();
            error = QStringLiteral("session_expired");
        }
        for (const account::AccessTokenCallback& waiter : waiters)
            waiter(false, {}, error);
    });
}

void AccountManager::callWithAccess(AccountOutcome::Kind kind, ApiCall call, ReplyHandler done, bool retried)
{
    QPointer<AccountManager> guard(this);
    const quint64 generation = m_sessionGeneration;
    withAccess([this, guard, generation, kind, call, done, retried](
                   bool ok, const QByteArray& token, const QString& error) {
        if (!guard)
            return;
        if (!ok) {
            emitOutcome(kind, false, error, 0);
            return;
        }
        call(token, [this, guard, generation, kind, call, done, retried](const AccountReply& reply) {
            if (!guard || generation != m_sessionGeneration)
                return; // signed out (or in again) meanwhile
            if (reply.ok) {
                if (done)
                    done(reply);
                if (guard)
                    emitOutcome(kind, true, {}, reply.retryAfter);
                return;
            }
            if (reply.error == QLatin1String("unauthorized") && !retried) {
                m_accessToken.clear();
                callWithAccess(kind, call, done, true);
                return;
            }
            emitOutcome(kind, false, reply.error, reply.retryAfter);
        });
    });
}

void AccountManager::refresh()
{
    if (!isSignedIn())
        return;
    callWithAccess(
        AccountOutcome::Refresh,
        [this](const QByteArray& token, net::AccountCallback callback) {
            m_api->me(token, std::move(callback));
        },
        [this](const AccountReply& reply) { applyMe(reply); }, false);
}

void AccountManager::applyMe(const AccountReply& reply)
{
    const QString oldEmail = m_email;
    const QString oldName = m_name;
    const account::CloudStatus oldCloud = m_cloud;
    if (reply.hasUser) {
        m_email = reply.email;
        if (!reply.name.isEmpty())
            m_name = reply.name;
    }
    if (reply.hasCloud)
        m_cloud = reply.cloud;
    persistCache();
    syncAvatar(reply);
    if (m_email != oldEmail || m_name != oldName || !(m_cloud == oldCloud))
        Q_EMIT changed();
}

void AccountManager::syncAvatar(const AccountReply& reply)
{
    if (!reply.hasUser || !isSignedIn())
        return;
    if (!reply.hasAvatar) {
        if (m_avatarVersion == -1 && m_avatar.isNull())
            return;
        m_avatar = QImage();
        m_avatarVersion = -1;
        m_settings->remove(kAvatarKey);
        m_settings->remove(kAvatarVersionKey);
        if (!m_config.avatarPath.isEmpty())
            QFile::remove(m_config.avatarPath);
        Q_EMIT changed();
        return;
    }
    if (m_avatarFetching || (!m_avatar.isNull() && m_avatarVersion == reply.avatarVersion))
        return;
    m_avatarFetching = true;
    const qint64 version = reply.avatarVersion;
    const quint64 generation = m_sessionGeneration;
    QPointer<AccountManager> guard(this);
    withAccess([this, guard, version, generation](bool ok, const QByteArray& token, const QString&) {
        if (!guard || generation != m_sessionGeneration)
            return;
        if (!ok) {
            m_avatarFetching = false;
            return;
        }
        m_api->avatar(token, [this, guard, version, generation](const AccountReply& answer) {
            if (!guard || generation != m_sessionGeneration)
                return;
            m_avatarFetching = false;
            if (!answer.ok || !isSignedIn())
                return;
            const QImage image = decodeImage(answer.avatarBytes);
            if (image.isNull())
                return;
            m_avatar = image;
            m_avatarVersion = version;
            if (m_remembered && !m_config.avatarPath.isEmpty()
                && writeFileAtomically(m_config.avatarPath, answer.avatarBytes, 0600)) {
                m_settings->remove(kAvatarKey); // an older version kept the picture here
                m_settings->setValue(kAvatarVersionKey, version);
            }
            Q_EMIT changed();
        });
    });
}

void AccountManager::signOut()
{
    cancelBrowserLogin();
    const QByteArray token = m_refreshToken;
    clearSession();
    if (!token.isEmpty())
        m_api->logout(token, [](const AccountReply&) {});
    emitOutcome(AccountOutcome::SignOut, true, {}, 0);
}

void AccountManager::deleteAccount()
{
    QPointer<AccountManager> guard(this);
    callWithAccess(
        AccountOutcome::DeleteAccount,
        [this](const QByteArray& token, net::AccountCallback callback) {
            m_api->deleteAccount(token, std::move(callback));
        },
        [this, guard](const AccountReply&) {
            if (guard)
                clearSession();
        },
        false);
}

// Sign-in flows ------------------------------------------------------------

void AccountManager::requestCode(const QString& email)
{
    QPointer<AccountManager> guard(this);
    m_api->requestCode(email, [this, guard](const AccountReply& reply) {
        if (!guard)
            return;
        const int wait = reply.retryAfter >= 1 ? reply.retryAfter : (reply.ok ? 60 : 0);
        emitOutcome(AccountOutcome::RequestCode, reply.ok, reply.error, wait);
    });
}

void AccountManager::verifyCode(const QString& email, const QString& code)
{
    QPointer<AccountManager> guard(this);
    m_api->verify(email, code, m_config.deviceName, [this, guard](const AccountReply& reply) {
        if (!guard)
            return;
        if (reply.ok)
            completeLogin(reply, AccountOutcome::VerifyCode);
        else
            emitOutcome(AccountOutcome::VerifyCode, false, reply.error, reply.retryAfter);
    });
}

void AccountManager::completeLogin(const AccountReply& reply, AccountOutcome::Kind kind)
{
    ++m_sessionGeneration; // answers for an earlier session are void
    m_renewing = false;
    std::vector<account::AccessTokenCallback> waiters = std::exchange(m_tokenWaiters, {});
    adoptSession(reply);
    m_email = reply.email;
    m_name = reply.name;
    m_avatar = QImage();
    m_avatarVersion = -1;
    m_avatarFetching = false;
    m_cloud = {};
    persistCache();
    Q_EMIT changed();
    syncAvatar(reply);
    emitOutcome(kind, true, {}, 0);
    for (const account::AccessTokenCallback& waiter : waiters)
        waiter(true, m_accessToken, {});
    refresh();
}

void AccountManager::startBrowserLogin()
{
    if (m_browserActive)
        cancelBrowserLogin();
    const quint64 generation = ++m_browserGeneration;
    QPointer<AccountManager> guard(this);
    m_api->deviceStart(net::DeviceLoginInfo { m_config.deviceName, m_config.platform, m_config.appVersion },
        [this, guard, generation](const AccountReply& reply) {
            if (!guard || generation != m_browserGeneration)
                return;
            const QUrl url(reply.verificationUrl, QUrl::TolerantMode);
            if (!reply.ok || !isSafeVerificationUrl(url)) {
                ++m_browserGeneration;
                emitOutcome(AccountOutcome::BrowserLogin, false,
                    reply.ok ? QStringLiteral("bad_response") : reply.error, reply.retryAfter);
                return;
            }
            m_browserActive = true;
            m_pollUnderWay = false;
            m_deviceCode = reply.deviceCode;
            m_userCode = reply.userCode;
            m_verificationUrl = url.toString();
            m_deadline = now() + kBrowserLoginLifetimeSec;
            const int intervalSec = std::clamp(reply.interval, 0, kMaxPollIntervalSec);
            m_pollIntervalMs = std::max(std::max(1, m_config.minPollIntervalMs), intervalSec * 1000);
            Q_EMIT changed();
            if (m_config.openUrl)
                m_config.openUrl(url);
            else
                QDesktopServices::openUrl(url);
            if (guard && generation == m_browserGeneration) {
                m_pollTimer.setInterval(m_pollIntervalMs);
                m_pollTimer.start();
            }
        });
}

void AccountManager::cancelBrowserLogin()
{
    ++m_browserGeneration;
    m_pollTimer.stop();
    m_pollUnderWay = false;
    if (!m_browserActive)
        return;
    m_browserActive = false;
    m_deviceCode.clear();
    m_userCode.clear();
    m_verificationUrl.clear();
    Q_EMIT changed();
}

void AccountManager::pollBrowserLogin()
{
    if (!m_browserActive || m_pollUnderWay)
        return;
    if (now() > m_deadline) {
        finishBrowserLogin(false, QStringLiteral("expired_token"), 0);
        return;
    }
    m_pollUnderWay = true;
    const quint64 generation = m_browserGeneration;
    QPointer<AccountManager> guard(this);
    m_api->deviceToken(m_deviceCode, [this, guard, generation](const AccountReply& reply) {
        if (!guard || generation != m_browserGeneration)
            return;
        m_pollUnderWay = false;
        if (!reply.ok) {
            if (endsBrowserLogin(reply.error))
                finishBrowserLogin(false, reply.error, 0);
            return;
        }
        if (reply.pending)
            return;
        m_pollTimer.stop();
        m_browserActive = false;
        m_deviceCode.clear();
        m_userCode.clear();
        m_verificationUrl.clear();
        ++m_browserGeneration;
        completeLogin(reply, AccountOutcome::BrowserLogin);
    });
}

void AccountManager::finishBrowserLogin(bool ok, const QString& error, int retryAfter)
{
    m_pollTimer.stop();
    m_browserActive = false;
    m_pollUnderWay = false;
    m_deviceCode.clear();
    m_userCode.clear();
    m_verificationUrl.clear();
    ++m_browserGeneration;
    if (!ok) {
        Q_EMIT changed();
        emitOutcome(AccountOutcome::BrowserLogin, false, error, retryAfter);
    }
}

} // namespace kivrel
