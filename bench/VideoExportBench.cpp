// The frame renderer and the export of an edited recording with every
// effect on (blurred background, zoom, cursor trail, key captions, rounded
// camera), beside the ffmpeg tool running a comparable filter graph on the
// same input in the same run; the untouched copy of a gigabyte-sized
// recording beside a plain file copy of it; the export of small clips of
// several widths.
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

#include <unistd.h>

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

// A clip of width x height (testsrc2, H.264, 10 fps) with `frames` frames,
// exported again in full: every frame decoded, painted and encoded. Widths
// that are not a multiple of 16 have their decoded rows padded.
void BM_ExportWidth(benchmark::State& state)
{
    const auto width = int(state.range(0));
    const auto height = int(state.range(1));
    const auto frames = int(state.range(2));
    VideoExportOptions options;
    options.sourcePath
        = workDir().filePath(QStringLiteral("width-%1x%2-%3.mp4").arg(width).arg(height).arg(frames));
    if (!QFile::exists(options.sourcePath)
        && !runFfmpeg({ QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("testsrc2=s=%1x%2:r=10,format=rgba").arg(width).arg(height),
            QStringLiteral("-frames:v"), QString::number(frames), QStringLiteral("-c:v"),
            QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
            QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), options.sourcePath })) {
        state.SkipWithError("ffmpeg failed or missing");
        return;
    }
    options.outputPath = workDir().filePath(QStringLiteral("width.mp4"));
    options.quality = ExportQuality::Medium;
    options.fps = 10;
    for (auto _ : state) {
        QString error;
        if (!exportVideo(options, {}, &error)) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
    }
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate);
}
// The width table's clips (592, 640 and 1280 are multiples of 16, 600 and
// 1366 are not), then 2 s clips of 720 lines.
BENCHMARK(BM_ExportWidth)
    ->Args({ 592, 48, 5 })
    ->Args({ 600, 48, 5 })
    ->Args({ 640, 48, 5 })
    ->Args({ 1280, 72, 5 })
    ->Args({ 1366, 48, 5 })
    ->Args({ 592, 720, 20 })
    ->Args({ 600, 720, 20 })
    ->Args({ 640, 720, 20 })
    ->Args({ 1280, 720, 20 })
    ->Args({ 1366, 720, 20 })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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

// A recording as the recorder leaves it, at least a gigabyte: 1080p30 H.264
// at the recorder's 6 Mbit/s with system audio and microphone (AAC), in
// one-second fragments. Ten encoded seconds are repeated by stream copy.
QString largeRecording()
{
    const QString path = workDir().filePath(QStringLiteral("large-recording.mp4"));
    if (QFile::exists(path))
        return path;
    const QString piece = workDir().filePath(QStringLiteral("piece.mp4"));
    runFfmpeg({ QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("testsrc2=s=1920x1080:r=30:d=10"), QStringLiteral("-f"), QStringLiteral("lavfi"),
        QStringLiteral("-i"), QStringLiteral("sine=f=440:r=48000:d=10"), QStringLiteral("-f"),
        QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=f=1000:r=48000:d=10"),
        QStringLiteral("-map"), QStringLiteral("0"), QStringLiteral("-map"), QStringLiteral("1"),
        QStringLiteral("-map"), QStringLiteral("2"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
        QStringLiteral("-preset"), QStringLiteral("veryfast"), QStringLiteral("-b:v"), QStringLiteral("6M"),
        QStringLiteral("-g"), QStringLiteral("60"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
        QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("128k"),
        QStringLiteral("-ac"), QStringLiteral("2"), piece });
    const qint64 pieceBytes = QFileInfo(piece).size();
    if (pieceBytes <= 0)
        return {};
    const qint64 repeats = 1000000000 / pieceBytes + 1;
    runFfmpeg({ QStringLiteral("-stream_loop"), QString::number(repeats - 1), QStringLiteral("-i"), piece,
        QStringLiteral("-map"), QStringLiteral("0"), QStringLiteral("-c"), QStringLiteral("copy"),
        QStringLiteral("-movflags"), QStringLiteral("frag_keyframe+delay_moov+default_base_moof"),
        QStringLiteral("-frag_duration"), QStringLiteral("1000000"), path });
    QFile::remove(piece);
    return path;
}

// Each copy starts from a page cache without the last run's unwritten
// output, as a user's export would.
void settle(const QString& previous)
{
    QFile::remove(previous);
    ::sync();
}

void reportPerGigabyte(benchmark::State& state, const QString& source)
{
    const double gigabytes = double(QFileInfo(source).size()) / 1e9;
    state.counters["GB"] = gigabytes;
    state.counters["s_per_GB"] = benchmark::Counter(
        gigabytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The untouched copy of a gigabyte-sized recording, from the call to the
// renamed file (opening the media libraries and the source included).
void BM_PassThroughLarge(benchmark::State& state)
{
    VideoExportOptions options;
    options.sourcePath = largeRecording();
    options.outputPath = workDir().filePath(QStringLiteral("copy-large.mp4"));
    options.effects.cursor.show = false;
    if (QFileInfo(options.sourcePath).size() < 1000000000) {
        state.SkipWithError("no large recording (ffmpeg missing or disk full)");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        settle(options.outputPath);
        state.ResumeTiming();
        QString error;
        if (!exportVideo(options, {}, &error)) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
    }
    reportPerGigabyte(state, options.sourcePath);
    QFile::remove(options.outputPath);
}
BENCHMARK(BM_PassThroughLarge)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Anchor: a plain file copy of the same recording (copy_file_range).
void BM_FileCopyLarge(benchmark::State& state)
{
    const QString source = largeRecording();
    const QString target = workDir().filePath(QStringLiteral("plain-copy.mp4"));
    if (QFileInfo(source).size() < 1000000000) {
        state.SkipWithError("no large recording (ffmpeg missing or disk full)");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        settle(target);
        state.ResumeTiming();
        if (!QFile::copy(source, target)) {
            state.SkipWithError("copy failed");
            return;
        }
    }
    reportPerGigabyte(state, source);
    QFile::remove(target);
}
BENCHMARK(BM_FileCopyLarge)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
