// The file log: line format, escaping, masking of secrets, rotation at the
// size limit, concurrent writers, the log tail and the diagnostics.

#include "app/FileLog.h"
#include "app/LanguageManager.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

class FileLogTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_path = kivrel::installFileLogging();
        ASSERT_FALSE(m_path.isEmpty());
        QFile::remove(m_path);
        QFile::remove(m_path + QStringLiteral(".1"));
    }

    QByteArray logBytes(const QString& suffix = QString()) const
    {
        QFile file(m_path + suffix);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeLog(const QByteArray& bytes, const QString& suffix = QString()) const
    {
        QFile file(m_path + suffix);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QString m_path;
};

const QRegularExpression kLine(QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[(.{5})\] (.*)$)"));

} // namespace

TEST_F(FileLogTest, LivesInTheStateFolderAndIsPrivate)
{
    EXPECT_EQ(m_path, qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/Kivrel/kivrel.log"));
    EXPECT_EQ(kivrel::logFilePath(), m_path);
    EXPECT_EQ(kivrel::installFileLogging(), m_path); // a second install changes nothing
    qWarning("first line");
    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(m_path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(logBytes().count("first line"), 1); // written once, not twice
}

TEST_F(FileLogTest, LevelFieldsAndLineFormat)
{
    const struct {
        int type;
        const char* field;
    } cases[] = {
        { QtDebugMsg, "DEBUG" },
        { QtWarningMsg, "WARN " },
        { QtCriticalMsg, "ERROR" },
        { QtFatalMsg, "FATAL" },
        { QtInfoMsg, "INFO " },
        { 7, "?????" },
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(
            kivrel::formatLogLine(static_cast<QtMsgType>(c.type), QStringLiteral("启动 ok")));
        ASSERT_TRUE(line.endsWith(u'\n'));
        const auto match = kLine.match(line.chopped(1));
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        EXPECT_EQ(match.captured(1), QLatin1String(c.field));
        EXPECT_EQ(match.captured(2), QStringLiteral("启动 ok"));
    }

    qCritical("through the handler");
    const QByteArray written = logBytes();
    const auto match = kLine.match(QString::fromUtf8(written).chopped(1));
    ASSERT_TRUE(match.hasMatch()) << written.constData();
    EXPECT_EQ(match.captured(1), QStringLiteral("ERROR"));
    EXPECT_EQ(match.captured(2), QStringLiteral("through the handler"));
}

TEST_F(FileLogTest, ControlCharactersCannotForgeLines)
{
    const struct {
        QString message;
        QString logged;
    } cases[] = {
        { QStringLiteral("a\nb"), QStringLiteral("a\\nb") },
        { QStringLiteral("x\r\n2026-01-01 00:00:00.000 [INFO ] forged"),
            QStringLiteral("x\\r\\n2026-01-01 00:00:00.000 [INFO ] forged") },
        { QStringLiteral("esc\x1b[31mred"), QStringLiteral("esc\\x1b[31mred") },
        { QStringLiteral("tab\tstays"), QStringLiteral("tab\tstays") },
        { QStringLiteral("sep\u2028nel\u0085"), QStringLiteral("sep\\u2028nel\\x85") },
        { QStringLiteral("中文 unchanged"), QStringLiteral("中文 unchanged") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(kivrel::sanitizeLogMessage(c.message), c.logged) << c.message.toStdString();

    qWarning("one\ntwo\nthree");
    const QByteArray written = logBytes();
    EXPECT_EQ(written.count('\n'), 1);
    EXPECT_TRUE(written.endsWith("one\\ntwo\\nthree\n"));
}

TEST_F(FileLogTest, SecretsAreMasked)
{
    const struct {
        const char* message;
        const char* logged;
    } cases[] = {
        { "upload password=hunter2 ok", "upload password=*** ok" },
        { R"(body {"token":"abc123","name":"x"})", R"(body {"token":"***","name":"x"})" },
        { "share_password: s3cret&expires=1", "share_password: ***&expires=1" },
        { "Authorization: Bearer eyJhbGciOi.x-y_z", "Authorization: *** ***" },
        { "header Bearer abc.def.ghi", "header Bearer ***" },
        { "basic auth enabled", "basic auth enabled" },
        { "token", "token" },
        { "token=", "token=" },
        { R"(password="a b c" next)", R"(password="***" next)" },
        { "password: 'unclosed", "password: '***" },
        { "apiKey='k-123'", "apiKey='***'" },
        { "keyboard layout us, monkey business", "keyboard layout us, monkey business" },
        { "Kivrel 0.1.6 启动", "Kivrel 0.1.6 启动" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(kivrel::sanitizeLogMessage(QString::fromUtf8(c.message)), QString::fromUtf8(c.logged))
            << c.message;

    qWarning("login with password=hunter2");
    const QByteArray written = logBytes();
    EXPECT_FALSE(written.contains("hunter2"));
    EXPECT_TRUE(written.contains("password=***"));
}

TEST_F(FileLogTest, RotatesOnlyPastOneMebibyte)
{
    const auto padding = [](qint64 size) {
        QByteArray bytes(size, 'x');
        for (qint64 i = 99; i < size; i += 100)
            bytes[i] = '\n';
        return bytes;
    };
    for (const auto& [size, rotates] :
        { std::pair { kivrel::kLogRotateBytes, false }, std::pair { kivrel::kLogRotateBytes + 1, true } }) {
        writeLog("older generation\n", QStringLiteral(".1"));
        const QByteArray before = padding(size);
        writeLog(before);
        qWarning("after the padding");
        const QByteArray current = logBytes();
        if (rotates) {
            EXPECT_EQ(logBytes(QStringLiteral(".1")), before) << size;
            EXPECT_TRUE(current.endsWith("after the padding\n")) << size;
            EXPECT_EQ(current.count('\n'), 1) << size;
        } else {
            EXPECT_EQ(logBytes(QStringLiteral(".1")), QByteArray("older generation\n")) << size;
            EXPECT_TRUE(current.startsWith(before)) << size;
            EXPECT_TRUE(current.endsWith("after the padding\n")) << size;
        }
    }
}

// The log stays open between lines; whatever happens to the file meanwhile,
// later lines go to the file at the log's path. A move by someone else is
// noticed within a short while (the path is not looked up for every line):
// lines are written until one arrives, with only a hang guard.
TEST_F(FileLogTest, LinesFollowTheFileAtThePath)
{
    const QString moved = m_path + QStringLiteral(".moved");
    const struct {
        const char* name;
        std::function<void()> change;
        bool madeByTheLog; // a new file the log creates, private as the first
    } cases[] = {
        { "removed", [this] { QFile::remove(m_path); }, true },
        { "moved away", [&] { QFile::rename(m_path, moved); }, true },
        { "replaced",
            [&] {
                writeLog("stale\n", QStringLiteral(".new"));
                // QFile::rename() does not replace an existing file.
                ::rename(QFile::encodeName(m_path + QStringLiteral(".new")).constData(),
                    QFile::encodeName(m_path).constData());
            },
            false },
    };
    for (const auto& c : cases) {
        QFile::remove(moved);
        qWarning("before the change");
        ASSERT_TRUE(logBytes().contains("before the change")) << c.name;
        c.change();
        QDeadlineTimer guard(kivrel::test::kHangGuardMs);
        int line = 0;
        while (!logBytes().contains("after the change") && !guard.hasExpired()) {
            qWarning("after the change %d", line++);
            QThread::msleep(20);
        }
        const QByteArray current = logBytes();
        ASSERT_TRUE(current.contains("after the change")) << c.name;
        EXPECT_FALSE(current.contains("before the change")) << c.name;
        if (c.madeByTheLog) {
            struct stat info { };
            ASSERT_EQ(::stat(QFile::encodeName(m_path).constData(), &info), 0) << c.name;
            EXPECT_EQ(info.st_mode & 0777, 0600u) << c.name;
        } else {
            EXPECT_TRUE(current.startsWith("stale\n")) << c.name;
        }
        QFile::remove(m_path);
    }
    QFile::remove(moved);
}

TEST_F(FileLogTest, ManyThreadsWriteWholeLines)
{
    constexpr int kThreads = 8;
    constexpr int kMessages = 300;
    std::vector<QThread*> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.push_back(QThread::create([t] {
            for (int i = 0; i < kMessages; ++i)
                qWarning("thread %d message %d %s", t, i, "payload-payload-payload-payload");
        }));
    }
    for (QThread* thread : threads)
        thread->start();
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }

    const QList<QByteArray> lines = logBytes().split('\n');
    ASSERT_EQ(lines.size(), kThreads * kMessages + 1); // the last is the empty text after the final line feed
    QSet<QString> seen;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const auto match = kLine.match(QString::fromUtf8(lines.at(i)));
        ASSERT_TRUE(match.hasMatch()) << lines.at(i).constData();
        seen.insert(match.captured(2));
    }
    EXPECT_EQ(seen.size(), kThreads * kMessages);
}

TEST_F(FileLogTest, TailStartsAtALineStart)
{
    const struct {
        QByteArray file;
        qint64 maxBytes;
        QByteArray tail;
    } cases[] = {
        { "one\ntwo\nthree", 100, "one\ntwo\nthree" }, // whole file, no final line feed
        { "one\ntwo\nthree\n", 14, "one\ntwo\nthree\n" }, // exactly the size
        { "one\ntwo\nthree\n", 12, "two\nthree\n" }, // cut inside "one"
        { "one\ntwo\nthree\n", 9, "three\n" }, // cut inside "two"
        { "one\ntwo\nthree\n", 10, "two\nthree\n" }, // cut right at a line start
        { "one\ntwo\nthree", 6, "three" }, // also without a final line feed
        { "one\ntwo\nthree", 4, "" }, // no line feed in the tail
        { "one\ntwo\nthree\n", 0, "" },
        { "", 10, "" },
    };
    for (const auto& c : cases) {
        writeLog(c.file);
        EXPECT_EQ(kivrel::recentLogTail(c.maxBytes), c.tail) << c.file.constData() << " / " << c.maxBytes;
    }
    QFile::remove(m_path);
    EXPECT_TRUE(kivrel::recentLogTail(100).isEmpty());
}

TEST(FileLogProcess, MessagesLoggedAfterMainStillReachTheFile)
{
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
    const auto result = kivrel::test::runProgram(kivrel::test::builtProgram(QStringLiteral("log_at_exit")),
        {}, std::chrono::milliseconds(kivrel::test::kHangGuardMs), env);
    ASSERT_TRUE(kivrel::test::ranToEnd(result));
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();

    QFile file(state.filePath(QStringLiteral("Kivrel/kivrel.log")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3) << lines.join('|').constData();
    EXPECT_TRUE(lines.at(0).endsWith("[WARN ] inside main"));
    EXPECT_TRUE(lines.at(1).endsWith("[WARN ] after main, token=***"));
    // The console still gets every message, the secret masked there too.
    EXPECT_TRUE(result.err.contains("before the log"));
    EXPECT_TRUE(result.err.contains("after main, token=***"));
    EXPECT_FALSE(result.err.contains("abcdef"));
}

TEST(FeedbackDiagnostics, TextAndLanguage)
{
    EXPECT_EQ(kivrel::feedbackDiagnosticsText(QJsonObject()), QStringLiteral("Kivrel  ·  ·  · "));
    QJsonObject values;
    values.insert(QStringLiteral("app_version"), QStringLiteral("%2"));
    values.insert(QStringLiteral("os"), QStringLiteral("Debian"));
    values.insert(QStringLiteral("arch"), QStringLiteral("x86_64"));
    values.insert(QStringLiteral("lang"), QStringLiteral("en_US"));
    EXPECT_EQ(kivrel::feedbackDiagnosticsText(values), QStringLiteral("Kivrel %2 · Debian · x86_64 · en_US"));

    kivrel::LanguageManager languages;
    for (const auto& [setting, locale] : { std::pair { "en", "en_US" }, std::pair { "zh", "zh_CN" } }) {
        languages.apply(QLatin1String(setting));
        const QJsonObject diagnostics = kivrel::feedbackDiagnostics();
        EXPECT_EQ(diagnostics.value(QStringLiteral("lang")).toString(), QLatin1String(locale));
        EXPECT_EQ(diagnostics.value(QStringLiteral("platform")).toString(), QStringLiteral("linux"));
        EXPECT_EQ(diagnostics.value(QStringLiteral("app_version")).toString(),
            QCoreApplication::applicationVersion());
        EXPECT_FALSE(diagnostics.value(QStringLiteral("os")).toString().isEmpty());
    }
}
