// Cost of one logged message: masking, formatting, size check, open, append,
// close. Writes into a private temporary state folder, never the user's log.

#include "app/FileLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Stands in for the console, so the figure is the file log's own cost.
void quietHandler(QtMsgType, const QMessageLogContext&, const QString&) { }

void BM_LogPlainMessage(benchmark::State& state)
{
    for (auto _ : state)
        qWarning("capture finished: 3840x2160 on RIGHT in 42 ms, saved to history item 1234");
}
BENCHMARK(BM_LogPlainMessage);

void BM_LogMessageWithSecret(benchmark::State& state)
{
    for (auto _ : state)
        qWarning("upload to share host: token=3f2a9c0b17e44d5e share_password=hunter2 size=183234");
}
BENCHMARK(BM_LogMessageWithSecret);

void BM_LogTail64KiB(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(kivrel::recentLogTail(64 * 1024));
}
BENCHMARK(BM_LogTail64KiB);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(&quietHandler);
    kivrel::installFileLogging();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
