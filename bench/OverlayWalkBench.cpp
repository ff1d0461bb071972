// Seed 1's random walk over a capture overlay: the 220 operations of the
// flow suite's seeded walks (its own generator and operations), drawn on
// the test desktop's 3840 x 2160 monitor and replayed there with real XTest
// input on the synthetic screen. Each benchmark iteration is one operation.
//   scripts/test-desktop build/bench/bench_overlay_walk
// BM_OverlayWalkHandled: every piece of input waits only until it was
// handled (QaFlowsHandledWait: its last event delivered to a window of the
// application and what that queued, the repaint among it, run); the aim is
// a p95 of at most 16 ms an operation.
// BM_OverlayWalkFixedWaits, the anchor: the same walk with the suite's
// fixed waits after each piece of input.
// BM_SuiteStepWait, the other anchor: the suite's 22 ms wait after a drag
// step, as long as it lasts here.
// Counters: p50_ms and p95_ms an operation, drag_p95_ms over the drags
// (a press, one to five moves and a release, each repainting); with the
// handled waits also input_p95_ms (one piece of input from its post to its
// handling), idle_ops (operations that posted nothing: a draw that clicks
// no button, a toolbar toggle that keeps the toolbar, a press that would
// leave the session), acted_p95_ms over the others and timeouts (input
// never delivered within 10 s); budget_ms (16). KIVREL_WALK_OPS=1 lists
// every operation on stderr (see walk()).

#include "CpuTime.h"
#include "TempController.h"
#include "devtools/SyntheticCapturer.h"
#include "devtools/dev/Report.h"
#include "devtools/qa/flows/QaFlows.h"
#include "devtools/qa/flows/QaFlowsHandled.h"
#include "devtools/qa/flows/QaFlowsWalk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr quint32 kSeed = 1;
constexpr double kBudgetMs = 16;
constexpr QSize kMonitor(3840, 2160);

// The X server started beside this process (scripts/test-desktop's Xvfb).
long xvfbPid()
{
    const long parent = long(getppid());
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const long pid = entry.toLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const qsizetype close = text.lastIndexOf(')');
        if (close < 0 || !text.contains("(Xvfb)"))
            continue;
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLong() == parent)
            return pid;
    }
    return 0;
}

// Processor time of all threads of a process, in ms.
double processRunMs(long pid)
{
    double total = 0;
    const QString dir = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(dir + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (f.open(QIODevice::ReadOnly))
            total += f.readAll().split(' ').value(0).toDouble() / 1e6;
    }
    return total;
}

// scripts/test-desktop's RIGHT monitor.
const QScreen* bigMonitor()
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().size() == kMonitor)
            return screen;
    }
    return nullptr;
}

void walk(benchmark::State& state, bool handled)
{
    const QScreen* screen = bigMonitor();
    if (!screen) {
        state.SkipWithError("no 3840x2160 monitor (run it on scripts/test-desktop)");
        return;
    }
    kivrel::bench::TempController rig(kivrel::makeSyntheticCapturer());
    kivrel::QaFlowsState s(*rig.controller, rig.dir.path());
    if (!kivrel::qaFlowsStartSession(s, screen)) {
        state.SkipWithError("no overlay opened on the 3840x2160 monitor");
        return;
    }
    if (QSizeF(s.w, s.h) != QSizeF(kMonitor)) {
        const std::string why = "the overlay is " + std::to_string(int(s.w)) + "x" + std::to_string(int(s.h));
        state.SkipWithError(why.c_str());
        kivrel::qaFlowsEndSession(s);
        return;
    }
    std::optional<kivrel::QaFlowsHandledWait> wait;
    // From the end of each post to its handling: one press, move, release,
    // key or wheel turn of an operation.
    std::vector<double> inputMs;
    if (handled) {
        wait.emplace();
        s.awaitHandled = [&wait, &inputMs](const kivrel::QaFlowsPosted& posted) {
            QElapsedTimer clock;
            clock.start();
            (*wait)(posted);
            inputMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        };
    }
    kivrel::QaFlowsRandom random(kSeed);
    kivrel::qaFlowsWalkSelection(s);

    std::vector<double> operationMs;
    std::vector<double> actedMs;
    std::vector<double> dragMs;
    int step = 0;
    // KIVREL_WALK_OPS=1 lists every operation on stderr: what it was, the
    // tool and selection it met, its time, the processor time of this
    // thread and of the X server (a repaint pushed to Xvfb costs there too)
    // and each piece of input's wait.
    static const bool listOps = qEnvironmentVariableIsSet("KIVREL_WALK_OPS");
    const long server = listOps ? xvfbPid() : 0;
    for (auto _ : state) {
        const int waitsBefore = wait ? wait->waits() : 0;
        const size_t inputsBefore = inputMs.size();
        const double serverBefore = server ? processRunMs(server) : 0;
        const double threadBefore = kivrel::bench::threadCpuMs();
        const int toolBefore = int(s.currentTool());
        const QSizeF selectionBefore = s.selection().size();
        QElapsedTimer clock;
        clock.start();
        const kivrel::QaFlowsWalkOperation done = kivrel::qaFlowsWalkOperate(s, random);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (listOps) {
            QString inputs;
            for (size_t i = inputsBefore; i < inputMs.size(); ++i)
                inputs += QString::number(inputMs[i], 'f', 1) + QLatin1Char(' ');
            std::fprintf(stderr,
                "op %d kind=%d tool=%d selection=%dx%d skipped=%d ms=%.2f gui_cpu_ms=%.2f "
                "xserver_cpu_ms=%.2f inputs_ms=[%s]\n",
                step, int(done.step.kind), toolBefore, int(selectionBefore.width()),
                int(selectionBefore.height()), int(done.skipped), ms,
                kivrel::bench::threadCpuMs() - threadBefore,
                server ? processRunMs(server) - serverBefore : -1.0, inputs.trimmed().toUtf8().constData());
        }
        state.SetIterationTime(ms / 1000.0);
        operationMs.push_back(ms);
        if (wait && wait->waits() > waitsBefore)
            actedMs.push_back(ms);
        if (done.step.kind == kivrel::QaFlowsWalkStep::Kind::Drag && !done.skipped)
            dragMs.push_back(ms);
        // Leaving an open in-place editor is the walk's own step, not the
        // operation's.
        const QString failure = kivrel::qaFlowsWalkInvariants(s, step++, done);
        if (!failure.isEmpty()) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
    }
    state.counters["p50_ms"] = kivrel::bench::percentile(operationMs, 0.5);
    state.counters["p95_ms"] = kivrel::bench::percentile(operationMs, 0.95);
    state.counters["drag_p95_ms"] = kivrel::bench::percentile(dragMs, 0.95);
    state.counters["budget_ms"] = kBudgetMs;
    if (wait) {
        state.counters["input_p95_ms"] = kivrel::bench::percentile(inputMs, 0.95);
        state.counters["idle_ops"] = double(operationMs.size() - actedMs.size());
        state.counters["acted_p95_ms"] = kivrel::bench::percentile(actedMs, 0.95);
        state.counters["timeouts"] = wait->timeouts();
    }
    s.awaitHandled = nullptr;
    kivrel::qaFlowsEndSession(s);
    kivrel::dev::pump(200);
}

void BM_OverlayWalkHandled(benchmark::State& state)
{
    walk(state, true);
}
BENCHMARK(BM_OverlayWalkHandled)
    ->Iterations(kivrel::kQaFlowsWalkSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_OverlayWalkFixedWaits(benchmark::State& state)
{
    walk(state, false);
}
BENCHMARK(BM_OverlayWalkFixedWaits)
    ->Iterations(kivrel::kQaFlowsWalkSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_SuiteStepWait(benchmark::State& state)
{
    std::vector<double> samples;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        kivrel::qaFlowsWait(22);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        samples.push_back(ms);
    }
    state.counters["p50_ms"] = kivrel::bench::percentile(samples, 0.5);
    state.counters["p95_ms"] = kivrel::bench::percentile(samples, 0.95);
}
BENCHMARK(BM_SuiteStepWait)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
