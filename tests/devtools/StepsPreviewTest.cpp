// The step-guide preview tool run from the real kivrel on a test desktop of
// its own, in both themes and languages: its pictures decode and show the
// menus, and its four exports, read back by a browser, cmark, poppler and
// LibreOffice, hold the visible steps and leave the hidden one out.

#include "devtools/GuideReaders.h"
#include "devtools/ToolRun.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kivrel::test::ArtefactDir;
using kivrel::test::chromiumDom;
using kivrel::test::outText;
using kivrel::test::pdfText;
using kivrel::test::ProcessResult;
using kivrel::test::reportLines;
using kivrel::test::runProgram;
using kivrel::test::runTool;

namespace {

// The pictures in the order the tool writes them.
const QStringList kPictures { QStringLiteral("steps-1-editor.png"),
    QStringLiteral("steps-1b-editor-collapsed.png"), QStringLiteral("steps-2-note.png"),
    QStringLiteral("steps-2b-callout.png"), QStringLiteral("steps-8-add-menu.png"),
    QStringLiteral("steps-9-export-menu.png"), QStringLiteral("steps-12-step-menu.png"),
    QStringLiteral("steps-3-bar.png"), QStringLiteral("steps-4-bar-paused.png"),
    QStringLiteral("steps-5-bar-confirm.png"), QStringLiteral("steps-6-cover.png"),
    QStringLiteral("steps-11-preview.png"), QStringLiteral("steps-7-import-dialog.png") };

// What a reader of the exports must find: the steps and blocks a reader
// sees, in the guide's order, and never the hidden fifth step.
const QStringList kVisibleTitles { QStringLiteral("打开设置"), QStringLiteral("选择「通用」"),
    QStringLiteral("打开「开机自启」开关"), QStringLiteral("改动会立即生效"),
    QStringLiteral("点击「保存」按钮"), QStringLiteral("完成后可以关闭设置窗口") };
const QString kHiddenTitle = QStringLiteral("检查结果");

bool hasTwoColours(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

// The bounding box of the 8 x 8 blocks in which more than a quarter of the
// pixels differ between two pictures of one size: a menu that opened, not
// a text cursor that blinked.
QRect changedArea(const QImage& a, const QImage& b)
{
    constexpr int kBlock = 8;
    QRect area;
    for (int by = 0; by + kBlock <= a.height(); by += kBlock) {
        for (int bx = 0; bx + kBlock <= a.width(); bx += kBlock) {
            int differing = 0;
            for (int y = by; y < by + kBlock; ++y) {
                for (int x = bx; x < bx + kBlock; ++x)
                    differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
            }
            if (differing * 4 > kBlock * kBlock)
                area |= QRect(bx, by, kBlock, kBlock);
        }
    }
    return area;
}

bool differsInside(const QImage& a, const QImage& b, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return true;
        }
    }
    return false;
}

struct Pass {
    const char* theme;
    const char* language;
};

void PrintTo(const Pass& pass, std::ostream* out)
{
    *out << pass.theme << ' ' << pass.language;
}

class StepsPreview : public testing::TestWithParam<Pass> { };

TEST_P(StepsPreview, PicturesAndExportsOfTheDemoGuide)
{
    const Pass pass = GetParam();
    const ArtefactDir dir(QStringLiteral("steps-%1-%2")
                              .arg(QString::fromLatin1(pass.language), QString::fromLatin1(pass.theme)));
    ASSERT_TRUE(dir.isValid());
    const QString folder = QFileInfo(dir.filePath(QStringLiteral("x"))).absolutePath();
    QStringList arguments { QStringLiteral("--render-steps-preview"), folder, QStringLiteral("--lang"),
        QString::fromLatin1(pass.language) };
    if (QLatin1String(pass.theme) == QLatin1String("dark"))
        arguments.prepend(QStringLiteral("dark"));
    const ProcessResult result = runTool(arguments);
    ASSERT_TRUE(kivrel::test::ranToEnd(result));
    ASSERT_EQ(result.exitCode, 0) << result.out.toStdString();

    // One "saved=" line per picture in the order of the run, the export
    // folder between the step menu and the record bar, nothing failed.
    QStringList expected;
    for (const QString& name : kPictures)
        expected << QStringLiteral("saved=") + dir.filePath(name);
    const QString exportFolder = dir.filePath(QStringLiteral("export"));
    expected.insert(
        kPictures.indexOf(QStringLiteral("steps-3-bar.png")), QStringLiteral("exported=") + exportFolder);
    EXPECT_EQ(reportLines(result), expected) << result.out.toStdString();

    QMap<QString, QImage> pictures;
    for (const QString& name : kPictures) {
        SCOPED_TRACE(name.toStdString());
        const QImage picture = QImage(dir.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(hasTwoColours(picture));
        pictures.insert(name, picture);
    }

    // Each menu shot is the text-block shot with its menu open: the area
    // that changed is menu-sized, and the first editor shot differs there.
    const QImage note = pictures.value(QStringLiteral("steps-2-note.png"));
    const QImage editor = pictures.value(QStringLiteral("steps-1-editor.png"));
    QList<QRect> menuAreas;
    for (const QString& name : { QStringLiteral("steps-8-add-menu.png"),
             QStringLiteral("steps-9-export-menu.png"), QStringLiteral("steps-12-step-menu.png") }) {
        SCOPED_TRACE(name.toStdString());
        const QImage shot = pictures.value(name);
        ASSERT_EQ(shot.size(), note.size());
        const QRect area = changedArea(shot, note);
        EXPECT_GE(area.width(), 120) << area.x() << ',' << area.y() << ' ' << area.width() << 'x'
                                     << area.height();
        EXPECT_GE(area.height(), 60);
        EXPECT_LE(area.width() * area.height(), note.width() * note.height() / 3);
        EXPECT_TRUE(differsInside(shot, editor, area));
        EXPECT_FALSE(menuAreas.contains(area));
        menuAreas << area;
    }
    // The panel folded away changes the window.
    EXPECT_NE(pictures.value(QStringLiteral("steps-1b-editor-collapsed.png")), editor);

    // The exports, each as a reader of its format sees it.
    const QString html = QDir(exportFolder).filePath(QStringLiteral("guide.html"));
    const QString markdown = QDir(exportFolder).filePath(QStringLiteral("guide.md"));
    const QString pdf = QDir(exportFolder).filePath(QStringLiteral("guide.pdf"));
    const QString docx = QDir(exportFolder).filePath(QStringLiteral("guide.docx"));
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    struct Reading {
        const char* reader;
        QString text;
        int images; // -1: not counted
    };
    QList<Reading> readings;

    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
        << "chromium is not installed";
    const QString tree = chromiumDom(html, work.path());
    readings.append({ "chromium", tree, int(tree.count(QStringLiteral("<img"))) });

    const ProcessResult commonMark = runProgram(QStringLiteral("cmark"), { markdown });
    ASSERT_EQ(commonMark.exitCode, 0) << commonMark.err.toStdString();
    const QString markdownHtml = QString::fromUtf8(commonMark.out);
    readings.append({ "cmark", markdownHtml, int(markdownHtml.count(QStringLiteral("<img"))) });

    readings.append({ "pdftotext", pdfText(pdf), -1 });

    const ProcessResult converted = runProgram(QStringLiteral("soffice"),
        { QStringLiteral("-env:UserInstallation=file://") + work.filePath(QStringLiteral("office")),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
            QStringLiteral("--outdir"), work.path(), docx },
        kivrel::test::kToolRunLimit);
    ASSERT_EQ(converted.exitCode, 0) << converted.err.toStdString();
    readings.append({ "LibreOffice and pdftotext", pdfText(work.filePath(QStringLiteral("guide.pdf"))), -1 });

    for (const Reading& reading : readings) {
        SCOPED_TRACE(reading.reader);
        ASSERT_FALSE(reading.text.isEmpty());
        qsizetype at = -1;
        for (const QString& title : kVisibleTitles) {
            const qsizetype found = reading.text.indexOf(title, at + 1);
            EXPECT_GT(found, at) << title.toStdString();
            at = std::max(at, found);
        }
        EXPECT_FALSE(reading.text.contains(kHiddenTitle));
        if (reading.images >= 0) {
            EXPECT_EQ(reading.images, 4); // the four visible screenshot steps
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ThemesAndLanguages, StepsPreview,
    testing::Values(
        Pass { "light", "zh" }, Pass { "dark", "zh" }, Pass { "light", "en" }, Pass { "dark", "en" }),
    [](const testing::TestParamInfo<Pass>& info) {
        return std::string(info.param.theme) + '_' + info.param.language;
    });

// A temporary folder that cannot be made stops the run before any guide is
// written: not into the working folder, where the guides would otherwise
// land, nor a picture into the output folder.
TEST(StepsPreviewTool, NoTemporaryFolderWritesNothing)
{
    for (const char* temporary : { "/proc", "/dev/null" }) {
        SCOPED_TRACE(temporary);
        QTemporaryDir work;
        ASSERT_TRUE(work.isValid());
        const QString out = work.filePath(QStringLiteral("out"));
        const QString cwd = work.filePath(QStringLiteral("cwd"));
        ASSERT_TRUE(QDir().mkpath(cwd));
        const QString before = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(cwd));
        QProcessEnvironment env;
        env.insert(QStringLiteral("TMPDIR"), QString::fromLatin1(temporary));
        const ProcessResult result = runTool({ QStringLiteral("--render-steps-preview"), out }, env);
        QDir::setCurrent(before);
        ASSERT_TRUE(kivrel::test::ranToEnd(result));
        EXPECT_EQ(result.exitCode, 1);
        const QStringList lines = reportLines(result);
        ASSERT_EQ(lines.size(), 1) << result.out.toStdString();
        // The line names the folder that failed and why.
        const QString start = QStringLiteral("FAILED open: %1: ").arg(QString::fromLatin1(temporary));
        EXPECT_TRUE(lines.first().startsWith(start)) << lines.first().toStdString();
        EXPECT_GT(lines.first().size(), start.size());
        EXPECT_TRUE(QDir(cwd).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        EXPECT_TRUE(QDir(out).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
}

} // namespace
