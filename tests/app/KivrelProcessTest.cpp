// Runs the real kivrel executable on the test desktop.

#include "config/AppInfo.h"
#include "support/TestEnv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using kivrel::test::builtProgram;
using kivrel::test::runProgram;

namespace {

QProcessEnvironment testEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
    return env;
}

} // namespace

TEST(KivrelProcess, VersionAndHelp)
{
    const auto version = runProgram(builtProgram(QStringLiteral("kivrel")), {QStringLiteral("--version")});
    ASSERT_TRUE(version.finished);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(version.out).trimmed(), QStringLiteral("Kivrel ") + kivrel::appVersion());

    const auto help = runProgram(builtProgram(QStringLiteral("kivrel")), {QStringLiteral("--help")});
    ASSERT_TRUE(help.finished);
    EXPECT_EQ(help.exitCode, 0);
    const QString text = QString::fromUtf8(help.out);
    EXPECT_TRUE(text.contains(QStringLiteral("Kivrel 截图 / 标注 / 贴图工具")));
    EXPECT_TRUE(text.contains(QStringLiteral("--quit-after-ms <ms>")));
    EXPECT_TRUE(text.contains(QStringLiteral("启动后 N 毫秒自动退出（冒烟测试用）。")));
    EXPECT_LT(text.indexOf(QStringLiteral("--long-own-probe")), text.indexOf(QStringLiteral("--lang <code>")));
}

// --help and --version work anywhere; a run that needs the desktop says in
// one line that it has none and ends with 1 instead of aborting.
TEST(KivrelProcess, WithoutADisplay)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    struct Case {
        const char* display; // nullptr: DISPLAY not set
    };
    for (const Case& c : {Case{nullptr}, Case{":197"}}) {
        QProcessEnvironment env = testEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        if (c.display)
            env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        const std::string where = c.display ? c.display : "no DISPLAY";

        const auto version = runProgram(builtProgram(QStringLiteral("kivrel")), {QStringLiteral("--version")},
                                        std::chrono::seconds(60), env);
        ASSERT_TRUE(version.finished) << where;
        EXPECT_EQ(version.exitCode, 0) << where;
        EXPECT_EQ(QString::fromUtf8(version.out).trimmed(), QStringLiteral("Kivrel ") + kivrel::appVersion());

        const auto help = runProgram(builtProgram(QStringLiteral("kivrel")), {QStringLiteral("--help")},
                                     std::chrono::seconds(60), env);
        ASSERT_TRUE(help.finished) << where;
        EXPECT_EQ(help.exitCode, 0) << where;
        EXPECT_TRUE(QString::fromUtf8(help.out).contains(QStringLiteral("--capture"))) << where;

        // A normal run and a test run alike.
        for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("--quit-after-ms=0")}}) {
            const auto run = runProgram(builtProgram(QStringLiteral("kivrel")), arguments, std::chrono::seconds(60), env);
            ASSERT_TRUE(run.finished) << where;
            EXPECT_EQ(run.exitCode, 1) << where << " " << run.err.constData();
            const QStringList lines = QString::fromUtf8(run.err).split(u'\n', Qt::SkipEmptyParts);
            const auto saying = std::count_if(lines.begin(), lines.end(),
                                              [](const QString& line) { return line.contains(QLatin1String("X11")); });
            EXPECT_EQ(saying, 1) << where << " " << run.err.constData();
            if (c.display) {
                EXPECT_TRUE(run.err.contains(c.display)) << run.err.constData();
            }
            EXPECT_FALSE(run.err.contains("platform plugin")) << run.err.constData();
        }
    }
}

TEST(KivrelProcess, UnknownOptionAndMissingValueFail)
{
    for (const QStringList& arguments : {QStringList{QStringLiteral("--bogus")},
                                         QStringList{QStringLiteral("--quit-after-ms")}}) {
        const auto result = runProgram(builtProgram(QStringLiteral("kivrel")), arguments);
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 1) << arguments.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(KivrelProcess, QuitsAfterTheGivenDelay)
{
    QElapsedTimer timer;
    timer.start();
    const auto result = runProgram(builtProgram(QStringLiteral("kivrel")),
                                   {QStringLiteral("--quit-after-ms"), QStringLiteral("500")},
                                   std::chrono::seconds(30), testEnvironment());
    ASSERT_TRUE(result.finished) << result.err.constData();
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_GE(timer.elapsed(), 500);

    // Not a number: quits as soon as the loop runs.
    const auto notANumber = runProgram(builtProgram(QStringLiteral("kivrel")),
                                       {QStringLiteral("--quit-after-ms=soon")},
                                       std::chrono::seconds(30), testEnvironment());
    ASSERT_TRUE(notANumber.finished);
    EXPECT_EQ(notANumber.exitCode, 0);
}

TEST(KivrelProcess, NegativeDelayNeverQuitsByItself)
{
    QProcess process;
    process.setProcessEnvironment(testEnvironment());
    process.start(builtProgram(QStringLiteral("kivrel")), {QStringLiteral("--quit-after-ms"), QStringLiteral("-5")});
    ASSERT_TRUE(process.waitForStarted(10000));
    EXPECT_FALSE(process.waitForFinished(2000));
    EXPECT_EQ(process.state(), QProcess::Running);
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(5000);
}

TEST(KivrelProcess, LanguageProbePrintsEveryLanguage)
{
    const auto result = runProgram(builtProgram(QStringLiteral("kivrel")), {QStringLiteral("--language-probe")},
                                   std::chrono::seconds(30), testEnvironment());
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0);
    const QStringList lines = QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("setting=system -> ")));
    // The compiled English catalogue really translates inside the program.
    EXPECT_EQ(lines.at(3), QStringLiteral("setting=en -> en | app: Settings… | qt: Cancel | locale: en_US"));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("setting=zh -> zh | app: 设置… | qt: ")));
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(" | locale: zh_CN")));
}

TEST(KivrelProcess, SuitesMissingFromThisBuildFail)
{
    const auto result = runProgram(builtProgram(QStringLiteral("kivrel")),
                                   {QStringLiteral("--qa-flows"), QStringLiteral("/tmp/none")},
                                   std::chrono::seconds(30), testEnvironment());
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.startsWith("FAIL qa-flows"));
}
