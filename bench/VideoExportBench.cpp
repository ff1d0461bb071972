// The frame renderer and the export of an edited recording with every
// effect on (blurred background, zoom, cursor trail, key captions, rounded
// camera), beside the ffmpeg tool running a comparable filter graph on the
// same input in the same run.
//
//   KIVREL_BENCH_EXPORT_SECONDS  length of the synthetic recording (60)
//   taskset -c 0-1 / 0-3 / 0-7   the processors the run may use; the export's
//                                argument is its number of paint workers.

#include "record/InputStore.h"
#include "platform/VideoJoin.h"
#include "video/VideoExport.h"
#include "video/VideoRenderer.h"
#include "video/VideoScene.h"

#include "VideoBenchScene.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace kivrel;
using namespace kivrel::bench;

namespace {

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

double recordingSeconds()
{
    const int seconds = qEnvironmentVariableIntValue("KIVREL_BENCH_EXPORT_SECONDS");
    return seconds > 0 ? seconds : 60;
}

bool runFfmpeg(const QStringList& arguments)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (tool.isEmpty())
        return false;
    QProcess process;
    process.start(tool,
        QStringList { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y") } + arguments);
    return process.waitForFinished(-1) && process.exitCode() == 0;
}

// testsrc2 at `size` and 30 fps for the recording's length.
QString synthetic(const QString& name, const QString& size)
{
    const QString path = workDir().filePath(name);
    if (!QFile::exists(path)) {
        runFfmpeg({ QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("testsrc2=s=%1:r=30:d=%2").arg(size).arg(recordingSeconds()),
            QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
            QStringLiteral("veryfast"), QStringLiteral("-g"), QStringLiteral("60"),
            QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), path });
    }
    return path;
}

// One frame painted into a canvas of its own size, at a moment inside a zoom.
void BM_PaintFrame(benchmark::State& state)
{
    const QSize size = state.range(0) == 2160 ? QSize(3840, 2160) : QSize(1920, 1080);
    const QImage frame = testFrame(size);
    const QImage camera = testCamera();
    const record::InputStore input = syntheticInput(recordingSeconds(), size);
    const video::VideoEffects effects = everyEffect(recordingSeconds());
    const video::VideoScene scene = sceneOf(input, effects, size, recordingSeconds() * 1000);
    QImage canvas(video::VideoRenderer::canvasSize(size, effects), QImage::Format_ARGB32_Premultiplied);
    double t = 3000;
    for (auto _ : state) {
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        video::VideoRenderer::paint(painter, frame, t, effects, scene, camera);
        t += 1000.0 / 30;
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PaintFrame)->Arg(1080)->Arg(2160)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frame cost in the first and in the last minute of a 30-minute recording
// with 20,000 key presses: the look-ups must not grow with the position.
void BM_PaintFrameLongRecording(benchmark::State& state)
{
    const QSize size(1920, 1080);
    const QImage frame = testFrame(size);
    // 8,000 presses, a quarter with ⌘: 20,000 key events.
    static const record::InputStore withKeys = [] {
        record::InputStore store = syntheticInput(30 * 60, QSize(1920, 1080), 0);
        store.keys = syntheticKeys(30 * 60, 8000);
        return store;
    }();
    video::VideoEffects effects;
    effects.cursor.trail = true;
    effects.keys.show = true;
    video::VideoScene scene;
    scene.videoSize = size;
    scene.input = &withKeys;
    scene.inputIndex = video::buildInputIndex(withKeys);
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    double t = state.range(0) * 60000.0 + 1000;
    for (auto _ : state) {
        QPainter painter(&canvas);
        video::VideoRenderer::paint(painter, frame, t, effects, scene, {});
        t += 1000.0 / 30;
    }
    state.SetLabel(state.range(0) == 0 ? "first minute" : "last minute");
}
BENCHMARK(BM_PaintFrameLongRecording)->Arg(0)->Arg(29)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ExportEveryEffect(benchmark::State& state)
{
    VideoExportOptions options;
    options.sourcePath = synthetic(QStringLiteral("screen1080.mp4"), QStringLiteral("1920x1080"));
    options.cameraPath = synthetic(QStringLiteral("camera720.mp4"), QStringLiteral("1280x720"));
    options.outputPath = workDir().filePath(QStringLiteral("export.mp4"));
    options.effects = everyEffect(recordingSeconds());
    options.input = syntheticInput(recordingSeconds(), QSize(1920, 1080));
    options.quality = ExportQuality::Medium;
    options.paintThreads = int(state.range(0));
    for (auto _ : state) {
        QString error;
        if (!exportVideo(options, {}, &error)) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
    }
    state.counters["fps"]
        = benchmark::Counter(recordingSeconds() * 30, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["x_realtime"]
        = benchmark::Counter(recordingSeconds(), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ExportEveryEffect)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

// The ffmpeg tool on the same input: blurred, scaled background, the video
// scaled over it, the camera over that, x264 veryfast.
void BM_FfmpegGraph(benchmark::State& state)
{
    const QString screen = synthetic(QStringLiteral("screen1080.mp4"), QStringLiteral("1920x1080"));
    const QString camera = synthetic(QStringLiteral("camera720.mp4"), QStringLiteral("1280x720"));
    const QString graph = QStringLiteral(
        "[0:v]split[a][b];[a]scale=480:270,boxblur=20,scale=1920:1080[bg];[b]scale=1792:1008[fg];"
        "[bg][fg]overlay=64:36[base];[1:v]scale=576:324[cam];[base][cam]overlay=1300:40[out]");
    for (auto _ : state) {
        if (!runFfmpeg({ QStringLiteral("-i"), screen, QStringLiteral("-i"), camera,
                QStringLiteral("-filter_complex"), graph, QStringLiteral("-map"), QStringLiteral("[out]"),
                QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                QStringLiteral("veryfast"), workDir().filePath(QStringLiteral("tool.mp4")) })) {
            state.SkipWithError("ffmpeg failed or missing");
            return;
        }
    }
    state.counters["fps"]
        = benchmark::Counter(recordingSeconds() * 30, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FfmpegGraph)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The untouched copy: seconds per gigabyte of source.
void BM_PassThrough(benchmark::State& state)
{
    VideoExportOptions options;
    options.sourcePath = synthetic(QStringLiteral("screen1080.mp4"), QStringLiteral("1920x1080"));
    options.outputPath = workDir().filePath(QStringLiteral("copy.mp4"));
    options.effects.cursor.show = false;
    for (auto _ : state) {
        QString error;
        if (!exportVideo(options, {}, &error)) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
    }
    const double gigabytes = double(QFileInfo(options.sourcePath).size()) / 1e9;
    state.counters["GB"] = gigabytes;
    state.counters["s_per_GB"] = benchmark::Counter(
        gigabytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PassThrough)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
