// One real wheel notch on a pin showing a 3840 x 2160 picture, on the test
// desktop: an XTest click of button 5, then 4, in turn, over the pin until
// the pin holds its new scale and has finished a paint at it. The anchor is
// one smooth
// QImage::scaled of the same picture to the size the notch gives, in the
// same run; the aim is a p95 of at most 16 ms.
//   scripts/test-desktop build/bench/bench_pin_wheel
// Counters: p50_ms and p95_ms of the notch, scaled_ms (the anchor's median),
// budget_ms (16).

#include "CpuTime.h"
#include "EventWait.h"
#include "ScreenshotPicture.h"
#include "TempController.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "pin/PinManager.h"
#include "pin/PinWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kBudgetMs = 16;

// Counts the finished paints of one window.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window)
        : m_window(window)
    { }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == m_window)
            ++paints;
        return false;
    }
    int paints = 0;

private:
    QPointer<QWidget> m_window;
};

void BM_PinWheelNotchRepainted(benchmark::State& state)
{
    kivrel::bench::TempController rig;
    kivrel::ui::PinManager* pins = rig.controller->pins();
    const QImage image = kivrel::bench::screenshotPicture(QImage::Format_ARGB32_Premultiplied);
    QPointer<kivrel::ui::PinWindow> pin = pins ? pins->pin(image, QRect(40, 40, 3840, 2160)) : nullptr;
    if (!pin || !kivrel::bench::waitFor([&] { return !pin || pin->isVisible(); }, 10000)) {
        state.SkipWithError("no pin was shown");
        return;
    }
    kivrel::dev::pump(500);
    // Over the pin's picture, on the left monitor.
    const QPointF point = pin->mapToGlobal(QPointF(400, 300));
    kivrel::dev::postGlobalMouseMove(point);
    kivrel::dev::pump(200);

    PaintCounter counter(pin);
    pin->installEventFilter(&counter);
    std::vector<double> notchMs;
    QSize shownSize;
    bool down = true;
    for (auto _ : state) {
        if (!pin) {
            state.SkipWithError("the pin closed");
            return;
        }
        // Alternating down and up keeps the scale between two values.
        const double before = pin->scale();
        const int paintsBefore = counter.paints;
        QElapsedTimer clock;
        clock.start();
        kivrel::dev::postGlobalScroll(point, down ? -1 : 1);
        const bool shown = kivrel::bench::waitFor(
            [&] { return pin && std::abs(pin->scale() - before) > 1e-9 && counter.paints > paintsBefore; });
        if (!shown) {
            state.SkipWithError("the notch never repainted the pin at a new scale");
            return;
        }
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        notchMs.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        state.PauseTiming();
        if (down)
            shownSize = pin->imageRect().size().toSize() * pin->devicePixelRatioF();
        down = !down;
        kivrel::dev::pump(50);
        state.ResumeTiming();
    }

    std::vector<double> scaledMs;
    for (int i = 0; i < 9 && shownSize.isValid(); ++i) {
        QElapsedTimer clock;
        clock.start();
        const QImage scaled = image.scaled(shownSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaledMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(scaled.constBits());
    }
    state.counters["p50_ms"] = kivrel::bench::percentile(notchMs, 0.5);
    state.counters["p95_ms"] = kivrel::bench::percentile(notchMs, 0.95);
    state.counters["scaled_ms"] = scaledMs.empty() ? 0 : kivrel::bench::percentile(scaledMs, 0.5);
    state.counters["budget_ms"] = kBudgetMs;
    pin->removeEventFilter(&counter);
    pins->closeAll();
    kivrel::dev::pump(200);
}
BENCHMARK(BM_PinWheelNotchRepainted)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
