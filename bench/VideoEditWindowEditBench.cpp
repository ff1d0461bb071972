// One edit in the video editor window on a 1-hour 1080p recording with a
// recorded cursor (a move every 100 ms, 200 clicks), 200 zoom segments and
// camera, system-sound and microphone lanes of 100 blocks each: the undo
// snapshot, the split at the playhead, the follow-up that rebuilds the zoom
// path, and a repaint of the canvas and the timeline, all on the GUI
// thread. The anchor in the same run is building the zoom path alone on
// the same data, which that edit includes.
//
// Run on the test desktop, pinned to two processors:
//   scripts/test-desktop taskset -c 0,1 build/bin/bench_video_edit_window_edit

#include "EventWait.h"
#include "config/SettingsConfig.h"
#include "video/AutoZoom.h"
#include "video/ZoomSegmentEditor.h"
#include "video/editor/VideoCanvas.h"
#include "video/editor/VideoTimeline.h"
#include "video/window/VideoEditWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using kivrel::bench::waitFor;
using kivrel::ui::VideoEditWindow;

namespace {

constexpr double kHourMs = 3600 * 1000.0;
constexpr int kZoomSegments = 200;
constexpr int kBlocks = 100;

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// An hour of 1080p at 1 fps (a key frame a minute) with two tone tracks,
// made by the ffmpeg tool once per run; empty when it cannot be made.
QString recording()
{
    const QString path = workDir().filePath(QStringLiteral("hour-1080p.mp4"));
    if (QFile::exists(path))
        return path;
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return {};
    QProcess process;
    process.start(ffmpeg,
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"), QStringLiteral("testsrc2=size=1920x1080:rate=1:duration=3600"),
            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("sine=frequency=440:sample_rate=8000:duration=3600"), QStringLiteral("-f"),
            QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("sine=frequency=1000:sample_rate=8000:duration=3600"), QStringLiteral("-map"),
            QStringLiteral("0:v"), QStringLiteral("-map"), QStringLiteral("1:a"), QStringLiteral("-map"),
            QStringLiteral("2:a"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
            QStringLiteral("-preset"), QStringLiteral("ultrafast"), QStringLiteral("-g"),
            QStringLiteral("60"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
            QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("24k"),
            path });
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return {};
    return path;
}

kivrel::record::InputStore hourOfInput()
{
    kivrel::record::InputStore input;
    input.valid = true;
    input.rw = 1920;
    input.rh = 1080;
    input.au = QStringLiteral("both");
    for (int i = 0; i * 100.0 < kHourMs; ++i) {
        kivrel::record::InputEvent event;
        event.time = i * 100.0;
        event.code = QStringLiteral("m");
        event.x = 100 + (i * 37) % 1700;
        event.y = 80 + (i * 23) % 900;
        input.mouse.append(event);
        if (i % 180 == 90) {
            event.code = QStringLiteral("cd");
            event.button = 1;
            input.mouse.append(event);
            event.time += 80;
            event.code = QStringLiteral("cu");
            input.mouse.append(event);
        }
    }
    return input;
}

// The edit state of a long, busy recording.
void fillEdit(VideoEditWindow& window)
{
    kivrel::video::VideoEffects& effects = window.effects();
    effects.zoom.enabled = true;
    effects.zoom.segments.clear();
    for (int i = 0; i < kZoomSegments; ++i) {
        kivrel::video::ZoomSegment segment;
        segment.startMs = 1000 + i * (kHourMs / kZoomSegments);
        segment.endMs = segment.startMs + 2400;
        kivrel::video::ZoomSegmentEditor::applyRect(
            segment, 2.0, 300 + (i * 97) % 1300, 200 + (i * 61) % 700, 1920, 1080);
        effects.zoom.segments.append(segment);
    }
    const double step = kHourMs / kBlocks;
    effects.cameraSegments.clear();
    effects.sysAudio.segments.clear();
    effects.micAudio.segments.clear();
    for (int i = 0; i < kBlocks; ++i) {
        const double start = i * step;
        const double end = i == kBlocks - 1 ? window.durationMs() : (i + 1) * step;
        kivrel::video::CameraSegment camera { start, end, effects.camera };
        camera.camera.show = i % 3 != 0;
        effects.cameraSegments.append(camera);
        effects.sysAudio.segments.append({ start, end, i % 2 == 0 });
        effects.micAudio.segments.append({ start, end, i % 5 != 0 });
    }
    effects.camera.show = true;
    window.refreshTrackLanes();
    window.effectsChanged(true);
}

std::unique_ptr<VideoEditWindow> openWindow(benchmark::State& state)
{
    const QString video = recording();
    if (video.isEmpty()) {
        state.SkipWithError("the hour-long recording could not be made (ffmpeg tool)");
        return nullptr;
    }
    auto window = std::make_unique<VideoEditWindow>(kivrel::SettingsConfig {});
    window->resize(1600, 1000);
    window->show();
    if (!window->open(video, hourOfInput(), {}, {}) || !window->attachCamera(video)) {
        state.SkipWithError("recording not opened");
        return nullptr;
    }
    bool shown = false;
    QObject::connect(
        window.get(), &VideoEditWindow::frameShown, window.get(), [&shown](double) { shown = true; });
    waitFor([&] { return shown; });
    QObject::disconnect(window.get(), &VideoEditWindow::frameShown, nullptr, nullptr);
    fillEdit(*window);
    return window;
}

// Split positions spread over the hour, none near a block edge.
std::vector<double> positions()
{
    std::vector<double> list;
    for (int i = 0; i < 50; ++i)
        list.push_back(5000.0 + double((i * 7919) % 3500) * 1000.0 + 1234);
    return list;
}

void BM_SplitEditOnAnHour(benchmark::State& state)
{
    auto window = openWindow(state);
    if (!window)
        return;
    qint64 clock = 0;
    window->setUndoClock([&clock] { return clock; });
    const std::vector<double> at = positions();
    std::vector<double> times;
    // The edit's three parts: the split with its follow-ups, and each repaint.
    std::vector<double> splits, canvasPaints, timelinePaints;
    size_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The user splits where a frame is on show: the seek's decoding is
        // over before the edit starts (else it shares the processors).
        const double target = at[n++ % at.size()];
        window->seekTo(target);
        waitFor([&] { return std::abs(window->canvas()->frameTime() - target) <= 1000; });
        QCoreApplication::processEvents();
        clock += 10000;
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const QString refused = window->splitAtPlayhead();
        const qint64 split = timer.nsecsElapsed();
        window->canvas()->repaint();
        const qint64 canvas = timer.nsecsElapsed();
        window->timeline()->repaint();
        const qint64 all = timer.nsecsElapsed();
        times.push_back(all / 1e6);
        splits.push_back(split / 1e6);
        canvasPaints.push_back((canvas - split) / 1e6);
        timelinePaints.push_back((all - canvas) / 1e6);
        state.PauseTiming();
        if (!refused.isEmpty()) {
            state.SkipWithError("split refused");
            break;
        }
        window->undo();
        state.ResumeTiming();
    }
    if (times.empty())
        return;
    const auto median = [](std::vector<double> list) {
        std::sort(list.begin(), list.end());
        return list[list.size() / 2];
    };
    state.counters["p50_ms"] = median(times);
    state.counters["max_ms"] = *std::max_element(times.cbegin(), times.cend());
    state.counters["split_p50_ms"] = median(splits);
    state.counters["canvas_p50_ms"] = median(canvasPaints);
    state.counters["timeline_p50_ms"] = median(timelinePaints);
}
BENCHMARK(BM_SplitEditOnAnHour)->Unit(benchmark::kMillisecond)->Iterations(50);

// The anchor: the zoom path alone, as the edit above rebuilds it.
void BM_BuildTrackOnAnHour(benchmark::State& state)
{
    auto window = openWindow(state);
    if (!window)
        return;
    const QList<kivrel::video::ZoomSegment> segments = window->effects().zoom.segments;
    const kivrel::record::InputStore input = window->input();
    for (auto _ : state) {
        auto track = kivrel::video::AutoZoom::buildTrack(
            segments, &input, 1920, 1080, 0, window->durationMs(), 1520.0, 1015.0, 0.6, 33.0);
        benchmark::DoNotOptimize(track);
    }
}
BENCHMARK(BM_BuildTrackOnAnHour)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
