// From SIGTERM to the process gone, for the real kivrel (a desktop session
// that ends, `kill`, systemd): with nothing queued for the history, and with
// each kind of window open, opened as a user opens it (tests/app/QuitScenes.h;
// the opening is not timed), and with a screen recording running. Run it
// under scripts/test-desktop: build/bench/bench_quit. Each window row reports
// the median of its runs.

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "KivrelProcess.h"
#include "QuitScenes.h"

#include <csignal>

namespace {

// Sends SIGTERM and reports the time to the process's end; false when it
// did not end within 30 s.
bool timeSigterm(benchmark::State& state, QProcess& process)
{
    QElapsedTimer timer;
    timer.start();
    ::kill(pid_t(process.processId()), SIGTERM);
    const bool ended = process.waitForFinished(30000);
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    if (!ended) {
        process.kill();
        process.waitForFinished(5000);
        state.SkipWithError("kivrel did not end within 30 s of SIGTERM");
    }
    return ended;
}

void BM_QuitOnSigtermWithIdleHistory(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir home;
        QProcess process;
        if (!startKivrelSettled(process, home, QStringLiteral(KIVREL_BINARY_DIR "/bin/kivrel"))) {
            state.SkipWithError("kivrel did not start (run under scripts/test-desktop)");
            break;
        }
        if (!timeSigterm(state, process))
            break;
    }
}
BENCHMARK(BM_QuitOnSigtermWithIdleHistory)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void quitWithWindowOpen(benchmark::State& state, const kivrel::test::WindowScene* scene)
{
    for (auto _ : state) {
        kivrel::test::QuitScene quitScene(scene->welcomeSeen);
        if (!quitScene.isValid()) {
            state.SkipWithError("no X display with XTest (run under scripts/test-desktop)");
            break;
        }
        if (scene->needsTray)
            quitScene.startTrayer();
        QProcess* kivrel = quitScene.startKivrel(scene->arguments);
        if (!kivrel || !scene->open(quitScene)) {
            state.SkipWithError(
                qPrintable(QStringLiteral("the window did not open: ") + quitScene.failure()));
            break;
        }
        // What the opening set going (a capture's record, the overlays
        // made again after a capture) settles first, as a user's pause would.
        QTest::qWait(1000);
        QElapsedTimer timer;
        timer.start();
        if (!timeSigterm(state, *kivrel))
            break;
        // A recording's finish is part of the end, and reported on its own:
        // finish_ms within the whole, rest_ms the end without it.
        static const QRegularExpression finished(
            QStringLiteral("recording finished at the end in (\\d+) ms"));
        const QRegularExpressionMatch match = finished.match(kivrel::test::QuitScene::logText());
        if (match.hasMatch()) {
            const double finishMs = match.captured(1).toDouble();
            state.counters["finish_ms"] = finishMs;
            state.counters["rest_ms"] = double(timer.elapsed()) - finishMs;
        }
    }
}

void registerWindowRows()
{
    for (const kivrel::test::WindowScene& scene : kivrel::test::windowScenes()) {
        benchmark::RegisterBenchmark(
            ("BM_QuitOnSigtermWith/" + std::string(scene.name)).c_str(), quitWithWindowOpen, &scene)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    registerWindowRows();
    return runBenchmarks(argc, argv);
}
