// The real kivrel's account end-to-end probe against the real development
// server (kivrel-cloud-dev-server, its output as the mail log), sound and
// misbehaving, each run over a private profile that must hold no settings
// file afterwards, with no item of Kivrel's in the keyring.

#include "devtools/ToolRun.h"
#include "platform/SecureStore.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <libsecret/secret.h>

#include <set>

using kivrel::test::ProcessResult;
using kivrel::test::reportLines;
using kivrel::test::runTool;

namespace {

const QString kUsage = QStringLiteral("用法: --account-e2e <邮箱> --api <地址> --otp-log <日志>");

// The development server started with `faults`, its output going to a log
// file in a folder of its own.
class DevServer {
public:
    explicit DevServer(const QStringList& faults)
    {
        QStringList arguments;
        for (const QString& fault : faults)
            arguments << QStringLiteral("--fault") << fault;
        m_process.setStandardOutputFile(logPath());
        m_process.start(kivrel::test::builtProgram(QStringLiteral("kivrel-cloud-dev-server")), arguments);
    }
    ~DevServer() { kivrel::test::stopProcess(m_process); }

    QString logPath() const { return m_folder.filePath(QStringLiteral("server.log")); }

    // Waits for the line that starts Kivrel against the server and reads
    // the address and the authority from it.
    bool waitForLaunchLine()
    {
        const QRegularExpression line(QStringLiteral("KIVREL_API_BASE=(\\S+) KIVREL_API_CA=(\\S+)"));
        QRegularExpressionMatch match;
        const bool started = kivrel::test::waitUntil([&] {
            QFile log(logPath());
            if (!log.open(QIODevice::ReadOnly))
                return false;
            match = line.match(QString::fromUtf8(log.readAll()));
            return match.hasMatch();
        });
        if (!started)
            return false;
        m_base = match.captured(1);
        m_ca = match.captured(2);
        return true;
    }
    QString base() const { return m_base; }
    QString caFile() const { return m_ca; }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    QString m_base;
    QString m_ca;
};

// A private home with its own configuration, data, cache and temporary
// folders for one run of the probe.
struct Profile {
    QTemporaryDir home;

    QString path(const char* name) const { return home.filePath(QString::fromLatin1(name)); }
    QProcessEnvironment environment(const QString& caFile) const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), path("cache"));
        env.insert(QStringLiteral("TMPDIR"), path("tmp"));
        env.insert(QStringLiteral("KIVREL_API_CA"), caFile);
        return env;
    }
    bool make() const
    {
        return home.isValid() && QDir(home.path()).mkpath(QStringLiteral("tmp"))
            && QDir(home.path()).mkpath(QStringLiteral("config"));
    }
    // Files of the profile named `name`, anywhere in it.
    QStringList filesNamed(const QString& name) const
    {
        QStringList found;
        QDirIterator files(home.path(), { name }, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext())
            found << files.next();
        return found;
    }
};

struct ProbeReport {
    QStringList checks; // the twelve check lines
    std::set<int> failed; // their numbers, from 1
    QString last;
};

ProbeReport reportOf(const ProcessResult& result)
{
    ProbeReport report;
    for (const QString& line : reportLines(result)) {
        if (line.startsWith(QLatin1String("  PASS  ")) || line.startsWith(QLatin1String("  FAIL  "))) {
            report.checks << line;
            if (line.startsWith(QLatin1String("  FAIL  ")))
                report.failed.insert(int(report.checks.size()));
        }
        report.last = line;
    }
    return report;
}

QString failedText(const std::set<int>& failed)
{
    QStringList numbers;
    for (const int number : failed)
        numbers << QString::number(number);
    return numbers.join(u',');
}

// How many items of Kivrel's the session's keyring holds, by a libsecret
// search over the attribute every Kivrel secret carries, whatever its name;
// -1 when the search itself fails (no keyring to vouch for).
int kivrelKeyringItems()
{
    GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(attributes, const_cast<char*>("service"), const_cast<char*>("cn.brumel.kivrel"));
    GError* error = nullptr;
    // Locked items count too, and nothing is unlocked for the search.
    GList* items
        = secret_service_search_sync(nullptr, nullptr, attributes, SECRET_SEARCH_ALL, nullptr, &error);
    g_hash_table_unref(attributes);
    if (error) {
        g_error_free(error);
        return -1;
    }
    const int count = int(g_list_length(items));
    g_list_free_full(items, g_object_unref);
    return count;
}

// A port on which nothing listens.
quint16 deadPort()
{
    QTcpServer listener;
    if (!listener.listen(QHostAddress::LocalHost))
        return 0;
    const quint16 port = listener.serverPort();
    listener.close();
    return port;
}

enum class Log {
    Server, // the server's own output
    Unterminated, // a log of ours whose last addressee line has no line feed
    Missing, // no file at all
};

// Sign-in against the server as it behaves and as it misbehaves: the checks
// each fault must fail (no more), the summary, the exit code, and no trace
// in the settings or the keyring.
TEST(AccountProbe, ChecksTheSignInAgainstSoundAndFaultyServers)
{
    // The search sees what Kivrel's own store puts in the keyring.
    const auto store = kivrel::platform::createSecureStore();
    ASSERT_TRUE(store->write(QStringLiteral("account.e2e-control"), "control"));
    EXPECT_EQ(kivrelKeyringItems(), 1);
    ASSERT_TRUE(store->remove(QStringLiteral("account.e2e-control")));
    ASSERT_EQ(kivrelKeyringItems(), 0) << "Kivrel items of another run are in the keyring";
    // Not signed in, the profile cannot be read and refreshing has nothing to
    // do; signing out and the revoked token still hold.
    const std::set<int> noSignIn { 4, 6, 7, 8, 9 };
    const struct {
        const char* name;
        QStringList faults;
        Log log;
        const char* email;
        std::set<int> failed;
    } cases[] = {
        // Any case of the typed address: the account is the lower-case one.
        { "sound", {}, Log::Server, "Probe.User@Example.com", {} },
        { "any code signs in", { QStringLiteral("any-code") }, Log::Server, "probe@example.com", { 5 } },
        { "sign-out revokes nothing", { QStringLiteral("keep-tokens") }, Log::Server, "probe@example.com",
            { 12 } },
        { "no line feed after the address", {}, Log::Unterminated, "probe@example.com", noSignIn },
        { "no log", {}, Log::Missing, "probe@example.com", noSignIn },
        // No code is mailed either.
        { "HTML answers", { QStringLiteral("html") }, Log::Server, "probe@example.com",
            { 3, 4, 6, 7, 8, 9 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DevServer server(c.faults);
        ASSERT_TRUE(server.waitForLaunchLine());
        Profile profile;
        ASSERT_TRUE(profile.make());
        QString log = server.logPath();
        if (c.log == Log::Missing) {
            log = profile.path("no-such.log");
        } else if (c.log == Log::Unterminated) {
            // An earlier mail's code is no answer to the last one.
            log = profile.path("mail.log");
            QFile file(log);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(
                QByteArrayLiteral("Mail to=") + c.email + "\n  Sign-in code: 424242\nMail to=" + c.email);
        }
        const QString email = QString::fromLatin1(c.email);
        const ProcessResult result
            = runTool({ QStringLiteral("--account-e2e"), email, QStringLiteral("--api"), server.base(),
                          QStringLiteral("--otp-log"), log },
                profile.environment(server.caFile()));
        ASSERT_TRUE(kivrel::test::ranToEnd(result));
        const ProbeReport report = reportOf(result);
        ASSERT_EQ(report.checks.size(), 12) << result.out.toStdString();
        EXPECT_EQ(reportLines(result).value(0), QStringLiteral("API: ") + server.base());
        EXPECT_EQ(failedText(report.failed), failedText(c.failed)) << result.out.toStdString();
        EXPECT_EQ(result.exitCode, c.failed.empty() ? 0 : 1);
        EXPECT_EQ(report.last,
            c.failed.empty() ? QStringLiteral("ALL PASS") : QStringLiteral("%1 项失败").arg(c.failed.size()));
        // No token is ever printed.
        EXPECT_FALSE(QRegularExpression(QStringLiteral("[ar]t_[0-9a-f]{8}"))
                         .match(QString::fromUtf8(result.out + result.err))
                         .hasMatch());
        EXPECT_EQ(profile.filesNamed(QStringLiteral("Kivrel.conf")), QStringList());
        EXPECT_EQ(profile.filesNamed(QStringLiteral("acct.ini")), QStringList())
            << "the account cache is kept";
        EXPECT_EQ(kivrelKeyringItems(), 0);
    }
}

// An address that is no URL or where no server listens: the sign-in checks
// fail with the client's reason, without waiting for more than the checks'
// own time-outs.
TEST(AccountProbe, UnreachableApiFailsTheSignInChecks)
{
    const quint16 port = deadPort();
    ASSERT_NE(port, 0);
    const QStringList addresses { QStringLiteral("not a url"),
        QStringLiteral("https://127.0.0.1:%1").arg(port) };
    for (const QString& api : addresses) {
        SCOPED_TRACE(qPrintable(api));
        Profile profile;
        ASSERT_TRUE(profile.make());
        QFile log(profile.path("mail.log"));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.close();
        const ProcessResult result
            = runTool({ QStringLiteral("--account-e2e"), QStringLiteral("a@example.com"),
                          QStringLiteral("--api"), api, QStringLiteral("--otp-log"), log.fileName() },
                profile.environment({}));
        ASSERT_TRUE(kivrel::test::ranToEnd(result));
        EXPECT_EQ(result.exitCode, 1);
        const ProbeReport report = reportOf(result);
        ASSERT_EQ(report.checks.size(), 12) << result.out.toStdString();
        EXPECT_EQ(report.checks.at(2), QStringLiteral("  FAIL  验证码发送成功  — network"));
        EXPECT_EQ(failedText(report.failed), QStringLiteral("3,4,6,7,8,9")) << result.out.toStdString();
        EXPECT_EQ(report.last, QStringLiteral("6 项失败"));
    }
}

// Each of the three values missing, empty or taken by the next flag: the
// usage line and 2, with nothing tried and no settings written.
TEST(AccountProbe, MissingValuesPrintTheUsage)
{
    const QString e2e = QStringLiteral("--account-e2e");
    const QString api = QStringLiteral("--api");
    const QString log = QStringLiteral("--otp-log");
    const QString address = QStringLiteral("a@example.com");
    const QString url = QStringLiteral("https://127.0.0.1:9");
    const QString file = QStringLiteral("/tmp/mail.log");
    const QList<QStringList> cases {
        { api, url, log, file, e2e },
        { e2e, QString(), api, url, log, file },
        { e2e, api, url, log, file },
        { e2e, address, log, file },
        { e2e, address, api, QString(), log, file },
        { e2e, address, api, log, file },
        { e2e, address, api, url, log },
        { e2e, address, api, url, log, QString() },
        { e2e, address, api, url },
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(qPrintable(arguments.join(u' ')));
        Profile profile;
        ASSERT_TRUE(profile.make());
        const ProcessResult result = runTool(arguments, profile.environment({}));
        ASSERT_TRUE(kivrel::test::ranToEnd(result));
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(reportLines(result), QStringList { kUsage });
        // No account stack was built: no settings and no cache.
        EXPECT_EQ(profile.filesNamed(QStringLiteral("*.ini")) + profile.filesNamed(QStringLiteral("*.conf")),
            QStringList());
    }
}

} // namespace
