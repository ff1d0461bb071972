// The crash report of a real process that dies: what it says on stderr and
// in its log, and that it still dies of the same signal.

#include "app/CrashReport.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

struct CrashCase {
    const char* how;
    int signal;
    const char* name;
};

class CrashReportTest : public testing::TestWithParam<CrashCase> { };

// The time a log line starts with.
QDateTime logLineTime(const QByteArray& line)
{
    return QDateTime::fromString(
        QString::fromLatin1(line.left(23)), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

TEST_P(CrashReportTest, NamesTheSignalAndTheStackThenDiesOfIt)
{
    if (!kivrel::crashReportAvailable())
        GTEST_SKIP() << "a sanitizer build reports crashes itself";
    const CrashCase& c = GetParam();
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
    const kivrel::test::ProcessResult result
        = kivrel::test::runProgram(kivrel::test::builtProgram(QStringLiteral("crash_at_will")),
            { QString::fromLatin1(c.how) }, std::chrono::milliseconds(kivrel::test::kHangGuardMs), env);

    // Dead of the signal, as without the report.
    EXPECT_FALSE(result.finished) << result.err.constData();
    EXPECT_EQ(result.ending, QStringLiteral("ended by signal %1").arg(c.signal)) << result.err.constData();

    // On stderr: the signal, then the stack, which runs through the program.
    const QByteArray head
        = QByteArray("kivrel: fatal signal ") + QByteArray::number(c.signal) + " (" + c.name + "), thread ";
    const qsizetype at = result.err.indexOf(head);
    ASSERT_GE(at, 0) << result.err.constData();
    const QList<QByteArray> frames = result.err.mid(at).split('\n').mid(1);
    EXPECT_GE(frames.size(), 3) << result.err.constData();
    EXPECT_TRUE(result.err.mid(at).contains("crash_at_will(")) << result.err.constData();

    // In the log: the line before the fault kept, the report after it at
    // the same local time (the handler counts the date itself).
    QFile file(state.filePath(QStringLiteral("Kivrel/kivrel.log")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray log = file.readAll();
    const QList<QByteArray> lines = log.split('\n');
    ASSERT_GE(lines.size(), 3) << log.constData();
    EXPECT_TRUE(lines.at(0).endsWith("[WARN ] before the fault")) << log.constData();
    const QRegularExpression fatal(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} "
                                                  "\\[FATAL\\] fatal signal %1 \\(%2\\), thread [1-9]\\d*; "
                                                  "the stack follows$")
                                       .arg(c.signal)
                                       .arg(QLatin1String(c.name)));
    EXPECT_TRUE(fatal.match(QString::fromLatin1(lines.at(1))).hasMatch()) << log.constData();
    const QDateTime before = logLineTime(lines.at(0));
    const QDateTime reported = logLineTime(lines.at(1));
    ASSERT_TRUE(before.isValid() && reported.isValid()) << log.constData();
    EXPECT_GE(before.msecsTo(reported), 0) << log.constData();
    EXPECT_LT(before.msecsTo(reported), kivrel::test::kHangGuardMs) << log.constData();
    EXPECT_TRUE(log.contains("crash_at_will(")) << log.constData();
}

INSTANTIATE_TEST_SUITE_P(Faults, CrashReportTest,
    testing::Values(CrashCase { "page", SIGSEGV, "SIGSEGV" }, CrashCase { "thread", SIGSEGV, "SIGSEGV" },
        CrashCase { "abort", SIGABRT, "SIGABRT" }, CrashCase { "stack", SIGSEGV, "SIGSEGV" }),
    [](const testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.how); });

} // namespace
