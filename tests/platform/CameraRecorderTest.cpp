// The camera pipeline. No camera exists on the test machines: the same
// pipeline (libavdevice input, decoding, preview, H.264 writer) runs on
// FFmpeg's lavfi test pattern, paced in real time, in place of V4L2.
#include "MediaFixtures.h"

#include "platform/HostClock.h"
#include "platform/linux/record/FfmpegCameraRecorder.h"
#include "support/TestEnv.h"

#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kivrel::platform;
using kivrel::test::kHangGuardMs;
using kivrel::test::probeFile;
using kivrel::test::waitUntil;

namespace {

CameraInput testPattern(const QString& size = QStringLiteral("1280x720"))
{
    CameraInput input;
    input.format = QStringLiteral("lavfi");
    input.url = QStringLiteral("testsrc2=size=%1:rate=30,realtime").arg(size);
    input.options.clear();
    return input;
}

// A camera that gives one picture and then nothing more.
CameraInput singleFrame()
{
    CameraInput input = testPattern();
    input.url = QStringLiteral("testsrc2=size=1280x720:rate=30,trim=end_frame=1");
    return input;
}

// Lets the camera run until `count` more previews came: an amount of the
// camera's work rather than of time, which a busy machine stretches.
bool waitForPreviews(QSignalSpy& previews, int count)
{
    const qsizetype target = previews.size() + count;
    return waitUntil([&] { return previews.size() >= target; });
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Finished {
    bool ok = false;
    QString path;
    double firstFrameHostMs = -1;
    QString error;
};

Finished waitFinished(QSignalSpy& spy)
{
    if (spy.isEmpty() && !spy.wait(kHangGuardMs))
        return {};
    const QList<QVariant> args = spy.first();
    return { args.at(0).toBool(), args.at(1).toString(), args.at(2).toDouble(), args.at(3).toString() };
}

} // namespace

TEST(CameraRecorder, PreviewFramesAreSmallAndRateLimited)
{
    FfmpegCameraRecorder camera(nullptr, testPattern(QStringLiteral("1920x1080")));
    EXPECT_TRUE(camera.deviceAvailable());
    EXPECT_TRUE(camera.authorized());
    QSignalSpy previews(&camera, &ICameraRecorder::previewFrame);
    QString error;
    ASSERT_TRUE(camera.startPreview(&error)) << error.toStdString();
    EXPECT_TRUE(camera.isPreviewing());
    EXPECT_TRUE(camera.startPreview(&error)); // already running
    EXPECT_TRUE(waitForPreviews(previews, 15)) << "hangs: previews stopped at " << previews.size();
    camera.stopPreview();
    EXPECT_FALSE(camera.isPreviewing());
    // The rate rule on the camera's own frame times: never more than 15
    // previews in a second, every frame of a slow camera.
    for (const auto& [fps, shown] : { std::pair { 50, 13 }, std::pair { 25, 13 }, std::pair { 10, 10 } }) {
        double last = -1e9;
        int count = 0;
        for (int i = 0; i < fps; ++i) {
            const double now = 1000.0 + i * 1000.0 / fps;
            if (FfmpegCameraRecorder::previewDue(last, now)) {
                last = now;
                ++count;
            }
        }
        EXPECT_EQ(count, shown) << fps << " frames a second";
    }
    const QImage frame = previews.first().first().value<QImage>();
    EXPECT_EQ(frame.size(), QSize(480, 270));
    // The pattern is colourful, not a blank picture.
    EXPECT_NE(frame.pixel(10, 10), frame.pixel(470, 260));
}

TEST(CameraRecorder, RecordsWithPausesAndReportsTheFirstFrameTime)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("camera.mp4"));
    FfmpegCameraRecorder camera(nullptr, testPattern());
    QSignalSpy finished(&camera, &ICameraRecorder::recordingFinished);
    QSignalSpy previews(&camera, &ICameraRecorder::previewFrame);
    QString error;
    EXPECT_FALSE(camera.startRecording(path, &error));
    EXPECT_EQ(error, QStringLiteral("camera preview not started"));
    ASSERT_TRUE(camera.startPreview(&error)) << error.toStdString();
    ASSERT_TRUE(waitForPreviews(previews, 3)) << "hangs: no preview";
    const double before = hostNowMs();
    ASSERT_TRUE(camera.startRecording(path, &error)) << error.toStdString();
    EXPECT_TRUE(camera.startRecording(path, &error)); // a second start changes nothing
    EXPECT_TRUE(camera.isRecording());
    // About a second of the camera's frames (15 previews of 30 frames).
    ASSERT_TRUE(waitForPreviews(previews, 15)) << "hangs while recording";
    camera.pauseRecording();
    const double pausedAt = hostNowMs(); // after the pause's own time
    spin(1500);
    const double resumedAt = hostNowMs(); // before the resume's own time
    camera.resumeRecording();
    ASSERT_TRUE(waitForPreviews(previews, 15)) << "hangs after the resume";
    camera.stopRecording();
    // The time the recording ran, however long a busy machine took.
    const double recordedSeconds = (pausedAt - before + hostNowMs() - resumedAt) / 1000.0;
    EXPECT_FALSE(camera.isRecording());
    const Finished result = waitFinished(finished);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.path, path);
    // On the host clock, within the recording's first part.
    EXPECT_GT(result.firstFrameHostMs, before);
    EXPECT_LT(result.firstFrameHostMs, pausedAt);

    const auto probed = probeFile(path);
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.codedSize, QSize(1280, 720));
    EXPECT_EQ(probed.h264Profile, 100);
    EXPECT_EQ(probed.audioStreams, 0);
    // Only the recorded time is in the file: the pause leaves no gap. The
    // file spans the frames that came, which a busy machine may give late.
    // Measured to the last frame's time: the probe adds one frame at the
    // rate it guesses, and a starved camera's few frames make that guess
    // low and the frame long.
    EXPECT_LE(probed.lastFrameSeconds, recordedSeconds + 0.1);
    EXPECT_GT(probed.videoSeconds, 0.5);
    EXPECT_GE(probed.videoFrames, 2);
    EXPECT_LE(probed.videoFrames, int(recordedSeconds * 30) + 6); // never more than the camera gave
    camera.stopPreview();
    EXPECT_EQ(finished.size(), 1);
}

TEST(CameraRecorder, StopBeforeAnyFrameAndStopPreviewWhileRecording)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.mp4"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier recording");
    }
    // The camera's only picture is shown before the recording starts: the
    // recording gets none, however the threads are scheduled.
    FfmpegCameraRecorder still(nullptr, singleFrame());
    QSignalSpy stillFinished(&still, &ICameraRecorder::recordingFinished);
    QSignalSpy stillPreviews(&still, &ICameraRecorder::previewFrame);
    QString error;
    ASSERT_TRUE(still.startPreview(&error)) << error.toStdString();
    ASSERT_TRUE(waitForPreviews(stillPreviews, 1)) << "hangs: no preview";
    ASSERT_TRUE(still.startRecording(path, &error));
    still.stopRecording(); // before the camera delivered a frame to it
    Finished result = waitFinished(stillFinished);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QStringLiteral("no camera frames"));
    EXPECT_EQ(result.firstFrameHostMs, 0);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("an earlier recording"));
    old.close();

    still.stopPreview();

    // Stopping the preview finishes a running recording and still reports it.
    FfmpegCameraRecorder camera(nullptr, testPattern());
    QSignalSpy finished(&camera, &ICameraRecorder::recordingFinished);
    QSignalSpy previews(&camera, &ICameraRecorder::previewFrame);
    ASSERT_TRUE(camera.startPreview(&error)) << error.toStdString();
    const double began = hostNowMs();
    ASSERT_TRUE(camera.startRecording(path, &error));
    ASSERT_TRUE(waitForPreviews(previews, 12)) << "hangs while recording";
    camera.stopPreview();
    // The file lasts no longer than the recording really ran.
    const double recordedSeconds = (hostNowMs() - began) / 1000.0;
    EXPECT_FALSE(camera.isRecording());
    result = waitFinished(finished);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    const auto probed = probeFile(path);
    EXPECT_GE(probed.videoFrames, 1);
    EXPECT_LE(probed.videoSeconds, recordedSeconds + 0.1);
}

TEST(CameraRecorder, MissingCameraAndBrokenInput)
{
    CameraInput missing;
    missing.url = QStringLiteral("/dev/video-none");
    FfmpegCameraRecorder noCamera(nullptr, missing);
    EXPECT_FALSE(noCamera.deviceAvailable());
    QString error;
    EXPECT_FALSE(noCamera.startPreview(&error));
    EXPECT_EQ(error, QStringLiteral("no camera"));
    EXPECT_FALSE(noCamera.isPreviewing());

    CameraInput broken = testPattern();
    broken.url = QStringLiteral("nosuchfilter=1");
    FfmpegCameraRecorder brokenCamera(nullptr, broken);
    EXPECT_FALSE(brokenCamera.startPreview(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(brokenCamera.isPreviewing());

    // The factory's camera is the first V4L2 device, which these machines
    // may lack; the answer agrees with the device list either way.
    auto real = createCameraRecorder();
    EXPECT_EQ(real->deviceAvailable(), QFile::exists(QStringLiteral("/dev/video0")));
}
