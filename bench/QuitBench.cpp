// From SIGTERM to the process gone, for the real kivrel with nothing queued
// for the history (a desktop session that ends, `kill`, systemd). Run it
// under scripts/test-desktop: build/bench/bench_quit.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <csignal>

namespace {

// Starts kivrel in a home of its own and returns once it has settled: the
// log has its start line and the idle work after start-up had time to run.
bool startSettled(QProcess& process, const QTemporaryDir& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral(".local/state")));
    env.insert(QStringLiteral("KIVREL_ALLOW_MULTI"), QStringLiteral("1"));
    env.insert(QStringLiteral("KIVREL_NO_TELEMETRY"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(KIVREL_BINARY_DIR "/bin/kivrel"), {});
    if (!process.waitForStarted(15000))
        return false;
    QFile log(home.filePath(QStringLiteral(".local/state/Kivrel/kivrel.log")));
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        if (log.exists() && log.size() > 0) {
            QThread::msleep(2500);
            return process.state() == QProcess::Running;
        }
        QThread::msleep(20);
    }
    return false;
}

void BM_QuitOnSigtermWithIdleHistory(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir home;
        QProcess process;
        if (!startSettled(process, home)) {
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
