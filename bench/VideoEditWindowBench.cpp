// The video editor window scrubbing and playing a 12.3 s 1080p30 recording
// (moving content, a key frame every 60 frames): the time from seekTo() to
// the frame on the canvas, scrubbing at 60 seeks a second (a frame older
// than one already shown counts as a step back), and playback through the
// window (rate and frames missed). The anchor in the same run is the ffmpeg
// tool's exact seek ("-ss" before "-i", one frame decoded to null) to the
// same positions.
//
// Run on the test desktop, pinned to two processors:
//   scripts/test-desktop taskset -c 0,1 build/bin/bench_video_edit_window

#include "EventWait.h"
#include "config/SettingsConfig.h"
#include "MovingClip.h"
#include "video/window/VideoEditWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using kivrel::bench::waitFor;
using kivrel::ui::VideoEditWindow;

namespace {

constexpr int kFrames = 369; // 12.3 s at 30 fps

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The writer puts a key frame every 60 frames.
QString recording()
{
    return kivrel::bench::movingClip(
        workDir().filePath(QStringLiteral("recording-1080p30.mp4")), QSize(1920, 1080), kFrames);
}

// Positions spread over the recording, off the key frames.
std::vector<double> positions()
{
    std::vector<double> list;
    for (int i = 0; i < 40; ++i)
        list.push_back(137.0 + (i * 7919) % 11900);
    return list;
}

std::unique_ptr<VideoEditWindow> openWindow(benchmark::State& state)
{
    auto window = std::make_unique<VideoEditWindow>(kivrel::SettingsConfig {});
    window->show();
    if (!window->open(recording(), {}, {}, {})) {
        state.SkipWithError("recording not opened");
        return nullptr;
    }
    bool first = false;
    QObject::connect(
        window.get(), &VideoEditWindow::frameShown, window.get(), [&first](double) { first = true; });
    waitFor([&] { return first; });
    QObject::disconnect(window.get(), &VideoEditWindow::frameShown, nullptr, nullptr);
    return window;
}

void percentiles(benchmark::State& state, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    state.counters["p50_ms"] = values[values.size() / 2];
    state.counters["p95_ms"] = values[values.size() * 95 / 100];
    state.counters["max_ms"] = values.back();
}

// seekTo() to the frame on the canvas, one seek at a time.
void BM_SeekToShown(benchmark::State& state)
{
    auto window = openWindow(state);
    if (!window)
        return;
    std::vector<double> latencies;
    for (auto _ : state) {
        for (double ms : positions()) {
            double shown = -1;
            const auto connection = QObject::connect(window.get(), &VideoEditWindow::frameShown, window.get(),
                [&shown](double at) { shown = at; });
            QElapsedTimer timer;
            timer.start();
            window->seekTo(ms);
            waitFor([&] { return shown >= 0; });
            latencies.push_back(timer.nsecsElapsed() / 1e6);
            QObject::disconnect(connection);
        }
    }
    percentiles(state, latencies);
}
BENCHMARK(BM_SeekToShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Scrubbing forward at 60 seeks a second over the whole recording: how many
// frames reached the canvas, how many showed an older time than one shown
// before, and how far the shown frame lagged behind the last request.
void BM_Scrub60PerSecond(benchmark::State& state)
{
    auto window = openWindow(state);
    if (!window)
        return;
    for (auto _ : state) {
        window->seekTo(0);
        waitFor([&] { return window->playhead() == 0; });
        QList<double> shown;
        QList<double> lags;
        double requested = 0;
        QElapsedTimer requestedAt;
        const auto connection
            = QObject::connect(window.get(), &VideoEditWindow::frameShown, window.get(), [&](double at) {
                  shown << at;
                  if (at >= requested - 34)
                      lags << requestedAt.nsecsElapsed() / 1e6;
              });
        QElapsedTimer clock;
        clock.start();
        const int seeks = 60 * 12;
        for (int i = 1; i <= seeks; ++i) {
            waitFor([&] { return clock.nsecsElapsed() >= qint64(i) * 1000000000 / 60; });
            requested = i * (12000.0 / seeks);
            requestedAt.start();
            window->seekTo(requested);
        }
        waitFor([&] { return !shown.isEmpty() && shown.last() >= requested - 34; }, 5000);
        QObject::disconnect(connection);
        int older = 0;
        double newest = -1;
        for (double at : std::as_const(shown)) {
            if (at < newest)
                ++older;
            newest = std::max(newest, at);
        }
        state.counters["seeks"] = seeks;
        state.counters["shown"] = double(shown.size());
        state.counters["older_than_shown"] = older;
        std::vector<double> lagList(lags.cbegin(), lags.cend());
        if (!lagList.empty()) {
            std::sort(lagList.begin(), lagList.end());
            state.counters["caught_up_p50_ms"] = lagList[lagList.size() / 2];
        }
    }
}
BENCHMARK(BM_Scrub60PerSecond)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The whole recording played through the window.
void BM_Playback(benchmark::State& state)
{
    auto window = openWindow(state);
    if (!window)
        return;
    for (auto _ : state) {
        window->seekTo(0);
        int frames = 0;
        const auto connection = QObject::connect(
            window.get(), &VideoEditWindow::frameShown, window.get(), [&frames](double) { ++frames; });
        QElapsedTimer timer;
        timer.start();
        window->togglePlay();
        waitFor([&] { return !window->isPlaying(); }, 120000);
        const double seconds = timer.nsecsElapsed() / 1e9;
        QObject::disconnect(connection);
        state.counters["fps"] = frames / seconds;
        state.counters["frames"] = frames;
        state.counters["dropped_pct"] = 100.0 * std::max(0, kFrames - frames) / kFrames;
    }
}
BENCHMARK(BM_Playback)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The anchor: the ffmpeg tool seeking exactly to each position and decoding
// one frame, per seek (its start-up included).
void BM_FfmpegToolExactSeek(benchmark::State& state)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        state.SkipWithError("no ffmpeg tool");
        return;
    }
    const QString path = recording();
    std::vector<double> latencies;
    for (auto _ : state) {
        for (double ms : positions()) {
            QElapsedTimer timer;
            timer.start();
            QProcess::execute(ffmpeg,
                { QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-ss"),
                    QString::number(ms / 1000.0, 'f', 3), QStringLiteral("-i"), path,
                    QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-f"),
                    QStringLiteral("null"), QStringLiteral("-") });
            latencies.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    percentiles(state, latencies);
}
BENCHMARK(BM_FfmpegToolExactSeek)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
