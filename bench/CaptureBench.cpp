// captureAll of every monitor (MIT-SHM on a worker connection) beside
// QScreen::grabWindow of the same screens. Run on the test desktop:
//   scripts/test-desktop build/bench/bench_capture

#include "platform/linux/X11ScreenCapturer.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

using kivrel::platform::CaptureResult;
using kivrel::platform::X11ScreenCapturer;

static void BM_CaptureAllShm(benchmark::State& state)
{
    X11ScreenCapturer capturer;
    QSignalSpy spy(&capturer, &X11ScreenCapturer::captured);
    qint64 pixels = 0;
    for (auto _ : state) {
        spy.clear();
        capturer.captureAll({});
        if (!spy.wait(15000)) {
            state.SkipWithError("no answer");
            return;
        }
        const auto result = spy.at(0).at(0).value<CaptureResult>();
        if (!result.error.isEmpty() || result.displays.size() != QGuiApplication::screens().size()) {
            state.SkipWithError("capture failed");
            return;
        }
        pixels = 0;
        for (const auto& display : result.displays)
            pixels += qint64(display.image.width()) * display.image.height();
    }
    state.counters["megapixels"] = double(pixels) / 1e6;
}
BENCHMARK(BM_CaptureAllShm)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

static void BM_QScreenGrabWindow(benchmark::State& state)
{
    qint64 pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (QScreen* screen : QGuiApplication::screens()) {
            const QImage image = screen->grabWindow(0).toImage();
            benchmark::DoNotOptimize(image.constBits());
            pixels += qint64(image.width()) * image.height();
        }
    }
    state.counters["megapixels"] = double(pixels) / 1e6;
}
BENCHMARK(BM_QScreenGrabWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
