// The developer tools start from the real kivrel executable.

#include "devtools/DevProbe.h"
#include "devtools/DevToolFlags.h"
#include "devtools/dev/Report.h"
#include "support/TestEnv.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kivrel::test::builtProgram;
using kivrel::test::runProgram;

namespace {

kivrel::test::ProcessResult runKivrel(const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
    return runProgram(builtProgram(QStringLiteral("kivrel")), arguments,
        std::chrono::milliseconds(kivrel::test::kHangGuardMs), env);
}

} // namespace

TEST(DevToolDispatch, TheFirstTableFlagAmongTheArgumentsWins)
{
    const struct {
        QStringList arguments;
        const char* flag; // "" for none: Kivrel starts as usual
    } cases[] = {
        { { "kivrel", "--record-probe", "a.mp4", "--capture-probe", "out" }, "--capture-probe" },
        { { "kivrel", "--capture-probe", "out", "--render-promo-clips", "d" }, "--render-promo-clips" },
        { { "kivrel", "--record-probe" }, "--record-probe" },
        { { "--render-icon-sheet" }, "--render-icon-sheet" }, // the program path counts too
        { { "kivrel", "--Capture-Probe", "out" }, "" },
        { { "kivrel", "--capture-probe=out" }, "" },
        { { "kivrel", "capture-probe" }, "" },
        { { "kivrel", "--qa-flows", "out" }, "" },
        { { "kivrel" }, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
        EXPECT_EQ(kivrel::devToolFlagIn(c.arguments), QString::fromLatin1(c.flag));
    }
    EXPECT_EQ(kivrel::devToolUsage(QStringLiteral("--render-icon-sheet")),
        QStringLiteral("用法: --render-icon-sheet <out.png>\n"));
    EXPECT_EQ(kivrel::devToolUsage(QStringLiteral("--permissions-probe")),
        QStringLiteral("用法: --permissions-probe\n"));
}

TEST(DevToolDispatch, ReporterLines)
{
    const struct {
        const char* text;
        bool passed;
        const char* detail;
        const char* line;
    } cases[] = {
        { "贴出一个贴图", true, "", "OK   贴出一个贴图" },
        { "真实双击关闭贴图", false, "2 -> 2", "FAIL 真实双击关闭贴图  [2 -> 2]" },
        { "x", true, "d", "OK   x  [d]" },
        { "", false, "", "FAIL " },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kivrel::CheckReporter::checkLine(
                      QString::fromUtf8(c.text), c.passed, QString::fromUtf8(c.detail)),
            QString::fromUtf8(c.line));
    }
    kivrel::CheckReporter reporter;
    testing::internal::CaptureStdout();
    reporter.check(QStringLiteral("a"), true);
    reporter.check(QStringLiteral("b"), false, QStringLiteral("why"));
    reporter.note(QStringLiteral("n"));
    const int code = reporter.finish(QStringLiteral("QA PINS"));
    EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStdout()),
        QStringLiteral("OK   a\nFAIL b  [why]\nNOTE n\nQA PINS FAIL\n"));
    EXPECT_EQ(code, 1);
    EXPECT_EQ(reporter.failures(), 1);
}

TEST(DevToolDispatch, ToolsRunFromTheExecutable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sheet = dir.filePath(QStringLiteral("icons.png"));

    const auto drawn = runKivrel({ QStringLiteral("--render-icon-sheet"), sheet });
    ASSERT_TRUE(kivrel::test::ranToEnd(drawn));
    EXPECT_EQ(drawn.exitCode, 0) << drawn.err.constData();
    EXPECT_TRUE(QString::fromUtf8(drawn.out).contains(QStringLiteral("saved=") + sheet))
        << drawn.out.constData();
    EXPECT_FALSE(QImage(sheet).isNull());

    const struct {
        QStringList arguments;
        int exitCode;
        const char* line;
    } cases[] = {
        // Both flags: the capture probe comes first in the table, and its
        // value is missing.
        { { "--record-probe", "a.mp4", "--capture-probe" }, 2,
            "用法: --capture-probe <outDir> [--request-permission] [--compare <png>]\n" },
        { { "--render-icon-sheet", "" }, 2, "用法: --render-icon-sheet <out.png>\n" },
        // A tool of the module: reached, and it stops at its missing value.
        { { "--render-toolbar-preview" }, 2, "用法: --render-toolbar-preview <out.png>\n" },
        { { "--step-record-selftest" }, 2, "用法: --step-record-selftest <out-dir>\n" },
        { { "--step-record-selftest", "" }, 2, "用法: --step-record-selftest <out-dir>\n" },
        { { "--render-icon-sheet", "/proc/no/such/folder/x.png" }, 1, "FAILED /proc/no/such/folder/x.png\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
        const auto run = runKivrel(c.arguments);
        ASSERT_TRUE(kivrel::test::ranToEnd(run));
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(QString::fromUtf8(run.out).endsWith(QString::fromUtf8(c.line))) << run.out.constData();
    }
}

TEST(DevToolDispatch, OnlyHelpAllListsTheTools)
{
    const auto help = runKivrel({ QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--help") });
    ASSERT_TRUE(kivrel::test::ranToEnd(help));
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_FALSE(QString::fromUtf8(help.out).contains(QStringLiteral("--render-icon-sheet")));

    const auto all = runKivrel({ QStringLiteral("--help-all") });
    ASSERT_TRUE(kivrel::test::ranToEnd(all));
    EXPECT_EQ(all.exitCode, 0);
    // The help wraps long lines, also inside words.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString text = QString::fromUtf8(all.out).remove(blanks);
    for (const kivrel::DevToolFlag& tool : kivrel::kDevToolFlags) {
        const QString usage = kivrel::devToolHelp(QString::fromLatin1(tool.flag)).remove(blanks);
        EXPECT_TRUE(text.contains(usage)) << qPrintable(usage);
    }
}

TEST(DevToolDispatch, HelpAllNamesTheDemoTextVariables)
{
    const QString help = kivrel::devToolHelp(QStringLiteral("--render-demo-frames"));
    EXPECT_TRUE(help.startsWith(kivrel::devToolUsage(QStringLiteral("--render-demo-frames")).trimmed()));
    for (const char* name : { "KIVREL_DEMO_I18N=", "KIVREL_DEMO_I18N_DUMP=" })
        EXPECT_TRUE(help.contains(QLatin1String(name))) << name;
    EXPECT_EQ(kivrel::devToolHelp(QStringLiteral("--render-app-icon")),
        QStringLiteral("用法: --render-app-icon <iconsetDir>"));
}

TEST(DevToolDispatch, ATestRunWithoutAUsableFolderEndsWith2)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        QStringList arguments;
        const char* line;
    } cases[] = {
        { { "--qa-flows" }, "kivrel: --qa-flows: 缺少输出目录\n" },
        { { "--qa-pins", dir.filePath("p"), "--qa-video", dir.filePath("v") },
            "kivrel: --qa-pins 与 --qa-video 不能在一次运行里同时使用\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
        const auto run = runKivrel(c.arguments);
        ASSERT_TRUE(kivrel::test::ranToEnd(run));
        EXPECT_EQ(run.exitCode, 2);
        // After the start line: the only other line.
        EXPECT_TRUE(QString::fromUtf8(run.err).endsWith(QString::fromUtf8(c.line))) << run.err.constData();
        EXPECT_EQ(run.err.count('\n'), 2) << run.err.constData();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
    }
}

// The probes and suites that run inside the started application: listed by
// --help-all only, and none starts without its folder.
TEST(DevToolDispatch, TheApplicationProbesAreListedAndNeedAFolder)
{
    const char* const probes[] = { "activation-probe", "session-switch-probe", "display-space-probe",
        "space-probe", "save-dialog-probe", "hid-toggle-probe", "qa-hotkeys", "qa-tray", "qa-video" };
    const auto help = runKivrel({ QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--help") });
    const auto all = runKivrel({ QStringLiteral("--help-all") });
    ASSERT_TRUE(help.finished && all.finished);
    for (const char* probe : probes) {
        const QString option = QStringLiteral("--") + QString::fromLatin1(probe);
        SCOPED_TRACE(qPrintable(option));
        EXPECT_FALSE(QString::fromUtf8(help.out).contains(option));
        EXPECT_TRUE(QString::fromUtf8(all.out).contains(option + QStringLiteral(" <dir>")));
        const auto run = runKivrel({ option });
        ASSERT_TRUE(kivrel::test::ranToEnd(run));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(
            QString::fromUtf8(run.err).endsWith(QStringLiteral("kivrel: %1: 缺少输出目录\n").arg(option)))
            << run.err.constData();
    }
}
