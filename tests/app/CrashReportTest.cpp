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

    // In the log: the line before the fault kept, the report after it in
    // the log's format.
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
    EXPECT_TRUE(log.contains("crash_at_will(")) << log.constData();
}

// The handler's time stamp against Qt's calendar, at instants where a
// hand-made date goes wrong: the epoch, leap days of a 400th and a 4th year,
// the end of a century that is no leap year, before 1970, and offsets that
// carry the day over a year's end or back before it.
TEST(CrashLogTimeStamp, MatchesTheCalendarOnDatesThatAreEasyToGetWrong)
{
    struct Instant {
        const char* utc;
        int milliseconds;
        long offsetSeconds;
    };
    const Instant instants[] = {
        { "1970-01-01T00:00:00", 0, 0 },
        { "2000-02-29T12:34:56", 7, 0 },
        { "2024-02-29T23:59:59", 999, 0 },
        { "2100-02-28T23:59:59", 999, 1 },
        { "2100-03-01T00:00:00", 0, 0 },
        { "1969-12-31T23:59:59", 500, 0 },
        { "1960-02-29T06:00:00", 1, 0 },
        { "2026-12-31T20:00:00", 120, 8 * 3600 },
        { "2027-01-01T02:00:00", 42, -5 * 3600 },
        { "2026-12-20T05:59:03", 120, 5 * 3600 + 45 * 60 },
    };
    for (const Instant& instant : instants) {
        const QDateTime utc = QDateTime::fromString(QString::fromLatin1(instant.utc), Qt::ISODate);
        ASSERT_TRUE(utc.isValid()) << instant.utc;
        const QDateTime atUtc(utc.date(), utc.time(), Qt::UTC);
        const QString expected = atUtc.addMSecs(instant.milliseconds)
                                     .toOffsetFromUtc(int(instant.offsetSeconds))
                                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        EXPECT_EQ(QString::fromLatin1(kivrel::crashLogTimeStamp(
                      atUtc.toSecsSinceEpoch(), instant.milliseconds, instant.offsetSeconds)),
            expected)
            << instant.utc << " at " << instant.offsetSeconds << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, CrashReportTest,
    testing::Values(CrashCase { "page", SIGSEGV, "SIGSEGV" }, CrashCase { "thread", SIGSEGV, "SIGSEGV" },
        CrashCase { "abort", SIGABRT, "SIGABRT" }, CrashCase { "stack", SIGSEGV, "SIGSEGV" }),
    [](const testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.how); });

} // namespace
