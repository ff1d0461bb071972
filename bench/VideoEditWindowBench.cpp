// The video editor window scrubbing and playing a 12.3 s 1080p30 recording
// (moving content, a key frame every 60 frames): the time from seekTo() to
// the frame on the canvas, scrubbing at 60 seeks a second (a frame older
// than one already shown counts as a step back), and playback through the
// window (rate and frames missed). The anchor in the same run is the ffmpeg
// tool's exact seek ("-ss" before "-i", one frame decoded to null) to the
// same positions. Last, the demo frames tool's zoom scene seeking on the demo
// recording, idle and beside two busy processors, against its reader alone.
//
// Run on the test desktop, pinned to two processors:
//   scripts/test-desktop taskset -c 0,1 build/bin/bench_video_edit_window

#include "BusyCores.h"
#include "EventWait.h"
#include "MovingClips.h"
#include "config/AppInfo.h"
#include "config/SettingsConfig.h"
#include "devtools/render/DemoRecording.h"
#include "devtools/render/RenderFrame.h"
#include "devtools/render/VideoScenes.h"
#include "platform/VideoReader.h"
#include "support/FileStamp.h"
#include "ui/ModernSlider.h"
#include "video/editor/VideoCanvas.h"
#include "video/window/VideoEditWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QSettings>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

using kivrel::bench::waitFor;
using kivrel::test::fileStamp;
using kivrel::ui::VideoEditWindow;

namespace {

constexpr int kFrames = 369; // 12.3 s at 30 fps

QString recording()
{
    return kivrel::bench::movingClip(QStringLiteral("recording-1080p30.mp4"), QSize(1920, 1080), kFrames);
}

// Positions spread over the recording, off the key frames.
std::vector<double> positions()
{
    std::vector<double> list;
    for (int i = 0; i < 40; ++i)
        list.push_back(137.0 + (i * 7919) % 11900);
    return list;
}

std::unique_ptr<VideoEditWindow> openWindow(
    benchmark::State& state, const kivrel::record::InputStore& input = {})
{
    auto window = std::make_unique<VideoEditWindow>(kivrel::SettingsConfig {});
    window->show();
    if (!window->open(recording(), input, {}, {})) {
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

// The decoding part of the above: the recording's reader alone giving the
// frame at each position, at the preview's size.
void BM_ReaderFrameAt(benchmark::State& state)
{
    QString error;
    const auto reader = kivrel::platform::createRecordingVideoReader(recording(), &error);
    if (!reader) {
        state.SkipWithError("recording not opened");
        return;
    }
    std::vector<double> latencies;
    for (auto _ : state) {
        for (double ms : positions()) {
            QElapsedTimer timer;
            timer.start();
            benchmark::DoNotOptimize(reader->frameAt(ms / 1000.0, QSize(1920, 1200)));
            latencies.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    percentiles(state, latencies);
}
BENCHMARK(BM_ReaderFrameAt)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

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

// --- The cursor page's size slider dragged at 60 steps a second, with the
// pointer drawn over a padded background: the time from each step of the
// drag to the preview painted with it (the step's handler, the re-render
// and a synchronous paint of the canvas), and how often the settings file
// is written per drag. The anchor in the same run is the canvas paint alone
// of the same frame.

// A pointer moving across the whole recording.
kivrel::record::InputStore movingPointer()
{
    kivrel::record::InputStore input;
    input.valid = true;
    input.rw = 1920;
    input.rh = 1080;
    for (int i = 0; i <= 246; ++i) {
        kivrel::record::InputEvent event;
        event.time = i * 50.0;
        event.code = QStringLiteral("m");
        event.x = 200 + (i * 37) % 1500;
        event.y = 150 + (i * 23) % 800;
        input.mouse.append(event);
    }
    return input;
}

// A settings store of the run's own, whose writes fileStamp tells apart.
QString privateSettingsFile()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
        kivrel::bench::clipDir().filePath(QStringLiteral("config")));
    return kivrel::appSettings().fileName();
}

std::unique_ptr<VideoEditWindow> cursorWindow(benchmark::State& state, kivrel::ui::ModernSlider** slider)
{
    auto window = openWindow(state, movingPointer());
    if (!window)
        return nullptr;
    window->effects().bg.padding = 64;
    window->effects().bg.cornerRadius = 16;
    window->seekTo(3000);
    waitFor([&] { return window->canvas()->frameTime() >= 2900; });
    window->setSection(VideoEditWindow::Cursor);
    *slider = nullptr;
    for (QWidget* row :
        window->page(VideoEditWindow::Cursor)->findChildren<QWidget*>(QStringLiteral("sliderRow")))
        if (row->property("label").toString() == QStringLiteral("大小") && !*slider)
            *slider = row->findChild<kivrel::ui::ModernSlider*>();
    if (!*slider)
        state.SkipWithError("no size slider on the cursor page");
    return window;
}

void sendMouse(QWidget* target, QEvent::Type type, QPointF at)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void BM_CursorSizeDrag60PerSecond(benchmark::State& state)
{
    const QString settingsFile = privateSettingsFile();
    kivrel::ui::ModernSlider* slider = nullptr;
    auto window = cursorWindow(state, &slider);
    if (!window || !slider)
        return;
    kivrel::ui::VideoCanvas* canvas = window->canvas();
    std::vector<double> steps;
    int writes = 0;
    int drags = 0;
    for (auto _ : state) {
        const double y = slider->height() / 2.0;
        const double span = slider->width() - 18.0;
        QByteArray stamp = fileStamp(settingsFile);
        QElapsedTimer clock;
        clock.start();
        sendMouse(slider, QEvent::MouseButtonPress, QPointF(9, y));
        // One second of dragging, one step per 60 Hz frame, the size from 8
        // to 48 and back.
        for (int i = 1; i <= 60; ++i) {
            waitFor([&] { return clock.nsecsElapsed() >= qint64(i) * 1000000000 / 60; });
            const double f = i <= 30 ? i / 30.0 : (60 - i) / 30.0;
            QElapsedTimer step;
            step.start();
            sendMouse(slider, QEvent::MouseMove, QPointF(9 + f * span, y));
            canvas->repaint();
            steps.push_back(step.nsecsElapsed() / 1e6);
            QCoreApplication::processEvents();
            const QByteArray now = fileStamp(settingsFile);
            writes += now != stamp ? 1 : 0;
            stamp = now;
        }
        sendMouse(slider, QEvent::MouseButtonRelease, QPointF(9 + span / 2, y));
        QCoreApplication::processEvents();
        const QByteArray now = fileStamp(settingsFile);
        writes += now != stamp ? 1 : 0;
        ++drags;
    }
    percentiles(state, steps);
    state.counters["steps_over_16ms"]
        = double(std::count_if(steps.cbegin(), steps.cend(), [](double ms) { return ms > 16.0; }));
    state.counters["steps"] = double(steps.size());
    state.counters["settings_writes_per_drag"] = double(writes) / std::max(drags, 1);
}
BENCHMARK(BM_CursorSizeDrag60PerSecond)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The anchor: the same canvas painting the same frame, nothing changed.
void BM_CanvasPaintAlone(benchmark::State& state)
{
    privateSettingsFile();
    kivrel::ui::ModernSlider* slider = nullptr;
    auto window = cursorWindow(state, &slider);
    if (!window)
        return;
    kivrel::ui::VideoCanvas* canvas = window->canvas();
    std::vector<double> paints;
    for (auto _ : state) {
        QElapsedTimer paint;
        paint.start();
        canvas->repaint();
        paints.push_back(paint.nsecsElapsed() / 1e6);
    }
    percentiles(state, paints);
}
BENCHMARK(BM_CanvasPaintAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

// --- The demo frames tool's zoom scene: the editor as the scene opens it on
// the demo recording (960 x 600, 8 s at 30 fps, generated background, zoom
// segments after the clicks), seekTo(t) for t = 60, 120, ... 7800 ms until
// the canvas has painted the frame of t; with the processors idle and with
// two of them kept busy (the argument). The anchor in the same run is the
// FFmpeg reader's own seek and decode of the same frames.

const kivrel::render::DemoRecording& demoRecording()
{
    static kivrel::render::DemoRecording recording;
    if (!recording.ready && !recording.dir)
        kivrel::render::recordDemoVideo(recording);
    return recording;
}

std::vector<double> zoomSceneTimes()
{
    std::vector<double> times;
    for (int t = 60; t <= 7800; t += 60)
        times.push_back(t);
    return times;
}

// Sets *painted once the canvas paints a frame within one frame of `*target`.
class PaintWatch : public QObject {
public:
    PaintWatch(kivrel::ui::VideoCanvas* canvas, const double* target, bool* painted)
        : m_canvas(canvas)
        , m_target(target)
        , m_painted(painted)
    {
        canvas->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_canvas && event->type() == QEvent::Paint
            && std::abs(m_canvas->frameTime() - *m_target) < 1000.0 / 30 + 1)
            *m_painted = true;
        return false;
    }

private:
    kivrel::ui::VideoCanvas* m_canvas;
    const double* m_target;
    bool* m_painted;
};

void BM_DemoSeekToPainted(benchmark::State& state)
{
    const kivrel::render::PrivateSettings settings;
    const kivrel::render::DemoRecording& recording = demoRecording();
    if (!recording.ready) {
        state.SkipWithError("no demo recording");
        return;
    }
    std::unique_ptr<VideoEditWindow> window
        = kivrel::render::openDemoVideoEditor(recording, kivrel::SettingsConfig::defaults());
    if (!window) {
        state.SkipWithError("demo recording not opened");
        return;
    }
    window->setSection(VideoEditWindow::Zoom);
    for (const double ms : { 2100.0, 4400.0, 6100.0 })
        window->addZoomSegmentAt(ms);
    window->selectSegment(-1);
    double target = 0;
    bool painted = false;
    const PaintWatch watch(window->canvas(), &target, &painted);
    std::vector<double> latencies;
    const kivrel::bench::BusyCores busy(int(state.range(0)));
    for (auto _ : state) {
        for (const double t : zoomSceneTimes()) {
            target = t;
            painted = false;
            QElapsedTimer timer;
            timer.start();
            window->seekTo(t);
            waitFor([&] { return painted; });
            latencies.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    percentiles(state, latencies);
    window->close();
}
BENCHMARK(BM_DemoSeekToPainted)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_DemoReaderFrameAt(benchmark::State& state)
{
    const kivrel::render::DemoRecording& recording = demoRecording();
    QString error;
    const auto reader = recording.ready
        ? kivrel::platform::createRecordingVideoReader(recording.videoPath, &error)
        : nullptr;
    if (!reader) {
        state.SkipWithError("demo recording not opened");
        return;
    }
    std::vector<double> latencies;
    const kivrel::bench::BusyCores busy(int(state.range(0)));
    for (auto _ : state) {
        for (const double t : zoomSceneTimes()) {
            QElapsedTimer timer;
            timer.start();
            benchmark::DoNotOptimize(reader->frameAt(t / 1000.0, QSize(960, 600)));
            latencies.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    percentiles(state, latencies);
}
BENCHMARK(BM_DemoReaderFrameAt)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
