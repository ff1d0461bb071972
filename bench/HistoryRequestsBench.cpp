// The history window's copy of a 3840 x 2160 record with 20 shapes while a
// history job writes a 4K screenshot (it holds the history lock for the
// whole PNG write, as every history job does).
//
// BM_HistoryCopyDuringWrite/0 is the window's copy: rendered on a worker,
// the clipboard set on the GUI thread. BM_HistoryCopyDuringWrite/1 is the
// anchor: the same copy rendered on the GUI thread under the lock.
// BM_HistoryCopyDuringWrite/2 is the window's copy of the record its viewer
// shows (the viewer's picture is handed on, no render).
// Counters (ms, worst over the iterations):
//   stall_ms   longest the GUI thread went without turning its event loop
//   stall_cpu_ms  the most processor time the GUI thread spent between two
//              turns (the stall without the waits for a processor)
//   stall_runq_ms the most time the GUI thread waited for a processor
//              between two turns while it could have run
//   stall_blocked_ms the longest time between two turns that the GUI
//              thread slept (on files, locks, replies; with the 1 ms wait
//              for the next turn): the stall neither running nor waiting
//              for a processor
//   served_ms  from the request to the clipboard holding the image
//   write_ms   the history job's write, lock held
//   render_ms  the record's render alone, without contention (the middle
//              of five)
//   request_ms the request's own call on the GUI thread
//   stall_median_ms, served_median_ms the middle of the iterations
//   served_over_ms the most an iteration's served_ms exceeded its own
//              write_ms plus render_ms (negative: all within)
// Goal: stall_ms <= 16 and served_ms <= write_ms + render_ms (+ a few ms).
//   build/bench/bench_history_requests

#include "CpuTime.h"
#include "TempController.h"
#include "capture/overlay/CaptureOverlay.h"
#include "history/CaptureHistory.h"
#include "history/HistoryOutput.h"
#include "history/browser/HistoryWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "DesktopScene.h"

#include <algorithm>
#include <atomic>
#include <vector>

using kivrel::CaptureHistory;
using kivrel::HistoryRecord;

namespace {

constexpr size_t kHistoryCopyRenderSamples = 5;

struct Fixture : kivrel::bench::TempController {
    HistoryRecord record;
    QImage screenshot;
    double renderMs = 0;

    Fixture()
    {
        screenshot = kivrel::bench::desktop4k();
        HistoryRecord base;
        base.uuid = QStringLiteral("copied");
        base.dpr = screenshot.devicePixelRatio();
        base.annotations = QString::fromUtf8(QJsonDocument(kivrel::bench::plainShapes(20)).toJson());
        // Recognised already: the viewer would otherwise read its text.
        base.ocrState = QStringLiteral("done");
        record = history().add(base, screenshot, QImage());
        // The middle of a few renders: one alone varies too much on a busy
        // machine to weigh the served time against.
        std::vector<double> renders;
        for (size_t i = 0; i < kHistoryCopyRenderSamples; ++i) {
            QElapsedTimer clock;
            clock.start();
            const QImage out = kivrel::renderHistoryOutput(history(), record);
            if (out.isNull())
                break;
            renders.push_back(clock.nsecsElapsed() / 1e6);
        }
        renderMs = renders.size() == kHistoryCopyRenderSamples ? kivrel::bench::percentile(renders, 0.5) : -1;
        controller->showHistory();
        // Start-up work of the controller (the overlays made ahead of the
        // first screenshot, one display per turn of the event loop, each
        // with its native window and a display-sized buffer) is done before
        // the copy is measured. On a busy machine it takes longer than any
        // fixed wait: the wait lasts until every display's overlay has its
        // window, then a little more.
        QElapsedTimer waited;
        waited.start();
        while (preparedOverlays() < QGuiApplication::screens().size() && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QEventLoop settle;
        QTimer::singleShot(1000, &settle, &QEventLoop::quit);
        settle.exec();
    }

    static qsizetype preparedOverlays()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::count_if(windows.cbegin(), windows.cend(), [](const QWidget* w) {
            return qobject_cast<const kivrel::ui::CaptureOverlay*>(w)
                && w->testAttribute(Qt::WA_WState_Created);
        });
    }

    CaptureHistory history() const { return CaptureHistory(historyDir()); }
};

void BM_HistoryCopyDuringWrite(benchmark::State& state)
{
    Fixture f;
    if (f.renderMs < 0 || !f.controller->historyWindow()) {
        state.SkipWithError("no history record to copy");
        return;
    }
    const bool onGuiThread = state.range(0) == 1;
    if (state.range(0) == 2) {
        kivrel::ui::HistoryWindow* window = f.controller->historyWindow();
        window->openViewer(f.record.id);
        QElapsedTimer waited;
        waited.start();
        while (!window->hasKeptRender(f.record.id) && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!window->hasKeptRender(f.record.id)) {
            state.SkipWithError("the viewer did not render the record");
            return;
        }
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    double worstStall = 0;
    double worstStallCpu = 0;
    double worstStallRunQueue = 0;
    double worstStallBlocked = 0;
    double worstServed = 0;
    double worstWrite = 0;
    double worstRequest = 0;
    std::vector<double> stalls;
    std::vector<double> serveds;
    double worstServedOver = -1e9;
    for (auto _ : state) {
        clipboard->setText(QStringLiteral("before"));
        QCoreApplication::processEvents();

        // A history job writing a 4K screenshot, lock held throughout.
        std::atomic<bool> locked { false };
        std::atomic<double> writeMs { 0 };
        const QString dir = f.history().root();
        const QImage shot = f.screenshot;
        kivrel::historyPool()->start([&locked, &writeMs, dir, shot] {
            QMutexLocker lock(&kivrel::historyMutex());
            locked = true;
            QElapsedTimer clock;
            clock.start();
            HistoryRecord added;
            added.dpr = shot.devicePixelRatio();
            // With its output, as the controller's history jobs add a
            // screenshot: the thumbnail is made in the job, not later by
            // the window from the 4K picture.
            CaptureHistory(dir).add(added, shot, shot);
            writeMs = clock.nsecsElapsed() / 1e6;
        });
        while (!locked)
            QThread::yieldCurrentThread();

        bool served = false;
        const QMetaObject::Connection changed
            = QObject::connect(clipboard, &QClipboard::dataChanged, [&served] { served = true; });
        QElapsedTimer clock;
        clock.start();
        qint64 lastTurnNs = 0;
        double stall = 0;
        // The GUI thread's own processor time between turns: on a busy
        // machine the wall-clock gaps also count time the thread waited
        // for a processor.
        double lastTurnCpuMs = kivrel::bench::threadCpuMs();
        double lastTurnRunQueueMs = kivrel::bench::threadRunQueueMs();
        double stallCpu = 0;
        double stallRunQueue = 0;
        double stallBlocked = 0;
        // One turn of the GUI thread: its gap split into running, waiting
        // for a processor and sleeping.
        const auto turn = [&](qint64 now) {
            const double gapMs = (now - lastTurnNs) / 1e6;
            stall = std::max(stall, gapMs);
            lastTurnNs = now;
            const double cpu = kivrel::bench::threadCpuMs();
            const double runQueue = kivrel::bench::threadRunQueueMs();
            stallCpu = std::max(stallCpu, cpu - lastTurnCpuMs);
            stallRunQueue = std::max(stallRunQueue, runQueue - lastTurnRunQueueMs);
            stallBlocked
                = std::max(stallBlocked, gapMs - (cpu - lastTurnCpuMs) - (runQueue - lastTurnRunQueueMs));
            lastTurnCpuMs = cpu;
            lastTurnRunQueueMs = runQueue;
        };
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] { turn(clock.nsecsElapsed()); });
        ticker.start();
        if (onGuiThread)
            f.controller->copyImage(f.controller->renderHistoryRecord(f.record), kivrel::FilenameContext {});
        else
            Q_EMIT f.controller->historyWindow()->copyRequested(f.record);
        const qint64 afterRequest = clock.nsecsElapsed();
        worstRequest = std::max(worstRequest, afterRequest / 1e6);
        turn(afterRequest);
        if (!served) {
            QEventLoop loop;
            QObject::connect(clipboard, &QClipboard::dataChanged, &loop, &QEventLoop::quit);
            loop.exec();
        }
        const double servedMs = clock.nsecsElapsed() / 1e6;
        ticker.stop();
        QObject::disconnect(changed);
        kivrel::historyPool()->waitForDone(-1);

        worstStall = std::max(worstStall, stall);
        worstStallCpu = std::max(worstStallCpu, stallCpu);
        worstStallRunQueue = std::max(worstStallRunQueue, stallRunQueue);
        worstStallBlocked = std::max(worstStallBlocked, stallBlocked);
        worstServed = std::max(worstServed, servedMs);
        worstWrite = std::max(worstWrite, writeMs.load());
        worstServedOver = std::max(worstServedOver, servedMs - writeMs.load() - f.renderMs);
        stalls.push_back(stall);
        serveds.push_back(servedMs);
    }
    state.counters["stall_ms"] = worstStall;
    state.counters["stall_cpu_ms"] = worstStallCpu;
    state.counters["stall_runq_ms"] = worstStallRunQueue;
    state.counters["stall_blocked_ms"] = worstStallBlocked;
    state.counters["served_ms"] = worstServed;
    state.counters["write_ms"] = worstWrite;
    state.counters["request_ms"] = worstRequest;
    state.counters["render_ms"] = f.renderMs;
    state.counters["stall_median_ms"] = kivrel::bench::percentile(stalls, 0.5);
    state.counters["served_median_ms"] = kivrel::bench::percentile(serveds, 0.5);
    state.counters["served_over_ms"] = worstServedOver;
}
BENCHMARK(BM_HistoryCopyDuringWrite)->Arg(0)->Arg(1)->Arg(2)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
