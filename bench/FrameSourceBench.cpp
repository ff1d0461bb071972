// The preview frame source on recordings like users' own (moving content,
// a key frame every 60 frames at 30 fps): seek latency at 1080p and 4K, what
// a burst of seeks costs, and 60 s of playback (rate, frames replaced while
// the receiver was busy, processor time beside the ffmpeg tool decoding and
// scaling the same clip in the same run).
//
// Run pinned to two processors: taskset -c 0,1 build/bin/bench_frame_source

#include "CpuTime.h"
#include "EventWait.h"
#include "MovingClips.h"
#include "ui/FrameSource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using kivrel::bench::cpuSeconds;
using kivrel::bench::waitFor;
using kivrel::ui::FrameSource;

namespace {

// A clip of `seconds` at 30 fps.
QString clip(QSize size, int seconds)
{
    return kivrel::bench::movingClip(
        QStringLiteral("clip%1x%2-%3.mp4").arg(size.width()).arg(size.height()).arg(seconds), size,
        seconds * 30);
}

// Time from seek() to the frame's arrival, over 40 times spread across the
// clip (not on key frames).
void seekLatency(benchmark::State& state, QSize size)
{
    const QString path = clip(size, 10);
    FrameSource source(path);
    if (!source.info.ok) {
        state.SkipWithError("clip not written");
        return;
    }
    int arrived = 0;
    QElapsedTimer timer;
    double latencyMs = 0;
    QObject::connect(&source, &FrameSource::frame, [&](const QImage&, double) {
        latencyMs = timer.nsecsElapsed() / 1e6;
        ++arrived;
    });
    std::vector<double> latencies;
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i) {
            const double ms = 137.0 + (i * 7919) % 9500;
            const int before = arrived;
            timer.start();
            source.seek(ms);
            waitFor([&] { return arrived > before; });
            latencies.push_back(latencyMs);
        }
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["p50_ms"] = latencies[latencies.size() / 2];
    state.counters["p95_ms"] = latencies[latencies.size() * 95 / 100];
    state.counters["max_ms"] = latencies.back();
}

void BM_SeekLatency1080p(benchmark::State& state)
{
    seekLatency(state, QSize(1920, 1080));
}
BENCHMARK(BM_SeekLatency1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_SeekLatency4K(benchmark::State& state)
{
    seekLatency(state, QSize(3840, 2160));
}
BENCHMARK(BM_SeekLatency4K)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// 100 seeks as a dragged slider sends them: range(0) ms apart (0: all at
// once), the event loop running between them. Counts the frames decoded.
void BM_SeekBurst1080p(benchmark::State& state)
{
    const QString path = clip(QSize(1920, 1080), 10);
    const int spacingMs = int(state.range(0));
    for (auto _ : state) {
        FrameSource source(path);
        double last = -1;
        QObject::connect(&source, &FrameSource::frame, [&last](const QImage&, double ms) { last = ms; });
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 100; ++i) {
            source.seek(100.0 + i * 90.0);
            if (spacingMs > 0)
                waitFor([&] { return timer.elapsed() >= (i + 1) * spacingMs; });
        }
        waitFor([&] { return last == 100.0 + 99 * 90.0; });
        state.counters["decodes"] = double(source.seekDecodes());
        state.counters["issue_ms"] = double(timer.elapsed());
    }
}
BENCHMARK(BM_SeekBurst1080p)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// 60 s of playback of a 1080p clip, the receiver painting nothing.
void BM_Playback60s1080p(benchmark::State& state)
{
    const QString path = clip(QSize(1920, 1080), 61);
    for (auto _ : state) {
        FrameSource source(path);
        int frames = 0;
        bool finished = false;
        QObject::connect(&source, &FrameSource::frame, [&frames](const QImage&, double) { ++frames; });
        QObject::connect(&source, &FrameSource::playbackFinished, [&finished] { finished = true; });
        const double cpuBefore = cpuSeconds(RUSAGE_SELF);
        QElapsedTimer timer;
        timer.start();
        source.play(0, 60000);
        waitFor([&] { return finished; }, 180000);
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.counters["fps"] = frames / seconds;
        state.counters["frames"] = frames;
        state.counters["replaced"] = double(source.replacedFrames());
        state.counters["cpu_s_per_s"] = (cpuSeconds(RUSAGE_SELF) - cpuBefore) / 60.0;
    }
}
BENCHMARK(BM_Playback60s1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The ffmpeg tool decoding and scaling the same 60 s as fast as it can.
void BM_FfmpegToolDecode60s1080p(benchmark::State& state)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (tool.isEmpty()) {
        state.SkipWithError("ffmpeg not installed");
        return;
    }
    const QString path = clip(QSize(1920, 1080), 61);
    for (auto _ : state) {
        const double before = cpuSeconds(RUSAGE_CHILDREN);
        QProcess process;
        process.start(tool,
            { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-t"), QStringLiteral("60"),
                QStringLiteral("-i"), path, QStringLiteral("-vf"), QStringLiteral("scale=1920:1200"),
                QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-") });
        process.waitForFinished(300000);
        state.counters["cpu_s_per_s"] = (cpuSeconds(RUSAGE_CHILDREN) - before) / 60.0;
    }
}
BENCHMARK(BM_FfmpegToolDecode60s1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Deleting a source while it plays a 4K clip.
void BM_DeleteWhilePlaying4K(benchmark::State& state)
{
    const QString path = clip(QSize(3840, 2160), 10);
    std::vector<double> times;
    for (auto _ : state) {
        auto source = std::make_unique<FrameSource>(path);
        int frames = 0;
        QObject::connect(source.get(), &FrameSource::frame, [&frames](const QImage&, double) { ++frames; });
        source->play(5000, 10000);
        waitFor([&] { return frames >= 3; });
        QElapsedTimer timer;
        timer.start();
        source.reset();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    state.counters["max_delete_ms"] = times.back();
}
BENCHMARK(BM_DeleteWhilePlaying4K)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
