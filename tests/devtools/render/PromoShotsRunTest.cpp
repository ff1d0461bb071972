// The promotional stills tool run from the real kivrel on a test desktop of
// its own: what it prints, and the PNGs it writes read back with Qt's reader.
// The stills are kept under build/screenshots/previews for a person to look
// at.

#include "devtools/ToolRun.h"
#include "devtools/render/DemoDesktop.h"
#include "support/UnloadableOcrModels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QColor>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using kivrel::test::ArtefactDir;
using kivrel::test::outText;
using kivrel::test::ProcessResult;
using kivrel::test::reportLines;
using kivrel::test::runTool;

namespace {

const QString kFlag = QStringLiteral("--render-promo-shots");

QImage readPng(const QString& path)
{
    QImageReader reader(path, "png");
    return reader.read();
}

// The size a "wrote <path> <w>x<h>" line gives for `path`; invalid when no
// line names it.
QSize wroteSize(const QStringList& lines, const QString& path)
{
    const QRegularExpression shape(
        QStringLiteral("^wrote ") + QRegularExpression::escape(path) + QStringLiteral(" (\\d+)x(\\d+)$"));
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = shape.match(line);
        if (match.hasMatch())
            return QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    return {};
}

// The number of recognised lines the ocr still reported, -1 without the line.
int reportedOcrLines(const QStringList& lines)
{
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("ocr lines=")))
            return line.mid(10).toInt();
    }
    return -1;
}

// How many different colours the pixels of `rect` (pixel coordinates) hold,
// counting up to `enough`.
int coloursIn(const QImage& image, const QRect& rect, int enough)
{
    QSet<QRgb> seen;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            seen.insert(image.pixel(x, y));
            if (seen.size() >= enough)
                return int(seen.size());
        }
    }
    return int(seen.size());
}

// The mean and the largest HSL lightness of the pixels of `rect`.
double meanLightness(const QImage& image, const QRect& rect)
{
    double sum = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            sum += QColor(image.pixel(x, y)).lightness();
    }
    return sum / (double(rect.width()) * rect.height());
}

int maxLightness(const QImage& image, const QRect& rect)
{
    int most = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            most = std::max(most, QColor(image.pixel(x, y)).lightness());
    }
    return most;
}

// Pixels of `rect` (logical coordinates of the 1280 x 800 desktop) that differ
// from the painted desktop, every fourth pixel in each direction.
int changedFromDesktop(const QImage& still, const QRectF& rect)
{
    const double ratio = still.width() / 1280.0;
    const QImage desktop = kivrel::render::paintDemoDesktop(ratio, nullptr);
    const QRect pixels = QRectF(rect.topLeft() * ratio, rect.size() * ratio).toRect() & still.rect();
    int changed = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); y += 4) {
        for (int x = pixels.left(); x <= pixels.right(); x += 4)
            changed += still.pixel(x, y) != desktop.pixel(x, y) ? 1 : 0;
    }
    return changed;
}

// Only the chosen still is written; the tool bar alone, transparent around
// its rounded shape, opaque on the bar itself.
TEST(PromoShotsRun, ToolbarStillIsTransparentAroundTheBar)
{
    const ArtefactDir out(QStringLiteral("promo-shots-toolbar"));
    ASSERT_TRUE(out.isValid());
    const QString dir = out.filePath(QString());
    const ProcessResult run = runTool({ kFlag, dir, QStringLiteral("--only"), QStringLiteral("toolbar") });
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 0) << run.out.constData() << run.err.constData();
    const QString path = out.filePath(QStringLiteral("promo_toolbar.png"));
    const QStringList lines = reportLines(run);
    ASSERT_EQ(lines.size(), 1) << run.out.constData();
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList { QStringLiteral("promo_toolbar.png") });

    const QImage bar = readPng(path);
    ASSERT_FALSE(bar.isNull());
    EXPECT_EQ(wroteSize(lines, path), bar.size()) << qPrintable(lines.value(0));
    EXPECT_TRUE(bar.hasAlphaChannel());
    EXPECT_GT(bar.width(), 3 * bar.height());
    const int right = bar.width() - 1;
    const int bottom = bar.height() - 1;
    for (const QPoint corner : { QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom) }) {
        SCOPED_TRACE(testing::Message() << corner.x() << ',' << corner.y());
        EXPECT_EQ(qAlpha(bar.pixel(corner)), 0);
    }
    // Along the middle row the bar itself is solid.
    int opaque = 0;
    for (int x = 0; x < bar.width(); ++x)
        opaque += qAlpha(bar.pixel(x, bar.height() / 2)) == 255 ? 1 : 0;
    EXPECT_GT(opaque, bar.width() * 3 / 4);
}

// The annotated capture and the text recognition still at both pixel
// ratios: full-desktop grabs, at least two recognised lines, the
// annotations and the selected text drawn over the desktop.
TEST(PromoShotsRun, CaptureAndOcrStillsAtBothPixelRatios)
{
    const struct {
        const char* name;
        const char* scaleFactors;
        QSize size;
    } cases[] = {
        { "1x", "1", QSize(1280, 800) },
        { "2x", "2", QSize(2560, 1600) },
    };
    const kivrel::render::DesktopLayout layout = [] {
        kivrel::render::DesktopLayout painted;
        kivrel::render::paintDemoDesktop(1, &painted);
        return painted;
    }();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ArtefactDir out(QStringLiteral("promo-shots-") + QString::fromLatin1(c.name));
        ASSERT_TRUE(out.isValid());
        QProcessEnvironment env;
        env.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QString::fromLatin1(c.scaleFactors));
        // Named ocr first: the tool's own order still runs capture first.
        const ProcessResult run = runTool(
            { kFlag, out.filePath(QString()), QStringLiteral("--only"), QStringLiteral("ocr,capture") }, env);
        ASSERT_TRUE(kivrel::test::ranToEnd(run));
        EXPECT_EQ(run.exitCode, 0) << run.out.constData() << run.err.constData();
        const QStringList lines = reportLines(run);
        const QString capturePath = out.filePath(QStringLiteral("promo_capture.png"));
        const QString ocrPath = out.filePath(QStringLiteral("promo_ocr.png"));
        ASSERT_EQ(lines.size(), 3) << run.out.constData();
        EXPECT_EQ(lines[0],
            QStringLiteral("wrote %1 %2x%3").arg(capturePath).arg(c.size.width()).arg(c.size.height()));
        EXPECT_EQ(
            lines[2], QStringLiteral("wrote %1 %2x%3").arg(ocrPath).arg(c.size.width()).arg(c.size.height()));
        EXPECT_GE(reportedOcrLines(lines), 2) << run.out.constData();

        const QImage capture = readPng(capturePath);
        const QImage ocr = readPng(ocrPath);
        EXPECT_EQ(capture.size(), c.size);
        EXPECT_EQ(ocr.size(), c.size);
        // The rectangle's frame and the mosaic change the desktop under them.
        EXPECT_GT(
            changedFromDesktop(capture, QRectF(layout.toDesktop(840, 296), layout.toDesktop(1070, 304))), 5);
        EXPECT_GT(
            changedFromDesktop(capture, QRectF(layout.toDesktop(470, 540), layout.toDesktop(680, 640))), 100);
        // Inside the recognised area the line boxes and the selected range
        // are drawn over the desktop.
        EXPECT_GT(
            changedFromDesktop(ocr, QRectF(layout.toDesktop(240, 434), layout.toDesktop(896, 660))), 50);
    }
}

// The scrolling capture: the 1280 x 800 composite with the stitched page's
// preview card right of the selection.
TEST(PromoShotsRun, LongStillShowsTheStitchedPreview)
{
    const ArtefactDir out(QStringLiteral("promo-shots-long"));
    ASSERT_TRUE(out.isValid());
    const ProcessResult run
        = runTool({ kFlag, out.filePath(QString()), QStringLiteral("--only"), QStringLiteral("long") });
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 0) << run.out.constData() << run.err.constData();
    const QString path = out.filePath(QStringLiteral("promo_long.png"));
    EXPECT_EQ(
        reportLines(run), QStringList { QStringLiteral("wrote ") + path + QStringLiteral(" 1280x800") });
    const QImage still = readPng(path);
    ASSERT_EQ(still.size(), QSize(1280, 800));
    // The selection ends at x = 810 and y = 742; the card, 14 pixels right
    // of it and bottom-aligned, shows the stitched page undimmed, while the
    // desktop right of the card lies under the dimming veil.
    const QRect card(830, 100, 190, 620);
    const QRect veiled(1045, 100, 55, 620);
    EXPECT_GE(coloursIn(still, card, 40), 40);
    EXPECT_GT(meanLightness(still, card), meanLightness(still, veiled) + 40);
    EXPECT_LE(maxLightness(still, veiled), 130);
}

// A model folder whose models cannot be loaded: no recognition result, so
// the ocr still fails while the others are still written, and the run ends
// with 1.
TEST(PromoShotsRun, OcrWithoutUsableModelsFailsItsStill)
{
    const kivrel::test::UnloadableOcrModels models;
    ASSERT_TRUE(models.isValid());
    const ArtefactDir out(QStringLiteral("promo-shots-no-models"));
    ASSERT_TRUE(out.isValid());
    QProcessEnvironment env;
    env.insert(QStringLiteral("KIVREL_OCR_MODELS"), models.root());
    const ProcessResult run = runTool(
        { kFlag, out.filePath(QString()), QStringLiteral("--only"), QStringLiteral("ocr,toolbar") }, env);
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 1) << run.out.constData() << run.err.constData();
    const QStringList lines = reportLines(run);
    ASSERT_EQ(lines.size(), 3) << run.out.constData();
    EXPECT_EQ(lines[0], QStringLiteral("ocr did not produce lines (0)"));
    EXPECT_EQ(lines[1], QStringLiteral("FAILED ") + out.filePath(QStringLiteral("promo_ocr.png")));
    EXPECT_TRUE(
        lines[2].startsWith(QStringLiteral("wrote ") + out.filePath(QStringLiteral("promo_toolbar.png"))))
        << qPrintable(lines[2]);
    EXPECT_FALSE(QFileInfo::exists(out.filePath(QStringLiteral("promo_ocr.png"))));
}

// Runs that shoot nothing: a missing folder value, an output folder that
// cannot be made, and names that match no still.
TEST(PromoShotsRun, BadArgumentsAndFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("plain-file"));
    {
        QFile plain(file);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    const QString below = file + QStringLiteral("/shots");
    const QString unused = dir.filePath(QStringLiteral("unused"));
    const struct {
        QStringList arguments;
        int exitCode;
        QString out;
    } cases[] = {
        { { kFlag }, 2, QStringLiteral("用法: --render-promo-shots <out-dir> [--only capture,ocr,long]\n") },
        { { kFlag, QString(), QStringLiteral("--only"), QStringLiteral("toolbar") }, 2,
            QStringLiteral("用法: --render-promo-shots <out-dir> [--only capture,ocr,long]\n") },
        { { kFlag, file }, 1,
            QStringLiteral("FAILED ") + file
                + QStringLiteral(": the output folder cannot be written (not a folder)\n") },
        { { kFlag, below, QStringLiteral("--only"), QStringLiteral("toolbar") }, 1,
            QStringLiteral("FAILED ") + below
                + QStringLiteral(": the output folder cannot be written (cannot be created)\n") },
        { { kFlag, unused, QStringLiteral("--only"), QStringLiteral("Toolbar,,bogus") }, 0,
            QStringLiteral("NOTE Toolbar: no such still (capture, ocr, long, toolbar)\n"
                           "NOTE bogus: no such still (capture, ocr, long, toolbar)\n") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
        const ProcessResult run = runTool(c.arguments);
        ASSERT_TRUE(kivrel::test::ranToEnd(run));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.constData();
        EXPECT_EQ(reportLines(run).join(u'\n') + u'\n', c.out);
    }
    EXPECT_EQ(QDir(unused).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

} // namespace
