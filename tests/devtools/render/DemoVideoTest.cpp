#include "devtools/render/DemoDesktop.h"
#include "devtools/render/DemoInput.h"
#include "devtools/render/DemoRecording.h"
#include "devtools/render/DemoVideo.h"
#include "platform/VideoReader.h"
#include "devtools/render/RenderFrame.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace kivrel::render;

namespace {

struct ProbedVideo {
    int frames = -1;
    int widthPx = 0;
    int heightPx = 0;
    double durationSec = 0;
};

// What FFmpeg's own ffprobe counts in the file, frame by frame.
ProbedVideo ffprobe(const QString& path)
{
    const kivrel::test::ProcessResult run = kivrel::test::runProgram(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
            QStringLiteral("v:0"), QStringLiteral("-count_frames"), QStringLiteral("-show_entries"),
            QStringLiteral("stream=nb_read_frames,width,height:format=duration"), QStringLiteral("-of"),
            QStringLiteral("default=noprint_wrappers=1"), path });
    ProbedVideo probed;
    for (const QByteArray& line : run.out.split('\n')) {
        const QList<QByteArray> pair = line.trimmed().split('=');
        if (pair.size() != 2)
            continue;
        if (pair[0] == "nb_read_frames")
            probed.frames = pair[1].toInt();
        else if (pair[0] == "width")
            probed.widthPx = pair[1].toInt();
        else if (pair[0] == "height")
            probed.heightPx = pair[1].toInt();
        else if (pair[0] == "duration")
            probed.durationSec = pair[1].toDouble();
    }
    return probed;
}

struct DemoVideoCase {
    const char* name;
    QSize size;
    int frames;
    DemoFramePainter paint;
};

// Both demo recordings the tools write, read back by ffprobe and by the
// reader the editors open them with; neighbouring frames must differ, or
// playback and scrubbing in the previews would show a still.
TEST(DemoVideo, WritesEveryFrameTheReadersSee)
{
    const DemoVideoCase cases[] = {
        { "editor", kEditorDemoVideoSize, 240, paintEditorDemoFrame },
        { "suite", kSuiteDemoVideoSize, 180, paintSuiteDemoFrame },
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const DemoVideoCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".mp4"));
        const DemoVideoResult result = writeDemoVideo(path, c.size, c.frames, 30.0, c.paint);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();

        const ProbedVideo probed = ffprobe(path);
        EXPECT_EQ(probed.frames, c.frames) << "needs FFmpeg's ffprobe tool";
        EXPECT_EQ(QSize(probed.widthPx, probed.heightPx), c.size);
        EXPECT_NEAR(probed.durationSec, c.frames / 30.0, 0.05);

        QString error;
        auto reader = kivrel::platform::createVideoReader(path, &error);
        ASSERT_TRUE(reader) << error.toStdString();
        const kivrel::platform::VideoInfo info = reader->info();
        EXPECT_EQ(info.size, c.size);
        EXPECT_NEAR(info.duration, c.frames / 30.0, 0.05);
        EXPECT_NEAR(info.fps, 30.0, 0.01);
        const QImage first = reader->frameAt(0.0, QSize());
        const QImage later = reader->frameAt(1.0, QSize());
        ASSERT_FALSE(first.isNull());
        ASSERT_FALSE(later.isNull());
        EXPECT_NE(first.convertToFormat(QImage::Format_RGB32), later.convertToFormat(QImage::Format_RGB32));
    }
}

// Bad requests are refused before any writer starts, with the cause, and
// leave nothing behind; a folder that is missing (a temporary folder that
// could not be made) is one of them, so no file lands at the root.
TEST(DemoVideo, RefusesWhatCannotBeWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString inMissingFolder = dir.filePath(QStringLiteral("missing/v.mp4"));
    const struct {
        const char* name;
        QString path;
        QSize size;
        int frames;
        double fps;
        const char* cause;
    } cases[] = {
        { "missing folder", inMissingFolder, QSize(64, 64), 3, 30.0, "does not exist" },
        { "empty path", QString(), QSize(64, 64), 3, 30.0, "does not exist" },
        { "empty size", dir.filePath(QStringLiteral("a.mp4")), QSize(0, 64), 3, 30.0, "too small" },
        { "no frames", dir.filePath(QStringLiteral("b.mp4")), QSize(64, 64), 0, 30.0, "no frames" },
        { "zero rate", dir.filePath(QStringLiteral("c.mp4")), QSize(64, 64), 3, 0.0, "not above 0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int painted = 0;
        const DemoVideoResult result
            = writeDemoVideo(c.path, c.size, c.frames, c.fps, [&](QImage&, int) { ++painted; });
        EXPECT_EQ(result.stage, DemoVideoResult::Stage::NotOpened);
        EXPECT_TRUE(result.error.contains(QLatin1String(c.cause))) << result.error.toStdString();
        EXPECT_EQ(painted, 0);
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

// A folder standing at the file's name cannot be replaced: the failure is
// reported with the writer's reason, and the folder and its content stay.
TEST(DemoVideo, NameTakenByAFolderFailsAndKeepsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("v.mp4"));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/kept")));
    const DemoVideoResult result
        = writeDemoVideo(path, QSize(64, 64), 3, 30.0, [](QImage& frame, int) { frame.fill(Qt::red); });
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/kept")).isDir());
}

// The history demo's dot: its left edge at 40 + 500 * index / count, so the
// first frame shows it at x 40 and the middle one at x 290.
TEST(DemoVideo, HistoryFrameDotFollowsTheIndex)
{
    const QColor brand(0, 125, 255);
    const struct {
        int index;
        int count;
        int leftPx;
    } cases[] = { { 0, 90, 40 }, { 45, 90, 290 }, { 12, 24, 290 }, { 90, 90, 540 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        QImage frame(kHistoryDemoFrameSize, QImage::Format_RGB32);
        paintDemoVideoFrame(frame, c.index, c.count);
        EXPECT_EQ(frame.pixelColor(c.leftPx + 30, 215), brand);
        EXPECT_NE(frame.pixelColor(c.leftPx - 3, 215), brand);
        EXPECT_NE(frame.pixelColor(c.leftPx + 63, 215), brand);
    }
}

// The pointer of the editor preview's recording: a click at a move's time
// (1500 ms, move 15) keeps both, every list is in time order, and the
// clicks sit where the path puts them.
TEST(DemoVideo, PointerPathKeepsEveryEventInTimeOrder)
{
    const kivrel::record::InputStore input = demoPointerInput(editorDemoPointerPath());
    EXPECT_TRUE(input.valid);
    EXPECT_EQ(QSize(input.rw, input.rh), kEditorDemoVideoSize);
    ASSERT_EQ(input.mouse.size(), 86);
    for (int i = 1; i < input.mouse.size(); ++i)
        EXPECT_LE(input.mouse.at(i - 1).time, input.mouse.at(i).time);
    int presses = 0;
    for (const kivrel::record::InputEvent& event : input.mouse) {
        if (event.code == QLatin1String("cd")) {
            ++presses;
            EXPECT_DOUBLE_EQ(event.x, event.time / 30 + 300);
            EXPECT_DOUBLE_EQ(event.y, 200);
        }
    }
    EXPECT_EQ(presses, 3);
    EXPECT_DOUBLE_EQ(input.mouse.first().x, 120);
    EXPECT_DOUBLE_EQ(input.mouse.first().y, 300); // the sine starts the path half way down
}

// How far `frame` lies from `reference`, summed over every fourth pixel's
// channels.
qint64 pictureDistance(const QImage& frame, const QImage& reference)
{
    const QImage a = frame.convertToFormat(QImage::Format_RGB32);
    const QImage b = reference.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    for (int y = 0; y < a.height(); y += 2) {
        for (int x = 0; x < a.width(); x += 2) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum;
}

// The video editor scenes' recording: the file as ffprobe and the project's
// reader see it, the cards it lights up, the recorded pointer and keys; the
// folder goes with the value.
TEST(DemoRecording, VideoAndInputOfTheDemo)
{
    QString folder;
    {
        DemoRecording recording;
        recordDemoVideo(recording);
        ASSERT_TRUE(recording.ready);
        folder = recording.dir->path();
        EXPECT_EQ(recording.videoPath, folder + QStringLiteral("/demo.mp4"));

        const ProbedVideo probed = ffprobe(recording.videoPath);
        EXPECT_EQ(probed.frames, 240);
        EXPECT_EQ(QSize(probed.widthPx, probed.heightPx), QSize(960, 600));
        EXPECT_NEAR(probed.durationSec, 8.0, 1 / 30.0);
        const kivrel::test::ProcessResult streams = kivrel::test::runProgram(QStringLiteral("ffprobe"),
            { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                QStringLiteral("stream=codec_type"), QStringLiteral("-of"), QStringLiteral("csv=p=0"),
                recording.videoPath });
        EXPECT_EQ(streams.out.trimmed(), QByteArray("video"));

        // Each decoded frame is nearer the page with its own card lit than
        // the page with the neighbouring one.
        QString error;
        auto reader = kivrel::platform::createVideoReader(recording.videoPath, &error);
        ASSERT_TRUE(reader) << error.toStdString();
        const struct {
            int frame;
            int card;
            int otherCard;
        } lit[] = { { 59, -1, 0 }, { 60, 0, -1 }, { 131, 0, 1 }, { 132, 1, 0 }, { 186, 2, 1 } };
        for (const auto& c : lit) {
            SCOPED_TRACE(c.frame);
            const QImage decoded = reader->frameAt((c.frame + 0.5) / 30.0, QSize());
            ASSERT_EQ(decoded.size(), QSize(960, 600));
            const auto page
                = [](int card) { return paintDemoApp(QSize(960, 600), 0, card, QStringLiteral("Overview")); };
            EXPECT_LT(pictureDistance(decoded, page(c.card)), pictureDistance(decoded, page(c.otherCard)));
        }

        const kivrel::record::InputStore& input = recording.input;
        EXPECT_TRUE(input.valid);
        EXPECT_EQ(QRect(input.rx, input.ry, input.rw, input.rh), QRect(0, 0, 960, 600));
        ASSERT_EQ(input.mouse.size(), 86);
        QList<double> moves;
        QList<std::pair<double, QString>> clicks;
        for (int i = 0; i < input.mouse.size(); ++i) {
            const kivrel::record::InputEvent& event = input.mouse.at(i);
            if (i > 0) {
                EXPECT_LE(input.mouse.at(i - 1).time, event.time);
            }
            if (event.code == QLatin1String("m"))
                moves.append(event.time);
            else
                clicks.append({ event.time, event.code });
        }
        ASSERT_EQ(moves.size(), 80);
        for (int k = 0; k < 80; ++k)
            EXPECT_DOUBLE_EQ(moves[k], 100.0 * k);
        const QList<std::pair<double, QString>> pairs { { 2000, "cd" }, { 2090, "cu" }, { 4300, "cd" },
            { 4390, "cu" }, { 6000, "cd" }, { 6090, "cu" } };
        EXPECT_EQ(clicks, pairs);
        const struct {
            double timeMs;
            QPointF at;
        } points[] = { { 0, { 226.91, 458.82 } }, { 1200, { 288.0, 264.71 } }, { 7900, { 615.80, 471.28 } } };
        for (const auto& p : points) {
            const auto event = std::find_if(input.mouse.begin(), input.mouse.end(),
                [&p](const kivrel::record::InputEvent& e) { return e.code == "m" && e.time == p.timeMs; });
            ASSERT_NE(event, input.mouse.end());
            EXPECT_NEAR(event->x, p.at.x(), 0.01) << p.timeMs;
            EXPECT_NEAR(event->y, p.at.y(), 0.01) << p.timeMs;
        }
        for (const kivrel::record::InputEvent& event : input.mouse) {
            if (event.code != QLatin1String("m")) {
                EXPECT_EQ(event.button, 1);
                EXPECT_NEAR(event.y, 141.18, 0.01);
            }
        }
        ASSERT_EQ(input.keys.size(), 3);
        const char* const names[] = { "\u2318", "\u21E7", "4" };
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(input.keys[j].code, QStringLiteral("kd"));
            EXPECT_EQ(input.keys[j].time, 6900 + 250 * j);
            EXPECT_EQ(input.keys[j].keyCode, 8 + j);
            EXPECT_EQ(input.keys[j].keyName, QString::fromUtf8(names[j]));
        }
        EXPECT_TRUE(QFileInfo::exists(recording.videoPath));
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// A temporary location that is missing or is a file: one "video writer: "
// line with the reason, nothing recorded, and nothing made at the root in its
// place.
TEST(DemoRecording, UnusableTemporaryLocationIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* name;
        QString tmpdir;
        const char* cause;
    } cases[] = {
        { "missing", blocker + QStringLiteral("/tmp"), "does not exist" },
        { "a file", blocker, "no folder can be made in" },
    };
    const QStringList rootBefore = QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::Hidden);
    const QByteArray savedTmp = qgetenv("TMPDIR");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qputenv("TMPDIR", c.tmpdir.toUtf8());
        testing::internal::CaptureStdout();
        DemoRecording recording;
        recordDemoVideo(recording);
        demoOut().flush();
        std::fflush(stdout);
        const QString printed = QString::fromStdString(testing::internal::GetCapturedStdout());
        EXPECT_FALSE(recording.ready);
        EXPECT_FALSE(recording.input.valid);
        EXPECT_TRUE(recording.input.mouse.isEmpty());
        EXPECT_TRUE(recording.videoPath.isEmpty());
        EXPECT_TRUE(printed.startsWith(QStringLiteral("video writer: "))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QLatin1String(c.cause))) << printed.toStdString();
        EXPECT_EQ(printed.count(u'\n'), 1) << printed.toStdString();
    }
    if (savedTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTmp);
    EXPECT_EQ(QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::Hidden), rootBefore);
}

} // namespace
