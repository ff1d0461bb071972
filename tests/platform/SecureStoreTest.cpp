// The secure store against the test desktop's unlocked keyring, and against a
// session without any secret service.

#include "platform/SecureStore.h"

#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const char kChildVariable[] = "KIVREL_SECURE_STORE_WITHOUT_SERVICE";

class SecureStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet(kChildVariable))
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

// A private session bus (a dbus-daemon that can start nothing) in `dir`;
// its address, or empty.
QString startPrivateBus(const QTemporaryDir& dir, QProcess& bus)
{
    const QString config = dir.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                              "<auth>EXTERNAL</auth><policy context=\"default\">"
                              "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                              "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                   .arg(dir.path())
                   .toUtf8());
    file.close();
    bus.setProcessChannelMode(QProcess::SeparateChannels);
    bus.setStandardErrorFile(QProcess::nullDevice());
    bus.start(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
            QStringLiteral("--print-address=1") });
    if (!bus.waitForReadyRead(kivrel::test::kHangGuardMs))
        return {};
    return QString::fromUtf8(bus.readLine().trimmed());
}

// Runs this binary's tests matching `filter` with `env`; true when one ran and passed.
void expectChildPasses(const QString& filter, const QProcessEnvironment& env)
{
    const kivrel::test::ProcessResult result
        = kivrel::test::runProgram(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=") + filter }, std::chrono::seconds(60), env);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString() << result.err.toStdString();
    EXPECT_TRUE(result.out.contains("[  PASSED  ] 1 test")) << result.out.toStdString();
}

// A private session bus for the parent test, which runs its cases in a
// child process.
class PrivateBusTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet(kChildVariable))
            GTEST_SKIP() << "parent only";
        ASSERT_TRUE(dir.isValid());
        address = startPrivateBus(dir, bus);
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

} // namespace
