// The secure store against the test desktop's unlocked keyring, and against a
// session without any secret service.

#include "platform/SecureStore.h"

#include "support/PrivateBus.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

const char kChildVariable[] = "KIVREL_SECURE_STORE_WITHOUT_SERVICE";
const char kLockedChildVariable[] = "KIVREL_SECURE_STORE_LOCKED";

class SecureStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet(kChildVariable) || qEnvironmentVariableIsSet(kLockedChildVariable))
            GTEST_SKIP() << "runs in the parent process only";
        m_store = kivrel::platform::createSecureStore();
        if (!m_store->isAvailable())
            GTEST_SKIP() << "needs the unlocked keyring of the test desktop";
    }

    std::unique_ptr<kivrel::platform::ISecureStore> m_store;
};

TEST_F(SecureStoreTest, WriteReadOverwriteRemove)
{
    const QString key = QStringLiteral("account.refresh");
    ASSERT_TRUE(m_store->write(key, "first-token"));
    QByteArray value;
    ASSERT_TRUE(m_store->read(key, &value));
    EXPECT_EQ(value, "first-token");

    ASSERT_TRUE(m_store->write(key, "second"));
    ASSERT_TRUE(m_store->read(key, &value));
    EXPECT_EQ(value, "second") << "replaced, not appended";
    EXPECT_TRUE(m_store->read(key, nullptr));

    EXPECT_TRUE(m_store->remove(key));
    value = "untouched";
    EXPECT_FALSE(m_store->read(key, &value));
    EXPECT_EQ(value, "untouched");
    EXPECT_TRUE(m_store->remove(key)) << "a missing key counts as removed";
}

TEST_F(SecureStoreTest, ValuesAreBinarySafeAndKeysApart)
{
    struct Case {
        QString key;
        QByteArray value;
    } cases[] = {
        { QStringLiteral("binary"), QByteArray("\x00\x01\xff\xfe\x00z", 6) },
        { QStringLiteral("empty"), QByteArray("") },
        { QStringLiteral("unicode ключ 键"), QByteArray("caf\xc3\xa9") },
        { QStringLiteral("large"), QByteArray(64 * 1024, '\x7f') },
    };
    for (const Case& c : cases)
        ASSERT_TRUE(m_store->write(c.key, c.value)) << c.key.toStdString();
    for (const Case& c : cases) {
        QByteArray value("x");
        ASSERT_TRUE(m_store->read(c.key, &value)) << c.key.toStdString();
        EXPECT_EQ(value, c.value) << c.key.toStdString();
        EXPECT_TRUE(m_store->remove(c.key));
    }
}

// Runs this binary's tests matching `filter` with `env`; true when one ran and passed.
void expectChildPasses(const QString& filter, const QProcessEnvironment& env)
{
    const kivrel::test::ProcessResult result
        = kivrel::test::runProgram(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=") + filter }, std::chrono::seconds(60), env);
    EXPECT_TRUE(kivrel::test::ranToEnd(result));
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString() << result.err.toStdString();
    EXPECT_TRUE(result.out.contains("[  PASSED  ] 1 test")) << result.out.toStdString();
}

// A private session bus for the parent test, which runs its cases in a
// child process.
class PrivateBusTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet(kChildVariable) || qEnvironmentVariableIsSet(kLockedChildVariable))
            GTEST_SKIP() << "parent only";
        ASSERT_TRUE(dir.isValid());
        address = kivrel::test::startBareSessionBus(dir.path(), bus);
        ASSERT_FALSE(address.isEmpty());
    }
    void TearDown() override
    {
        bus.kill();
        bus.waitForFinished(5000);
    }

    QTemporaryDir dir;
    QProcess bus;
    QString address;
};

using SecureStoreUnavailable = PrivateBusTest;

// Runs the cases below in a child process whose session bus has no secret
// service at all (a private bus that can start nothing).
TEST_F(SecureStoreUnavailable, WithoutASecretServiceNothingIsKept)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    for (const QString& busAddress : { address, QStringLiteral("unix:path=/nonexistent/bus") }) {
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        expectChildPasses(QStringLiteral("SecureStoreChild.*"), env);
    }
}

TEST(SecureStoreChild, ReportsUnavailable)
{
    if (!qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "run by SecureStoreUnavailable";
    auto store = kivrel::platform::createSecureStore();
    EXPECT_FALSE(store->isAvailable());
    EXPECT_FALSE(store->write(QStringLiteral("account.refresh"), "secret"));
    QByteArray value("untouched");
    EXPECT_FALSE(store->read(QStringLiteral("account.refresh"), &value));
    EXPECT_EQ(value, "untouched");
    EXPECT_TRUE(store->remove(QStringLiteral("account.refresh")));
    // Nothing was written anywhere in the clear.
    const QString home = kivrel::test::privateHome();
    QProcess grep;
    grep.start(QStringLiteral("grep"), { QStringLiteral("-rl"), QStringLiteral("secret"), home });
    grep.waitForFinished(10000);
    EXPECT_TRUE(grep.readAllStandardOutput().isEmpty());
}

// A keyring of its own: a gnome-keyring-daemon on the private bus, with its
// own folders, whose login keyring has the password "test-password".
class SecureStoreLocked : public PrivateBusTest {
protected:
    void SetUp() override
    {
        PrivateBusTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        for (const char* folder : { "run", "data" }) {
            ASSERT_TRUE(QDir(dir.path()).mkpath(QLatin1String(folder)));
            QFile::setPermissions(dir.filePath(QLatin1String(folder)),
                QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    }
    void TearDown() override
    {
        stopKeyring();
        PrivateBusTest::TearDown();
    }

    // Starts the daemon, its login keyring unlocked with the password or,
    // without `unlocked`, left locked as after a restart at login without
    // the password.
    void startKeyring(bool unlocked)
    {
        QProcessEnvironment keyringEnv = env;
        keyringEnv.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
        keyringEnv.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        keyringEnv.insert(QStringLiteral("HOME"), dir.path());
        keyring.setProcessEnvironment(keyringEnv);
        const QString log = dir.filePath(QStringLiteral("keyring.log"));
        keyring.setStandardOutputFile(log, QIODevice::Append);
        keyring.setStandardErrorFile(log, QIODevice::Append);
        QStringList arguments { QStringLiteral("--foreground"), QStringLiteral("--components=secrets") };
        if (unlocked)
            arguments << QStringLiteral("--unlock");
        keyring.start(QStringLiteral("gnome-keyring-daemon"), arguments);
        if (!keyring.waitForStarted(kivrel::test::kHangGuardMs))
            GTEST_SKIP() << "needs gnome-keyring-daemon";
        if (unlocked)
            keyring.write("test-password");
        keyring.closeWriteChannel();
        const bool answers = kivrel::test::waitUntil([this] {
            return kivrel::test::runProgram(QStringLiteral("dbus-send"),
                { QStringLiteral("--session"), QStringLiteral("--print-reply"),
                    QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/"),
                    QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                    QStringLiteral("string:org.freedesktop.secrets") },
                std::chrono::seconds(10), env)
                .out.contains("boolean true");
        });
        QFile logFile(log);
        logFile.open(QIODevice::ReadOnly);
        ASSERT_TRUE(answers) << logFile.readAll().toStdString();
    }
    void stopKeyring()
    {
        if (keyring.state() == QProcess::NotRunning)
            return;
        keyring.terminate();
        if (!keyring.waitForFinished(kivrel::test::kHangGuardMs))
            keyring.kill();
        keyring.waitForFinished(5000);
    }
    // Runs the child case for `phase` against the keyring.
    void runChild(const char* phase)
    {
        QProcessEnvironment childEnv = env;
        childEnv.insert(QString::fromLatin1(kLockedChildVariable), QLatin1String(phase));
        expectChildPasses(QStringLiteral("SecureStoreLockedChild.*"), childEnv);
    }

    QProcessEnvironment env;
    QProcess keyring;
};

// The child locks the keyring after writing: the value cannot be removed,
// and removing says so.
TEST_F(SecureStoreLocked, RemovingFromALockedKeyringReportsFalse)
{
    startKeyring(true);
    runChild("lock");
}

// The daemon restarts with the keyring locked (a new session before the
// login password is given): removing cannot reach the item and says so, and
// the item is indeed there once the keyring is unlocked again.
TEST_F(SecureStoreLocked, RemovingAfterALockedRestartReportsFalse)
{
    startKeyring(true);
    runChild("write");
    stopKeyring();
    startKeyring(false);
    runChild("remove-locked");
    stopKeyring();
    startKeyring(true);
    runChild("read");
}

const QString kLockedKey = QStringLiteral("account.refresh");

TEST(SecureStoreLockedChild, RemoveReportsFalseWhileTheValueStays)
{
    const QString phase = qEnvironmentVariable(kLockedChildVariable);
    if (phase != QLatin1String("lock"))
        GTEST_SKIP() << "run by SecureStoreLocked";
    auto store = kivrel::platform::createSecureStore();
    ASSERT_TRUE(kivrel::test::waitUntil([&store] { return store->isAvailable(); }));
    ASSERT_TRUE(store->write(kLockedKey, "secret"));
    // Lock the default collection through the Secret Service's own call.
    const auto dbus = [](const QStringList& arguments) {
        return kivrel::test::runProgram(QStringLiteral("dbus-send"),
            QStringList { QStringLiteral("--session"), QStringLiteral("--print-reply"),
                QStringLiteral("--dest=org.freedesktop.secrets") }
                + arguments);
    };
    const kivrel::test::ProcessResult alias = dbus({ QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service.ReadAlias"), QStringLiteral("string:default") });
    const qsizetype quote = alias.out.indexOf("object path \"");
    ASSERT_GE(quote, 0) << alias.out.toStdString() << alias.err.toStdString();
    const qsizetype from = quote + qsizetype(strlen("object path \""));
    const QString collection = QString::fromUtf8(alias.out.mid(from, alias.out.indexOf('"', from) - from));
    const kivrel::test::ProcessResult locked = dbus(
        { QStringLiteral("/org/freedesktop/secrets"), QStringLiteral("org.freedesktop.Secret.Service.Lock"),
            QStringLiteral("array:objpath:") + collection });
    ASSERT_EQ(locked.exitCode, 0) << locked.err.toStdString();

    EXPECT_FALSE(store->isAvailable());
    EXPECT_FALSE(store->remove(kLockedKey));
}

// The phases of SecureStoreLocked.RemovingAfterALockedRestartReportsFalse,
// each in a process of its own as a new session would be.
TEST(SecureStoreLockedChild, RestartPhase)
{
    const QString phase = qEnvironmentVariable(kLockedChildVariable);
    if (phase.isEmpty() || phase == QLatin1String("lock"))
        GTEST_SKIP() << "run by SecureStoreLocked";
    auto store = kivrel::platform::createSecureStore();
    if (phase == QLatin1String("write")) {
        ASSERT_TRUE(kivrel::test::waitUntil([&store] { return store->isAvailable(); }));
        ASSERT_TRUE(store->write(kLockedKey, "secret"));
    } else if (phase == QLatin1String("remove-locked")) {
        EXPECT_FALSE(store->isAvailable());
        EXPECT_FALSE(store->remove(kLockedKey)) << "the item survives in the locked keyring";
    } else {
        ASSERT_TRUE(kivrel::test::waitUntil([&store] { return store->isAvailable(); }));
        QByteArray value;
        EXPECT_TRUE(store->read(kLockedKey, &value));
        EXPECT_EQ(value, "secret");
    }
}

} // namespace
