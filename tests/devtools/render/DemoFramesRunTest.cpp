// The demo frames tool run from the real kivrel on the test desktop: the
// folders it writes are read back with Qt's PNG reader, joined into videos by
// ffmpeg and measured by ffprobe.

#include "devtools/render/ClipFolders.h"
#include "devtools/render/DemoDesktop.h"
#include "support/ActivateWindow.h"
#include "support/TestEnv.h"
#include "support/UnloadableOcrModels.h"
#include "support/XTestInput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QPainter>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

using kivrel::test::builtProgram;
using kivrel::test::ClipListing;
using kivrel::test::expectFramesAt;
using kivrel::test::expectVideoOfListedLength;
using kivrel::test::fileBytes;
using kivrel::test::lastFrame;
using kivrel::test::ProcessResult;
using kivrel::test::readClip;
using kivrel::test::readFrame;
using kivrel::test::runProgram;

namespace {

constexpr char kFlag[] = "--render-demo-frames";

// The tests' environment with `extra` on top, for a kivrel of its own.
QProcessEnvironment demoEnvironment(const QProcessEnvironment& extra)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
    for (const QString& key : extra.keys())
        env.insert(key, extra.value(key));
    return env;
}

ProcessResult runDemo(const QStringList& arguments, const QProcessEnvironment& extra = {})
{
    const QProcessEnvironment env = demoEnvironment(extra);
    return runProgram(builtProgram(QStringLiteral("kivrel")),
        QStringList { QString::fromLatin1(kFlag) } + arguments,
        std::chrono::milliseconds(kivrel::test::kHangGuardMs * 3), env);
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

struct UserSettings {
    QString file;
    QByteArray seeded;
    // XDG_CONFIG_HOME for a run that finds them.
    QProcessEnvironment env;
};

// The user's settings file in `config` (the folder a run is pointed at),
// holding `values`.
UserSettings seedUserSettings(const QString& config, const QList<std::pair<const char*, QVariant>>& values)
{
    UserSettings user;
    user.file = config + QStringLiteral("/brumel.cn/Kivrel.conf");
    QDir().mkpath(QFileInfo(user.file).path());
    {
        QSettings settings(user.file, QSettings::IniFormat);
        for (const auto& [key, value] : values)
            settings.setValue(QString::fromLatin1(key), value);
    }
    user.seeded = fileBytes(user.file);
    user.env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    return user;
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
    // The user's own styles draw rectangles and arrows in blue; the demo
    // does not see them and draws in the default red.
    const UserSettings user = seedUserSettings(config,
        { { "theme", QStringLiteral("dark") },
            { "annotate/toolStyles",
                QStringLiteral("{\"rect\":{\"color\":\"#0000FF\",\"thickness\":3,\"fontSize\":16},"
                               "\"arrow\":{\"color\":\"#0000FF\",\"thickness\":3,\"fontSize\":16}}") } });
    const QString& settingsFile = user.file;
    const QByteArray& seeded = user.seeded;
    ASSERT_TRUE(seeded.contains("toolStyles"));
    const QProcessEnvironment& env = user.env;

    const ProcessResult run
        = runDemo({ out, "--only", "capture,select,shapes,arrows,text,numbers,bogus,Mosaic,stepbars" }, env);
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(QString::fromUtf8(run.out),
        QStringLiteral("shapes frames=42\narrows frames=42\ntext frames=14\nnumbers frames=11\n"
                       "demo frames done: ")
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
    kivrel::test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    ASSERT_TRUE(kivrel::test::activateForKeys(&field, input)) << "no active window";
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

namespace {

// The bounding box of the pixels of `frame` that differ from `desktop`
// within `area` (logical pixels of a 1x frame); null when none does.
QRect changedBox(const QImage& frame, const QImage& desktop, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (frame.pixel(x, y) != desktop.pixel(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

struct EditorClip {
    const char* name;
    QList<int> durationsMs;
    int totalMs;
};

QList<int> repeated(int count, int ms)
{
    return QList<int>(count, ms);
}

const QList<EditorClip>& editorClips()
{
    static const QList<EditorClip> clips {
        { "background",
            QList<int> { 800, 500, 650, 650, 650, 650, 600 } + repeated(25, 40) + QList<int> { 1200 }, 6700 },
        { "crop", { 700, 800, 800, 800, 800, 800 }, 4700 },
        { "stitch", { 700, 900, 1200 }, 2800 },
        { "record", QList<int> { 900, 700, 700, 500, 700 } + repeated(35, 90) + QList<int> { 1000, 900 },
            8550 },
    };
    return clips;
}

// The video editor's scenes on the demo recording.
const QList<EditorClip>& videoClips()
{
    static const QList<EditorClip> clips = [] {
        QList<int> cursor;
        for (int preset = 0; preset < 6; ++preset)
            cursor += repeated(5, 110) + QList<int> { 500 };
        return QList<EditorClip> {
            { "zoom", QList<int> { 500 } + repeated(129, 60) + QList<int> { 1000 }, 9240 },
            { "cursor", cursor, 6300 },
            { "keys", QList<int> { 500 } + repeated(21, 60) + repeated(3, 900), 4460 },
            { "trim",
                repeated(21, 60) + QList<int> { 700 } + repeated(21, 60) + QList<int> { 700, 600, 1000, 900 },
                6420 },
            { "look", QList<int> { 600 } + repeated(4, 600) + repeated(5, 800), 7000 },
        };
    }();
    return clips;
}

const EditorClip& videoClip(const char* name)
{
    const QList<EditorClip>& clips = videoClips();
    return *std::find_if(clips.begin(), clips.end(),
        [name](const EditorClip& clip) { return QLatin1String(clip.name) == QLatin1String(name); });
}

// The clip's frames and times as listed, each frame at `size`, and the
// video ffmpeg joins from them as long as the list says.
void expectClipAsListed(const QString& clipDir, const EditorClip& clip, QSize size, const char* theme)
{
    const ClipListing listing = readClip(clipDir);
    EXPECT_EQ(listing.durationsMs, clip.durationsMs);
    EXPECT_EQ(listing.totalMs, clip.totalMs);
    expectFramesAt(clipDir, size);
    expectVideoOfListedLength(clipDir, QLatin1String(theme) + QString::fromLatin1(clip.name));
}

} // namespace

// The image editor's scenes and the record panel's: their frame lists, sizes
// and what changes from frame to frame, the panel and the recording bar where
// they belong, and the user's settings (the video editor's effects among
// them) left as they were.
TEST(DemoFramesRun, EditorAndRecordScenes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("frames"));
    const UserSettings user = seedUserSettings(dir.filePath(QStringLiteral("config")),
        { { "videoEffects",
              QStringLiteral("{\"background\":{\"type\":1,\"color\":\"#123456\"},\"cursorScale\":2.5}") },
            { "editor/sidePanelWidth", 411 } });
    ASSERT_TRUE(user.seeded.contains("videoEffects"));

    const ProcessResult run = runDemo({ out, "--only", "record,stitch,crop,background" }, user.env);
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(QString::fromUtf8(run.out), QStringLiteral("demo frames done: ") + out + u'\n');
    EXPECT_EQ(fileBytes(user.file), user.seeded);

    QStringList written;
    for (const EditorClip& clip : editorClips()) {
        SCOPED_TRACE(clip.name);
        const QString clipDir = QDir(out).filePath(QString::fromLatin1(clip.name));
        written << QString::fromLatin1(clip.name);
        const bool record = QLatin1String(clip.name) == QLatin1String("record");
        expectClipAsListed(clipDir, clip, record ? QSize(1280, 800) : QSize(1180, 760), "light-");
        const ClipListing listing = readClip(clipDir);
        // Every frame shows a change, but the frame growth's first, which
        // repeats the last style's values.
        QImage previous;
        for (int i = 0; i < listing.files.size(); ++i) {
            const QImage frame = readFrame(clipDir, listing.files[i]);
            if (i > 0 && !(QLatin1String(clip.name) == QLatin1String("background") && i == 7)) {
                EXPECT_NE(frame, previous) << "frame " << i + 1;
            }
            previous = frame;
        }
    }
    written.sort();
    EXPECT_EQ(QDir(out).entryList(QDir::Dirs | QDir::NoDotAndDotDot), written);

    // The record scene paints the desktop itself: veiled outside the
    // application window, framed in blue around it, the panel centred in it
    // for five frames and the recording bar near its top after.
    const QString recordDir = QDir(out).filePath(QStringLiteral("record"));
    const ClipListing recordListing = readClip(recordDir);
    const QImage desktop = kivrel::render::paintDemoDesktop(1, nullptr);
    const QRectF window = desktopLayout().window;
    ASSERT_EQ(window, QRectF(170, 64, 940, 678));
    for (int i = 0; i < recordListing.files.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QImage frame = readFrame(recordDir, recordListing.files[i]);
        ASSERT_EQ(frame.size(), desktop.size());
        for (const QPoint outside : { QPoint(60, 400), QPoint(1200, 700), QPoint(640, 30) })
            EXPECT_LT(qGray(frame.pixel(outside)), qGray(desktop.pixel(outside)));
        for (const QPoint line : { QPoint(168, 403), QPoint(1111, 403), QPoint(640, 62), QPoint(640, 743) }) {
            const QRgb blue = frame.pixel(line);
            EXPECT_TRUE(qBlue(blue) > 200 && qRed(blue) < 60) << line.x() << ',' << line.y();
        }
        // Everything between the frame line and the widget is the desktop.
        const QRect box = changedBox(frame, desktop, QRect(180, 74, 920, 658));
        if (i < 5) {
            EXPECT_NEAR(box.left(), 496, 1);
            EXPECT_NEAR(box.top(), 262.5, 1);
            EXPECT_NEAR(box.width(), 288, 1);
            EXPECT_NEAR(box.height(), 281, 2);
        } else {
            // The bar's own 380 x 50 from (450, 95), and at most the
            // toolbar's few pixels of margin around it.
            EXPECT_TRUE(box.contains(QRect(452, 97, 376, 46))) << box.x() << ',' << box.y();
            EXPECT_TRUE(QRect(444, 89, 392, 62).contains(box)) << box.width() << 'x' << box.height();
            EXPECT_NEAR(box.center().x() + 0.5, 640, 1);
            EXPECT_NEAR(box.center().y() + 0.5, 120, 1);
        }
    }
}

// The editor frames double on a 2x screen, the record frames with them, the
// dark theme among them; a clip folder that cannot be written (a video
// editor's among them) is reported with its failed writes, the run ends
// with 1 and the other clips are whole.
TEST(DemoFramesRun, EditorScenesDoubledAndFailedClips)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString doubled = dir.filePath(QStringLiteral("doubled"));
    QProcessEnvironment twice;
    twice.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QStringLiteral("2"));
    const ProcessResult run = runDemo({ doubled, "dark", "--only", "stitch,record" }, twice);
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    expectFramesAt(doubled + QStringLiteral("/stitch"), QSize(2360, 1520));
    expectFramesAt(doubled + QStringLiteral("/record"), QSize(2560, 1600));
    expectVideoOfListedLength(doubled + QStringLiteral("/stitch"), QStringLiteral("dark-stitch"));
    expectVideoOfListedLength(doubled + QStringLiteral("/record"), QStringLiteral("dark-record"));

    const QString out = dir.filePath(QStringLiteral("planted"));
    ASSERT_TRUE(QDir().mkpath(out));
    const QByteArray kept = "keep me\n";
    for (const char* name : { "crop", "record", "look" }) {
        QFile file(out + u'/' + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kept);
    }
    const ProcessResult planted = runDemo({ out, "--only", "crop,stitch,record,look" });
    EXPECT_EQ(planted.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(planted.out),
        QStringLiteral("FAILED crop 12\nFAILED record 84\nFAILED look 20\ndemo frames done: ") + out + u'\n');
    for (const char* name : { "crop", "record", "look" })
        EXPECT_EQ(fileBytes(out + u'/' + QLatin1String(name)), kept) << name;
    EXPECT_EQ(readClip(out + QStringLiteral("/stitch")).totalMs, 2800);
    expectFramesAt(out + QStringLiteral("/stitch"), QSize(1180, 760));

    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const ProcessResult blocked
        = runDemo({ blocker + QStringLiteral("/frames"), "--only", "background,record" });
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_TRUE(blocked.out.startsWith(QByteArray("FAILED " + blocker.toUtf8() + "/frames: ")))
        << blocked.out.constData();
}

namespace {

// The demo frames tool run with TMPDIR at `tmp`: what it printed, and
// every demo recording folder seen in `tmp` while it ran.
struct WatchedRun {
    ProcessResult result;
    std::set<QString> recordingFolders;
};

WatchedRun runDemoWatchingTmp(const QStringList& arguments, const QString& tmp, QProcessEnvironment env)
{
    WatchedRun run;
    env.insert(QStringLiteral("TMPDIR"), tmp);
    QProcess process;
    process.setProcessEnvironment(demoEnvironment(env));
    process.start(
        builtProgram(QStringLiteral("kivrel")), QStringList { QString::fromLatin1(kFlag) } + arguments);
    if (!process.waitForStarted())
        return run;
    const bool ended = kivrel::test::waitUntil(
        [&] {
            for (const QString& name :
                QDir(tmp).entryList({ QStringLiteral("kivrel-demo-*") }, QDir::Dirs | QDir::NoDotAndDotDot))
                run.recordingFolders.insert(name);
            return process.state() == QProcess::NotRunning;
        },
        kivrel::test::kHangGuardMs * 3);
    if (!ended) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.result.finished = process.exitStatus() == QProcess::NormalExit;
    run.result.exitCode = process.exitCode();
    run.result.out = process.readAllStandardOutput();
    run.result.err = process.readAllStandardError();
    return run;
}

// Whether the preview canvas of two editor frames differs (the frames are
// read back at 1x: their width tells the ratio).
bool canvasDiffers(const QImage& a, const QImage& b)
{
    const double ratio = a.width() / 1280.0;
    const QRect canvas = QRectF(QPointF(380, 60) * ratio, QSizeF(900, 520) * ratio).toRect();
    return a.copy(canvas) != b.copy(canvas);
}

// The editor is laid out at the frame's density: its blue play button sits
// where a 1280 x 800 window puts it, scaled by the ratio (a window that went
// to a screen of another ratio lays out over the whole frame instead).
void expectEditorLaidOutAt(const QString& clipDir, double ratio)
{
    const ClipListing listing = readClip(clipDir);
    for (const QString& file : { listing.files.value(0), listing.files.value(listing.files.size() - 1) }) {
        const QRgb play = readFrame(clipDir, file).pixel((QPointF(752, 618) * ratio).toPoint());
        EXPECT_TRUE(qBlue(play) > 200 && qRed(play) < 60) << file.toStdString();
    }
}

} // namespace

// Zoom and trim in the light theme: one demo recording for both, made in
// the temporary location and gone after the run; the frames as listed; the
// effects the editors store when they close never reach the user's settings.
TEST(DemoFramesRun, VideoEditorZoomAndTrim)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("frames"));
    const QString tmp = dir.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(tmp));
    const UserSettings user = seedUserSettings(dir.filePath(QStringLiteral("config")),
        { { "videoEffects",
            QStringLiteral(
                "{\"bg\":{\"type\":1,\"color\":\"#123456\"},\"cursor\":{\"preset\":\"circle\"}}") } });
    ASSERT_TRUE(user.seeded.contains("videoEffects"));

    const WatchedRun run = runDemoWatchingTmp({ out, "--only", "trim,zoom" }, tmp, user.env);
    ASSERT_TRUE(run.result.finished);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err.constData();
    EXPECT_EQ(QString::fromUtf8(run.result.out), QStringLiteral("demo frames done: ") + out + u'\n');
    EXPECT_EQ(run.recordingFolders.size(), 1u);
    EXPECT_TRUE(QDir(tmp).isEmpty())
        << QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ').toStdString();
    EXPECT_EQ(fileBytes(user.file), user.seeded);
    EXPECT_EQ(QDir(out).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({ "trim", "zoom" }));

    for (const char* name : { "zoom", "trim" }) {
        SCOPED_TRACE(name);
        expectClipAsListed(
            QDir(out).filePath(QString::fromLatin1(name)), videoClip(name), QSize(1280, 800), "light-");
        expectEditorLaidOutAt(QDir(out).filePath(QString::fromLatin1(name)), 1);
    }
    // The splits, the deletion and its undoing each change the picture.
    const QString trimDir = QDir(out).filePath(QStringLiteral("trim"));
    const ClipListing trim = readClip(trimDir);
    for (const int i : { 21, 43, 44, 45, 46 }) {
        EXPECT_NE(readFrame(trimDir, trim.files.value(i)), readFrame(trimDir, trim.files.value(i - 1)))
            << "frame " << i + 1;
    }
}

// Cursor, keys and look in the dark theme on a 2x screen: the frames double,
// and each preset, caption look, background style and aspect ratio shows.
TEST(DemoFramesRun, VideoEditorCursorKeysAndLook)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("frames"));
    QProcessEnvironment twice;
    twice.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QStringLiteral("2"));
    const ProcessResult run = runDemo({ out, "dark", "--only", "look,keys,cursor" }, twice);
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(QString::fromUtf8(run.out), QStringLiteral("demo frames done: ") + out + u'\n');
    EXPECT_EQ(
        QDir(out).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({ "cursor", "keys", "look" }));
    for (const char* name : { "cursor", "keys", "look" }) {
        SCOPED_TRACE(name);
        expectClipAsListed(
            QDir(out).filePath(QString::fromLatin1(name)), videoClip(name), QSize(2560, 1600), "dark-");
        expectEditorLaidOutAt(QDir(out).filePath(QString::fromLatin1(name)), 2);
    }

    const struct {
        const char* clip;
        QList<int> frames; // differ pairwise
    } distinct[] = {
        { "cursor", { 4, 10, 16, 22, 28, 34 } },
        { "keys", { 22, 23, 24 } },
        { "look", { 1, 2, 3, 4 } },
        { "look", { 5, 6, 7, 8, 9 } },
    };
    for (const auto& group : distinct) {
        const QString clipDir = QDir(out).filePath(QString::fromLatin1(group.clip));
        const ClipListing listing = readClip(clipDir);
        QList<QImage> frames;
        for (const int i : group.frames)
            frames.append(readFrame(clipDir, listing.files.value(i)));
        for (int a = 0; a < frames.size(); ++a) {
            for (int b = a + 1; b < frames.size(); ++b) {
                EXPECT_TRUE(canvasDiffers(frames[a], frames[b]))
                    << group.clip << " frames " << group.frames[a] + 1 << " and " << group.frames[b] + 1;
            }
        }
    }
}

// A temporary location that takes no folder: the recording is reported once
// as a video writer line and none of its scenes is written, while the other
// scenes are whole; names of no video scene make no recording at all.
TEST(DemoFramesRun, VideoScenesWithoutATemporaryFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QProcessEnvironment env;
    env.insert(QStringLiteral("TMPDIR"), blocker);

    const QString none = dir.filePath(QStringLiteral("none"));
    const ProcessResult unchosen = runDemo({ none, "--only", "Zoom,Trim" }, env);
    EXPECT_EQ(unchosen.exitCode, 0) << unchosen.err.constData();
    EXPECT_EQ(QString::fromUtf8(unchosen.out), QStringLiteral("demo frames done: ") + none + u'\n');
    EXPECT_TRUE(QDir(none).isEmpty());

    const QString out = dir.filePath(QStringLiteral("frames"));
    const ProcessResult run = runDemo({ out, "--only", "keys,stitch,zoom,record" }, env);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << run.out.constData();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("video writer: ")) && lines[0].contains(blocker))
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("demo frames done: ") + out);
    EXPECT_EQ(QDir(out).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({ "record", "stitch" }));
    for (const EditorClip& clip : editorClips()) {
        if (QDir(out).exists(QString::fromLatin1(clip.name))) {
            EXPECT_EQ(
                readClip(QDir(out).filePath(QString::fromLatin1(clip.name))).durationsMs, clip.durationsMs)
                << clip.name;
        }
    }
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/demo.mp4")));
}

namespace {

// The pin scene's picture under its pin: the painted desktop under the
// scene's light veil.
QImage veiledDesktop(double ratio)
{
    return kivrel::test::veiledDemoDesktop(ratio, 40);
}

// Where a frame differs from the veiled desktop: the pin window's extent.
QRect pinExtent(const QImage& frame, const QImage& under)
{
    return kivrel::test::changedExtent(frame, under);
}

// How far the pixels of `area` lie from the veiled desktop, summed over
// the three colour channels.
double distanceFrom(const QImage& frame, const QImage& under, const QRect& area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb a = frame.pixel(x, y);
            const QRgb b = under.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
                + std::abs(qBlue(a) - qBlue(b));
        }
    }
    return sum;
}

// The pin clip's display times: a still, the zoom, the fade out, a pause
// at half opacity, the fade in and the closing still.
QList<int> pinDurations()
{
    QList<int> durations { 700 };
    durations += QList<int>(14 + 11, 80);
    durations += 600;
    durations += QList<int>(11, 80);
    durations += 900;
    return durations;
}

// The ocr clip's display times around `polls` waits of 100 ms: the drag of
// the selection and the long look at the result.
QList<int> ocrDurations(int polls)
{
    QList<int> durations { 400 };
    durations += QList<int>(18, 40);
    durations += QList<int> { 300, 400 };
    durations += QList<int>(polls, 100);
    durations += 1600;
    return durations;
}

} // namespace

// Text recognition in the overlay and a pinned image zoomed by pinches and
// faded. With the models the recognised text reaches the screen; with a
// model folder whose models cannot be loaded the scene says it did not and
// waits out all its polls, and the pin is still written; on a 2x screen the
// pin's frames double.
TEST(DemoFramesRun, OcrAndPinScenes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const kivrel::test::UnloadableOcrModels broken;
    ASSERT_TRUE(broken.isValid());
    const struct {
        const char* name;
        bool usableModels;
    } cases[] = { { "models", true }, { "no-models", false } };
    const QImage under = veiledDesktop(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = dir.filePath(QString::fromLatin1(c.name));
        QProcessEnvironment env;
        if (!c.usableModels)
            env.insert(QStringLiteral("KIVREL_OCR_MODELS"), broken.root());
        // Named pin first: the tool's own order still runs ocr first.
        const ProcessResult run = runDemo({ out, "--only", "pin,ocr" }, env);
        ASSERT_TRUE(kivrel::test::ranToEnd(run));
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(QString::fromUtf8(run.out),
            QStringLiteral("ocr shown=%1\ndemo frames done: ").arg(c.usableModels ? 1 : 0) + out + u'\n');
        EXPECT_EQ(QDir(out).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
            (QStringList { QStringLiteral("ocr"), QStringLiteral("pin") }));

        const QString ocrDir = out + QStringLiteral("/ocr");
        const ClipListing ocr = readClip(ocrDir);
        const int polls = int(ocr.durationsMs.size()) - 22;
        if (c.usableModels) {
            EXPECT_GE(polls, 1);
            EXPECT_LE(polls, 60);
        } else {
            EXPECT_EQ(polls, 60);
        }
        EXPECT_EQ(ocr.durationsMs, ocrDurations(polls));
        EXPECT_EQ(ocr.totalMs, 3420 + 100 * polls);
        expectFramesAt(ocrDir, QSize(1280, 800));
        expectVideoOfListedLength(ocrDir, QStringLiteral("ocr-") + QString::fromLatin1(c.name));

        const QString pinDir = out + QStringLiteral("/pin");
        const ClipListing pin = readClip(pinDir);
        EXPECT_EQ(pin.durationsMs, pinDurations());
        EXPECT_EQ(pin.totalMs, 5080);
        expectFramesAt(pinDir, QSize(1280, 800));
        expectVideoOfListedLength(pinDir, QStringLiteral("pin-") + QString::fromLatin1(c.name));
    }

    // The pin's picture in the frames: its height follows the pinched
    // scale (the window keeps a margin of 14 pixels on each side), and it
    // fades to half its strength and back.
    const QString pinDir = dir.filePath(QStringLiteral("models/pin"));
    const ClipListing pin = readClip(pinDir);
    ASSERT_EQ(pin.files.size(), 39);
    const auto frame = [&](int index) { return readFrame(pinDir, pin.files[index]); };
    const double pinHeight = 348 * desktopLayout().scale;
    const QRect start = pinExtent(frame(0), under);
    ASSERT_FALSE(start.isEmpty());
    EXPECT_GE(start.height(), pinHeight - 1);
    EXPECT_LE(start.height(), pinHeight + 29);
    const struct {
        int frame;
        double scale;
    } zoomed[] = { { 2, 0.9 }, { 5, 0.62 }, { 7, 0.85 }, { 11, 1.45 }, { 13, 1.1 }, { 14, 1.0 } };
    for (const auto& z : zoomed) {
        SCOPED_TRACE(z.frame);
        const QRect extent = pinExtent(frame(z.frame), under);
        EXPECT_NEAR(extent.height() - start.height(), pinHeight * (z.scale - 1), 3);
    }
    // Back at its own size before the fade (each pinch about the same
    // window point moves the picture a little, so not at the same place).
    const QRect back = pinExtent(frame(14), under);
    EXPECT_NEAR(back.width(), start.width(), 1);
    EXPECT_NEAR(back.height(), start.height(), 1);

    const QRect inside = start.adjusted(20, 20, -20, -20);
    const double full = distanceFrom(frame(14), under, inside);
    ASSERT_GT(full, 0);
    double previous = full;
    for (int index = 15; index <= 25; ++index) {
        SCOPED_TRACE(index);
        const double faded = distanceFrom(frame(index), under, inside);
        EXPECT_LE(faded, previous * 1.01);
        previous = faded;
    }
    EXPECT_NEAR(distanceFrom(frame(26), under, inside) / full, 0.5, 0.1);
    EXPECT_NEAR(distanceFrom(frame(38), under, inside) / full, 1.0, 0.02);

    // On a 2x screen the frames and the pin's picture have twice the pixels.
    const QString doubled = dir.filePath(QStringLiteral("doubled"));
    QProcessEnvironment twice;
    twice.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QStringLiteral("2"));
    const ProcessResult run = runDemo({ doubled, "--only", "pin" }, twice);
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(QString::fromUtf8(run.out), QStringLiteral("demo frames done: ") + doubled + u'\n');
    const QString doubledPin = doubled + QStringLiteral("/pin");
    EXPECT_EQ(readClip(doubledPin).durationsMs, pinDurations());
    expectFramesAt(doubledPin, QSize(2560, 1600));
    const QRect doubledStart = pinExtent(readFrame(doubledPin, pin.files[0]), veiledDesktop(2));
    EXPECT_NEAR(doubledStart.height(), 2 * start.height(), 4);
}

namespace {

struct SceneClip {
    const char* name;
    int frames;
    int totalMs;
    QSize size;
};

constexpr QSize kStepEditorFrame(1320, 820);
constexpr QSize kHistoryFrame(1180, 740);

// Runs `clips` by name in one run and reads each back: its frame count,
// display time, frame size and the video ffmpeg joins from it.
// The kept videos are named `videoPrefix` + the clip's name.
void runAndCheckClips(const QString& out, const QList<SceneClip>& clips, const QProcessEnvironment& env = {},
    const QString& videoPrefix = {})
{
    QStringList names;
    for (const SceneClip& clip : clips)
        names << QString::fromLatin1(clip.name);
    const ProcessResult run = runDemo({ out, "--only", names.join(u',') }, env);
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(QString::fromUtf8(run.out), QStringLiteral("demo frames done: ") + out + u'\n');
    for (const SceneClip& clip : clips) {
        SCOPED_TRACE(clip.name);
        const QString clipDir = QDir(out).filePath(QString::fromLatin1(clip.name));
        const ClipListing listing = readClip(clipDir);
        EXPECT_EQ(listing.files.size(), clip.frames);
        EXPECT_EQ(listing.totalMs, clip.totalMs);
        expectFramesAt(clipDir, clip.size);
        expectVideoOfListedLength(clipDir, videoPrefix + QString::fromLatin1(clip.name));
    }
    names.sort();
    EXPECT_EQ(QDir(out).entryList(QDir::Dirs | QDir::NoDotAndDotDot), names);
}

QImage clipFrame(const QString& out, const char* clip, int number)
{
    return readFrame(QDir(out).filePath(QString::fromLatin1(clip)),
        QStringLiteral("frame_%1.png").arg(number, 4, 10, QLatin1Char('0')));
}

} // namespace

// The step-guide recording bar over the desktop with its click rings, and
// the editor typing a title and description, moving a step up and back and
// hiding one while a text step is added.
TEST(DemoFramesRun, StepBarAndEditorScenes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("frames"));
    runAndCheckClips(out,
        { { "stepbar", 51, 5160, kivrel::render::kDemoDesktopSize }, { "titles", 27, 4320, kStepEditorFrame },
            { "reorder", 8, 5400, kStepEditorFrame }, { "hide", 6, 4700, kStepEditorFrame } });

    // The ring of the second click (frames 10 to 16): none before it, radius
    // 10 at full strength when the click lands and gone at its end.
    const kivrel::render::DesktopLayout layout = desktopLayout();
    const QPointF click = layout.toDesktop(110, 190);
    const auto ringRed = [&](int frame) {
        const QImage image = clipFrame(out, "stepbar", frame);
        int red = 0;
        for (int k = 0; k < 16; ++k) {
            const double angle = k * M_PI / 8;
            const QPoint at = (click + 10 * QPointF(std::cos(angle), std::sin(angle))).toPoint();
            const QRgb pixel = image.pixel(at);
            red += qRed(pixel) > 180 && qGreen(pixel) < 150 ? 1 : 0;
        }
        return red;
    };
    EXPECT_EQ(ringRed(9), 0);
    EXPECT_GE(ringRed(10), 10);
    EXPECT_EQ(ringRed(16), 0);
    const QImage desktop = kivrel::render::paintDemoDesktop(1, nullptr);
    const QRect bar = changedBox(clipFrame(out, "stepbar", 1), desktop, QRect(0, 600, 1280, 200));
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_NEAR(bar.center().x() + 0.5, 640, 2);
    EXPECT_NEAR(bar.center().y() + 0.5, 718, 2);
    // The count changes the bar between the third and the fourth frame of a
    // click; pausing changes it again.
    const QRect barArea = bar.adjusted(-2, -2, 2, 2);
    EXPECT_FALSE(changedBox(clipFrame(out, "stepbar", 4), clipFrame(out, "stepbar", 5), barArea).isEmpty());
    EXPECT_FALSE(changedBox(clipFrame(out, "stepbar", 49), clipFrame(out, "stepbar", 50), barArea).isEmpty());

    // Every typing frame of "titles" shows more text than the one before.
    for (int frame = 2; frame <= 25; ++frame)
        EXPECT_NE(clipFrame(out, "titles", frame), clipFrame(out, "titles", frame + 1)) << frame;
    // Each move and each undo changes the list.
    for (int frame = 2; frame <= 7; ++frame)
        EXPECT_NE(clipFrame(out, "reorder", frame), clipFrame(out, "reorder", frame + 1)) << frame;
}

// Annotations drawn on a step's picture, sub-steps and a tip typed in, and
// a blur copied to every step.
TEST(DemoFramesRun, StepEditorCanvasScenes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("frames"));
    runAndCheckClips(out,
        { { "annotate", 52, 5540, kStepEditorFrame }, { "substeps", 17, 6180, kStepEditorFrame },
            { "blurall", 21, 6360, kStepEditorFrame } });
    // Each drag changes the picture while it goes.
    for (const int frame : { 3, 20, 37 })
        EXPECT_NE(clipFrame(out, "annotate", frame), clipFrame(out, "annotate", frame + 8)) << frame;
    EXPECT_NE(clipFrame(out, "blurall", 2), clipFrame(out, "blurall", 17));
    EXPECT_NE(clipFrame(out, "substeps", 2), clipFrame(out, "substeps", 17));
}

// The history window on the demo history: search, layouts, selection and
// the uploaded records. The user's stored layout (the list) is neither
// seen nor changed: the first frames show the grid, as the last layout
// frame does.
TEST(DemoFramesRun, HistoryWindowScenes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("frames"));
    const UserSettings user
        = seedUserSettings(dir.filePath(QStringLiteral("config")), { { "history/layout", 2 } });
    runAndCheckClips(out,
        { { "history", 11, 6260, kHistoryFrame }, { "layouts", 4, 4500, kHistoryFrame },
            { "batch", 6, 3680, kHistoryFrame }, { "cloud", 3, 4000, kHistoryFrame } },
        user.env);
    EXPECT_EQ(fileBytes(user.file), user.seeded);
    EXPECT_EQ(QSettings(user.file, QSettings::IniFormat).value(QStringLiteral("history/layout")).toInt(), 2);

    EXPECT_EQ(clipFrame(out, "layouts", 1), clipFrame(out, "layouts", 4));
    EXPECT_NE(clipFrame(out, "layouts", 2), clipFrame(out, "layouts", 3));
    EXPECT_NE(clipFrame(out, "layouts", 1), clipFrame(out, "layouts", 3));
    // Each search shows other records.
    for (const int frame : { 8, 9, 10 })
        EXPECT_NE(clipFrame(out, "history", frame), clipFrame(out, "history", frame + 1)) << frame;
    for (int frame = 1; frame <= 4; ++frame)
        EXPECT_NE(clipFrame(out, "batch", frame), clipFrame(out, "batch", frame + 1)) << frame;
    EXPECT_NE(clipFrame(out, "cloud", 2), clipFrame(out, "cloud", 3));
}

// Translated texts: a title that the typing loop does not end on gets one
// frame more with all of it, the search word is typed one character a frame.
// Without a temporary folder neither a guide nor a history can be made:
// the scenes say so, write nothing and leave the working folder alone.
TEST(DemoFramesRun, TranslatedTypingAndNoTemporaryFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString translations = dir.filePath(QStringLiteral("demo-es.tsv"));
    {
        QFile file(translations);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Open the Notifications page\tAbrir la pagina de avisos ya\ninvoice\tRechnung\n"
                   "design\tentwurf\n");
    }
    QProcessEnvironment env;
    env.insert(QStringLiteral("KIVREL_DEMO_I18N"), translations);
    // 28 characters: 14 frames of the loop and the whole title; 8 typed
    // characters of the search word.
    runAndCheckClips(dir.filePath(QStringLiteral("translated")),
        { { "titles", 28, 4400, kStepEditorFrame }, { "history", 12, 6420, kHistoryFrame } }, env,
        QStringLiteral("translated-"));

    const QString working = dir.filePath(QStringLiteral("working"));
    ASSERT_TRUE(QDir().mkpath(working));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working));
    QProcessEnvironment noTemporary;
    noTemporary.insert(QStringLiteral("TMPDIR"), QStringLiteral("/dev/null"));
    const QString out = dir.filePath(QStringLiteral("none"));
    const ProcessResult run = runDemo({ out, "--only", "cloud,titles,blurall" }, noTemporary);
    QDir::setCurrent(previous);
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n');
    ASSERT_EQ(lines.size(), 5) << run.out.constData();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("steps open failed: "))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], lines[0]);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("history open failed: "))) << lines[2].toStdString();
    EXPECT_EQ(lines[3], QStringLiteral("demo frames done: ") + out);
    EXPECT_TRUE(QDir(out).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_TRUE(QDir(working).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}
