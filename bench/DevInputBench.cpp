// How long real input of the test tools takes to arrive, on the test desktop
// (scripts/test-desktop): an XTest click until the window's mousePressEvent,
// an XTest key until the global hot key's activated(), and `xdotool click` as
// the anchor. Each runs on an idle machine and with two cores kept busy
// (the second argument); the counters give the median and p95 in ms.
// For a real busy two-core set, run the idle rows pinned beside a load on
// the same cores:
//   stress-ng --cpu 2 --taskset 0,1 --timeout 60 &
//   taskset -c 0,1 scripts/test-desktop build/bench/bench_dev_input --benchmark_filter=/0/

#include "BusyCores.h"
#include "CpuTime.h"
#include "EventWait.h"
#include "devtools/dev/SyntheticInput.h"
#include "platform/linux/X11GlobalHotkey.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProcess>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class PressSink : public QWidget {
public:
    PressSink()
    {
        setGeometry(200, 200, 300, 200);
        show();
        kivrel::bench::waitFor([this] { return windowHandle() && windowHandle()->isExposed(); });
    }
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

void report(benchmark::State& state, const std::vector<double>& samples)
{
    state.counters["p50_ms"] = kivrel::bench::percentile(samples, 0.5);
    state.counters["p95_ms"] = kivrel::bench::percentile(samples, 0.95);
}

void BM_XTestClickToPress(benchmark::State& state)
{
    PressSink sink;
    const QPointF at = sink.mapToGlobal(QPointF(150, 100));
    kivrel::bench::BusyCores busy(int(state.range(0)));
    std::vector<double> samples;
    for (auto _ : state) {
        const int before = sink.presses;
        QElapsedTimer clock;
        clock.start();
        kivrel::dev::postGlobalMouseButton(at, true);
        kivrel::bench::waitFor([&] { return sink.presses > before; });
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        samples.push_back(ms);
        kivrel::dev::postGlobalMouseButton(at, false);
        kivrel::bench::waitFor([] { return false; }, 5);
    }
    report(state, samples);
}
BENCHMARK(BM_XTestClickToPress)
    ->Arg(0)
    ->Arg(2)
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_XTestKeyToHotkey(benchmark::State& state)
{
    kivrel::platform::X11GlobalHotkey hotkey;
    kivrel::KeyCombo combo;
    combo.key = Qt::Key_K;
    combo.meta = true; // the Control key
    combo.shift = true;
    QString error;
    if (!hotkey.registerHotkey(1, combo, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    int fired = 0;
    QObject::connect(&hotkey, &kivrel::platform::IGlobalHotkey::activated, [&] { ++fired; });
    kivrel::bench::BusyCores busy(int(state.range(0)));
    std::vector<double> samples;
    constexpr int kKeyK = 40;
    for (auto _ : state) {
        const int before = fired;
        QElapsedTimer clock;
        clock.start();
        kivrel::dev::postGlobalKeyWithModifiers(kKeyK, true, true, false, false, true);
        kivrel::bench::waitFor([&] { return fired > before; });
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        samples.push_back(ms);
        kivrel::dev::postGlobalKeyWithModifiers(kKeyK, false, true, false, false, true);
    }
    report(state, samples);
}
BENCHMARK(BM_XTestKeyToHotkey)
    ->Arg(0)
    ->Arg(2)
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The anchor: the same click from the usual command-line tool, process
// start included.
void BM_XdotoolClickToPress(benchmark::State& state)
{
    PressSink sink;
    kivrel::dev::postGlobalMouseMove(sink.mapToGlobal(QPointF(150, 100)));
    kivrel::bench::BusyCores busy(int(state.range(0)));
    std::vector<double> samples;
    for (auto _ : state) {
        const int before = sink.presses;
        QElapsedTimer clock;
        clock.start();
        QProcess::startDetached(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
        kivrel::bench::waitFor([&] { return sink.presses > before; });
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        samples.push_back(ms);
        kivrel::bench::waitFor([] { return false; }, 20);
    }
    report(state, samples);
}
BENCHMARK(BM_XdotoolClickToPress)
    ->Arg(0)
    ->Arg(2)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kivrel::dev::releaseAllModifiers();
    return 0;
}
