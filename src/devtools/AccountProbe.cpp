// The account end to end: a mailed code's sign-in, the profile, the sign-out
// and the revoked refresh token, against a test instance of the API server
// that writes the codes it mails to a log. The session lives in memory and
// in a temporary INI file only, so the desktop's keyring and Kivrel's own
// settings never see it.

#include "devtools/DevToolFlags.h"
#include "devtools/PlatformProbes.h"
#include "devtools/dev/Report.h"
#include "net/AccountClient.h"
#include "net/AccountManager.h"
#include "net/ApiClient.h"
#include "platform/SecureStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

namespace kivrel {
namespace {

using account::AccountOutcome;

// The secure store of one run: a hash in memory.
class MemSecure : public platform::ISecureStore {
public:
    bool write(const QString& key, const QByteArray& value) override
    {
        m_values.insert(key, value);
        return true;
    }
    bool read(const QString& key, QByteArray* value) override
    {
        const auto found = m_values.constFind(key);
        if (found == m_values.cend())
            return false;
        if (value)
            *value = *found;
        return true;
    }
    bool remove(const QString& key) override
    {
        m_values.remove(key);
        return true;
    }

    bool isEmpty() const { return m_values.isEmpty(); }

private:
    QHash<QString, QByteArray> m_values;
};

// The account client, counting the calls whose answer has not come yet:
// signing out tells the server without waiting for it, and the check of
// the revoked token must not overtake that.
class TrackedAccountApi : public net::IAccountApi {
public:
    explicit TrackedAccountApi(net::IAccountApi* api)
        : m_api(api)
    { }

    bool idle() const { return m_inFlight == 0; }

    void requestCode(const QString& email, net::AccountCallback callback) override
    {
        m_api->requestCode(email, track(std::move(callback)));
    }
    void verify(const QString& email, const QString& code, const QString& deviceName,
        net::AccountCallback callback) override
    {
        m_api->verify(email, code, deviceName, track(std::move(callback)));
    }
    void refresh(const QByteArray& refreshToken, net::AccountCallback callback) override
    {
        m_api->refresh(refreshToken, track(std::move(callback)));
    }
    void logout(const QByteArray& refreshToken, net::AccountCallback callback) override
    {
        m_api->logout(refreshToken, track(std::move(callback)));
    }
    void me(const QByteArray& accessToken, net::AccountCallback callback) override
    {
        m_api->me(accessToken, track(std::move(callback)));
    }
    void deleteAccount(const QByteArray& accessToken, net::AccountCallback callback) override
    {
        m_api->deleteAccount(accessToken, track(std::move(callback)));
    }
    void deviceStart(const net::DeviceLoginInfo& info, net::AccountCallback callback) override
    {
        m_api->deviceStart(info, track(std::move(callback)));
    }
    void avatar(const QByteArray& accessToken, net::AccountCallback callback) override
    {
        m_api->avatar(accessToken, track(std::move(callback)));
    }
    void deviceToken(const QString& deviceCode, net::AccountCallback callback) override
    {
        m_api->deviceToken(deviceCode, track(std::move(callback)));
    }

private:
    net::AccountCallback track(net::AccountCallback callback)
    {
        ++m_inFlight;
        return [this, callback = std::move(callback)](const net::AccountReply& reply) {
            --m_inFlight;
            if (callback)
                callback(reply);
        };
    }

    net::IAccountApi* m_api;
    int m_inFlight = 0;
};

constexpr int kOutcomeWaitMs = 19999;
constexpr int kCodeWaitMs = 15000;
constexpr int kRevokedWaitMs = 9999;

// "  PASS  <name>" or "  FAIL  <name>", and "  — <detail>" when there is one.
void accountE2eReport(int& failures, const QString& name, bool ok, const QString& detail = {})
{
    QTextStream& out = stdoutStream();
    out << (ok ? "  PASS  " : "  FAIL  ") << name;
    if (!detail.isEmpty())
        out << "  — " << detail;
    out << '\n';
    out.flush();
    if (!ok)
        ++failures;
}

// Runs `action` and waits for the account's outcome of `kind`, which goes
// to *captured; outcomes of other kinds pass by. False when none came.
bool accountE2eWaitFor(AccountManager& account, AccountOutcome::Kind kind,
    const std::function<void()>& action, AccountOutcome* captured)
{
    bool done = false;
    const QMetaObject::Connection connection = QObject::connect(
        &account, &AccountManager::operationFinished, &account, [&](const AccountOutcome& outcome) {
            if (outcome.kind != kind)
                return;
            *captured = outcome;
            done = true;
        });
    action();
    dev::waitFor([&] { return done; }, kOutcomeWaitMs);
    QObject::disconnect(connection);
    return done;
}

// The code last mailed to `email`: six digits on a line after the log's
// last "to=<email>". Empty when none turns up within `waitMs` (0: the log
// is read once).
QString mailedCode(const QString& logPath, const QString& email, int waitMs)
{
    static const QRegularExpression sixDigits(QStringLiteral("(\\d{6})"));
    const QString addressee = QStringLiteral("to=") + email;
    QElapsedTimer timer;
    timer.start();
    while (true) {
        QFile file(logPath);
        if (file.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromUtf8(file.readAll());
            const qsizetype at = text.lastIndexOf(addressee);
            const qsizetype lineEnd = at < 0 ? -1 : text.indexOf(u'\n', at);
            if (lineEnd >= 0) {
                const QRegularExpressionMatch match = sixDigits.match(text, lineEnd);
                if (match.hasMatch())
                    return match.captured(1);
            }
        }
        if (timer.elapsed() >= waitMs)
            return {};
        dev::pump(150);
    }
}

const QString kEmailFlag = QStringLiteral("--account-e2e");
const QString kApiFlag = QStringLiteral("--api");
const QString kLogFlag = QStringLiteral("--otp-log");

// The value right after `flag`; empty when there is none. Another of the
// probe's flags there is no value: the address would be "--api" and the
// run would go on without its server.
QString valueAfter(const QStringList& arguments, const QString& flag)
{
    const qsizetype at = arguments.indexOf(flag);
    if (at < 0 || at + 1 >= arguments.size())
        return {};
    const QString& value = arguments.at(at + 1);
    return value == kEmailFlag || value == kApiFlag || value == kLogFlag ? QString() : value;
}

} // namespace

int accountE2eProbe(const QStringList& arguments)
{
    const QString email = valueAfter(arguments, kEmailFlag);
    const QString api = valueAfter(arguments, kApiFlag);
    const QString otpLog = valueAfter(arguments, kLogFlag);
    QTextStream& out = stdoutStream();
    if (email.isEmpty() || api.isEmpty() || otpLog.isEmpty()) {
        out << devToolUsage(kEmailFlag);
        out.flush();
        return 2;
    }
    out << "API: " << api << '\n';
    out.flush();

    int failures = 0;
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        accountE2eReport(failures, QStringLiteral("临时文件夹"), false, folder.errorString());
        out << failures << " 项失败\n";
        out.flush();
        return 1;
    }
    MemSecure secure;
    {
        QSettings settings(folder.filePath(QStringLiteral("acct.ini")), QSettings::IniFormat);
        net::ApiClient client;
        client.setBaseUrl(QUrl(api));
        net::AccountClient accountClient(&client);
        TrackedAccountApi tracked(&accountClient);
        AccountManager::Config config;
        config.deviceName = QStringLiteral("E2E probe");
        config.profileRefreshIntervalSec = 900;
        config.firstRefreshDelayMs = 1000000;
        config.minPollIntervalMs = 1000;
        AccountManager account(&settings, &secure, &tracked, config);

        AccountOutcome outcome;
        const auto waitFor = [&](AccountOutcome::Kind kind, const std::function<void()>& action) {
            return accountE2eWaitFor(account, kind, action, &outcome);
        };

        accountE2eReport(failures, QStringLiteral("初始未登录"), !account.isSignedIn());

        const bool requested = waitFor(AccountOutcome::RequestCode, [&] { account.requestCode(email); });
        accountE2eReport(failures, QStringLiteral("请求验证码有响应"), requested);
        const bool sent = requested && outcome.ok;
        accountE2eReport(
            failures, QStringLiteral("验证码发送成功"), sent, requested ? outcome.error : QString());

        // A refused request mails nothing more: what the log holds by now
        // is all there is.
        const QString code = mailedCode(otpLog, email, sent ? kCodeWaitMs : 0);
        accountE2eReport(failures, QStringLiteral("从服务端日志里取到验证码"), code.size() == 6);

        const QString wrong = code == u"000000" ? QStringLiteral("111111") : QStringLiteral("000000");
        const bool wrongAnswered
            = waitFor(AccountOutcome::VerifyCode, [&] { account.verifyCode(email, wrong); });
        accountE2eReport(failures, QStringLiteral("错误验证码被拒"), wrongAnswered && !outcome.ok);

        const bool verified = waitFor(AccountOutcome::VerifyCode, [&] { account.verifyCode(email, code); });
        accountE2eReport(failures, QStringLiteral("正确验证码登录成功"), verified && outcome.ok,
            verified ? outcome.error : QString());

        accountE2eReport(failures, QStringLiteral("已登录且邮箱正确"),
            account.isSignedIn() && account.email() == email.toLower());
        accountE2eReport(failures, QStringLiteral("刷新令牌进了安全存储"), !secure.isEmpty());

        // Signed out, refreshing does nothing and nothing comes to wait for.
        const bool refreshed
            = account.isSignedIn() && waitFor(AccountOutcome::Refresh, [&] { account.refresh(); });
        accountE2eReport(failures, QStringLiteral("取云状态成功"), refreshed && outcome.ok,
            refreshed ? outcome.error : QString());

        QByteArray oldRefresh;
        secure.read(QStringLiteral("account.refresh"), &oldRefresh);
        const bool signedOut = waitFor(AccountOutcome::SignOut, [&] { account.signOut(); });
        accountE2eReport(
            failures, QStringLiteral("退出登录"), signedOut && !account.isSignedIn() && secure.isEmpty());

        accountE2eReport(failures, QStringLiteral("退出后本机状态已清空"),
            account.email().isEmpty() && account.cloudStatus().state == account::CloudStatus::None);

        // The sign-out's message to the server goes first.
        dev::waitFor([&] { return tracked.idle(); }, kRevokedWaitMs);
        net::ApiClient secondClient;
        secondClient.setBaseUrl(QUrl(api));
        net::AccountClient secondAccount(&secondClient);
        bool answered = false;
        bool refused = false;
        secondAccount.refresh(oldRefresh, [&](const net::AccountReply& reply) {
            refused = !reply.ok;
            answered = true;
        });
        dev::waitFor([&] { return answered; }, kRevokedWaitMs);
        accountE2eReport(failures, QStringLiteral("服务端已吊销旧刷新令牌"), answered && refused);
    }

    if (failures > 0)
        out << failures << " 项失败\n";
    else
        out << "ALL PASS\n";
    out.flush();
    return failures > 0 ? 1 : 0;
}

} // namespace kivrel
