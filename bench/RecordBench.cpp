// Screen recording: the writer encoding 1080p frames, and 10 s recordings of
// a moving picture at 1080p30 (the LEFT monitor) and 4K30 (RIGHT). Run on
// the test desktop pinned to two idle cores:
//   scripts/test-desktop taskset -c 0,1 build/bench/bench_record
// The moving picture is painted by a child process on the other cores, so
// the CPU time measured is the recorder's alone. FFmpeg's x11grab records
// the same scene as the yardstick. The recording session (the controller
// with its toolbar, marker, input monitor and live effects) records the
// LEFT monitor for KIVREL_BENCH_SESSION_SECONDS (default 60), with the
// microphone when KIVREL_BENCH_SESSION_MIC is 1, and is timed from the start
// click to the first frame and from the recorder's result to the saved MP4.
// KIVREL_BENCH_ALLOCATOR_BOUNDS=1 sets the allocator bounds the launcher
// sets for the application (app/AllocatorBounds.h) before anything runs, to
// weigh their processor cost against the C library's own behaviour; the
// recordings report it as allocator_bounds.

#include "CpuTime.h"
#include "EventWait.h"
#include "app/AllocatorBounds.h"
#include "SceneChild.h"
#include "platform/ScreenCapturer.h"
#include "platform/ScreenRecorder.h"
#include "platform/linux/record/RecordingMp4Writer.h"
#include "platform/linux/record/X11ScreenRecorder.h"
#include "platform/WindowController.h"
#include "record/session/RecordController.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <sched.h>

#include <thread>

#include <vector>

using namespace kivrel::platform;
using kivrel::bench::cpuSeconds;

namespace {

// Set from KIVREL_BENCH_ALLOCATOR_BOUNDS before anything runs.
bool allocatorBounds = false;

// A desktop-like picture: a gradient with a block of text-like stripes and
// a bar that moves with `step`.
void paintScene(QPainter& painter, const QSize& size, int step)
{
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(30, 60, 110));
    gradient.setColorAt(1, QColor(200, 210, 230));
    painter.fillRect(QRect(QPoint(0, 0), size), gradient);
    for (int y = 80; y < size.height() - 80; y += 24)
        painter.fillRect(120, y, (size.width() / 2) + ((y * 37) % 400), 10, QColor(20, 20, 20));
    painter.fillRect((step * 13) % size.width(), 0, size.width() / 12, size.height(), QColor(240, 180, 40));
}

std::vector<ffmpeg::FramePtr> sceneFrames(const QSize& size, int count)
{
    std::vector<ffmpeg::FramePtr> frames;
    SwsContext* sws = sws_getContext(size.width(), size.height(), AV_PIX_FMT_BGRA, size.width(),
        size.height(), AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    for (int i = 0; i < count; ++i) {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        paintScene(painter, size, i * 3);
        painter.end();
        ffmpeg::FramePtr frame = ffmpeg::makeFrame();
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = size.width();
        frame->height = size.height();
        av_frame_get_buffer(frame.get(), 0);
        const uint8_t* src[1] = { image.constBits() };
        const int stride[1] = { static_cast<int>(image.bytesPerLine()) };
        sws_scale(sws, src, stride, 0, size.height(), frame->data, frame->linesize);
        frames.push_back(std::move(frame));
    }
    sws_freeContext(sws);
    return frames;
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The moving picture on one monitor, in this program started as a child.
class Scene : public QWidget {
public:
    explicit Scene(const QRect& geometry)
    {
        setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint);
        setGeometry(geometry);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            ++m_step;
            update();
        });
        m_timer.start(33);
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintScene(painter, size(), m_step);
    }

private:
    QTimer m_timer;
    int m_step = 0;
};

} // namespace

static void BM_WriterEncode1080p(benchmark::State& state)
{
    const QSize size(1920, 1080);
    const auto frames = sceneFrames(size, 60);
    QTemporaryDir dir;
    RecordingMp4Writer writer;
    QString error;
    if (!writer.open(
            dir.filePath(QStringLiteral("bench.mp4")), size, 30, recordingBitRate(1920, 1080, 30), &error)
        || !writer.begin(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    qint64 n = 0;
    for (auto _ : state) {
        AVFrame* frame = frames[static_cast<size_t>(n % 60)].get();
        if (!writer.writeVideo(frame, double(n) * 1000.0 / 30, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        ++n;
    }
    writer.finish(&error);
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_WriterEncode1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

// Records 10 s of the named monitor while a child paints the moving scene.
static void recordMonitor(benchmark::State& state, const QString& monitor)
{
    QScreen* screen = kivrel::bench::screenNamed(monitor);
    if (!screen) {
        state.SkipWithError("needs the test desktop's monitors");
        return;
    }
    QProcess scene;
    scene.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--scene"), monitor });
    if (!scene.waitForStarted(5000)) {
        state.SkipWithError("scene did not start");
        return;
    }
    spin(1500);
    QTemporaryDir dir;
    for (auto _ : state) {
        X11ScreenRecorder recorder;
        QSignalSpy finished(&recorder, &IScreenRecorder::finished);
        QSignalSpy started(&recorder, &IScreenRecorder::started);
        RecordOptions options;
        options.outputPath = dir.filePath(QStringLiteral("bench.mp4"));
        options.fps = 30;
        // The monitor's id comes from the capturer; the recorder also takes
        // the main display for 0. Both test monitors are found by position.
        options.displayId = 0;
        QString error;
        if (monitor != QLatin1String("LEFT")) {
            auto capturer = createScreenCapturer();
            QSignalSpy captured(capturer.get(), &IScreenCapturer::captured);
            capturer->captureAll({});
            captured.wait(10000);
            for (const auto& display : captured.first().first().value<CaptureResult>().displays) {
                if (display.name == monitor)
                    options.displayId = display.displayId;
            }
        }
        if (!recorder.start(options, &error) || !started.wait(5000)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        const double cpuBefore = cpuSeconds();
        spin(10000);
        const RecordingStats stats = recorder.stats();
        recorder.stop();
        finished.wait(30000);
        const double cpu = cpuSeconds() - cpuBefore;
        const auto result = finished.first().first().value<RecordResult>();
        state.counters["frames_written"] = stats.framesWritten;
        state.counters["frames_dropped"] = stats.framesDropped;
        state.counters["video_seconds"] = result.seconds;
        state.counters["real_fps"] = stats.framesWritten / 10.0;
        state.counters["cpu_per_video_s"] = result.seconds > 0 ? cpu / result.seconds : 0;
        state.counters["width"] = result.size.width();
        state.counters["missed"] = stats.ticksMissed;
        state.counters["conv_busy"] = stats.converterBusy;
        state.counters["enc_busy"] = stats.encoderBusy;
        state.counters["grab_ms"] = stats.grabMs;
        state.counters["convert_ms"] = stats.convertMs;
        state.counters["allocator_bounds"] = allocatorBounds ? 1 : 0;
    }
    scene.kill();
    scene.waitForFinished(3000);
}

static void BM_Record1080p30(benchmark::State& state)
{
    recordMonitor(state, QStringLiteral("LEFT"));
}
BENCHMARK(BM_Record1080p30)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

static void BM_Record4K30(benchmark::State& state)
{
    recordMonitor(state, QStringLiteral("RIGHT"));
}
BENCHMARK(BM_Record4K30)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The yardstick: FFmpeg's own x11grab with x264 "veryfast" recording the
// same monitor for 10 s while the same scene moves (CPU of the child).
static void ffmpegGrab(benchmark::State& state, const QString& monitor)
{
    QScreen* screen = kivrel::bench::screenNamed(monitor);
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (!screen || tool.isEmpty()) {
        state.SkipWithError("needs the test desktop and the ffmpeg tool");
        return;
    }
    QProcess scene;
    scene.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--scene"), monitor });
    if (!scene.waitForStarted(5000)) {
        state.SkipWithError("scene did not start");
        return;
    }
    spin(1500);
    QTemporaryDir dir;
    const QRect pixels(screen->geometry().topLeft(), screen->geometry().size() * screen->devicePixelRatio());
    for (auto _ : state) {
        const double cpuBefore = cpuSeconds(RUSAGE_CHILDREN);
        QElapsedTimer wall;
        wall.start();
        QProcess grab;
        grab.start(tool,
            { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-stats"), QStringLiteral("-f"),
                QStringLiteral("x11grab"), QStringLiteral("-framerate"), QStringLiteral("30"),
                QStringLiteral("-video_size"),
                QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height()), QStringLiteral("-i"),
                QStringLiteral("%1+%2,%3")
                    .arg(qEnvironmentVariable("DISPLAY"))
                    .arg(pixels.x())
                    .arg(pixels.y()),
                QStringLiteral("-t"), QStringLiteral("10"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                QStringLiteral("-preset"), QStringLiteral("veryfast"), QStringLiteral("-y"),
                dir.filePath(QStringLiteral("x11grab.mp4")) });
        grab.waitForFinished(120000);
        const double seconds = wall.elapsed() / 1000.0;
        const double cpu = cpuSeconds(RUSAGE_CHILDREN) - cpuBefore;
        // The last "frame=" of the progress lines.
        const QByteArray progress = grab.readAllStandardError();
        const qsizetype at = progress.lastIndexOf("frame=");
        const int frames = at < 0 ? 0 : progress.mid(at + 6, 8).trimmed().split(' ').first().toInt();
        state.counters["frames_written"] = frames;
        state.counters["cpu_per_video_s"] = cpu / 10.0;
        state.counters["real_fps"] = frames / seconds; // it takes longer than 10 s when it falls behind
    }
    scene.kill();
    scene.waitForFinished(3000);
}

static void BM_FfmpegX11grab1080p30(benchmark::State& state)
{
    ffmpegGrab(state, QStringLiteral("LEFT"));
}
BENCHMARK(BM_FfmpegX11grab1080p30)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

static void BM_FfmpegX11grab4K30(benchmark::State& state)
{
    ffmpegGrab(state, QStringLiteral("RIGHT"));
}
BENCHMARK(BM_FfmpegX11grab4K30)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// A quick 1080p30 recording through the session: live effects and the input
// monitor on, saved through the save-path provider.
static void BM_SessionQuick1080p30(benchmark::State& state)
{
    QScreen* screen = kivrel::bench::screenNamed(QStringLiteral("LEFT"));
    if (!screen) {
        state.SkipWithError("needs the test desktop's monitors");
        return;
    }
    const int seconds = qEnvironmentVariableIsSet("KIVREL_BENCH_SESSION_SECONDS")
        ? qEnvironmentVariableIntValue("KIVREL_BENCH_SESSION_SECONDS")
        : 60;
    QProcess scene;
    scene.start(
        QCoreApplication::applicationFilePath(), { QStringLiteral("--scene"), QStringLiteral("LEFT") });
    if (!scene.waitForStarted(5000)) {
        state.SkipWithError("scene did not start");
        return;
    }
    spin(1500);
    QTemporaryDir dir;
    const auto windows = createWindowController();
    for (auto _ : state) {
        kivrel::RecordController::Services services;
        auto recorder = std::make_unique<X11ScreenRecorder>();
        X11ScreenRecorder* x11 = recorder.get();
        services.recorder = std::move(recorder);
        services.recordsDir = dir.filePath(QStringLiteral("records"));
        const QString target = dir.filePath(QStringLiteral("saved.mp4"));
        services.savePathProvider = [target](const QString&, const QString&) { return target; };
        kivrel::RecordController session(nullptr, windows.get(), std::move(services));
        QSignalSpy saved(&session, &kivrel::RecordController::saved);
        QElapsedTimer resultToSaved;
        QObject::connect(
            x11, &IScreenRecorder::finished, &session, [&resultToSaved] { resultToSaved.start(); },
            Qt::DirectConnection);
        kivrel::record::RecordRequest request;
        request.region = screen->geometry();
        request.prefs.systemAudio = false;
        // The microphone (the test desktop's 440 Hz source) feeds the
        // toolbar's level meter.
        request.prefs.microphone = qEnvironmentVariableIntValue("KIVREL_BENCH_SESSION_MIC") == 1;
        DisplayInfo display;
        display.geometry = screen->geometry();
        display.devicePixelRatio = screen->devicePixelRatio();
        session.begin(request, display, false);
        spin(300);
        QElapsedTimer startToFrame;
        startToFrame.start();
        session.startRecording(false); // what the toolbar's start button does
        kivrel::bench::waitFor([&] { return session.state() != kivrel::RecordController::Starting; }, 10000);
        const qint64 firstFrameMs = startToFrame.elapsed();
        const double cpuBefore = cpuSeconds();
        spin(seconds * 1000);
        const RecordingStats stats = x11->stats();
        session.stopAndSave();
        saved.wait(60000);
        const qint64 savedMs = resultToSaved.isValid() ? resultToSaved.elapsed() : -1;
        const double cpu = cpuSeconds() - cpuBefore;
        state.counters["start_to_first_frame_ms"] = double(firstFrameMs);
        state.counters["result_to_saved_ms"] = double(savedMs);
        state.counters["frames_written"] = stats.framesWritten;
        state.counters["frames_dropped"] = stats.framesDropped;
        state.counters["missed"] = stats.ticksMissed;
        state.counters["conv_busy"] = stats.converterBusy;
        state.counters["enc_busy"] = stats.encoderBusy;
        state.counters["backup_grabs"] = stats.backupGrabs;
        state.counters["cpu_per_video_s"] = cpu / seconds;
        QFile::remove(target);
    }
    scene.kill();
    scene.waitForFinished(3000);
}
BENCHMARK(BM_SessionQuick1080p30)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIntValue("KIVREL_BENCH_ALLOCATOR_BOUNDS") == 1) {
        kivrel::setAllocatorBounds();
        allocatorBounds = true;
    }
    return kivrel::bench::sceneChildOrBenchmarks(argc, argv, [](QApplication& app, QScreen& screen) {
        Scene scene(screen.geometry());
        return app.exec();
    });
}
