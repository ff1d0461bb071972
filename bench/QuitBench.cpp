// From SIGTERM to the process gone, for the real kivrel with nothing queued
// for the history (a desktop session that ends, `kill`, systemd). Run it
// under scripts/test-desktop: build/bench/bench_quit.

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "KivrelProcess.h"

#include <csignal>

namespace {

void BM_QuitOnSigtermWithIdleHistory(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir home;
        QProcess process;
        if (!startKivrelSettled(process, home, QStringLiteral(KIVREL_BINARY_DIR "/bin/kivrel"))) {
            state.SkipWithError("kivrel did not start (run under scripts/test-desktop)");
            break;
        }
        QElapsedTimer timer;
        timer.start();
        ::kill(pid_t(process.processId()), SIGTERM);
        const bool ended = process.waitForFinished(30000);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!ended) {
            process.kill();
            process.waitForFinished(5000);
            state.SkipWithError("kivrel did not end within 30 s of SIGTERM");
            break;
        }
    }
}
BENCHMARK(BM_QuitOnSigtermWithIdleHistory)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
