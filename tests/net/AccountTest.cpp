// The account service against the local API server over real TLS, with the
// test desktop's keyring, and without any keyring on a bare session bus.

#include "config/SettingsStore.h"
#include "devtools/cloud/CloudDevServer.h"
#include "devtools/cloud/DevAccountRoutes.h"
#include "net/AccountClient.h"
#include "net/AccountManager.h"
#include "net/ApiClient.h"
#include "platform/SecureStore.h"
#include "support/CloudServerSuite.h"
#include "support/PrivateBus.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QProcess>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <sys/stat.h>

using kivrel::AccountManager;
using kivrel::account::AccountOutcome;
using kivrel::account::CloudStatus;
using kivrel::devtools::CloudDevServer;
using kivrel::devtools::DevFault;
using kivrel::devtools::DevReply;
using kivrel::net::AccountReply;
using kivrel::net::AccountRule;
using kivrel::net::ApiResponse;
using kivrel::test::kHangGuardMs;
using kivrel::test::waitUntil;

namespace {

void drainEvents(int ms = 300)
{
    kivrel::test::pumpEvents(ms);
}

QByteArray pngBytes(const QColor& colour, int side = 32)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

ApiResponse response(
    int status, const QByteArray& json, const QString& error = {}, const QByteArray& raw = {})
{
    ApiResponse r;
    r.status = status;
    r.json = QJsonDocument::fromJson(json).object();
    r.raw = raw.isEmpty() ? json : raw;
    r.error = error;
    return r;
}

// The keyring of the test desktop, each key under a name of this process
// only, so that test processes running side by side keep apart.
class ProcessKeyring : public kivrel::platform::ISecureStore {
public:
    ProcessKeyring()
        : m_inner(kivrel::platform::createSecureStore())
        , m_prefix(QStringLiteral("test-%1-").arg(QCoreApplication::applicationPid()))
    { }
    ~ProcessKeyring() override { m_inner->remove(m_prefix + QStringLiteral("account.refresh")); }
    bool write(const QString& key, const QByteArray& value) override
    {
        return m_inner->write(m_prefix + key, value);
    }
    bool read(const QString& key, QByteArray* value) override
    {
        ++reads;
        return m_inner->read(m_prefix + key, value);
    }
    bool remove(const QString& key) override { return m_inner->remove(m_prefix + key); }
    bool isAvailable() const override { return m_inner->isAvailable(); }

    int reads = 0;

private:
    std::unique_ptr<kivrel::platform::ISecureStore> m_inner;
    QString m_prefix;
};

// What reaches the account service's callers, in order.
struct Recorder {
    std::vector<AccountOutcome> outcomes;
    int changes = 0;

    void watch(AccountManager& manager)
    {
        QObject::connect(&manager, &AccountManager::operationFinished, &manager,
            [this](const AccountOutcome& outcome) { outcomes.push_back(outcome); });
        QObject::connect(&manager, &AccountManager::changed, &manager, [this] { ++changes; });
    }
    int count(AccountOutcome::Kind kind) const
    {
        return int(std::count_if(
            outcomes.begin(), outcomes.end(), [kind](const AccountOutcome& o) { return o.kind == kind; }));
    }
    // Waits for the next outcome of `kind` after the `seen` first ones.
    std::optional<AccountOutcome> wait(AccountOutcome::Kind kind, int seen = 0)
    {
        if (!waitUntil([&] { return count(kind) > seen; }))
            return std::nullopt;
        int index = 0;
        for (const AccountOutcome& o : outcomes) {
            if (o.kind == kind && index++ == seen)
                return o;
        }
        return std::nullopt;
    }
};

struct TokenResult {
    bool called = false;
    bool ok = false;
    QByteArray token;
    QString error;
};

class AccountTest : public kivrel::test::CloudServerSuite<> {
protected:
    void SetUp() override
    {
        CloudServerSuite::SetUp();
        ASSERT_TRUE(dir.isValid());
        settings = std::make_unique<QSettings>(confPath(), QSettings::IniFormat);
        api.setBaseUrl(s_server->baseUrl());
        ASSERT_TRUE(api.loadLoopbackCaFile(s_server->caFile()));
    }

    QString confPath() const { return dir.filePath(QStringLiteral("Kivrel.conf")); }
    QString avatarPath() const { return dir.filePath(QStringLiteral("avatar")); }

    AccountManager::Config config()
    {
        AccountManager::Config c;
        c.deviceName = QStringLiteral("test-host");
        c.platform = QStringLiteral("debian");
        c.appVersion = QStringLiteral("0.0.1");
        c.firstRefreshDelayMs = 3600000; // only the test's own reloads
        c.origin = s_server->baseUrl().toString();
        c.avatarPath = avatarPath();
        c.openUrl = [this](const QUrl& url) { opened.push_back(url); };
        c.now = [this] { return clock; };
        return c;
    }

    std::unique_ptr<AccountManager> makeManager(kivrel::platform::ISecureStore* store,
        Recorder* recorder = nullptr, std::optional<AccountManager::Config> custom = std::nullopt)
    {
        auto manager
            = std::make_unique<AccountManager>(settings.get(), store, &client, custom.value_or(config()));
        if (recorder)
            recorder->watch(*manager);
        return manager;
    }

    ProcessKeyring* keyring()
    {
        if (!m_keyring)
            m_keyring = std::make_unique<ProcessKeyring>();
        return m_keyring.get();
    }

    // Signs in with a mailed code; waits for the profile reload after it.
    void signIn(AccountManager& manager, Recorder& recorder, const QString& email)
    {
        const int requests = recorder.count(AccountOutcome::RequestCode);
        const int verifies = recorder.count(AccountOutcome::VerifyCode);
        const int refreshes = recorder.count(AccountOutcome::Refresh);
        manager.requestCode(email);
        const auto requested = recorder.wait(AccountOutcome::RequestCode, requests);
        ASSERT_TRUE(requested && requested->ok);
        const QString code = s_server->accounts().mailedCode(email);
        ASSERT_EQ(code.size(), 6);
        manager.verifyCode(QStringLiteral("  ") + email + QStringLiteral(" "), code);
        const auto verified = recorder.wait(AccountOutcome::VerifyCode, verifies);
        ASSERT_TRUE(verified && verified->ok) << (verified ? verified->error.toStdString() : "none");
        const auto reloaded = recorder.wait(AccountOutcome::Refresh, refreshes);
        ASSERT_TRUE(reloaded && reloaded->ok);
    }

    static TokenResult* requestToken(
        AccountManager& manager, std::vector<std::unique_ptr<TokenResult>>& results)
    {
        results.push_back(std::make_unique<TokenResult>());
        TokenResult* result = results.back().get();
        manager.accessToken([result](bool ok, const QByteArray& token, const QString& error) {
            EXPECT_FALSE(result->called) << "called back twice";
            *result = { true, ok, token, error };
        });
        return result;
    }

    int requestsTo(const QByteArray& method, const QByteArray& path) const
    {
        int n = 0;
        for (const kivrel::devtools::DevRequest& r : s_server->requests())
            n += r.method == method && r.path() == path;
        return n;
    }

    QStringList accountKeys()
    {
        settings->sync();
        QStringList keys;
        for (const QString& key : settings->allKeys()) {
            if (key.startsWith(QLatin1String("account")))
                keys << key;
        }
        return keys;
    }

    // No token the server issued is in `bytes`.
    static void expectNoIssuedToken(const QByteArray& bytes, const char* where)
    {
        for (const QString& token : s_server->accounts().issuedTokens())
            EXPECT_FALSE(bytes.contains(token.toLatin1())) << where << " holds an issued token";
    }

    QTemporaryDir dir;
    std::unique_ptr<QSettings> settings;
    kivrel::net::ApiClient api;
    kivrel::net::AccountClient client { &api };
    qint64 clock = 1800000000;
    std::vector<QUrl> opened;
    std::unique_ptr<ProcessKeyring> m_keyring;
};

// A keyring test needs the test desktop's unlocked keyring.
#define REQUIRE_KEYRING()                                                                                    \
    do {                                                                                                     \
        if (!keyring()->isAvailable()) {                                                                     \
            GTEST_SKIP() << "needs the unlocked keyring of the test desktop";                                \
        }                                                                                                    \
    } while (false)

} // namespace

TEST(AccountReplyParse, EachEndpointHoldsItsReplyToItsRule)
{
    const QByteArray session = R"({"access_token":"a","refresh_token":"r","expires_in":90,
        "user":{"id":"u1","email":"x@y.z","name":"X","has_avatar":true,"avatar_version":7.9}})";
    const struct {
        const char* name;
        ApiResponse response;
        AccountRule rule;
        bool ok;
        const char* error;
        std::function<void(const AccountReply&)> check;
    } cases[] = {
        { "pending poll", response(200, R"({"status":"pending"})"), AccountRule::DeviceToken, true, "",
            [](const AccountReply& r) { EXPECT_TRUE(r.pending); } },
        { "other status, no tokens", response(200, R"({"status":"waiting"})"), AccountRule::DeviceToken,
            false, "bad_response", [](const AccountReply& r) { EXPECT_FALSE(r.pending); } },
        { "poll with a session", response(200, session), AccountRule::DeviceToken, true, "",
            [](const AccountReply& r) {
                EXPECT_EQ(r.accessToken, "a");
                EXPECT_EQ(r.expiresIn, 90);
                EXPECT_EQ(r.avatarVersion, 7);
                EXPECT_TRUE(r.hasAvatar);
                EXPECT_EQ(r.email, QStringLiteral("x@y.z"));
            } },
        { "verify without user", response(200, R"({"access_token":"a","refresh_token":"r","user":{}})"),
            AccountRule::Session, false, "bad_response", {} },
        { "me without user", response(200, R"({"cloud":{"state":"active"}})"), AccountRule::User, false,
            "bad_response", {} },
        { "refresh without expires_in", response(200, R"({"access_token":"a","refresh_token":"r"})"),
            AccountRule::Tokens, true, "", [](const AccountReply& r) { EXPECT_EQ(r.expiresIn, 0); } },
        { "rate limited",
            response(429, R"({"error":"rate_limited","retry_after":30})", QStringLiteral("rate_limited")),
            AccountRule::Nothing, false, "rate_limited",
            [](const AccountReply& r) { EXPECT_EQ(r.retryAfter, 30); } },
        { "failure is never judged by the rule", response(502, "{}", QStringLiteral("http_502")),
            AccountRule::User, false, "http_502", {} },
        { "cut 2xx", response(200, R"({"status":"pending"})", QStringLiteral("network")),
            AccountRule::DeviceToken, false, "network",
            [](const AccountReply& r) { EXPECT_FALSE(r.pending); } },
        { "empty avatar", response(200, {}, {}, {}), AccountRule::Avatar, false, "bad_response", {} },
        { "avatar of 2 MiB", response(200, {}, {}, QByteArray(2097152, 'a')), AccountRule::Avatar, true, "",
            [](const AccountReply& r) { EXPECT_EQ(r.avatarBytes.size(), 2097152); } },
        { "avatar of 2 MiB + 1", response(200, {}, {}, QByteArray(2097153, 'a')), AccountRule::Avatar, false,
            "bad_response", {} },
        { "start without a verification URL", response(200, R"({"device_code":"d","user_code":"U"})"),
            AccountRule::DeviceStart, false, "bad_response", {} },
        { "cloud dates and states",
            response(200, R"({"user":{"id":"1"},"cloud":{"state":"Active","renews_at":"1762000000",
                "ends_at":1762000000,"quota_bytes":5.5e10,"portal_available":true}})"),
            AccountRule::User, true, "",
            [](const AccountReply& r) {
                EXPECT_TRUE(r.hasCloud);
                EXPECT_EQ(r.cloud.state, CloudStatus::None) << "state names compare exactly";
                EXPECT_FALSE(r.cloud.renewsAt.isValid()) << "a date given as text";
                EXPECT_EQ(r.cloud.endsAt.toSecsSinceEpoch(), 1762000000);
                EXPECT_EQ(r.cloud.quotaBytes, 55000000000LL);
                EXPECT_TRUE(r.cloud.portalAvailable);
            } },
        { "huge numbers do not overflow",
            response(200, R"({"interval":1e300,"retry_after":-1e300,"expires_in":"x"})"),
            AccountRule::Nothing, true, "",
            [](const AccountReply& r) {
                EXPECT_EQ(r.interval, 2147483647);
                EXPECT_EQ(r.retryAfter, 0);
                EXPECT_EQ(r.expiresIn, 0);
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AccountReply reply = kivrel::net::parseAccountReply(c.response, c.rule);
        EXPECT_EQ(reply.ok, c.ok);
        EXPECT_EQ(reply.error, QString::fromLatin1(c.error));
        if (c.check)
            c.check(reply);
    }
}

TEST(AccountRecords, DefaultsAndStateNames)
{
    const AccountOutcome outcome;
    EXPECT_EQ(outcome.kind, AccountOutcome::Refresh);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.isEmpty());
    EXPECT_EQ(outcome.retryAfter, 0);
    EXPECT_EQ(CloudStatus::stateFromText(QStringLiteral("past_due")), CloudStatus::PastDue);
    EXPECT_EQ(CloudStatus::stateFromText(QStringLiteral("Active")), CloudStatus::None);
    EXPECT_EQ(CloudStatus::stateText(9), QStringLiteral("none"));

    // A service that overrides only what it must.
    struct Minimal : kivrel::account::IAccountService {
        bool isSignedIn() const override { return false; }
        QString email() const override { return {}; }
        CloudStatus cloudStatus() const override { return {}; }
        void requestCode(const QString&) override { }
        void verifyCode(const QString&, const QString&) override { }
        void signOut() override { }
        void refresh() override { }
        void deleteAccount() override { }
    } minimal;
    QSignalSpy finished(&minimal, &kivrel::account::IAccountService::operationFinished);
    minimal.startBrowserLogin();
    ASSERT_EQ(finished.size(), 1);
    const auto reported = finished.at(0).at(0).value<AccountOutcome>();
    EXPECT_EQ(reported.kind, AccountOutcome::BrowserLogin);
    EXPECT_EQ(reported.error, QStringLiteral("not_supported"));
    QString error;
    minimal.accessToken([&](bool ok, const QByteArray&, const QString& e) {
        EXPECT_FALSE(ok);
        error = e;
    });
    EXPECT_EQ(error, QStringLiteral("unauthorized"));
    EXPECT_TRUE(minimal.name().isEmpty());
    EXPECT_TRUE(minimal.avatar().isNull());
    EXPECT_FALSE(minimal.browserLoginActive());

    // The cache form of a status reads back as it was written.
    CloudStatus status;
    status.state = CloudStatus::Cancelled;
    status.endsAt = QDateTime::fromSecsSinceEpoch(1762000000);
    status.quotaBytes = 50LL << 30;
    status.portalAvailable = true;
    EXPECT_EQ(CloudStatus::fromCacheJson(status.toCacheJson()), status);
}

TEST_F(AccountTest, MailedCodeSignsInKeepsTheSessionAndSignsOut)
{
    REQUIRE_KEYRING();
    const QString email = QStringLiteral("mail@example.com");
    {
        Recorder recorder;
        auto manager = makeManager(keyring(), &recorder);
        EXPECT_EQ(keyring()->reads, 0) << "a first start never reaches the keyring";
        EXPECT_FALSE(manager->isSignedIn());
        ASSERT_NO_FATAL_FAILURE(signIn(*manager, recorder, email));
        EXPECT_TRUE(manager->isSignedIn());
        EXPECT_TRUE(manager->sessionRemembered());
        EXPECT_EQ(manager->email(), email);
        EXPECT_EQ(manager->name(), QStringLiteral("mail"));
        EXPECT_EQ(recorder.outcomes.at(0).retryAfter, 60) << "the server's wait before another code";
        // The address and device name went out as the server needs them.
        const QList<kivrel::devtools::DevRequest> requests = s_server->requests();
        const auto verify = std::find_if(
            requests.begin(), requests.end(), [](const auto& r) { return r.path() == "/v1/auth/verify"; });
        ASSERT_NE(verify, requests.end());
        const QJsonObject body = QJsonDocument::fromJson(verify->body).object();
        EXPECT_EQ(body.value(QLatin1String("email")).toString(), email) << "trimmed";
        EXPECT_EQ(body.value(QLatin1String("device_name")).toString(), QStringLiteral("test-host"));
        QByteArray stored;
        EXPECT_TRUE(keyring()->read(QStringLiteral("account.refresh"), &stored));
        EXPECT_FALSE(stored.isEmpty());
    }
    QFile conf(confPath());
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    expectNoIssuedToken(conf.readAll(), "Kivrel.conf");
    EXPECT_FALSE(accountKeys().contains(QStringLiteral("account/refresh_fallback")));

    // The next start restores it, and its first call renews the access token.
    Recorder recorder;
    auto manager = makeManager(keyring(), &recorder);
    EXPECT_TRUE(manager->isSignedIn());
    EXPECT_EQ(manager->email(), email);
    std::vector<std::unique_ptr<TokenResult>> results;
    const int renewals = s_server->accounts().refreshCount();
    TokenResult* token = requestToken(*manager, results);
    ASSERT_TRUE(waitUntil([&] { return token->called; }));
    EXPECT_TRUE(token->ok);
    EXPECT_EQ(s_server->accounts().refreshCount(), renewals + 1);

    manager->signOut();
    ASSERT_EQ(recorder.count(AccountOutcome::SignOut), 1) << "signing out reports at once";
    EXPECT_TRUE(recorder.outcomes.back().ok);
    EXPECT_FALSE(manager->isSignedIn());
    EXPECT_TRUE(accountKeys().isEmpty()) << accountKeys().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(keyring()->read(QStringLiteral("account.refresh"), nullptr));
    EXPECT_TRUE(waitUntil([&] { return requestsTo("POST", "/v1/auth/logout") == 1; }));

    // Signing out when nobody is signed in sends nothing and still reports.
    manager->signOut();
    drainEvents();
    EXPECT_EQ(requestsTo("POST", "/v1/auth/logout"), 1);
    EXPECT_EQ(recorder.count(AccountOutcome::SignOut), 2);
}

TEST_F(AccountTest, MailedCodeRefusalsCarryTheirCodes)
{
    Recorder recorder;
    auto manager = makeManager(nullptr, &recorder);
    const QString email = QStringLiteral("wait@example.com");
    manager->requestCode(email);
    ASSERT_TRUE(recorder.wait(AccountOutcome::RequestCode, 0));
    manager->requestCode(email);
    const auto again = recorder.wait(AccountOutcome::RequestCode, 1);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->ok);
    EXPECT_EQ(again->error, QStringLiteral("rate_limited"));
    EXPECT_GE(again->retryAfter, 1);
    EXPECT_LE(again->retryAfter, 60);

    manager->requestCode(QStringLiteral("not an address"));
    const auto invalid = recorder.wait(AccountOutcome::RequestCode, 2);
    ASSERT_TRUE(invalid);
    EXPECT_EQ(invalid->error, QStringLiteral("invalid_email"));
    EXPECT_EQ(invalid->retryAfter, 0) << "a refusal without a wait";

    manager->verifyCode(email,
        QStringLiteral("000000") == s_server->accounts().mailedCode(email) ? QStringLiteral("111111")
                                                                           : QStringLiteral("000000"));
    const auto wrong = recorder.wait(AccountOutcome::VerifyCode, 0);
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->error, QStringLiteral("invalid_code"));
    EXPECT_FALSE(manager->isSignedIn());
}

TEST_F(AccountTest, OneRenewalServesAllWaitersAndTheMarginIsSixtySeconds)
{
    Recorder recorder;
    auto manager = makeManager(nullptr, &recorder);
    ASSERT_NO_FATAL_FAILURE(signIn(*manager, recorder, QStringLiteral("gate@example.com")));
    const qint64 signedInAt = clock;
    std::vector<std::unique_ptr<TokenResult>> results;

    // Three callers while the token is stale: one exchange, same token, in order.
    clock = signedInAt + 3600;
    const int before = s_server->accounts().refreshCount();
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        manager->accessToken([&order, &results, i](bool ok, const QByteArray& token, const QString&) {
            EXPECT_TRUE(ok);
            order.push_back(i);
            results.push_back(std::make_unique<TokenResult>(TokenResult { true, ok, token, {} }));
        });
    }
    ASSERT_TRUE(waitUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ(s_server->accounts().refreshCount(), before + 1);
    EXPECT_EQ(results[0]->token, results[2]->token);
    drainEvents();

    // Left: 61 s is handed out at once, 60 s and 59 s are renewed first.
    qint64 expiry = clock + 3600;
    const struct {
        int leftSec;
        bool renews;
    } rows[] = { { 61, false }, { 60, true }, { 59, true } };
    for (const auto& row : rows) {
        clock = expiry - row.leftSec;
        const int renewals = s_server->accounts().refreshCount();
        TokenResult* token = requestToken(*manager, results);
        EXPECT_EQ(token->called, !row.renews) << row.leftSec << " s left";
        ASSERT_TRUE(waitUntil([&] { return token->called; }));
        EXPECT_TRUE(token->ok);
        EXPECT_EQ(s_server->accounts().refreshCount(), renewals + (row.renews ? 1 : 0)) << row.leftSec;
        if (row.renews)
            expiry = clock + 3600;
    }

    // A renewal without "expires_in" gives the new token an hour.
    DevReply bare;
    bare.body = R"({"access_token":"at_bare","refresh_token":"rt_bare"})";
    bare.times = 1;
    s_server->setReply("POST", QStringLiteral("/v1/auth/refresh"), bare);
    clock = expiry;
    TokenResult* renewed = requestToken(*manager, results);
    ASSERT_TRUE(waitUntil([&] { return renewed->called; }));
    EXPECT_EQ(renewed->token, "at_bare");
    clock += 3600 - 61;
    TokenResult* kept = requestToken(*manager, results);
    EXPECT_TRUE(kept->called && kept->token == "at_bare") << "3600 s assumed";
    // The server never issued "rt_bare": the next renewal is refused and
    // ends the session.
    clock += 1;
    TokenResult* refused = requestToken(*manager, results);
    ASSERT_TRUE(waitUntil([&] { return refused->called; }));
    EXPECT_EQ(refused->error, QStringLiteral("session_expired"));
    EXPECT_FALSE(manager->isSignedIn());
}

TEST_F(AccountTest, ReusedTokenEndsTheSessionANetworkFailureKeepsIt)
{
    REQUIRE_KEYRING();
    Recorder first;
    auto a = makeManager(keyring(), &first);
    ASSERT_NO_FATAL_FAILURE(signIn(*a, first, QStringLiteral("reuse@example.com")));
    std::vector<std::unique_ptr<TokenResult>> results;

    // A second instance restored from the same keyring holds the same
    // refresh token; once the first rotates it, the second's is reused.
    Recorder second;
    auto b = makeManager(keyring(), &second);
    ASSERT_TRUE(b->isSignedIn());
    clock += 7200;
    TokenResult* rotated = requestToken(*a, results);
    ASSERT_TRUE(waitUntil([&] { return rotated->called; }));
    ASSERT_TRUE(rotated->ok);

    // A connection reset: "network", the session stays. (The client may
    // send the request once more on a fresh connection, so every renewal
    // is reset until the answer came.)
    DevReply reset;
    reset.fault = DevFault::Reset;
    s_server->setReply("POST", QStringLiteral("/v1/auth/refresh"), reset);
    TokenResult* offline = requestToken(*b, results);
    ASSERT_TRUE(waitUntil([&] { return offline->called; }));
    s_server->clearReplies();
    EXPECT_EQ(offline->error, QStringLiteral("network"));
    EXPECT_TRUE(b->isSignedIn());

    const int changes = second.changes;
    TokenResult* reused = requestToken(*b, results);
    ASSERT_TRUE(waitUntil([&] { return reused->called; }));
    EXPECT_FALSE(reused->ok);
    EXPECT_EQ(reused->error, QStringLiteral("session_expired"));
    EXPECT_FALSE(b->isSignedIn());
    EXPECT_GT(second.changes, changes);
    EXPECT_TRUE(accountKeys().isEmpty()) << "every account key goes";
    EXPECT_FALSE(keyring()->read(QStringLiteral("account.refresh"), nullptr));
}

TEST_F(AccountTest, UnauthorizedCallIsRepeatedOnceWithARenewedToken)
{
    Recorder recorder;
    auto manager = makeManager(nullptr, &recorder);
    ASSERT_NO_FATAL_FAILURE(signIn(*manager, recorder, QStringLiteral("again@example.com")));
    DevReply unauthorized;
    unauthorized.status = 401;
    unauthorized.body = R"({"error":"unauthorized"})";

    const struct {
        int refusals;
        bool ok;
    } rows[] = { { 1, true }, { 2, false } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.refusals);
        unauthorized.times = row.refusals;
        s_server->setReply("GET", QStringLiteral("/v1/me"), unauthorized);
        s_server->clearRequests();
        const int refreshes = recorder.count(AccountOutcome::Refresh);
        manager->refresh();
        const auto outcome = recorder.wait(AccountOutcome::Refresh, refreshes);
        ASSERT_TRUE(outcome);
        drainEvents();
        EXPECT_EQ(recorder.count(AccountOutcome::Refresh), refreshes + 1) << "one outcome";
        EXPECT_EQ(outcome->ok, row.ok);
        EXPECT_EQ(outcome->error, row.ok ? QString() : QStringLiteral("unauthorized"));
        EXPECT_EQ(requestsTo("GET", "/v1/me"), 2);
        EXPECT_EQ(requestsTo("POST", "/v1/auth/refresh"), 1);
        s_server->clearReplies();
    }
    EXPECT_TRUE(manager->isSignedIn());
}

TEST_F(AccountTest, SignOutDuringARenewalStaysSignedOut)
{
    REQUIRE_KEYRING();
    Recorder recorder;
    auto manager = makeManager(keyring(), &recorder);
    ASSERT_NO_FATAL_FAILURE(signIn(*manager, recorder, QStringLiteral("late@example.com")));
    clock += 7200;
    std::vector<std::unique_ptr<TokenResult>> results;
    const int renewals = s_server->accounts().refreshCount();
    TokenResult* waiting = requestToken(*manager, results);
    manager->signOut();
    EXPECT_TRUE(waiting->called) << "the waiter is told at once";
    EXPECT_EQ(waiting->error, QStringLiteral("unauthorized"));
    // The renewal's answer arrives after the sign-out and is dropped.
    ASSERT_TRUE(waitUntil([&] { return s_server->accounts().refreshCount() == renewals + 1; }));
    drainEvents(800);
    EXPECT_FALSE(manager->isSignedIn());
    EXPECT_TRUE(accountKeys().isEmpty());
    EXPECT_FALSE(keyring()->read(QStringLiteral("account.refresh"), nullptr));
}

TEST_F(AccountTest, FaultyAnswersGiveOneClearOutcomeAndKeepTheSession)
{
    Recorder recorder;
    auto manager = makeManager(nullptr, &recorder);
    ASSERT_NO_FATAL_FAILURE(signIn(*manager, recorder, QStringLiteral("faults@example.com")));
    api.setTransferTimeouts(3000, 3000);
    const QString email = manager->email();
    const struct {
        const char* name;
        int status;
        QByteArray body;
        DevFault fault;
        const char* error;
    } rows[] = {
        { "server error", 503, R"({"error":"maintenance"})", DevFault::None, "maintenance" },
        { "odd status", 418, "{}", DevFault::None, "http_418" },
        { "HTML page", 200, "{}", DevFault::Html, "bad_response" },
        { "not JSON", 200, "{\"user\":", DevFault::None, "bad_response" },
        { "no user", 200, R"({"cloud":{}})", DevFault::None, "bad_response" },
        { "stall", 200, "{}", DevFault::Stall, "network" },
        { "short body", 200, R"({"user":{"id":"1"}})", DevFault::ShortBody, "network" },
        { "reset", 200, "{}", DevFault::Reset, "network" },
        { "redirect", 200, "{}", DevFault::Redirect, "http_302" },
        { "huge body", 200, "{}", DevFault::HugeBody, "bad_response" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DevReply reply;
        reply.status = row.status;
        reply.body = row.body;
        reply.fault = row.fault;
        s_server->setReply("GET", QStringLiteral("/v1/me"), reply);
        const int refreshes = recorder.count(AccountOutcome::Refresh);
        manager->refresh();
        const auto outcome = recorder.wait(AccountOutcome::Refresh, refreshes);
        ASSERT_TRUE(outcome);
        EXPECT_FALSE(outcome->ok);
        EXPECT_EQ(outcome->error, QString::fromLatin1(row.error));
        drainEvents(100);
        EXPECT_EQ(recorder.count(AccountOutcome::Refresh), refreshes + 1);
        EXPECT_TRUE(manager->isSignedIn());
        EXPECT_EQ(manager->email(), email);
    }
}

TEST_F(AccountTest, SessionBelongsToItsServerAndAnOldClearTokenMovesToTheKeyring)
{
    REQUIRE_KEYRING();
    Recorder recorder;
    auto manager = makeManager(keyring(), &recorder);
    ASSERT_NO_FATAL_FAILURE(signIn(*manager, recorder, QStringLiteral("origin@example.com")));
    manager.reset();

    AccountManager::Config other = config();
    other.origin = QStringLiteral("https://api.example.net");
    const int reads = keyring()->reads;
    auto elsewhere = makeManager(keyring(), nullptr, other);
    EXPECT_FALSE(elsewhere->isSignedIn());
    EXPECT_EQ(keyring()->reads, reads) << "another server never gets this token";
    elsewhere.reset();

    // A token an older version kept in the clear.
    QByteArray token;
    ASSERT_TRUE(keyring()->read(QStringLiteral("account.refresh"), &token));
    ASSERT_TRUE(keyring()->remove(QStringLiteral("account.refresh")));
    settings->setValue(QStringLiteral("account/refresh_fallback"), token);
    settings->sync();
    auto restored = makeManager(keyring(), nullptr);
    EXPECT_TRUE(restored->isSignedIn());
    EXPECT_FALSE(accountKeys().contains(QStringLiteral("account/refresh_fallback")));
    QByteArray moved;
    EXPECT_TRUE(keyring()->read(QStringLiteral("account.refresh"), &moved));
    EXPECT_EQ(moved, token);
    QFile conf(confPath());
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    expectNoIssuedToken(conf.readAll(), "Kivrel.conf");
}

TEST_F(AccountTest, AvatarIsKeptInAnOwnerOnlyFileAndFetchedOncePerVersion)
{
    REQUIRE_KEYRING();
    const QString email = QStringLiteral("face@example.com");
    s_server->accounts().setUser(email, QStringLiteral("Face"), pngBytes(Qt::red), {});
    Recorder recorder;
    auto manager = makeManager(keyring(), &recorder);
    ASSERT_NO_FATAL_FAILURE(signIn(*manager, recorder, email));
    ASSERT_TRUE(waitUntil([&] { return !manager->avatar().isNull(); }));
    EXPECT_EQ(manager->avatar().pixelColor(4, 4), QColor(Qt::red));
    const QFileInfo file(avatarPath());
    ASSERT_TRUE(file.exists());
    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(avatarPath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(requestsTo("GET", "/v1/me/avatar"), 1);
    EXPECT_FALSE(accountKeys().contains(QStringLiteral("account/avatar"))) << "not in Kivrel.conf";

    // The same version is not fetched again; a new one is.
    const int refreshes = recorder.count(AccountOutcome::Refresh);
    manager->refresh();
    ASSERT_TRUE(recorder.wait(AccountOutcome::Refresh, refreshes));
    drainEvents();
    EXPECT_EQ(requestsTo("GET", "/v1/me/avatar"), 1);
    s_server->accounts().setUser(email, QStringLiteral("Face"), pngBytes(Qt::blue), {});
    manager->refresh();
    ASSERT_TRUE(waitUntil([&] { return manager->avatar().pixelColor(4, 4) == QColor(Qt::blue); }));
    EXPECT_EQ(requestsTo("GET", "/v1/me/avatar"), 2);

    // The next start shows it from its file.
    manager.reset();
    auto restored = makeManager(keyring(), nullptr);
    EXPECT_EQ(restored->avatar().pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_EQ(restored->avatarVersion(), 2);

    // No avatar any more: the picture and its file go.
    s_server->accounts().setUser(email, QStringLiteral("Face"), {}, {});
    Recorder later;
    later.watch(*restored);
    restored->refresh();
    ASSERT_TRUE(later.wait(AccountOutcome::Refresh, 0));
    EXPECT_TRUE(restored->avatar().isNull());
    EXPECT_FALSE(QFile::exists(avatarPath()));
}

TEST_F(AccountTest, BrowserSignInIsConfirmedOrRefusedOnThePage)
{
    s_server->accounts().setDeviceInterval(0);
    const struct {
        const char* name;
        bool approve;
        bool ok;
        const char* error;
    } rows[] = { { "approved", true, true, "" }, { "denied", false, false, "access_denied" } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Recorder recorder;
        opened.clear();
        auto manager = makeManager(nullptr, &recorder);
        manager->startBrowserLogin();
        ASSERT_TRUE(waitUntil([&] { return manager->browserLoginActive(); }));
        EXPECT_EQ(manager->browserPollIntervalMs(), 1000) << "no interval: the minimum";
        const QString code = manager->browserLoginCode();
        EXPECT_FALSE(code.isEmpty());
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened.front().toString(), manager->browserLoginUrl());
        // A few polls answer "pending" before the decision.
        ASSERT_TRUE(waitUntil([&] { return requestsTo("POST", "/v1/auth/device/token") >= 2; }));
        EXPECT_TRUE(manager->browserLoginActive());
        ASSERT_TRUE(row.approve
                ? s_server->accounts().approveDevice(code, QStringLiteral("browser@example.com"))
                : s_server->accounts().denyDevice(code));
        const auto outcome = recorder.wait(AccountOutcome::BrowserLogin);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->ok, row.ok);
        EXPECT_EQ(outcome->error, QString::fromLatin1(row.error));
        EXPECT_FALSE(manager->browserLoginActive());
        EXPECT_TRUE(manager->browserLoginCode().isEmpty());
        EXPECT_EQ(manager->isSignedIn(), row.ok);
        if (row.ok) {
            EXPECT_EQ(manager->email(), QStringLiteral("browser@example.com"));
            EXPECT_TRUE(recorder.wait(AccountOutcome::Refresh)) << "the profile is reloaded";
        }
        manager->signOut();
        s_server->clearRequests();
    }
}

TEST_F(AccountTest, BrowserSignInExpiresCancelsAndRestarts)
{
    Recorder recorder;
    auto manager = makeManager(nullptr, &recorder);

    // Cancelled while the start is still out: its answer does nothing.
    manager->startBrowserLogin();
    manager->cancelBrowserLogin();
    ASSERT_TRUE(waitUntil([&] { return requestsTo("POST", "/v1/auth/device/start") == 1; }));
    drainEvents();
    EXPECT_FALSE(manager->browserLoginActive());
    EXPECT_EQ(recorder.changes, 0);
    EXPECT_TRUE(recorder.outcomes.empty());
    EXPECT_TRUE(opened.empty());

    // A second start while waiting replaces the first.
    s_server->accounts().setDeviceInterval(5);
    manager->startBrowserLogin();
    ASSERT_TRUE(waitUntil([&] { return manager->browserLoginActive(); }));
    EXPECT_EQ(manager->browserPollIntervalMs(), 5000);
    const QString first = manager->browserLoginCode();
    s_server->accounts().setDeviceInterval(1000000);
    const int changes = recorder.changes;
    manager->startBrowserLogin();
    EXPECT_FALSE(manager->browserLoginActive());
    EXPECT_EQ(recorder.changes, changes + 1);
    ASSERT_TRUE(waitUntil([&] { return manager->browserLoginActive(); }));
    EXPECT_NE(manager->browserLoginCode(), first);
    EXPECT_EQ(manager->browserPollIntervalMs(), 60000) << "a huge interval is held to a minute";
    // The first sign-in's approval reaches nobody.
    EXPECT_TRUE(s_server->accounts().approveDevice(first, QStringLiteral("first@example.com")));
    manager->cancelBrowserLogin();
    drainEvents();
    EXPECT_FALSE(manager->isSignedIn());
    EXPECT_TRUE(recorder.outcomes.empty()) << "a cancel reports nothing";

    // Nobody confirms: the first tick after ten minutes ends it.
    s_server->accounts().setDeviceInterval(0);
    manager->startBrowserLogin();
    ASSERT_TRUE(waitUntil([&] { return manager->browserLoginActive(); }));
    clock += AccountManager::kBrowserLoginLifetimeSec + 1;
    const auto expired = recorder.wait(AccountOutcome::BrowserLogin);
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->error, QStringLiteral("expired_token"));
    EXPECT_EQ(expired->retryAfter, 0);
    EXPECT_FALSE(manager->browserLoginActive());
    s_server->accounts().setDeviceInterval(2);
}

TEST_F(AccountTest, BrowserSignInOpensOnlyWebPages)
{
    Recorder recorder;
    auto manager = makeManager(nullptr, &recorder);
    const char* urls[]
        = { "file:///etc/passwd", "http://example.com/device", "javascript:alert(1)", "ftp://x/y" };
    int seen = 0;
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        DevReply reply;
        reply.body = QJsonDocument(QJsonObject { { QStringLiteral("device_code"), QStringLiteral("d") },
                                       { QStringLiteral("user_code"), QStringLiteral("<b>U</b>") },
                                       { QStringLiteral("verification_url"), QLatin1String(url) } })
                         .toJson();
        s_server->setReply("POST", QStringLiteral("/v1/auth/device/start"), reply);
        manager->startBrowserLogin();
        const auto outcome = recorder.wait(AccountOutcome::BrowserLogin, seen++);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->error, QStringLiteral("bad_response"));
        EXPECT_FALSE(manager->browserLoginActive());
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(AccountManager::isSafeVerificationUrl(QUrl(QStringLiteral("http://127.0.0.1:8080/device"))));
    EXPECT_TRUE(AccountManager::isSafeVerificationUrl(QUrl(QStringLiteral("https://kivrel.example/d?c=1"))));
}

// Without any keyring the session lasts for the run and nothing of it
// reaches Kivrel.conf; run in a child on a session bus that has no secret
// service.
TEST_F(AccountTest, WithoutAKeyringTheSessionIsNotKept)
{
    if (!kivrel::test::isRerunChild()) {
        QTemporaryDir busDir;
        QProcess bus;
        const QString address = kivrel::test::startBareSessionBus(busDir.path(), bus);
        ASSERT_FALSE(address.isEmpty());
        QProcessEnvironment env;
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        QByteArray output;
        EXPECT_TRUE(kivrel::test::rerunCurrentTestInChild(env, &output)) << output.toStdString();
        kivrel::test::stopProcess(bus);
        return;
    }
    ASSERT_FALSE(keyring()->isAvailable());
    const QString email = QStringLiteral("nokeyring@example.com");
    s_server->accounts().setUser(email, QStringLiteral("No Ring"), pngBytes(Qt::green), {});
    Recorder recorder;
    auto manager = makeManager(keyring(), &recorder);
    ASSERT_NO_FATAL_FAILURE(signIn(*manager, recorder, email));
    EXPECT_TRUE(manager->isSignedIn());
    EXPECT_FALSE(manager->sessionRemembered());
    ASSERT_TRUE(waitUntil([&] { return !manager->avatar().isNull(); }));
    std::vector<std::unique_ptr<TokenResult>> results;
    clock += 7200;
    TokenResult* token = requestToken(*manager, results);
    ASSERT_TRUE(waitUntil([&] { return token->called; }));
    EXPECT_TRUE(token->ok) << "the session works for this run";
    EXPECT_TRUE(accountKeys().isEmpty()) << accountKeys().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFile::exists(avatarPath()));
    QFile conf(confPath());
    if (conf.open(QIODevice::ReadOnly))
        expectNoIssuedToken(conf.readAll(), "Kivrel.conf");
    manager.reset();
    EXPECT_FALSE(makeManager(keyring())->isSignedIn()) << "the next start is signed out";
}

// What the development server prints (its request log and the mailed
// codes) never holds a token it issued.
TEST_F(AccountTest, ServerOutputHoldsNoIssuedToken)
{
    QStringList lines;
    const auto logged = QObject::connect(
        s_server, &CloudDevServer::requestLogged, s_server, [&lines](const QString& line) { lines << line; },
        Qt::DirectConnection);
    const auto mailed = QObject::connect(
        s_server, &CloudDevServer::codeMailed, s_server,
        [&lines](const QString& email, const QString& code) { lines << email + QLatin1Char(' ') + code; },
        Qt::DirectConnection);
    Recorder recorder;
    auto manager = makeManager(nullptr, &recorder);
    ASSERT_NO_FATAL_FAILURE(signIn(*manager, recorder, QStringLiteral("quiet@example.com")));
    clock += 7200;
    std::vector<std::unique_ptr<TokenResult>> results;
    TokenResult* token = requestToken(*manager, results);
    ASSERT_TRUE(waitUntil([&] { return token->called; }));
    manager->signOut();
    ASSERT_TRUE(waitUntil([&] { return requestsTo("POST", "/v1/auth/logout") == 1; }));
    drainEvents();
    QObject::disconnect(logged);
    QObject::disconnect(mailed);
    EXPECT_GE(lines.size(), 6);
    EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("/v1/me (bearer ***)")));
    expectNoIssuedToken(lines.join(QLatin1Char('\n')).toUtf8(), "the server's output");
}

// Restoring: an address without a token in the keyring is no session (the
// stale keys stay until the next sign-in or sign-out); deleting the account
// needs a session and ends it.
TEST_F(AccountTest, RestoreNeedsTheKeyringTokenAndDeletionEndsTheSession)
{
    REQUIRE_KEYRING();
    settings->setValue(QStringLiteral("account/email"), QStringLiteral("stale@example.com"));
    settings->setValue(QStringLiteral("account/origin"), s_server->baseUrl().toString());
    settings->sync();
    Recorder recorder;
    auto manager = makeManager(keyring(), &recorder);
    EXPECT_FALSE(manager->isSignedIn());
    EXPECT_TRUE(manager->email().isEmpty());
    EXPECT_TRUE(accountKeys().contains(QStringLiteral("account/email")));

    manager->deleteAccount();
    ASSERT_EQ(recorder.count(AccountOutcome::DeleteAccount), 1) << "reported at once";
    EXPECT_EQ(recorder.outcomes.back().error, QStringLiteral("unauthorized"));

    ASSERT_NO_FATAL_FAILURE(signIn(*manager, recorder, QStringLiteral("leaving@example.com")));
    manager->deleteAccount();
    const auto deleted = recorder.wait(AccountOutcome::DeleteAccount, 1);
    ASSERT_TRUE(deleted);
    EXPECT_TRUE(deleted->ok);
    EXPECT_FALSE(manager->isSignedIn());
    EXPECT_TRUE(accountKeys().isEmpty());
    EXPECT_FALSE(keyring()->read(QStringLiteral("account.refresh"), nullptr));
    EXPECT_EQ(requestsTo("DELETE", "/v1/me"), 1);
}

namespace {

// The test desktop's keyring behind a gate: a read waits until the test
// opens it, as a keyring that is slow to answer over D-Bus would.
class GatedKeyring : public kivrel::platform::ISecureStore {
public:
    explicit GatedKeyring(kivrel::platform::ISecureStore* inner)
        : m_inner(inner)
    { }
    ~GatedKeyring() override { open(); }
    bool write(const QString& key, const QByteArray& value) override { return m_inner->write(key, value); }
    bool read(const QString& key, QByteArray* value) override
    {
        m_readStarted.release();
        m_gate.acquire();
        m_gate.release();
        return m_inner->read(key, value);
    }
    bool remove(const QString& key) override { return m_inner->remove(key); }
    bool isAvailable() const override { return m_inner->isAvailable(); }
    void open() { m_gate.release(); }
    bool readStarted() { return m_readStarted.tryAcquire(1, kHangGuardMs); }

private:
    kivrel::platform::ISecureStore* m_inner;
    QSemaphore m_gate;
    QSemaphore m_readStarted;
};

} // namespace

TEST_F(AccountTest, KeptSessionIsReadOffTheGuiThreadAndTokenCallersWaitForIt)
{
    REQUIRE_KEYRING();
    const QString email = QStringLiteral("slowring@example.com");
    {
        Recorder recorder;
        auto first = makeManager(keyring(), &recorder);
        ASSERT_NO_FATAL_FAILURE(signIn(*first, recorder, email));
    }
    AccountManager::Config background = config();
    background.restoreInBackground = true;

    // The keyring holds the session: signed in from the start with the kept
    // profile; a token asked for meanwhile comes once the read ended.
    {
        GatedKeyring gated(keyring());
        Recorder recorder;
        auto manager = makeManager(&gated, &recorder, background);
        EXPECT_TRUE(manager->restoring());
        EXPECT_TRUE(manager->isSignedIn());
        EXPECT_TRUE(manager->sessionRemembered());
        EXPECT_EQ(manager->email(), email);
        ASSERT_TRUE(gated.readStarted()) << "the read runs while the GUI thread goes on";
        std::vector<std::unique_ptr<TokenResult>> results;
        TokenResult* early = requestToken(*manager, results);
        drainEvents(100);
        EXPECT_FALSE(early->called) << "waits for the keyring";
        const int refreshes = requestsTo("POST", "/v1/auth/refresh");
        gated.open();
        ASSERT_TRUE(waitUntil([&] { return early->called; }));
        EXPECT_TRUE(early->ok) << early->error.toStdString();
        EXPECT_FALSE(manager->restoring());
        EXPECT_TRUE(manager->isSignedIn());
        EXPECT_GE(recorder.changes, 1);
        EXPECT_EQ(requestsTo("POST", "/v1/auth/refresh"), refreshes + 1);
    }

    // Signed out while the keyring is read: the read's answer is void.
    {
        GatedKeyring gated(keyring());
        auto manager = makeManager(&gated, nullptr, background);
        ASSERT_TRUE(gated.readStarted());
        manager->signOut();
        gated.open();
        drainEvents(200);
        ASSERT_TRUE(waitUntil([&] { return !manager->restoring(); }));
        EXPECT_FALSE(manager->isSignedIn());
        EXPECT_TRUE(manager->email().isEmpty());
    }

    // Nothing in the keyring (signed out above): signed out once read, and
    // a waiting caller is told so.
    {
        settings->setValue(QStringLiteral("account/email"), email);
        settings->setValue(QStringLiteral("account/origin"), s_server->baseUrl().toString());
        settings->sync();
        GatedKeyring gated(keyring());
        Recorder recorder;
        auto manager = makeManager(&gated, &recorder, background);
        std::vector<std::unique_ptr<TokenResult>> results;
        TokenResult* waiting = requestToken(*manager, results);
        gated.open();
        ASSERT_TRUE(waitUntil([&] { return waiting->called; }));
        EXPECT_FALSE(waiting->ok);
        EXPECT_EQ(waiting->error, QStringLiteral("unauthorized"));
        EXPECT_FALSE(manager->isSignedIn());
        EXPECT_TRUE(manager->email().isEmpty());
        EXPECT_GE(recorder.changes, 1) << "the page learns the session is not there";
    }
}

// The account's keys share Kivrel.conf with the configuration through one
// settings object: a configuration change keeps the session, and a file
// written by earlier versions (both through their own objects) restores it.
TEST_F(AccountTest, AccountKeysAndTheConfigurationShareOneWriter)
{
    REQUIRE_KEYRING();
    const QString email = QStringLiteral("onewriter@example.com");
    {
        // Written as earlier versions did: the account through an object of
        // its own beside the store's.
        kivrel::SettingsStore store(confPath());
        Recorder recorder;
        auto manager = makeManager(keyring(), &recorder);
        ASSERT_NO_FATAL_FAILURE(signIn(*manager, recorder, email));
    }
    kivrel::SettingsStore store(confPath());
    AccountManager manager(store.sharedSettings(), keyring(), &client, config());
    EXPECT_TRUE(manager.isSignedIn()) << "kept users stay signed in";
    EXPECT_EQ(manager.email(), email);
    for (int i = 0; i < 3; ++i) {
        kivrel::SettingsConfig changed = store.config();
        changed.captureMousePointer = !changed.captureMousePointer;
        store.update(changed);
    }
    QSettings reread(confPath(), QSettings::IniFormat);
    EXPECT_EQ(reread.value(QStringLiteral("account/email")).toString(), email);
    EXPECT_EQ(
        kivrel::SettingsStore(confPath()).config().captureMousePointer, store.config().captureMousePointer);
}
