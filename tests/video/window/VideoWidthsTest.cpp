// Videos of many widths and heights through the whole editor path: opened in
// the editor window, played, sought, closed, exported as MP4 and GIF and the
// export opened again. Widths that are not a multiple of 16 (600, 1000, odd
// ones) once had their pictures converted past the end of the frame's memory,
// which corrupted the heap. The clips are tiny real files made by ffmpeg;
// each picture shown is checked against ffmpeg's own decoding of the frame.
#include "video/window/VideoEditWindow.h"

#include "MediaFixtures.h"
#include "config/AppInfo.h"
#include "gif/GifReaders.h"
#include "platform/VideoReader.h"
#include "support/TestEnv.h"
#include "ui/FrameSource.h"
#include "video/VideoExport.h"
#include "video/VideoRenderer.h"

#include <QDir>
#include <QImageReader>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace kivrel;
using namespace kivrel::test;
using kivrel::ui::VideoEditWindow;

namespace {

constexpr int kClipFps = 10;
constexpr int kClipFrames = 5;
constexpr double kFrameMs = 1000.0 / kClipFps;
// A decoded picture against ffmpeg's: the same converter, so all but equal.
constexpr double kSamePicturePsnr = 35;

struct Clip {
    int width;
    int height;
    bool vp9; // H.264 4:2:0 needs even sides; VP9 takes any
    bool sound;
};

std::string nameOf(const Clip& clip)
{
    return std::to_string(clip.width) + "x" + std::to_string(clip.height) + (clip.vp9 ? " vp9" : " h264")
        + (clip.sound ? " with sound" : "");
}

// How ctest and failures name a case.
[[maybe_unused]] void PrintTo(const Clip& clip, std::ostream* out)
{
    *out << nameOf(clip);
}

// testsrc2 (a moving pattern with a frame counter), a key frame every other
// frame so that seeks go back to key frames and decode on. The pattern is
// drawn in RGB: drawn in YUV 4:2:0 it would lose an odd width's last column.
bool makeClip(const QString& path, const Clip& clip)
{
    QStringList arguments { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("testsrc2=s=%1x%2:r=%3,format=rgba").arg(clip.width).arg(clip.height).arg(kClipFps) };
    if (clip.sound)
        arguments += { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("sine=frequency=440:sample_rate=48000") };
    arguments += { QStringLiteral("-frames:v"), QString::number(kClipFrames), QStringLiteral("-g"),
        QStringLiteral("2"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p") };
    if (clip.vp9)
        arguments += { QStringLiteral("-c:v"), QStringLiteral("libvpx-vp9"), QStringLiteral("-deadline"),
            QStringLiteral("realtime"), QStringLiteral("-cpu-used"), QStringLiteral("8") };
    else
        arguments += { QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
            QStringLiteral("ultrafast") };
    if (clip.sound)
        arguments += { QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest") };
    arguments.append(path);
    return runFfmpeg(arguments);
}

class VideoWidthsTest : public testing::TestWithParam<Clip> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        appSettings().clear();
    }
    QTemporaryDir dir;
};

// Every width from 592 to 656 in steps of 8 (a multiple of 16 every other
// one), the two widths the fault was seen with at their sizes, and odd
// widths and heights.
const Clip kClips[] = {
    { 592, 48, false, true },
    { 600, 48, false, true },
    { 608, 48, false, false },
    { 616, 48, false, false },
    { 624, 48, false, true },
    { 632, 48, false, true },
    { 640, 48, false, false },
    { 648, 48, false, false },
    { 656, 48, false, true },
    { 600, 500, false, true },
    { 1000, 40, false, false },
    { 1280, 72, false, false },
    { 601, 333, true, true },
    { 1366, 767, true, false },
    { 99, 67, true, false },
};

} // namespace

TEST_P(VideoWidthsTest, OpensPlaysSeeksAndExports)
{
    const Clip clip = GetParam();
    const QSize size(clip.width, clip.height);
    const QString source = dir.filePath(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(makeClip(source, clip));
    const QList<QImage> expected = ffmpegFrames(source, clip.width, clip.height, kClipFps);
    ASSERT_EQ(expected.size(), kClipFrames);
    const auto expectedAt
        = [&](double ms) { return expected.at(qBound(0, int(ms / kFrameMs), kClipFrames - 1)); };

    {
        auto window = std::make_unique<VideoEditWindow>(SettingsConfig {});
        window->show();
        QMap<double, QImage> shown; // by source ms, the last picture delivered
        QString error;
        ASSERT_TRUE(window->open(source, {}, {}, {}, &error)) << error.toStdString();
        QObject::connect(window->frameSource(), &ui::FrameSource::frame, window.get(),
            [&shown](const QImage& image, double ms) { shown.insert(ms, image); });
        EXPECT_EQ(window->videoSize(), size);
        EXPECT_NEAR(window->durationMs(), kClipFrames * kFrameMs, kFrameMs);

        // Played to its end: every picture is the frame of its time.
        window->seekTo(0);
        window->recordShownFrames(true);
        window->togglePlay();
        ASSERT_TRUE(waitUntil([&] { return !window->isPlaying() && !window->shownFrames().isEmpty(); }));
        ASSERT_FALSE(shown.isEmpty());
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
            ASSERT_EQ(it.value().size(), size) << it.key();
            EXPECT_GT(psnr(it.value(), expectedAt(it.key())), kSamePicturePsnr) << "played at " << it.key();
        }

        // Sought back and forth, across key frames.
        for (const int frame : { 3, 1, 4, 0, 2 }) {
            const double ms = (frame + 0.5) * kFrameMs;
            shown.clear();
            window->seekTo(ms);
            ASSERT_TRUE(waitUntil([&] { return shown.contains(ms); })) << "seek to " << ms;
            EXPECT_GT(psnr(shown.value(ms), expected.at(frame)), kSamePicturePsnr) << "sought to " << ms;
        }
        window->close();
    }

    // Exported again in full (a quality below the copy's makes it decode
    // and encode every frame), and as a GIF.
    VideoExportOptions options;
    options.sourcePath = source;
    options.outputPath = dir.filePath(QStringLiteral("export.mp4"));
    options.quality = ExportQuality::Medium;
    options.fps = kClipFps;
    QString error;
    ASSERT_TRUE(exportVideo(options, {}, &error)) << error.toStdString();
    // The picture's canvas has even sides (H.264 4:2:0 takes no others).
    const QSize exported = exportCanvasSize(video::VideoRenderer::canvasSize(size, options.effects));
    // The export samples its frame rate from the start to the end, both
    // included: one frame more than the clip.
    const ProbedFile probed = probeFile(options.outputPath, kClipFrames + 1);
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.codedSize, exported);
    ASSERT_EQ(probed.videoFrames, kClipFrames + 1);
    // Encoded with loss: alike, not equal.
    for (int frame = 0; frame < kClipFrames; ++frame) {
        const QImage source
            = expected.at(frame).scaled(exported, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_GT(psnr(probed.firstFrames.at(frame), source), 20) << "exported frame " << frame;
    }

    // The export is a file the editor opens: read back through the reader.
    auto reader = platform::createVideoReader(options.outputPath, &error);
    ASSERT_TRUE(reader) << error.toStdString();
    EXPECT_EQ(reader->info().size, exported);
    EXPECT_EQ(reader->frameAt(0.45, {}).size(), exported);
    reader.reset();

    options.gif = true;
    options.outputPath = dir.filePath(QStringLiteral("export.gif"));
    ASSERT_TRUE(exportVideo(options, {}, &error)) << error.toStdString();
    const QList<QImage> gif = qtFrames(options.outputPath);
    ASSERT_FALSE(gif.isEmpty());
    EXPECT_EQ(gif.first().width(), std::min(exported.width(), options.gifMaxWidth));
    if (exported.width() <= options.gifMaxWidth) {
        const QImage first
            = expected.first().scaled(exported, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_GT(psnr(gif.first(), first), 20);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Widths, VideoWidthsTest, testing::ValuesIn(kClips), [](const testing::TestParamInfo<Clip>& info) {
        std::string name = nameOf(info.param);
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });
