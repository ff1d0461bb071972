// Export of a 50-step 4K guide from the step editor window: on its worker
// (the GUI thread only copies the guide and shows the progress card) the
// event loop keeps turning, measured by a 5 ms timer's lateness; the
// synchronous exportTo() on the GUI thread in the same run is the anchor
// (the loop is blocked for its whole length). A cancel from the card's
// slot reaches idle within the time of one item.
//
// Run on the test desktop:
//   scripts/test-desktop build/bin/bench_step_editor_export

#include "EventWait.h"
#include "config/SettingsConfig.h"
#include "steps/StepDocStore.h"
#include "steps/editor/StepEditorWindow.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using kivrel::ui::StepEditorWindow;

namespace {

constexpr int kSteps = 50;
constexpr int kTickMs = 5;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// 50 screenshots of 3840 x 2160 with a few shapes each.
QString guide()
{
    static QString dir;
    if (!dir.isEmpty())
        return dir;
    dir = folder().filePath(QStringLiteral("guide"));
    QDir().mkpath(dir);
    kivrel::steps::StepDocument doc;
    doc.title = QStringLiteral("4K guide");
    doc.created = QDateTime::currentDateTime();
    doc.cover.enabled = true;
    doc.cover.subtitle = QStringLiteral("benchmark");
    for (int i = 1; i <= kSteps; ++i) {
        QImage image(3840, 2160, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((i * 29) % 360, 40, 235));
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 6));
        for (int k = 0; k < 20; ++k)
            painter.drawRect(100 + k * 170, 200 + (k * 97) % 1500, 400, 120);
        painter.end();
        kivrel::steps::Step step;
        step.id = kivrel::steps::newStepId();
        step.image = QStringLiteral("step-%1.png").arg(i, 3, 10, QLatin1Char('0'));
        step.title = QStringLiteral("Step %1").arg(i);
        step.desc = QStringLiteral("What to do in step %1.").arg(i);
        kivrel::steps::StepDocStore::writeImage(dir, step.image, image);
        doc.steps.append(step);
    }
    kivrel::steps::StepDocStore::save(doc, dir);
    return dir;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * (values.size() - 1) + 0.5))];
}

// Lateness of a 5 ms timer while `run` goes on, in ms.
std::vector<double> loopLateness(const std::function<void()>& start, const std::function<bool()>& done)
{
    std::vector<double> late;
    QElapsedTimer clock;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(kTickMs);
    qint64 last = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        late.push_back(std::max(0.0, (now - last) / 1e6 - kTickMs));
        last = now;
    });
    clock.start();
    tick.start();
    start();
    kivrel::bench::waitFor(done, 900000);
    // A synchronous start blocks the loop until it returns: that wait is one
    // late tick.
    const qint64 now = clock.nsecsElapsed();
    late.push_back(std::max(0.0, (now - last) / 1e6 - kTickMs));
    tick.stop();
    return late;
}

void BM_ExportOnWorkerVsOnGuiThread(benchmark::State& state)
{
    const auto format = StepEditorWindow::ExportFormat(state.range(0));
    StepEditorWindow window(kivrel::SettingsConfig {});
    window.openAfterExport = false;
    window.show();
    if (!window.openDocument(guide(), nullptr)) {
        state.SkipWithError("guide not opened");
        return;
    }
    const QString target
        = folder().filePath(QStringLiteral("out.%1").arg(format == StepEditorWindow::Pdf ? "pdf" : "pptx"));
    double workerS = 0;
    double syncS = 0;
    std::vector<double> workerLate;
    std::vector<double> syncLate;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        workerLate = loopLateness(
            [&] { window.startExport(format, target, nullptr); }, [&] { return !window.isExporting(); });
        workerS = timer.nsecsElapsed() / 1e9;
        timer.start();
        syncLate = loopLateness([&] { window.exportTo(format, target, nullptr); }, [] { return true; });
        syncS = timer.nsecsElapsed() / 1e9;
    }
    state.counters["worker_s"] = workerS;
    state.counters["worker_loop_p99_ms"] = percentile(workerLate, 0.99);
    state.counters["worker_loop_max_ms"] = percentile(workerLate, 1.0);
    state.counters["sync_s"] = syncS;
    state.counters["sync_loop_max_ms"] = percentile(syncLate, 1.0);
}
BENCHMARK(BM_ExportOnWorkerVsOnGuiThread)
    ->Arg(StepEditorWindow::Pdf)
    ->Arg(StepEditorWindow::Pptx)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_CancelToIdle(benchmark::State& state)
{
    StepEditorWindow window(kivrel::SettingsConfig {});
    window.openAfterExport = false;
    window.show();
    if (!window.openDocument(guide(), nullptr)) {
        state.SkipWithError("guide not opened");
        return;
    }
    const QString target = folder().filePath(QStringLiteral("cancelled.pdf"));
    std::vector<double> toIdle;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            window.startExport(StepEditorWindow::Pdf, target, nullptr);
            kivrel::bench::waitFor([] { return false; }, 300 + 700 * round);
            QElapsedTimer timer;
            timer.start();
            window.cancelExport();
            kivrel::bench::waitFor([&] { return !window.isExporting(); }, 60000);
            toIdle.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    state.counters["cancel_to_idle_max_ms"] = percentile(toIdle, 1.0);
    state.counters["cancel_to_idle_median_ms"] = percentile(toIdle, 0.5);
}
BENCHMARK(BM_CancelToIdle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
