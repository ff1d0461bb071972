// The editor, media and history window tools run from the real kivrel on
// the test desktop; what they print and the pictures they write are read
// back.

#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kivrel::test::builtProgram;
using kivrel::test::ProcessResult;
using kivrel::test::runProgram;

namespace {

// Each tool has its whole run of a busy machine's minutes.
constexpr std::chrono::milliseconds kToolRunLimit(4 * kivrel::test::kHangGuardMs);

ProcessResult runTool(const QStringList& arguments, const QProcessEnvironment& extra = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
    for (const QString& key : extra.keys())
        env.insert(key, extra.value(key));
    return runProgram(builtProgram(QStringLiteral("kivrel")), arguments, kToolRunLimit, env);
}

QString outText(const ProcessResult& result)
{
    return QString::fromUtf8(result.out);
}

// True when every pixel of the rectangle has one colour.
bool isUniform(const QImage& image, const QRect& rect)
{
    const QRgb first = image.pixel(rect.topLeft());
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

// The usage line and 2 for a flag without its value, for every tool that
// needs one; nothing else is printed or written.
TEST(PreviewTools, FlagWithoutValueIsAUsageError)
{
    const struct {
        QStringList arguments;
        const char* usage;
    } cases[] = {
        { { QStringLiteral("--render-bg-preview") }, "用法: --render-bg-preview <out.png>" },
        { { QStringLiteral("--render-bg-preview"), QString() }, "用法: --render-bg-preview <out.png>" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.usage);
        const ProcessResult result = runTool(c.arguments);
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(outText(result).trimmed(), QString::fromUtf8(c.usage));
    }
}

// Six lines about the frameless editor, whatever follows the flag, and 0.
TEST(PreviewTools, ChromeProbeReportsTheEditorsLayout)
{
    for (const QStringList& extra :
        { QStringList(), QStringList { QStringLiteral("whatever"), QString() } }) {
        const ProcessResult result = runTool(QStringList { QStringLiteral("--window-chrome-probe") } + extra);
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 0);
        const QString out = outText(result);
        const QStringList starts { QStringLiteral("window geometry=("), QStringLiteral("contentsRect=("),
            QStringLiteral("respectsSafeArea="), QStringLiteral("safeAreaMargins=("),
            QStringLiteral("topbar geometry=("), QStringLiteral("layout geometry=(") };
        QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
        lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("kivrel: ")); });
        ASSERT_EQ(lines.size(), starts.size()) << out.toStdString();
        for (int i = 0; i < starts.size(); ++i)
            EXPECT_TRUE(lines.at(i).startsWith(starts.at(i))) << lines.at(i).toStdString();
        // No window asks for an expanded client area on this platform; the
        // frameless editor gets no frame from the window manager.
        EXPECT_TRUE(lines.at(2).endsWith(QLatin1String(" flags expanded=0")));
        EXPECT_EQ(lines.at(3), QStringLiteral("safeAreaMargins=(l0 t0 r0 b0) flags expanded=0"));
    }
}

// Eight cells, GPU and CPU of each of the four styles, each with a picture
// in it; a folder that does not exist is not made: FAILED and 1.
TEST(PreviewTools, BackgroundSheetShowsEveryStyleTwice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bg.png"));
    const ProcessResult result = runTool({ QStringLiteral("--render-bg-preview"), path });
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString();
    EXPECT_TRUE(outText(result).contains(
        QRegularExpression(QStringLiteral("^GPU 可用=[01]$"), QRegularExpression::MultilineOption)));
    EXPECT_TRUE(outText(result).contains(QStringLiteral("saved=") + path));
    const QImage sheet = QImage(path, "png");
    ASSERT_EQ(sheet.size(), QSize(990, 1250));
    const QRgb ground = qRgb(0x28, 0x28, 0x28);
    for (int cell = 0; cell < 8; ++cell) {
        SCOPED_TRACE(cell);
        const QRect rect(cell % 2 == 0 ? 10 : 500, 10 + 310 * (cell / 2), 480, 300);
        EXPECT_FALSE(isUniform(sheet, rect));
        EXPECT_NE(sheet.pixel(rect.center()), ground);
    }
    EXPECT_EQ(sheet.pixel(5, 5), ground);

    const QString missing = dir.filePath(QStringLiteral("missing/bg.png"));
    const ProcessResult failed = runTool({ QStringLiteral("--render-bg-preview"), missing });
    ASSERT_TRUE(failed.finished);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(outText(failed).contains(QStringLiteral("FAILED ") + missing));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
}

} // namespace
