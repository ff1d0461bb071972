// The editor, media and history window tools run from the real kivrel on
// the test desktop; what they print and the pictures they write are read
// back.

#include "config/AppInfo.h"
#include "devtools/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

using kivrel::test::ArtefactDir;
using kivrel::test::outText;
using kivrel::test::ProcessResult;
using kivrel::test::reportLines;
using kivrel::test::runTool;

namespace {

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

// This process's working folder, and the programs it starts, are `path`
// while this lives.
class WorkingFolder {
public:
    explicit WorkingFolder(const QString& path)
        : m_before(QDir::currentPath())
    {
        EXPECT_TRUE(QDir::setCurrent(path));
    }
    ~WorkingFolder() { QDir::setCurrent(m_before); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    QString m_before;
};

// `tool` writing into a folder no tool can make (a file holds the name of
// its parent): the exit code is `exitCode`; the report lines and the folder.
struct BlockedRun {
    QString folder;
    QStringList lines;
};
BlockedRun runIntoABlockedFolder(const ArtefactDir& dir, const QString& tool, int exitCode)
{
    BlockedRun run { dir.pathUnderAFile(QStringLiteral("out")), {} };
    EXPECT_FALSE(run.folder.isEmpty());
    const ProcessResult result = runTool({ tool, run.folder });
    EXPECT_TRUE(kivrel::test::ranToEnd(result));
    EXPECT_EQ(result.exitCode, exitCode) << result.out.toStdString();
    run.lines = reportLines(result);
    return run;
}

// "FAILED <folder>/<name>" for each name.
QStringList failedLines(const QString& folder, const QStringList& names)
{
    QStringList lines;
    for (const QString& name : names)
        lines << QStringLiteral("FAILED ") + QDir(folder).filePath(name);
    return lines;
}

// `tool` writing into `<dir>/no-temporary-folder` where no temporary folder
// can be made (TMPDIR names a file), with the user's settings in a folder of
// their own: 1 and one line that starts with `line`, no file written and
// nothing in the user's settings.
void expectStopWithoutTemporaryFolder(const ArtefactDir& dir, const QString& tool, const QString& line)
{
    SCOPED_TRACE(tool.toStdString() + " without a temporary folder");
    const QTemporaryDir userConfig;
    ASSERT_TRUE(userConfig.isValid());
    QProcessEnvironment env;
    env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/dev/null"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), userConfig.path());
    const QString folder = dir.filePath(QStringLiteral("no-temporary-folder"));
    const ProcessResult stopped = runTool({ tool, folder }, env);
    ASSERT_TRUE(kivrel::test::ranToEnd(stopped));
    EXPECT_EQ(stopped.exitCode, 1);
    const QStringList lines = reportLines(stopped);
    ASSERT_EQ(lines.size(), 1) << stopped.out.toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(line)) << lines.at(0).toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(userConfig.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList())
        << "the user's settings";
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
        { { QStringLiteral("dark"), QStringLiteral("--render-edit-preview") },
            "用法: --render-edit-preview <out-dir>" },
        { { QStringLiteral("--render-video-preview"), QString() },
            "用法: --render-video-preview <out-dir> [--theme dark]" },
        { { QStringLiteral("--render-history-preview") },
            "用法: --render-history-preview <out_dir> [--lang en]" },
        { { QStringLiteral("dark"), QStringLiteral("--render-steps-preview") },
            "用法: --render-steps-preview <out-dir> [dark] [--lang en]" },
        { { QStringLiteral("--render-steps-preview"), QString(), QStringLiteral("--lang"),
              QStringLiteral("en") },
            "用法: --render-steps-preview <out-dir> [dark] [--lang en]" },
        { { QStringLiteral("--render-record-preview") }, "用法: --render-record-preview <out.png>" },
        { { QStringLiteral("--render-record-preview"), QString() },
            "用法: --render-record-preview <out.png>" },
        { { QStringLiteral("--render-toolbar-config-preview") },
            "用法: --render-toolbar-config-preview <out.png>" },
        { { QStringLiteral("--render-toolbar-config-preview"), QString() },
            "用法: --render-toolbar-config-preview <out.png>" },
        { { QStringLiteral("--render-toolbar-preview") }, "用法: --render-toolbar-preview <out.png>" },
        { { QStringLiteral("--render-toolbar-preview"), QString() },
            "用法: --render-toolbar-preview <out.png>" },
        { { QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--render-settings-preview") },
            "用法: --render-settings-preview <out_dir>" },
        { { QStringLiteral("--render-settings-preview"), QString(), QStringLiteral("--lang"),
              QStringLiteral("en") },
            "用法: --render-settings-preview <out_dir>" },
    };
    // Each tool starts in an empty folder and leaves it so: nothing is
    // written under a name made up from nothing.
    const QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const WorkingFolder inWork(work.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.usage);
        const ProcessResult result = runTool(c.arguments);
        ASSERT_TRUE(kivrel::test::ranToEnd(result));
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(outText(result).trimmed(), QString::fromUtf8(c.usage));
        EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
    }
}

// Six lines about the frameless editor, whatever follows the flag, and 0.
TEST(PreviewTools, ChromeProbeReportsTheEditorsLayout)
{
    for (const QStringList& extra :
        { QStringList(), QStringList { QStringLiteral("whatever"), QString() } }) {
        const ProcessResult result = runTool(QStringList { QStringLiteral("--window-chrome-probe") } + extra);
        ASSERT_TRUE(kivrel::test::ranToEnd(result));
        EXPECT_EQ(result.exitCode, 0);
        const QString out = outText(result);
        const QStringList starts { QStringLiteral("window geometry=("), QStringLiteral("contentsRect=("),
            QStringLiteral("respectsSafeArea="), QStringLiteral("safeAreaMargins=("),
            QStringLiteral("topbar geometry=("), QStringLiteral("layout geometry=(") };
        const QStringList lines = reportLines(result);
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
    const ArtefactDir dir(QStringLiteral("background"));
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bg.png"));
    const ProcessResult result = runTool({ QStringLiteral("--render-bg-preview"), path });
    ASSERT_TRUE(kivrel::test::ranToEnd(result));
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
    ASSERT_TRUE(kivrel::test::ranToEnd(failed));
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(outText(failed).contains(QStringLiteral("FAILED ") + missing));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
}

// The mean lightness of the picture's pixels, 0 to 255.
int meanLightness(const QImage& image)
{
    qint64 sum = 0;
    qint64 count = 0;
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            sum += QColor(image.pixel(x, y)).lightness();
            ++count;
        }
    }
    return count ? int(sum / count) : 0;
}

// The points of the picture painted exactly in `colour`.
QList<QPoint> pointsOf(const QImage& image, QRgb colour)
{
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) && qAlpha(image.pixel(x, y)) == 255)
                points.append(QPoint(x, y));
        }
    }
    return points;
}

// The editor in both themes and languages and on a 2x display: seven
// pictures each, window shots at the display's ratio, the export as the
// printed size, with the red rectangle at the same picture points however
// the window was shown.
TEST(PreviewTools, EditPreviewWritesEveryStateInThemesLanguagesAndRatios)
{
    const struct {
        const char* name;
        bool dark;
        const char* language;
        int scale;
    } cases[] = {
        { "light zh", false, "zh", 1 },
        { "dark zh", true, "zh", 1 },
        { "light en", false, "en", 1 },
        { "dark en", true, "en", 1 },
        { "light zh at 2x", false, "zh", 2 },
    };
    const QStringList windowShots { QStringLiteral("edit-1-annotate.png"), QStringLiteral("edit-2-crop.png"),
        QStringLiteral("edit-3-background.png"), QStringLiteral("edit-4-stitch.png"),
        QStringLiteral("edit-6-collapsed.png") };
    const ArtefactDir dir(QStringLiteral("edit"));
    ASSERT_TRUE(dir.isValid());
    QImage firstExport;
    QList<QPoint> redPoints;
    int lightLightness = -1;
    int lightHomeLightness = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath(QString::fromLatin1(c.name).replace(u' ', u'-'));
        QStringList arguments { QStringLiteral("--render-edit-preview"), folder, QStringLiteral("--lang"),
            QString::fromLatin1(c.language) };
        if (c.dark)
            arguments << QStringLiteral("dark");
        QProcessEnvironment env;
        env.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QString::number(c.scale));
        const ProcessResult result = runTool(arguments, env);
        ASSERT_TRUE(kivrel::test::ranToEnd(result));
        EXPECT_EQ(result.exitCode, 0) << result.out.toStdString();
        const QString out = outText(result);
        // Each state shows something the one before did not.
        QImage before;
        for (const QString& name : windowShots) {
            const QImage shot(QDir(folder).filePath(name), "png");
            EXPECT_EQ(shot.size(), QSize(1180, 760) * c.scale) << name.toStdString();
            EXPECT_TRUE(out.contains(QStringLiteral("saved=") + QDir(folder).filePath(name)));
            EXPECT_NE(shot, before) << name.toStdString();
            before = shot;
        }
        const QImage home(QDir(folder).filePath(QStringLiteral("edit-0-home.png")), "png");
        EXPECT_EQ(home.size(), QSize(820, 640) * c.scale);

        const QImage exported(QDir(folder).filePath(QStringLiteral("edit-5-export.png")), "png");
        ASSERT_FALSE(exported.isNull());
        EXPECT_TRUE(
            out.contains(QStringLiteral("export=%1x%2 saved\n").arg(exported.width()).arg(exported.height())))
            << out.toStdString();
        if (firstExport.isNull()) {
            firstExport = exported;
            redPoints = pointsOf(exported, qRgb(0xF9, 0x34, 0x42));
            EXPECT_GT(redPoints.size(), 200) << "the red rectangle is in the export";
        } else {
            EXPECT_EQ(exported.size(), firstExport.size());
            int moved = 0;
            for (const QPoint& p : redPoints)
                moved += exported.pixel(p) != firstExport.pixel(p) ? 1 : 0;
            EXPECT_EQ(moved, 0);
        }

        // The editor and its start page both take the theme.
        const int lightness = meanLightness(QImage(QDir(folder).filePath(windowShots.first()), "png"));
        const int homeLightness = meanLightness(home);
        if (!c.dark && lightLightness < 0) {
            lightLightness = lightness;
            lightHomeLightness = homeLightness;
        }
        if (c.dark) {
            EXPECT_LT(lightness + 40, lightLightness) << "the dark theme is darker";
            EXPECT_LT(homeLightness + 40, lightHomeLightness) << "the dark start page is darker";
        }
    }
}

// A file in place of the output folder: a FAILED line for every picture,
// the export's size with " FAILED", and still 0. Without a temporary folder
// (TMPDIR names a file) the start page would list the working folder's
// history: one FAILED line and 1 before any window, nothing written, the
// user's settings untouched.
TEST(PreviewTools, EditPreviewNamesWhatItCannotWrite)
{
    const ArtefactDir dir(QStringLiteral("edit-blocked"));
    ASSERT_TRUE(dir.isValid());
    BlockedRun failed = runIntoABlockedFolder(dir, QStringLiteral("--render-edit-preview"), 0);
    const QStringList expected = failedLines(failed.folder,
        { QStringLiteral("edit-1-annotate.png"), QStringLiteral("edit-2-crop.png"),
            QStringLiteral("edit-3-background.png"), QStringLiteral("edit-4-stitch.png"),
            QStringLiteral("edit-6-collapsed.png"), QStringLiteral("edit-0-home.png") });
    QStringList& lines = failed.lines;
    ASSERT_EQ(lines.size(), expected.size() + 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^export=[1-9][0-9]*x[1-9][0-9]* FAILED$"))
                    .match(lines.takeLast())
                    .hasMatch());
    EXPECT_EQ(lines, expected);

    expectStopWithoutTemporaryFolder(
        dir, QStringLiteral("--render-edit-preview"), QStringLiteral("FAILED open: /dev/null: "));
}

// Five pictures of the video editor over its own recording; the effects
// the editor stores as the user's defaults when it closes stay out of the
// user's settings. A file in place of the folder: a FAILED line for every
// picture, and still 0. Without a temporary folder (TMPDIR names a file) no
// writer starts, and the run ends with 1 and the reason.
TEST(PreviewTools, VideoPreviewWritesEverySectionOrNamesTheWriterFailure)
{
    const ArtefactDir dir(QStringLiteral("video"));
    ASSERT_TRUE(dir.isValid());
    const QStringList effectsKeys { QStringLiteral("videoEffects"),
        QStringLiteral("videoEffectsDefaultsV2") };
    {
        QSettings settings = kivrel::appSettings();
        for (const QString& key : effectsKeys)
            settings.remove(key);
    }
    const QString folder = dir.filePath(QStringLiteral("video"));
    const ProcessResult result = runTool({ QStringLiteral("--render-video-preview"), folder });
    ASSERT_TRUE(kivrel::test::ranToEnd(result));
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString();
    QImage before;
    for (const char* name : { "video-1-background.png", "video-2-mouse.png", "video-3-keys.png",
             "video-4-zoom.png", "video-5-collapsed.png" }) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(outText(result).contains(QStringLiteral("saved=") + path)) << name;
        const QImage shot(path, "png");
        EXPECT_EQ(shot.size(), QSize(1280, 800)) << name;
        // Each section shows a panel of its own.
        EXPECT_NE(shot, before) << name;
        before = shot;
    }
    // The editor's background colour and padding frame the video.
    const QImage background(QDir(folder).filePath(QStringLiteral("video-1-background.png")), "png");
    EXPECT_FALSE(pointsOf(background, qRgb(0xE8, 0xEC, 0xFF)).isEmpty());
    const QSettings after = kivrel::appSettings();
    for (const QString& key : effectsKeys)
        EXPECT_FALSE(after.contains(key)) << key.toStdString();

    const BlockedRun unwritten = runIntoABlockedFolder(dir, QStringLiteral("--render-video-preview"), 0);
    EXPECT_EQ(unwritten.lines,
        failedLines(unwritten.folder,
            { QStringLiteral("video-1-background.png"), QStringLiteral("video-2-mouse.png"),
                QStringLiteral("video-3-keys.png"), QStringLiteral("video-4-zoom.png"),
                QStringLiteral("video-5-collapsed.png") }));

    expectStopWithoutTemporaryFolder(
        dir, QStringLiteral("--render-video-preview"), QStringLiteral("无法创建视频写入器"));
}

// Nine pictures per theme of the history window on its 17 demo records;
// the layout the window stores as the user's choice is what the user had
// before, or absent again when there was none. The user's layout is the
// grid's neighbour (1): the run ends on the list (2), so a value left by
// the window would show. The menu pictures show the menu over the state
// before it.
TEST(PreviewTools, HistoryPreviewShowsEveryStateAndKeepsTheUsersLayout)
{
    const QString layoutKey = QStringLiteral("history/layout");
    const QStringList states { QStringLiteral("history"), QStringLiteral("history_viewer"),
        QStringLiteral("history_media_video"), QStringLiteral("history_media_gif"),
        QStringLiteral("history_media_steps"), QStringLiteral("history_justified"),
        QStringLiteral("history_list"), QStringLiteral("history_layout_menu"),
        QStringLiteral("history_upload_menu") };
    const ArtefactDir dir(QStringLiteral("history"));
    ASSERT_TRUE(dir.isValid());
    for (const bool preset : { true, false }) {
        SCOPED_TRACE(preset ? "layout set to 1" : "no layout stored");
        {
            QSettings settings = kivrel::appSettings();
            if (preset)
                settings.setValue(layoutKey, 1);
            else
                settings.remove(layoutKey);
        }
        const QString folder = dir.filePath(preset ? QStringLiteral("preset") : QStringLiteral("absent"));
        const ProcessResult result = runTool({ QStringLiteral("--render-history-preview"), folder });
        ASSERT_TRUE(kivrel::test::ranToEnd(result));
        EXPECT_EQ(result.exitCode, 0) << result.out.toStdString() << result.err.toStdString();
        int saved = 0;
        for (const QString& theme : { QStringLiteral("light"), QStringLiteral("dark") }) {
            for (const QString& state : states) {
                const QString path = QDir(folder).filePath(QStringLiteral("%1_%2.png").arg(state, theme));
                const QImage shot(path, "png");
                EXPECT_EQ(shot.size(), QSize(1120, 700)) << path.toStdString();
                saved += outText(result).contains(QStringLiteral("saved=") + path) ? 1 : 0;
            }
        }
        EXPECT_EQ(saved, 18) << result.out.toStdString();
        const QSettings after = kivrel::appSettings();
        if (preset)
            EXPECT_EQ(after.value(layoutKey).toInt(), 1);
        else
            EXPECT_FALSE(after.contains(layoutKey));
        for (const QString& theme : { QStringLiteral("light"), QStringLiteral("dark") }) {
            const auto shot = [&](const QString& state) {
                return QImage(QDir(folder).filePath(QStringLiteral("%1_%2.png").arg(state, theme)), "png");
            };
            EXPECT_NE(shot(QStringLiteral("history_layout_menu")), shot(QStringLiteral("history_list")))
                << theme.toStdString();
        }
    }
}

// A file in place of the folder: a FAILED line for each of the 18 pictures
// and 1. Without a temporary folder (TMPDIR names a file) the demo files
// would land at the filesystem's root: the writer's line and 1 before any
// window.
TEST(PreviewTools, HistoryPreviewNamesWhatItCannotWrite)
{
    const QString layoutKey = QStringLiteral("history/layout");
    kivrel::appSettings().setValue(layoutKey, 1);
    const ArtefactDir dir(QStringLiteral("history-blocked"));
    ASSERT_TRUE(dir.isValid());
    const BlockedRun failed = runIntoABlockedFolder(dir, QStringLiteral("--render-history-preview"), 1);
    QStringList names;
    for (const QString& theme : { QStringLiteral("light"), QStringLiteral("dark") }) {
        for (const char* state :
            { "history", "history_viewer", "history_media_video", "history_media_gif", "history_media_steps",
                "history_justified", "history_list", "history_layout_menu", "history_upload_menu" })
            names << QStringLiteral("%1_%2.png").arg(QLatin1String(state), theme);
    }
    EXPECT_EQ(failed.lines, failedLines(failed.folder, names));
    EXPECT_EQ(kivrel::appSettings().value(layoutKey).toInt(), 1);

    expectStopWithoutTemporaryFolder(
        dir, QStringLiteral("--render-history-preview"), QStringLiteral("无法创建视频写入器"));
}

// The runs of one colour down a column, top to bottom: colour and length.
QList<QPair<QRgb, int>> columnRuns(const QImage& image, int x)
{
    QList<QPair<QRgb, int>> runs;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb pixel = image.pixel(x, y);
        if (!runs.isEmpty() && runs.last().first == pixel)
            ++runs.last().second;
        else
            runs.append({ pixel, 1 });
    }
    return runs;
}

// kivrel's `flag` writing its sheet to `path` on a display at `scale`:
// exit 0 and only the "saved=" line; the sheet read back (null when there
// is none).
QImage sheetAtScale(const char* flag, const QString& path, int scale)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QString::number(scale));
    const ProcessResult result = runTool({ QString::fromLatin1(flag), path }, env);
    EXPECT_TRUE(kivrel::test::ranToEnd(result));
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString();
    EXPECT_EQ(reportLines(result), QStringList { QStringLiteral("saved=") + path });
    return QImage(path, "png");
}

// A sheet of `rows` widget grabs at `scale` takes `scale` times the pixels
// of the first one seen (*firstSize), give or take a pixel a widget.
void expectScaledSheet(QSize* firstSize, const QImage& sheet, int scale, int rows)
{
    if (firstSize->isEmpty()) {
        *firstSize = sheet.size();
        return;
    }
    EXPECT_NEAR(sheet.width(), firstSize->width() * scale, 2 * scale);
    EXPECT_NEAR(sheet.height(), firstSize->height() * scale, rows * scale);
}

// The record panel and bar in both themes: the side margins show nothing
// but the light bands with the top margin, then the dark bands, then the
// bottom margin; on a 2x display the sheet takes twice the pixels (the
// widgets' text may round a pixel differently there). A folder that does not exist is not made: FAILED and 1.
TEST(PreviewTools, RecordPreviewStacksBothThemesOnTheirBands)
{
    const ArtefactDir dir(QStringLiteral("record"));
    ASSERT_TRUE(dir.isValid());
    const QRgb light = qRgb(200, 205, 215);
    const QRgb dark = qRgb(48, 48, 52);
    QSize firstSize;
    for (const int scale : { 1, 2 }) {
        SCOPED_TRACE(scale);
        const QString path = dir.filePath(QStringLiteral("record-%1x.png").arg(scale));
        const QImage sheet = sheetAtScale("--render-record-preview", path, scale);
        ASSERT_FALSE(sheet.isNull());
        expectScaledSheet(&firstSize, sheet, scale, 18);
        const auto runs = [&sheet](int x) { return columnRuns(sheet, x); };
        for (const int x : { 2 * scale, sheet.width() - 3 * scale }) {
            SCOPED_TRACE(x);
            const QList<QPair<QRgb, int>> bands = runs(x);
            ASSERT_EQ(bands.size(), 3);
            EXPECT_EQ(bands.at(0).first, light);
            EXPECT_EQ(bands.at(1).first, dark);
            EXPECT_EQ(bands.at(2), qMakePair(light, 4 * scale)) << "the bottom margin";
            // Nine bands each side, with the top margin on the light side.
            EXPECT_GT(bands.at(0).second, 4 * scale + 9 * 4 * scale);
            EXPECT_GT(bands.at(1).second, 9 * 4 * scale);
        }
        // Eight logical pixels of band on either side: the widgets start right
        // after the left margin (the widest one's last column may be its
        // transparent edge).
        const auto onlyBands = [&](int x) {
            const QList<QPair<QRgb, int>> column = runs(x);
            return std::all_of(column.cbegin(), column.cend(),
                [&](const QPair<QRgb, int>& run) { return run.first == light || run.first == dark; });
        };
        for (const int x : { 8 * scale - 1, sheet.width() - 8 * scale })
            EXPECT_TRUE(onlyBands(x)) << x;
        EXPECT_FALSE(onlyBands(8 * scale));
        // A column through every widget (the narrowest, the collapsed bar,
        // is some 80 wide) meets 18 of them one below the other, the first
        // nine between light bands and the other nine between dark ones.
        QList<QSet<QRgb>> gaps { {} };
        bool inWidget = false;
        for (const QPair<QRgb, int>& run : runs(38 * scale)) {
            const bool band = run.first == light || run.first == dark;
            if (band)
                gaps.last().insert(run.first);
            else if (!inWidget)
                gaps.append(QSet<QRgb>());
            inWidget = !band;
        }
        ASSERT_EQ(gaps.size(), 19) << "18 widgets";
        // The gap between the themes and the one over the bottom margin
        // hold both colours.
        for (qsizetype i = 0; i < gaps.size(); ++i) {
            SCOPED_TRACE(i);
            const QSet<QRgb> expected = i == 9 || i == 18 ? QSet<QRgb> { light, dark }
                : i < 9                                   ? QSet<QRgb> { light }
                                                          : QSet<QRgb> { dark };
            EXPECT_EQ(gaps.at(i), expected);
        }
        // Something is drawn on the bands: the widgets themselves.
        EXPECT_FALSE(isUniform(sheet, QRect(8 * scale, 0, 40 * scale, sheet.height() / 2)));
        EXPECT_FALSE(
            isUniform(sheet, QRect(8 * scale, sheet.height() / 2, 40 * scale, sheet.height() / 2 - 8)));
    }

    const QString missing = dir.filePath(QStringLiteral("missing/record.png"));
    const ProcessResult failed = runTool({ QStringLiteral("--render-record-preview"), missing });
    ASSERT_TRUE(kivrel::test::ranToEnd(failed));
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(reportLines(failed), QStringList { QStringLiteral("FAILED ") + missing });
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
}

// The tool bar layout card light above dark, 1000 x 1100 pixels also on a
// 2x display; the dark half is the darker. A file in place of the folder:
// FAILED and 1.
TEST(PreviewTools, ToolbarConfigPreviewIsTheSameSizeOnEveryDisplay)
{
    const ArtefactDir dir(QStringLiteral("toolbar-config"));
    ASSERT_TRUE(dir.isValid());
    for (const int scale : { 1, 2 }) {
        SCOPED_TRACE(scale);
        const QString path = dir.filePath(QStringLiteral("config-%1x.png").arg(scale));
        const QImage sheet = sheetAtScale("--render-toolbar-config-preview", path, scale);
        ASSERT_EQ(sheet.size(), QSize(1000, 1100));
        const QImage lightHalf = sheet.copy(0, 0, 1000, 550);
        const QImage darkHalf = sheet.copy(0, 550, 1000, 550);
        EXPECT_FALSE(isUniform(lightHalf, lightHalf.rect()));
        EXPECT_FALSE(isUniform(darkHalf, darkHalf.rect()));
        EXPECT_LT(meanLightness(darkHalf) + 20, meanLightness(lightHalf));
    }

    const QString path = dir.pathUnderAFile(QStringLiteral("config.png"));
    ASSERT_FALSE(path.isEmpty());
    const ProcessResult failed = runTool({ QStringLiteral("--render-toolbar-config-preview"), path });
    ASSERT_TRUE(kivrel::test::ranToEnd(failed));
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(reportLines(failed), QStringList { QStringLiteral("FAILED ") + path });
}

// The bounding boxes of the separate regions (four-connected) of strongly
// red pixels, left to right; specks of a few edge pixels and the red
// inside a digit's loop (in the box of the region around it) are left out.
QList<QRect> redRegions(const QImage& image)
{
    const auto red = [&image](int x, int y) {
        const QColor c(image.pixel(x, y));
        return c.red() > 180 && c.red() - c.green() > 90 && c.red() - c.blue() > 80;
    };
    QList<QRect> regions;
    std::vector<bool> seen(size_t(image.width()) * size_t(image.height()), false);
    const auto index = [&image](int x, int y) { return size_t(y) * size_t(image.width()) + size_t(x); };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (seen[index(x, y)] || !red(x, y))
                continue;
            QRect box(x, y, 1, 1);
            int pixels = 0;
            QList<QPoint> stack { QPoint(x, y) };
            seen[index(x, y)] = true;
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                ++pixels;
                box = box.united(QRect(p, QSize(1, 1)));
                for (const QPoint step : { QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1) }) {
                    const QPoint q = p + step;
                    if (image.rect().contains(q) && !seen[index(q.x(), q.y())] && red(q.x(), q.y())) {
                        seen[index(q.x(), q.y())] = true;
                        stack.append(q);
                    }
                }
            }
            if (pixels >= 5)
                regions.append(box);
        }
    }
    QList<QRect> outer;
    std::copy_if(regions.cbegin(), regions.cend(), std::back_inserter(outer), [&regions](const QRect& inner) {
        return std::none_of(regions.cbegin(), regions.cend(),
            [&inner](const QRect& other) { return other != inner && other.contains(inner); });
    });
    regions = outer;
    std::sort(
        regions.begin(), regions.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    return regions;
}

// The tool bar sheet with its four side files, light rows on the grey
// ground and the dark rows on their backdrop to the bottom edge; the
// markers stand apart, each larger than the one before. On a 2x display
// the sheet and the welcome window take twice the pixels, while the layout
// card sheet and the marker strip are drawn at ratio 1 all the same.
TEST(PreviewTools, ToolbarPreviewWritesTheSheetAndItsSideFiles)
{
    const ArtefactDir dir(QStringLiteral("toolbar"));
    ASSERT_TRUE(dir.isValid());
    QSize firstSize;
    for (const int scale : { 1, 2 }) {
        SCOPED_TRACE(scale);
        const QString path = dir.filePath(QStringLiteral("sheet-%1x.png").arg(scale));
        const QImage sheet = sheetAtScale("--render-toolbar-preview", path, scale);
        ASSERT_FALSE(sheet.isNull());
        expectScaledSheet(&firstSize, sheet, scale, 26);
        const QList<QPair<QRgb, int>> margin = columnRuns(sheet, 2);
        ASSERT_EQ(margin.size(), 2);
        EXPECT_EQ(margin.at(0).first, qRgb(128, 128, 128));
        EXPECT_EQ(margin.at(1).first, qRgb(40, 40, 40));
        // Thirteen rows a theme: the dark part is about as tall as the light.
        EXPECT_NEAR(margin.at(1).second, margin.at(0).second, margin.at(0).second / 5);
        const int inset = 8 * scale;
        EXPECT_FALSE(
            isUniform(sheet, QRect(inset, inset, sheet.width() - 2 * inset, sheet.height() / 2 - inset)));
        EXPECT_FALSE(isUniform(sheet,
            QRect(inset, sheet.height() / 2 + inset, sheet.width() - 2 * inset,
                sheet.height() / 2 - 2 * inset)));

        const struct {
            const char* suffix;
            QSize size;
        } sideFiles[] = {
            { ".config.png", QSize(960, 1060) },
            // Asked for 940 x 600: the welcome window keeps its least height.
            { ".welcome.png", QSize(940, 640) * scale },
            { ".welcome-narrow.png", QSize(560, 760) * scale },
            { ".seq.png", QSize(760, 140) },
        };
        for (const auto& side : sideFiles) {
            SCOPED_TRACE(side.suffix);
            const QImage image(path + QLatin1String(side.suffix), "png");
            EXPECT_EQ(image.size(), side.size);
            EXPECT_FALSE(image.isNull() || isUniform(image, image.rect()));
        }
        const QImage config(path + QStringLiteral(".config.png"), "png");
        EXPECT_LT(
            meanLightness(config.copy(0, 540, 960, 520)) + 20, meanLightness(config.copy(0, 0, 960, 520)));

        const QList<QRect> markers = redRegions(QImage(path + QStringLiteral(".seq.png"), "png"));
        ASSERT_EQ(markers.size(), 8);
        for (qsizetype i = 1; i < markers.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GT(markers.at(i).left(), markers.at(i - 1).right());
            EXPECT_GT(markers.at(i).height(), markers.at(i - 1).height());
        }
    }
}

// A file that cannot be written (a folder holds its name) is named on a
// FAILED line and fails the run: a side file as the sheet itself. The
// other files are written all the same.
TEST(PreviewTools, ToolbarPreviewReportsAFileNotWritten)
{
    const ArtefactDir dir(QStringLiteral("toolbar-blocked"));
    ASSERT_TRUE(dir.isValid());
    // The sheet's own name has no suffix.
    const QStringList suffixes { QStringLiteral(".config.png"), QStringLiteral(".welcome.png"),
        QStringLiteral(".welcome-narrow.png"), QStringLiteral(".seq.png"), QString() };
    for (const QString& blocked : suffixes) {
        SCOPED_TRACE(blocked.toStdString());
        const QString name = blocked.isEmpty() ? QStringLiteral("sheet") : blocked.section(u'.', 1, 1);
        const QString path = dir.filePath(name + QStringLiteral("/out.png"));
        ASSERT_TRUE(QDir().mkpath(path + blocked));
        const ProcessResult result = runTool({ QStringLiteral("--render-toolbar-preview"), path });
        ASSERT_TRUE(kivrel::test::ranToEnd(result));
        EXPECT_EQ(result.exitCode, 1);
        const QStringList expected = blocked.isEmpty()
            ? QStringList { QStringLiteral("FAILED ") + path }
            : QStringList { QStringLiteral("FAILED ") + path + blocked, QStringLiteral("saved=") + path };
        EXPECT_EQ(reportLines(result), expected);
        for (const QString& suffix : suffixes) {
            if (suffix != blocked) {
                EXPECT_FALSE(QImage(path + suffix, "png").isNull()) << suffix.toStdString();
            }
        }
        EXPECT_TRUE(QFileInfo(path + blocked).isDir());
    }
}

// The nine settings pages in both themes, each a picture of the window;
// the signed-in dark pass differs from the light one on the account page,
// and --lang before the flag is honoured.
// A file in place of the folder: a FAILED line for every picture and 1.
// No temporary folder: one FAILED line, 1, and the user's settings
// untouched.
TEST(PreviewTools, SettingsPreviewWritesEveryPageInBothThemes)
{
    const ArtefactDir dir(QStringLiteral("settings"));
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("pages"));
    const ProcessResult result = runTool({ QStringLiteral("--render-settings-preview"), folder });
    ASSERT_TRUE(kivrel::test::ranToEnd(result));
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString() << result.err.toStdString();
    QStringList expected;
    for (const QString& mode : { QStringLiteral("light"), QStringLiteral("dark") }) {
        for (int page = 0; page < 9; ++page) {
            const QString path
                = QDir(folder).filePath(QStringLiteral("settings_%1_%2.png").arg(mode).arg(page));
            expected << QStringLiteral("saved=") + path;
            const QImage shot(path, "png");
            ASSERT_FALSE(shot.isNull()) << path.toStdString();
            EXPECT_FALSE(isUniform(shot, shot.rect())) << path.toStdString();
        }
    }
    EXPECT_EQ(reportLines(result), expected);
    const QImage lightAccount(QDir(folder).filePath(QStringLiteral("settings_light_7.png")), "png");
    const QImage darkAccount(QDir(folder).filePath(QStringLiteral("settings_dark_7.png")), "png");
    EXPECT_LT(meanLightness(darkAccount) + 40, meanLightness(lightAccount));

    // In English the same page reads otherwise.
    const QString english = dir.filePath(QStringLiteral("english"));
    const ProcessResult translated = runTool({ QStringLiteral("--lang"), QStringLiteral("en"),
        QStringLiteral("--render-settings-preview"), english });
    ASSERT_TRUE(kivrel::test::ranToEnd(translated));
    EXPECT_EQ(translated.exitCode, 0) << translated.out.toStdString();
    const QImage chinesePage(QDir(folder).filePath(QStringLiteral("settings_light_0.png")), "png");
    const QImage englishPage(QDir(english).filePath(QStringLiteral("settings_light_0.png")), "png");
    ASSERT_FALSE(englishPage.isNull());
    // The sidebar's page names.
    const QRect names(0, 100, 150, 400);
    EXPECT_NE(englishPage.copy(names), chinesePage.copy(names));

    const QString blocked = dir.pathUnderAFile(QStringLiteral("pages"));
    ASSERT_FALSE(blocked.isEmpty());
    const ProcessResult failed = runTool({ QStringLiteral("--render-settings-preview"), blocked });
    ASSERT_TRUE(kivrel::test::ranToEnd(failed));
    EXPECT_EQ(failed.exitCode, 1);
    QStringList failures;
    for (const QString& line : expected)
        failures << QString(line).replace(
            QStringLiteral("saved=") + folder, QStringLiteral("FAILED ") + blocked);
    EXPECT_EQ(reportLines(failed), failures);

    // Without a temporary folder (TMPDIR names a file) the stores would be
    // the user's own: the run stops before it opens one.
    expectStopWithoutTemporaryFolder(
        dir, QStringLiteral("--render-settings-preview"), QStringLiteral("FAILED open: /dev/null: "));
}

} // namespace
