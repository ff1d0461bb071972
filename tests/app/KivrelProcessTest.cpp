// Runs the real kivrel executable on the test desktop.

#include "app/AppInfo.h"
#include "support/TestEnv.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

using kivrel::test::builtProgram;
using kivrel::test::kHangGuardMs;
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
                                   std::chrono::milliseconds(kHangGuardMs), testEnvironment());
    ASSERT_TRUE(result.finished) << result.err.constData();
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_GE(timer.elapsed(), 500);

    // Not a number: quits as soon as the loop runs.
    const auto notANumber = runProgram(builtProgram(QStringLiteral("kivrel")),
                                       {QStringLiteral("--quit-after-ms=soon")},
                                       std::chrono::milliseconds(kHangGuardMs), testEnvironment());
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
                                   std::chrono::milliseconds(kHangGuardMs), testEnvironment());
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
                                   std::chrono::milliseconds(kHangGuardMs), testEnvironment());
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.startsWith("FAIL qa-flows"));
}
