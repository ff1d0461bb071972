// The welcome-card tool run from the real kivrel on a test desktop of its
// own: its report lines, and the JPEGs read back by ImageMagick's identify.
// The cards are kept under build/screenshots/previews for a person to look
// at.

#include "devtools/ToolRun.h"

#include <QDir>
#include <QImageReader>

#include <gtest/gtest.h>

using kivrel::test::ArtefactDir;
using kivrel::test::ProcessResult;
using kivrel::test::reportLines;
using kivrel::test::runProgram;
using kivrel::test::runTool;

namespace {

const QString kFlag = QStringLiteral("--render-welcome-art");

const QStringList& cardNames()
{
    static const QStringList names { "guide_capture", "guide_annotate", "guide_pin", "guide_history_prev",
        "guide_history_new", "guide_long_shot", "vip_record", "vip_bg_edit", "vip_trim" };
    return names;
}

QStringList linesFor(const QString& verdict, const QString& dir, const QStringList& names)
{
    QStringList lines;
    for (const QString& name : names)
        lines << verdict + u' ' + QDir(dir).filePath(name + QStringLiteral(".jpg"));
    return lines;
}

// identify's "<width>x<height> <quality>" of a JPEG.
QString identified(const QString& path)
{
    const ProcessResult probe = runProgram(QStringLiteral("identify"), { "-format", "%wx%h %Q", path });
    return probe.exitCode == 0 ? QString::fromUtf8(probe.out).trimmed() : QString::fromUtf8(probe.err);
}

} // namespace

// The whole run writes the nine cards in their order, each 1400 x 1500 at
// quality 90; the history pair differs where its pill lights the key in use.
TEST(WelcomeArtRun, NineCardsInOrder)
{
    const ArtefactDir out(QStringLiteral("welcome-art"));
    ASSERT_TRUE(out.isValid());
    const QString dir = out.filePath(QStringLiteral("cards"));
    const ProcessResult run = runTool({ kFlag, dir });
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 0) << run.out.constData() << run.err.constData();
    EXPECT_EQ(reportLines(run), linesFor(QStringLiteral("wrote"), dir, cardNames()));
    for (const QString& name : cardNames()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(
            identified(QDir(dir).filePath(name + QStringLiteral(".jpg"))), QStringLiteral("1400x1500 90"));
    }
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), cardNames().size());
    const QImage previous = QImageReader(QDir(dir).filePath(QStringLiteral("guide_history_prev.jpg"))).read();
    const QImage current = QImageReader(QDir(dir).filePath(QStringLiteral("guide_history_new.jpg"))).read();
    ASSERT_EQ(previous.size(), current.size());
    EXPECT_NE(previous, current);
}

// Names are whole and the tool's order wins; a prefix picks nothing and
// makes no folder; a folder that cannot be made fails every card, a card
// that cannot be made fails without a folder; no folder is a usage error.
TEST(WelcomeArtRun, ChosenCardsAndBadFolders)
{
    const ArtefactDir out(QStringLiteral("welcome-art-chosen"));
    ASSERT_TRUE(out.isValid());
    const QString dir = out.filePath(QStringLiteral("two"));
    const ProcessResult two
        = runTool({ kFlag, dir, QStringLiteral("--only"), QStringLiteral("vip_record,guide_pin") });
    EXPECT_EQ(two.exitCode, 0) << two.out.constData();
    EXPECT_EQ(reportLines(two), linesFor(QStringLiteral("wrote"), dir, { "guide_pin", "vip_record" }));
    for (const char* name : { "guide_pin.jpg", "vip_record.jpg" })
        EXPECT_EQ(identified(QDir(dir).filePath(QLatin1String(name))), QStringLiteral("1400x1500 90"))
            << name;

    const QString none = out.filePath(QStringLiteral("none"));
    const ProcessResult prefix
        = runTool({ kFlag, none, QStringLiteral("--only"), QStringLiteral("guide_history") });
    EXPECT_EQ(prefix.exitCode, 0);
    EXPECT_TRUE(reportLines(prefix).isEmpty()) << prefix.out.constData();
    EXPECT_FALSE(QDir(none).exists());

    const QString blocked = out.pathUnderAFile(QStringLiteral("cards"));
    ASSERT_FALSE(blocked.isEmpty());
    const ProcessResult failed = runTool({ kFlag, blocked });
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(reportLines(failed), linesFor(QStringLiteral("FAILED"), blocked, cardNames()));

    // Without a temporary folder the demo recording cannot be made: its card
    // is null, counted without a line of the tool's own, and no folder is
    // made for it.
    const QString nothing = out.filePath(QStringLiteral("nothing"));
    QProcessEnvironment noTemporary;
    noTemporary.insert(QStringLiteral("TMPDIR"), QStringLiteral("/dev/null"));
    const ProcessResult null
        = runTool({ kFlag, nothing, QStringLiteral("--only"), QStringLiteral("vip_trim") }, noTemporary);
    EXPECT_EQ(null.exitCode, 1);
    for (const QString& line : reportLines(null)) {
        EXPECT_FALSE(line.startsWith(QLatin1String("wrote ")) || line.startsWith(QLatin1String("FAILED ")))
            << line.toStdString();
    }
    EXPECT_FALSE(QDir(nothing).exists());

    const ProcessResult usage = runTool({ kFlag });
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(reportLines(usage),
        QStringList { QStringLiteral("用法: --render-welcome-art <out-dir> [--only a,b,c]") });
}
