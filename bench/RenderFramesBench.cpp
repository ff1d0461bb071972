// The demo frames tool's costs per frame: one grab of the 1280 x 800 capture
// overlay written as a PNG frame with its durations line (Clip::grab without
// settle time), and one paint of the demo desktop. The anchor is ffmpeg's own
// PNG encoder on the same raw frame, run in one process over 20 copies.
//
// The scrolling-capture clip's step without its event pumping: the scrolled
// desktop painted and handed to the overlay, the frame composed with the
// stitched preview and encoded as PNG; its anchor is the overlay's stitching
// alone (addLongFrame) on the same, already painted desktops.
//
// The pixel ratio is the primary screen's: run once as is (1x) and once with
// QT_SCREEN_SCALE_FACTORS=2 for the 2x figures.

#include "capture/overlay/CaptureOverlay.h"
#include "devtools/render/Clip.h"
#include "devtools/render/DemoDesktop.h"
#include "devtools/render/OverlaySession.h"
#include "devtools/render/RenderFrame.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <vector>

#include <benchmark/benchmark.h>

using namespace kivrel::render;

namespace {

void BM_ClipGrabOverlayPng(benchmark::State& state)
{
    QTemporaryDir out;
    OverlaySession session(kivrel::SettingsConfig::defaults(), true);
    Clip clip(out.path(), QStringLiteral("bench"));
    for (auto _ : state)
        clip.grab(session.overlay.get(), 40, 0);
    // Waits for the frames still queued (outside the timing).
    state.counters["failedWrites"] = clip.failedWrites();
    state.counters["frames"] = clip.frames;
    session.overlay->close();
}
BENCHMARK(BM_ClipGrabOverlayPng)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PaintDemoDesktop(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(paintDemoDesktop(1, nullptr));
}
BENCHMARK(BM_PaintDemoDesktop)->Unit(benchmark::kMillisecond);

// ffmpeg encoding the overlay's frame as PNG, per frame.
void BM_FfmpegPngAnchor(benchmark::State& state)
{
    constexpr int kCopies = 20;
    QTemporaryDir dir;
    QImage frame;
    {
        OverlaySession session(kivrel::SettingsConfig::defaults(), true);
        frame = session.overlay->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        session.overlay->close();
    }
    const QString raw = dir.filePath(QStringLiteral("frame.bgra"));
    {
        QFile file(raw);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the raw frame");
            return;
        }
        file.write(reinterpret_cast<const char*>(frame.constBits()), frame.sizeInBytes());
    }
    const QString size = QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height());
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
            { "-hide_banner", "-loglevel", "error", "-y", "-stream_loop", QString::number(kCopies - 1), "-f",
                "rawvideo", "-pix_fmt", "bgra", "-s", size, "-i", raw, "-c:v", "png", "-f", "image2",
                dir.filePath(QStringLiteral("out_%03d.png")) });
        if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9 / kCopies);
    }
}
BENCHMARK(BM_FfmpegPngAnchor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The clip's 18 scroll positions, in turn; after the last one the capture
// starts afresh (outside the timing), as the clip does once.
constexpr int kLongScrollStep = 80;
constexpr int kLongScrolls = 18;

// The next scroll position (1 .. 18) of a running capture; after the last
// one the capture starts afresh outside the timing. 0 when it did not.
int nextLongScroll(benchmark::State& state, DemoLongCapture& capture, int& scroll)
{
    if (scroll == kLongScrolls) {
        state.PauseTiming();
        capture.overlay->finishLongCapture(false);
        const bool restarted = capture.overlay->startLongCapture();
        state.ResumeTiming();
        if (!restarted) {
            state.SkipWithError("the scrolling capture did not start");
            return 0;
        }
        scroll = 0;
    }
    return ++scroll;
}

void BM_PromoLongStep(benchmark::State& state)
{
    DemoLongCapture capture(kivrel::SettingsConfig::defaults(), 40);
    if (!capture.overlay->startLongCapture()) {
        state.SkipWithError("the scrolling capture did not start");
        return;
    }
    capture.inputs.toolbar = grabLongCaptureToolbar(*capture.overlay);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("frame.png"));
    int scroll = 0;
    // Where the time goes: painting and stitching, composing, encoding.
    qint64 scrollNs = 0;
    qint64 composeNs = 0;
    qint64 pngNs = 0;
    for (auto _ : state) {
        const int step = nextLongScroll(state, capture, scroll);
        if (step == 0)
            break;
        QElapsedTimer clock;
        clock.start();
        capture.scrollTo(kLongScrollStep * step);
        const qint64 scrolled = clock.nsecsElapsed();
        const QImage frame
            = composeLongFrame(capture.inputs, capture.display.image, capture.overlay->longCapturePreview());
        const qint64 composed = clock.nsecsElapsed();
        if (!writePngNoFollow(path, frame)) {
            state.SkipWithError("the frame could not be written");
            break;
        }
        scrollNs += scrolled;
        composeNs += composed - scrolled;
        pngNs += clock.nsecsElapsed() - composed;
    }
    const auto perStepMs
        = [](qint64 ns) { return benchmark::Counter(double(ns) / 1e6, benchmark::Counter::kAvgIterations); };
    state.counters["scrollMs"] = perStepMs(scrollNs);
    state.counters["composeMs"] = perStepMs(composeNs);
    state.counters["pngMs"] = perStepMs(pngNs);
    capture.overlay->close();
}
BENCHMARK(BM_PromoLongStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PromoLongStitchAnchor(benchmark::State& state)
{
    DemoLongCapture capture(kivrel::SettingsConfig::defaults(), 40);
    std::vector<kivrel::platform::CapturedDisplay> scrolled;
    for (int i = 1; i <= kLongScrolls; ++i) {
        capture.scrollTo(kLongScrollStep * i);
        scrolled.push_back(capture.display);
    }
    if (!capture.overlay->startLongCapture()) {
        state.SkipWithError("the scrolling capture did not start");
        return;
    }
    int scroll = 0;
    for (auto _ : state) {
        const int step = nextLongScroll(state, capture, scroll);
        if (step == 0)
            break;
        capture.overlay->addLongFrame(scrolled[size_t(step - 1)]);
    }
    capture.overlay->close();
}
BENCHMARK(BM_PromoLongStitchAnchor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
