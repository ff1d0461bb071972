// The promotional clips tool run from the real kivrel on a test desktop of
// its own: what it prints, the frame lists with their captions, the frames
// read back with Qt's PNG reader, and every clip joined by ffmpeg into an
// MP4 (kept in build/screenshots/promo-clips) whose length ffprobe measures.

#include "devtools/ToolRun.h"
#include "devtools/render/ClipFolders.h"
#include "devtools/render/DemoDesktop.h"
#include "support/UnloadableOcrModels.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

using kivrel::test::ArtefactDir;
using kivrel::test::changedExtent;
using kivrel::test::ClipListing;
using kivrel::test::expectFramesAt;
using kivrel::test::expectVideoOfListedLength;
using kivrel::test::fileBytes;
using kivrel::test::ProcessResult;
using kivrel::test::readClip;
using kivrel::test::readFrame;
using kivrel::test::reportLines;
using kivrel::test::runTool;

namespace {

const QString kFlag = QStringLiteral("--render-promo-clips");

// `count` frames captioned `caption` (empty: none).
QStringList captioned(int count, const QString& caption = {})
{
    return QStringList(count, caption);
}

// The frames' captions of each clip, frame by frame.
QStringList detectPinchCaptions()
{
    return captioned(16) + captioned(4, QStringLiteral("pinch_out"))
        + captioned(3, QStringLiteral("pinch_in")) + captioned(1);
}

QStringList strokeCaptions()
{
    return captioned(1) + captioned(7, QStringLiteral("scroll_up")) + captioned(15)
        + captioned(7, QStringLiteral("scroll_down")) + captioned(16);
}

QStringList arrowsCaptions()
{
    return captioned(63) + captioned(17, QStringLiteral("drag")) + captioned(1);
}

// The ocr clip's around `polls` waits for the result.
QStringList ocrCaptions(int polls)
{
    return captioned(20 + polls) + captioned(14, QStringLiteral("drag")) + captioned(1);
}

bool isAnnotationRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

// The longest run of red pixels down the column `x` between `top` and
// `bottom`: how thick a stroke crossing it is drawn.
int redRunDown(const QImage& image, int x, int top, int bottom)
{
    int longest = 0;
    int run = 0;
    for (int y = top; y <= bottom; ++y) {
        run = isAnnotationRed(image.pixel(x, y)) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

int coloursIn(const QImage& image, const QRect& rect)
{
    QSet<QRgb> seen;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            seen.insert(image.pixel(x, y));
    }
    return int(seen.size());
}

double meanLightness(const QImage& image, const QRect& rect)
{
    double sum = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            sum += QColor(image.pixel(x, y)).lightness();
    }
    return sum / (double(rect.width()) * rect.height());
}

QImage frameOf(const QString& clipDir, int number)
{
    return readFrame(clipDir, QStringLiteral("frame_%1.png").arg(number, 4, 10, QLatin1Char('0')));
}

// Every frame at 1280 x 800, nothing else in the folder, and the MP4 as long
// as the list says.
void expectWholeClip(const QString& out, const char* name)
{
    SCOPED_TRACE(name);
    const QString dir = QDir(out).filePath(QString::fromLatin1(name));
    expectFramesAt(dir, QSize(1280, 800));
    expectVideoOfListedLength(dir, QString::fromLatin1(name), "promo-clips");
}

// The clips of the overlay without text recognition and of the three
// windows, named out of order with an unknown name among them: the tool's
// order, frame counts and captions; the stroke drawn after the wheel went up
// is thicker than the one after it went down; the pinches reach the overlay
// and the pin; the card and the dialog change from frame to frame.
TEST(PromoClipsRun, OverlayAndWindowClips)
{
    const ArtefactDir out(QStringLiteral("promo-clips"));
    ASSERT_TRUE(out.isValid());
    const QString dir = out.filePath(QString());
    const ProcessResult run = runTool({ kFlag, dir, QStringLiteral("--only"),
        QStringLiteral("pc_share_settings,pc_upload,bogus,pc_pin,pc_arrows,pc_stroke,pc_detect_pinch") });
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 0) << run.out.constData() << run.err.constData();
    const QStringList lines = reportLines(run);
    ASSERT_EQ(lines.size(), 6) << run.out.constData();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("NOTE bogus: no such clip (pc_detect_pinch, pc_stroke, ")))
        << qPrintable(lines[0]);
    EXPECT_EQ(lines[1], QStringLiteral("pc_detect_pinch frames=24"));
    const QRegularExpressionMatch thickness
        = QRegularExpression(QStringLiteral("^pc_stroke thickness after scroll=(\\d+(\\.\\d+)?)$"))
              .match(lines[2]);
    ASSERT_TRUE(thickness.hasMatch()) << qPrintable(lines[2]);
    EXPECT_EQ(lines.mid(3),
        (QStringList { QStringLiteral("pc_pin frames=14"), QStringLiteral("pc_upload frames=24"),
            QStringLiteral("pc_share_settings frames=17") }));

    const struct {
        const char* name;
        int frames;
        QStringList captions;
    } clips[] = {
        { "pc_detect_pinch", 24, detectPinchCaptions() },
        { "pc_stroke", 46, strokeCaptions() },
        { "pc_arrows", 81, arrowsCaptions() },
        { "pc_pin", 14, captioned(14) },
        { "pc_upload", 24, captioned(24) },
        { "pc_share_settings", 17, captioned(17) },
    };
    QStringList written;
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip.name);
        const ClipListing listing = readClip(out.filePath(QString::fromLatin1(clip.name)));
        EXPECT_EQ(listing.files.size(), clip.frames);
        EXPECT_EQ(listing.captions, clip.captions);
        expectWholeClip(dir, clip.name);
        written << QString::fromLatin1(clip.name);
    }
    written.sort();
    EXPECT_EQ(QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot), written);

    kivrel::render::DesktopLayout layout;
    const QImage desktop = kivrel::render::paintDemoDesktop(1, &layout);
    const auto app = [&layout](double x, double y) { return layout.toDesktop(x, y); };

    // The first stroke was drawn after seven notches up (its last drag
    // frame), the second after seven down, which thinned the first one too
    // while it was still selected: measured across them.
    const QString strokeDir = out.filePath(QStringLiteral("pc_stroke"));
    const QImage afterUp = frameOf(strokeDir, 23);
    const QImage last = frameOf(strokeDir, 46);
    // A third of the way along, clear of the middle handle of the selected
    // arrow.
    const QPointF thick = app(300, 430) + (app(640, 300) - app(300, 430)) / 3;
    const QPointF thin = app(300, 500) + (app(660, 420) - app(300, 500)) / 3;
    const auto across = [](const QImage& frame, QPointF at) {
        return redRunDown(frame, int(at.x()), int(at.y()) - 30, int(at.y()) + 30);
    };
    EXPECT_GT(across(last, thin), 0);
    EXPECT_GT(across(afterUp, thick), across(last, thin) + 3)
        << across(afterUp, thick) << " against " << across(last, thin);
    EXPECT_NEAR(across(last, thick), across(last, thin), 1);
    // Up from the arrow's default stroke of 3.
    EXPECT_GT(thickness.captured(1).toDouble(), 3);

    // The pinches move the detected region: the frame before them and the
    // one after the last spreading pinch differ, and so do the spread and the
    // pinched-in frame.
    const QString detectDir = out.filePath(QStringLiteral("pc_detect_pinch"));
    EXPECT_NE(frameOf(detectDir, 16), frameOf(detectDir, 20));
    EXPECT_NE(frameOf(detectDir, 20), frameOf(detectDir, 23));

    // Five arrows stand one below the other, and the sixth was dragged away
    // from where it was drawn.
    const QString arrowsDir = out.filePath(QStringLiteral("pc_arrows"));
    const QImage arrows = frameOf(arrowsDir, 81);
    for (int k = 0; k < 5; ++k) {
        const QPointF middle = (app(250, 390 + 44 * k) + app(520, 366 + 44 * k)) / 2;
        EXPECT_GT(redRunDown(arrows, int(middle.x()), int(middle.y()) - 12, int(middle.y()) + 12), 0) << k;
    }
    EXPECT_NE(frameOf(arrowsDir, 63), arrows);

    // The pin shrinks with the four pinches in and grows past its first
    // size with the eight out; nothing else is drawn over the desktop.
    const QString pinDir = out.filePath(QStringLiteral("pc_pin"));
    const QImage pinUnder = kivrel::test::veiledDemoDesktop(1, 40);
    const QRect first = changedExtent(frameOf(pinDir, 1), pinUnder);
    const QRect shrunk = changedExtent(frameOf(pinDir, 5), pinUnder);
    const QRect grown = changedExtent(frameOf(pinDir, 13), pinUnder);
    EXPECT_LT(shrunk.width(), first.width());
    EXPECT_GT(grown.width(), first.width());
    EXPECT_EQ(changedExtent(frameOf(pinDir, 14), pinUnder), grown);

    // The card stands at the top right; its progress and its done look
    // change it.
    const QString uploadDir = out.filePath(QStringLiteral("pc_upload"));
    const QRect card = changedExtent(frameOf(uploadDir, 1), kivrel::test::veiledDemoDesktop(1, 0));
    EXPECT_NEAR(card.right(), 1280 - 18 - 1, 24);
    EXPECT_NEAR(card.top(), 40, 24);
    EXPECT_NE(frameOf(uploadDir, 9), frameOf(uploadDir, 10));
    EXPECT_NE(frameOf(uploadDir, 17), frameOf(uploadDir, 18));

    // The dialog in the middle of the veiled desktop; each expiry choice and
    // each character of the password shows.
    const QString shareDir = out.filePath(QStringLiteral("pc_share_settings"));
    const QImage shareUnder = kivrel::test::veiledDemoDesktop(1, 70);
    const QRect dialog = changedExtent(frameOf(shareDir, 1), shareUnder);
    EXPECT_NEAR(dialog.center().x(), 640, 24);
    EXPECT_NEAR(dialog.center().y(), 400, 24);
    for (int i = 2; i <= 16; ++i)
        EXPECT_NE(frameOf(shareDir, i - 1), frameOf(shareDir, i)) << "frame " << i;
}

// Text recognition with the installed models and the scrolling capture: the
// result arrives after k polls, the selection drag is captioned; the 18
// scrolled frames carry the stitched page in a card right of the selection.
TEST(PromoClipsRun, OcrAndLongClips)
{
    const ArtefactDir out(QStringLiteral("promo-clips-ocr-long"));
    ASSERT_TRUE(out.isValid());
    const QString dir = out.filePath(QString());
    const ProcessResult run
        = runTool({ kFlag, dir, QStringLiteral("--only"), QStringLiteral("pc_long,pc_ocr") });
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 0) << run.out.constData() << run.err.constData();
    const QStringList lines = reportLines(run);
    ASSERT_EQ(lines.size(), 2) << run.out.constData();
    const QRegularExpressionMatch ocr
        = QRegularExpression(QStringLiteral("^pc_ocr lines=(\\d+) frames=(\\d+)$")).match(lines[0]);
    ASSERT_TRUE(ocr.hasMatch()) << qPrintable(lines[0]);
    EXPECT_GE(ocr.captured(1).toInt(), 2);
    const int frames = ocr.captured(2).toInt();
    const int polls = frames - 35;
    ASSERT_GE(polls, 0);
    EXPECT_LE(polls, 120);
    EXPECT_EQ(lines[1], QStringLiteral("pc_long frames=20"));

    const ClipListing ocrListing = readClip(out.filePath(QStringLiteral("pc_ocr")));
    EXPECT_EQ(ocrListing.files.size(), frames);
    EXPECT_EQ(ocrListing.captions, ocrCaptions(polls));
    EXPECT_EQ(ocrListing.durationsMs.mid(0, 19),
        (QList<int> { 400 } + QList<int>(16, 40) + QList<int> { 300, 500 }));
    EXPECT_EQ(ocrListing.durationsMs.mid(19),
        (QList<int>(polls, 100) + QList<int> { 900 } + QList<int>(14, 80) + QList<int> { 1800 }));
    expectWholeClip(dir, "pc_ocr");

    const QString longDir = out.filePath(QStringLiteral("pc_long"));
    const ClipListing longListing = readClip(longDir);
    EXPECT_EQ(
        longListing.captions, captioned(1) + captioned(18, QStringLiteral("scroll_down")) + captioned(1));
    EXPECT_EQ(longListing.durationsMs, (QList<int> { 700 } + QList<int>(18, 160) + QList<int> { 1500 }));
    expectWholeClip(dir, "pc_long");

    // The selection ends 640 right of the window's left edge, 40 above its
    // bottom; the card 14 right of it, bottom-aligned. Before the page
    // scrolled the veiled desktop lies there, after it the stitched page,
    // bright and varied, on the last scrolled and the finished frame.
    kivrel::render::DesktopLayout layout;
    kivrel::render::paintDemoDesktop(1, &layout);
    const double cardLeft = layout.window.x() + 40 + 600 + 14;
    const double bottom = layout.window.bottom() - 40;
    const QRect card(int(cardLeft) + 4, int(bottom) - 120, 180, 110);
    const double veiled = meanLightness(frameOf(longDir, 1), card);
    for (const int number : { 19, 20 }) {
        SCOPED_TRACE(number);
        const QImage frame = frameOf(longDir, number);
        EXPECT_GT(meanLightness(frame, card), veiled + 40);
        EXPECT_GE(coloursIn(frame, card), 20);
    }
    EXPECT_NE(frameOf(longDir, 2), frameOf(longDir, 19));
}

// Models the engine finds but cannot load: no result, the frames so far
// stay, the run still ends with 0 as nothing failed to be written.
TEST(PromoClipsRun, OcrWithoutUsableModels)
{
    const kivrel::test::UnloadableOcrModels models;
    ASSERT_TRUE(models.isValid());
    const ArtefactDir out(QStringLiteral("promo-clips-no-models"));
    ASSERT_TRUE(out.isValid());
    QProcessEnvironment env;
    env.insert(QStringLiteral("KIVREL_OCR_MODELS"), models.root());
    const ProcessResult run = runTool(
        { kFlag, out.filePath(QString()), QStringLiteral("--only"), QStringLiteral("pc_ocr") }, env);
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 0) << run.out.constData() << run.err.constData();
    EXPECT_EQ(reportLines(run), QStringList { QStringLiteral("pc_ocr: no ocr result") });
    const ClipListing listing = readClip(out.filePath(QStringLiteral("pc_ocr")));
    EXPECT_GE(listing.files.size(), 19);
    EXPECT_LE(listing.files.size(), 139);
    EXPECT_EQ(listing.captions, captioned(int(listing.files.size())));
    expectFramesAt(out.filePath(QStringLiteral("pc_ocr")), QSize(1280, 800));
}

// Runs that write nothing or not all: no folder, a folder that cannot be
// made, names that pick no clip, and a file where a clip's folder would be:
// that clip's failed writes are counted, the file is kept, the other clip is
// whole (at twice the pixels on a 2x screen) and the run ends with 1.
TEST(PromoClipsRun, BadArgumentsFoldersAndFailedClips)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString usage
        = QStringLiteral("用法: --render-promo-clips <out-dir> [--only "
                         "pc_detect_pinch,pc_stroke,pc_arrows,pc_ocr,pc_long,pc_pin,pc_upload]");
    const QString file = tmp.filePath(QStringLiteral("plain-file"));
    {
        QFile plain(file);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    const QString below = file + QStringLiteral("/clips");
    const QString unused = tmp.filePath(QStringLiteral("unused"));
    const struct {
        QStringList arguments;
        int exitCode;
        QStringList out;
    } cases[] = {
        { { kFlag }, 2, { usage } },
        { { kFlag, QString(), QStringLiteral("--only"), QStringLiteral("pc_pin") }, 2, { usage } },
        { { kFlag, below, QStringLiteral("--only"), QStringLiteral("pc_pin") }, 1,
            { QStringLiteral("FAILED ") + below
                + QStringLiteral(": the output folder cannot be written (cannot be created)") } },
        { { kFlag, unused, QStringLiteral("--only"), QStringLiteral("PC_PIN,,pc_pin ") }, 0,
            { QStringLiteral(
                  "NOTE PC_PIN: no such clip (pc_detect_pinch, pc_stroke, pc_arrows, pc_ocr, pc_long, "
                  "pc_pin, pc_upload, pc_share_settings)"),
                QStringLiteral("NOTE pc_pin : no such clip (pc_detect_pinch, pc_stroke, pc_arrows, pc_ocr, "
                               "pc_long, pc_pin, pc_upload, pc_share_settings)") } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
        const ProcessResult run = runTool(c.arguments);
        ASSERT_TRUE(kivrel::test::ranToEnd(run));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.constData();
        EXPECT_EQ(reportLines(run), c.out);
    }
    EXPECT_EQ(QDir(unused).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    const QString planted = tmp.filePath(QStringLiteral("planted"));
    ASSERT_TRUE(QDir().mkpath(planted));
    const QByteArray kept = "keep me\n";
    {
        QFile blocker(planted + QStringLiteral("/pc_upload"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.write(kept);
    }
    // On a 2x screen, which doubles the frames of the whole clip.
    QProcessEnvironment twice;
    twice.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QStringLiteral("2"));
    const ProcessResult run = runTool(
        { kFlag, planted, QStringLiteral("--only"), QStringLiteral("pc_upload,pc_share_settings") }, twice);
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 1) << run.err.constData();
    // Each of the 24 frames and each of their list lines.
    EXPECT_EQ(reportLines(run),
        (QStringList { QStringLiteral("pc_upload frames=24"), QStringLiteral("FAILED pc_upload 48"),
            QStringLiteral("pc_share_settings frames=17") }));
    EXPECT_EQ(fileBytes(planted + QStringLiteral("/pc_upload")), kept);
    EXPECT_EQ(readClip(planted + QStringLiteral("/pc_share_settings")).files.size(), 17);
    expectFramesAt(planted + QStringLiteral("/pc_share_settings"), QSize(2560, 1600));
}

} // namespace
