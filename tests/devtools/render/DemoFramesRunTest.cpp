// The demo frames tool run from the real kivrel on the test desktop: the
// folders it writes are read back with Qt's PNG reader, joined into videos by
// ffmpeg and measured by ffprobe.

#include "devtools/render/DemoDesktop.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using kivrel::test::builtProgram;
using kivrel::test::ProcessResult;
using kivrel::test::runProgram;

namespace {

constexpr char kFlag[] = "--render-demo-frames";

ProcessResult runDemo(const QStringList& arguments, const QProcessEnvironment& extra = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
    for (const QString& key : extra.keys())
        env.insert(key, extra.value(key));
    return runProgram(builtProgram(QStringLiteral("kivrel")),
        QStringList { QString::fromLatin1(kFlag) } + arguments,
        std::chrono::milliseconds(kivrel::test::kHangGuardMs * 3), env);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct ClipListing {
    QStringList files;
    QList<int> durationsMs;
    int totalMs = 0;
};

ClipListing readClip(const QString& dir)
{
    ClipListing listing;
    const QList<QByteArray> lines
        = fileBytes(QDir(dir).filePath(QStringLiteral("durations.txt"))).split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(' ');
        listing.files.append(QString::fromUtf8(fields.value(0)));
        listing.durationsMs.append(fields.value(1).toInt());
        listing.totalMs += listing.durationsMs.last();
    }
    return listing;
}

QImage readFrame(const QString& dir, const QString& file)
{
    return QImageReader(QDir(dir).filePath(file), "png").read();
}

QImage lastFrame(const QString& dir)
{
    const ClipListing listing = readClip(dir);
    return listing.files.isEmpty() ? QImage() : readFrame(dir, listing.files.last());
}

bool isAnnotationRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

// Red annotation pixels within `area` of `image` (logical coordinates).
int redPixels(const QImage& image, const QRectF& area)
{
    const double ratio = image.devicePixelRatio();
    const QRect pixels = QRectF(area.topLeft() * ratio, area.size() * ratio).toRect() & image.rect();
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            count += isAnnotationRed(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

QRectF around(const QPointF& point, double radius)
{
    return QRectF(point - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
}

// The painted desktop's layout, as the overlay scenes map their points.
kivrel::render::DesktopLayout desktopLayout()
{
    kivrel::render::DesktopLayout layout;
    kivrel::render::paintDemoDesktop(1, &layout);
    return layout;
}

// Every listed frame decodes at `size`; nothing else lies in the folder.
void expectFramesAt(const QString& dir, QSize size)
{
    const ClipListing listing = readClip(dir);
    for (int i = 0; i < listing.files.size(); ++i) {
        SCOPED_TRACE(qPrintable(listing.files[i]));
        EXPECT_EQ(listing.files[i], QStringLiteral("frame_%1.png").arg(i + 1, 4, 10, QLatin1Char('0')));
        EXPECT_EQ(readFrame(dir, listing.files[i]).size(), size);
    }
    EXPECT_EQ(
        QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), listing.files.size() + 1);
}

// ffmpeg's concat demuxer shows each frame for its listed time (each picture
// read on a millisecond clock, so no time is rounded to a frame rate); the
// MP4 is kept in build/screenshots/demo-frames for a person to watch.
void expectVideoOfListedLength(const QString& dir, const QString& name)
{
    const ClipListing listing = readClip(dir);
    ASSERT_FALSE(listing.files.isEmpty());
    QByteArray list;
    for (int i = 0; i < listing.files.size(); ++i) {
        list += "file '" + QDir(dir).filePath(listing.files[i]).toUtf8()
            + "'\noption framerate 1000\nduration " + QByteArray::number(listing.durationsMs[i] / 1000.0)
            + '\n';
    }
    // The demuxer takes the last entry's time only when a file follows it;
    // that one adds a millisecond.
    list += "file '" + QDir(dir).filePath(listing.files.last()).toUtf8() + "'\noption framerate 1000\n";
    const QString listPath = dir + QStringLiteral(".concat.txt");
    {
        QFile file(listPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(list);
    }
    const QString videoDir = QStringLiteral(KIVREL_SHOTS_DIR "/demo-frames");
    QDir().mkpath(videoDir);
    const QString video = QDir(videoDir).filePath(name + QStringLiteral(".mp4"));
    const ProcessResult encoded = runProgram(QStringLiteral("ffmpeg"),
        { "-hide_banner", "-loglevel", "error", "-y", "-f", "concat", "-safe", "0", "-i", listPath,
            "-fps_mode", "vfr", "-vf", "scale=640:-2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
            "yuv420p", video },
        std::chrono::milliseconds(kivrel::test::kHangGuardMs * 2));
    ASSERT_TRUE(encoded.finished);
    ASSERT_EQ(encoded.exitCode, 0) << encoded.err.constData();
    const ProcessResult probed = runProgram(QStringLiteral("ffprobe"),
        { "-v", "error", "-show_entries", "format=duration", "-of", "default=nw=1:nk=1", video });
    ASSERT_EQ(probed.exitCode, 0) << probed.err.constData();
    const double seconds = probed.out.trimmed().toDouble();
    // Within one frame of 25 per second.
    EXPECT_NEAR(seconds, listing.totalMs / 1000.0, 0.04) << name.toStdString();
}

} // namespace

// The issue's own run: capture, select and three annotation scenes, with an
// unknown name, a wrong-case name and a scene this build lacks. The run keeps
// to a settings folder of its own: the user's stays as it was.
TEST(DemoFramesRun, CaptureSelectAndAnnotationScenes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("frames"));
    const QString config = dir.filePath(QStringLiteral("config"));
    const QString settingsFile = config + QStringLiteral("/brumel.cn/Kivrel.conf");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile).path()));
    {
        // The user's own styles draw rectangles and arrows in blue; the demo
        // does not see them and draws in the default red.
        QSettings user(settingsFile, QSettings::IniFormat);
        user.setValue(QStringLiteral("theme"), QStringLiteral("dark"));
        user.setValue(QStringLiteral("annotate/toolStyles"),
            QStringLiteral("{\"rect\":{\"color\":\"#0000FF\",\"thickness\":3,\"fontSize\":16},"
                           "\"arrow\":{\"color\":\"#0000FF\",\"thickness\":3,\"fontSize\":16}}"));
    }
    const QByteArray seeded = fileBytes(settingsFile);
    ASSERT_TRUE(seeded.contains("toolStyles"));
    QProcessEnvironment env;
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);

    const ProcessResult run
        = runDemo({ out, "--only", "capture,select,shapes,arrows,text,numbers,bogus,Mosaic,ocr" }, env);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(QString::fromUtf8(run.out),
        QStringLiteral("shapes frames=42\narrows frames=42\ntext frames=14\nnumbers frames=11\n"
                       "NOTE ocr: not available in this build\ndemo frames done: ")
            + out + u'\n');
    EXPECT_EQ(fileBytes(settingsFile), seeded);
    EXPECT_EQ(QDir(config).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { QStringLiteral("brumel.cn") });
    EXPECT_EQ(QDir(config + QStringLiteral("/brumel.cn"))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { QStringLiteral("Kivrel.conf") });

    const struct {
        const char* clip;
        int frames;
        int totalMs;
    } clips[] = {
        { "capture", 100, 8280 },
        { "select", 79, 6780 },
        { "shapes", 42, 4440 },
        { "arrows", 42, 4440 },
        { "text", 14, 3620 },
        { "numbers", 11, 4540 },
    };
    QStringList written;
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip.clip);
        const QString clipDir = QDir(out).filePath(QString::fromLatin1(clip.clip));
        written << QString::fromLatin1(clip.clip);
        const ClipListing listing = readClip(clipDir);
        EXPECT_EQ(listing.files.size(), clip.frames);
        EXPECT_EQ(listing.totalMs, clip.totalMs);
        expectFramesAt(clipDir, QSize(1280, 800));
        expectVideoOfListedLength(clipDir, QStringLiteral("light-") + QString::fromLatin1(clip.clip));
    }
    written.sort();
    EXPECT_EQ(QDir(out).entryList(QDir::Dirs | QDir::NoDotAndDotDot), written);

    // Where the scenes drew, by the painted desktop's own layout.
    const kivrel::render::DesktopLayout layout = desktopLayout();
    const auto app = [&layout](double x, double y) { return layout.toDesktop(x, y); };
    const QImage desktop = kivrel::render::paintDemoDesktop(1, nullptr);

    // Capture: the rectangle's top edge, the arrow's middle and the mosaic.
    const QImage capture = lastFrame(QDir(out).filePath(QStringLiteral("capture")));
    const QPointF rectTop((app(224, 92).x() + app(496, 92).x()) / 2, app(224, 92).y() - 6);
    EXPECT_GT(redPixels(capture, around(rectTop, 4)), 5);
    EXPECT_GT(redPixels(capture, around((app(640, 76) + app(840, 112)) / 2, 5)), 5);
    const QRectF mosaic(app(470, 540), app(680, 640));
    int changed = 0;
    for (int y = int(mosaic.top()); y < int(mosaic.bottom()); y += 4) {
        for (int x = int(mosaic.left()); x < int(mosaic.right()); x += 4)
            changed += capture.pixel(x, y) != desktop.pixel(x, y) ? 1 : 0;
    }
    EXPECT_GT(changed, 100);

    // Arrows: nothing red on the arrow's path at first, the arrow at the end.
    const QString arrowsDir = QDir(out).filePath(QStringLiteral("arrows"));
    const QPointF arrowMiddle = (app(660, 76) + app(880, 120)) / 2;
    EXPECT_EQ(redPixels(readFrame(arrowsDir, QStringLiteral("frame_0001.png")), around(arrowMiddle, 5)), 0);
    EXPECT_GT(redPixels(lastFrame(arrowsDir), around(arrowMiddle, 5)), 5);
    EXPECT_GT(redPixels(lastFrame(arrowsDir), around((app(244, 640) + app(420, 640)) / 2, 4)), 5);

    // Select: the desktop shows through the selection, dimmed outside it.
    const QImage select = lastFrame(QDir(out).filePath(QStringLiteral("select")));
    const QRectF selection(app(176, 56), app(1092, 672));
    for (const QPointF& inside : { selection.center(), selection.topLeft() + QPointF(30, 60) })
        EXPECT_EQ(select.pixel(inside.toPoint()), desktop.pixel(inside.toPoint()));
    for (const QPointF& outside : { QPointF(100, 400), QPointF(1200, 400), QPointF(640, 760) }) {
        EXPECT_LT(qGray(select.pixel(outside.toPoint())), qGray(desktop.pixel(outside.toPoint())))
            << outside.x() << ',' << outside.y();
    }

    // Text: the typed text stands where it was clicked; numbers: a marker
    // at each of the four clicks.
    EXPECT_GT(redPixels(lastFrame(QDir(out).filePath(QStringLiteral("text"))),
                  QRectF(app(560, 300) - QPointF(10, 10), QSizeF(300, 40))),
        100);
    const QImage numbers = lastFrame(QDir(out).filePath(QStringLiteral("numbers")));
    for (const QPointF& at : { app(300, 150), app(590, 150), app(880, 150), app(700, 330) })
        EXPECT_GT(redPixels(numbers, around(at, 8)), 20) << at.x() << ',' << at.y();
}

// The dark run differs from the light one; a 2x screen doubles every frame;
// the overlay leaves no keyboard grab behind.
TEST(DemoFramesRun, ThemesRatioAndNoGrabLeft)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString light = dir.filePath(QStringLiteral("light"));
    const QString dark = dir.filePath(QStringLiteral("dark"));
    const QString doubled = dir.filePath(QStringLiteral("doubled"));
    ASSERT_EQ(runDemo({ light, "--only", "numbers" }).exitCode, 0);
    const ProcessResult darkRun = runDemo({ dark, "dark", "--only", "capture,select,shapes,text,numbers" });
    ASSERT_EQ(darkRun.exitCode, 0) << darkRun.out.constData();
    EXPECT_EQ(QString::fromUtf8(darkRun.out),
        QStringLiteral("shapes frames=42\ntext frames=14\nnumbers frames=11\ndemo frames done: ") + dark
            + u'\n');
    for (const char* clip : { "capture", "select", "shapes", "text", "numbers" }) {
        SCOPED_TRACE(clip);
        expectFramesAt(QDir(dark).filePath(QString::fromLatin1(clip)), QSize(1280, 800));
        expectVideoOfListedLength(QDir(dark).filePath(QString::fromLatin1(clip)),
            QStringLiteral("dark-") + QString::fromLatin1(clip));
    }
    QProcessEnvironment twice;
    twice.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QStringLiteral("2"));
    ASSERT_EQ(runDemo({ doubled, "--only", "numbers" }, twice).exitCode, 0);

    const QImage lightEnd = lastFrame(light + QStringLiteral("/numbers"));
    const QImage darkEnd = lastFrame(dark + QStringLiteral("/numbers"));
    ASSERT_EQ(lightEnd.size(), darkEnd.size());
    // The tool bars differ; the frozen desktop under them is the same.
    const QPoint bare(60, 300);
    EXPECT_EQ(lightEnd.pixel(bare), darkEnd.pixel(bare));
    int differing = 0;
    for (int y = 0; y < lightEnd.height(); y += 2) {
        for (int x = 0; x < lightEnd.width(); x += 2)
            differing += lightEnd.pixel(x, y) != darkEnd.pixel(x, y) ? 1 : 0;
    }
    EXPECT_GT(differing, 500);
    expectFramesAt(doubled + QStringLiteral("/numbers"), QSize(2560, 1600));

    // A key typed through the X server reaches a window of another program.
    QLineEdit field;
    field.setGeometry(200, 200, 300, 40);
    field.show();
    field.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field, kivrel::test::kHangGuardMs)) << "no active window";
    kivrel::test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    ASSERT_TRUE(input.tapKey(QStringLiteral("a")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&field] { return field.text() == QStringLiteral("a"); }, kivrel::test::kHangGuardMs));
}

// Missing and unusable output folders, names that pick no scene, and links
// planted where the tool writes.
TEST(DemoFramesRun, BadOutputAndPlantedLinks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString usage
        = QStringLiteral("用法: --render-demo-frames <out-dir> [dark] [--lang en] [--only a,b,c]\n");
    for (const QStringList& arguments :
        { QStringList {}, QStringList { "" }, QStringList { "", "--only", "text" } }) {
        const ProcessResult result = runDemo(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(QString::fromUtf8(result.out), usage);
    }

    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString unusable = blocker + QStringLiteral("/frames");
    const ProcessResult blocked = runDemo({ unusable, "--only", "text" });
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(blocked.out),
        QStringLiteral("FAILED ") + unusable
            + QStringLiteral(": the output folder cannot be written (cannot be created)\n"));

    for (const QString& only : { QStringLiteral("Capture"), QString() }) {
        const QString out = dir.filePath(QStringLiteral("none"));
        const ProcessResult none = runDemo({ out, "--only", only });
        EXPECT_EQ(none.exitCode, 0);
        EXPECT_EQ(QString::fromUtf8(none.out), QStringLiteral("demo frames done: ") + out + u'\n');
        EXPECT_TRUE(QDir(out).isEmpty());
    }

    // A file where the "shapes" folder would be, a link for the "text"
    // folder and links at the first frame's and the list's names in
    // "numbers": the file and the links' targets stay as they were.
    const QString out = dir.filePath(QStringLiteral("planted"));
    const QString victims = dir.filePath(QStringLiteral("victims"));
    ASSERT_TRUE(QDir().mkpath(out + QStringLiteral("/numbers")));
    ASSERT_TRUE(QDir().mkpath(victims + QStringLiteral("/folder")));
    const QByteArray kept = "keep me\n";
    for (const QString& path : QStringList { out + QStringLiteral("/shapes"),
             victims + QStringLiteral("/frame.png"), victims + QStringLiteral("/list.txt") }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kept);
    }
    ASSERT_TRUE(QFile::link(victims + QStringLiteral("/folder"), out + QStringLiteral("/text")));
    ASSERT_TRUE(
        QFile::link(victims + QStringLiteral("/frame.png"), out + QStringLiteral("/numbers/frame_0001.png")));
    ASSERT_TRUE(
        QFile::link(victims + QStringLiteral("/list.txt"), out + QStringLiteral("/numbers/durations.txt")));

    const ProcessResult planted = runDemo({ out, "--only", "numbers,text,shapes" });
    EXPECT_EQ(planted.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(planted.out),
        QStringLiteral(
            "shapes frames=42\nFAILED shapes 84\ntext frames=14\nFAILED text 28\nnumbers frames=11\n"
            "demo frames done: ")
            + out + u'\n');
    EXPECT_EQ(fileBytes(out + QStringLiteral("/shapes")), kept);
    EXPECT_EQ(fileBytes(victims + QStringLiteral("/frame.png")), kept);
    EXPECT_EQ(fileBytes(victims + QStringLiteral("/list.txt")), kept);
    EXPECT_TRUE(QDir(victims + QStringLiteral("/folder")).isEmpty());
    const QString numbers = out + QStringLiteral("/numbers");
    for (const char* name : { "frame_0001.png", "durations.txt" })
        EXPECT_FALSE(QFileInfo(numbers + u'/' + QLatin1String(name)).isSymLink()) << name;
    EXPECT_EQ(readClip(numbers).files.size(), 11);
    expectFramesAt(numbers, QSize(1280, 800));
}

// Painted demo texts in another language, from a translation file; the dump
// lists the English sources that were looked up.
TEST(DemoFramesRun, TranslatedDemoTextsAndDump)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString translations = dir.filePath(QStringLiteral("demo-zh.tsv"));
    {
        QFile file(translations);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Up 24% this month\t\xe6\x9c\xac\xe6\x9c\x88\xe5\xa2\x9e\xe9\x95\xbf 24%\n"
                   "Overview\t\xe6\xa6\x82\xe8\xa7\x88\n"
                   "no tab here\n"
                   "Acme \xc2\xb7 Confidential\t\xe6\x9c\xba\xe5\xaf\x86\n");
    }
    const QString dump = dir.filePath(QStringLiteral("dump.txt"));
    QProcessEnvironment env;
    env.insert(QStringLiteral("KIVREL_DEMO_I18N"), translations);
    env.insert(QStringLiteral("KIVREL_DEMO_I18N_DUMP"), dump);
    const QString out = dir.filePath(QStringLiteral("frames"));
    const ProcessResult run = runDemo({ out, "--lang", "en", "--only", "text,watermark" }, env);
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    // Eight typed characters: one frame after each even index and the last;
    // two watermark characters: one growing frame.
    EXPECT_EQ(QString::fromUtf8(run.out),
        QStringLiteral("text frames=10\nwatermark frames=5\ndemo frames done: ") + out + u'\n');

    const QList<QByteArray> looked = fileBytes(dump).split('\n');
    for (const char* source : { "Up 24% this month", "Overview", "Acme \xc2\xb7 Confidential", "Revenue" })
        EXPECT_TRUE(looked.contains(QByteArray(source))) << source;
    EXPECT_FALSE(looked.contains(QByteArray("\xe6\xa6\x82\xe8\xa7\x88")));

    // The Chinese text is typed with the desktop's own CJK font.
    EXPECT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty());
    const kivrel::render::DesktopLayout layout = desktopLayout();
    const QImage text = lastFrame(out + QStringLiteral("/text"));
    EXPECT_GT(redPixels(text, QRectF(layout.toDesktop(560, 300) - QPointF(10, 10), QSizeF(300, 40))), 100);
}
