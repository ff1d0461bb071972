// The main of the benchmarks that paint (fonts, images, widgets): a Qt
// application on the offscreen platform unless QT_QPA_PLATFORM names one,
// with the C library's heap in huge pages as the kivrel launcher runs the
// application (platform/linux/LargePageHeap.h).

#include <QApplication>

#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "EventTimes.h"
#include "platform/linux/LargePageHeap.h"

int main(int argc, char** argv)
{
    kivrel::platform::runAgainWithLargePageHeap(argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kivrel::bench::TimedApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
