// The camera bubble of the editor's preview on real decoded frames, after
// seeks and while playing. This machine has no camera: the camera video is a
// generated file in which every frame shows its own number as bars (ten
// frames a second), so the number painted in the bubble tells which camera
// time the preview shows.
#include "EditWindowSupport.h"
#include "video/editor/VideoCanvas.h"

#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace kivrel::test {
namespace {

// The camera began 2 s after the screen.
constexpr double kCameraOffsetMs = 2000;
constexpr int kCameraFrames = 130; // 13 s at 10 fps

// The camera frame that belongs to the screen time `ms`: before the camera
// began, its first one.
int cameraFrameFor(double ms)
{
    const double cameraMs = std::max(0.0, ms - kCameraOffsetMs);
    return std::min(kCameraFrames - 1, int(std::floor(cameraMs / 100 + 1e-6)));
}

class CameraPlaybackTest : public EditWindowTest {
protected:
    void SetUp() override
    {
        EditWindowTest::SetUp();
        screen = dir.filePath(QStringLiteral("screen.mp4"));
        FixtureVideo screenSpec;
        screenSpec.size = QSize(640, 360);
        screenSpec.fps = 30;
        screenSpec.frames = 360; // 12 s
        screenSpec.gop = 60;
        QString error;
        ASSERT_TRUE(writeFixtureVideo(screen, screenSpec, &error)) << error.toStdString();
        camera = dir.filePath(QStringLiteral("camera.mp4"));
        FixtureVideo cameraSpec;
        cameraSpec.size = QSize(320, 240);
        cameraSpec.fps = 10;
        cameraSpec.frames = kCameraFrames;
        ASSERT_TRUE(writeFixtureVideo(camera, cameraSpec, &error)) << error.toStdString();
    }

    // The window with the recording and its camera open, the bubble a large
    // unmirrored rectangle so that its bars can be read.
    std::unique_ptr<ui::VideoEditWindow> openWithCamera()
    {
        auto window = makeWindow();
        record::InputStore input;
        input.valid = true;
        input.co = kCameraOffsetMs;
        QString error;
        EXPECT_TRUE(window->open(screen, input, camera, {}, &error)) << error.toStdString();
        video::VideoEffects& effects = window->effects();
        EXPECT_TRUE(effects.camera.show);
        effects.camera.shape = QStringLiteral("rect");
        effects.camera.mirror = false;
        effects.camera.size = 0.6;
        for (video::CameraSegment& segment : effects.cameraSegments)
            segment.camera = effects.camera;
        window->canvas()->setDragTarget(ui::VideoCanvas::Camera);
        return window;
    }

    // The camera frame number painted in the bubble, or -1 without one.
    static int bubbleFrame(ui::VideoEditWindow* window)
    {
        ui::VideoCanvas* canvas = window->canvas();
        const QRect bubble = canvas->overlayRectInWidget().toAlignedRect().adjusted(3, 3, -3, -3);
        if (bubble.width() < 16 || bubble.height() < 16)
            return -1;
        return frameNumberIn(canvas->grab().toImage().copy(bubble));
    }

    QString screen;
    QString camera;
};

TEST_F(CameraPlaybackTest, BubbleShowsTheCameraFrameOfThePlayheadAfterSeeks)
{
    auto window = openWithCamera();
    ASSERT_TRUE(waitUntil([&] { return bubbleFrame(window.get()) == 0; }));
    // Forward, back, before the camera began, across key frames, the end.
    for (const double ms : { 5000.0, 2550.0, 1000.0, 9050.0, 3000.0, 11990.0, 2000.0 }) {
        window->seekTo(ms);
        EXPECT_TRUE(waitUntil([&] { return bubbleFrame(window.get()) == cameraFrameFor(ms); }))
            << ms << ": " << bubbleFrame(window.get()) << " instead of " << cameraFrameFor(ms);
    }
    // A burst as a dragged playhead sends it ends on the last time.
    for (int i = 0; i <= 20; ++i)
        window->seekTo(4000 + i * 100);
    EXPECT_TRUE(waitUntil([&] { return bubbleFrame(window.get()) == cameraFrameFor(6000); }))
        << bubbleFrame(window.get());
}

TEST_F(CameraPlaybackTest, BubbleFollowsThePlayheadWhilePlaying)
{
    auto window = openWithCamera();
    // Playback starts before the camera began: its first frame is held
    // until the playhead reaches the camera's start, then it moves along.
    window->seekTo(500);
    ASSERT_TRUE(waitUntil([&] { return bubbleFrame(window.get()) == 0; }));
    struct Sample {
        double playheadMs;
        int cameraFrame;
    };
    QList<Sample> samples;
    const auto connection
        = QObject::connect(window.get(), &ui::VideoEditWindow::frameShown, window.get(), [&](double ms) {
              samples.append({ ms, bubbleFrame(window.get()) });
          });
    window->togglePlay();
    ASSERT_TRUE(waitUntil([&] { return window->playhead() >= 6500 || !window->isPlaying(); }, 60000));
    window->togglePlay();
    QObject::disconnect(connection);
    ASSERT_GT(samples.size(), 20);

    // The camera never goes back, and never shows a frame of its own before
    // the camera began. Where it runs, it shows the playhead's camera time:
    // the two decoders run side by side, so the typical difference is
    // checked, not each sample's.
    QList<double> offsets;
    int newest = -1;
    for (const Sample& s : std::as_const(samples)) {
        ASSERT_GE(s.cameraFrame, 0) << s.playheadMs;
        EXPECT_GE(s.cameraFrame, newest) << s.playheadMs;
        newest = std::max(newest, s.cameraFrame);
        if (s.playheadMs < kCameraOffsetMs - 400) {
            EXPECT_LE(s.cameraFrame, 1) << s.playheadMs;
        }
        if (s.playheadMs > kCameraOffsetMs + 500)
            offsets << s.cameraFrame * 100.0 - (s.playheadMs - kCameraOffsetMs);
    }
    ASSERT_GT(offsets.size(), 10);
    std::sort(offsets.begin(), offsets.end());
    EXPECT_LT(std::abs(offsets[offsets.size() / 2]), 400) << "camera ahead of the screen by this many ms";

    // Played to the end, the bubble stops on the camera frame of the last
    // screen time.
    window->seekTo(10500);
    window->togglePlay();
    ASSERT_TRUE(waitUntil([&] { return !window->isPlaying(); }, 60000));
    EXPECT_TRUE(waitUntil([&] { return bubbleFrame(window.get()) == cameraFrameFor(12000); }))
        << bubbleFrame(window.get());
}

} // namespace
} // namespace kivrel::test
