// The demo frames tool's costs per frame: one grab of the 1280 x 800 capture
// overlay written as a PNG frame with its durations line (Clip::grab without
// settle time), and one paint of the demo desktop. The anchor is ffmpeg's own
// PNG encoder on the same raw frame, run in one process over 20 copies.
//
// The pixel ratio is the primary screen's: run once as is (1x) and once with
// QT_SCREEN_SCALE_FACTORS=2 for the 2x figures.

#include "capture/overlay/CaptureOverlay.h"
#include "devtools/render/Clip.h"
#include "devtools/render/DemoDesktop.h"
#include "devtools/render/OverlaySession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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

} // namespace
