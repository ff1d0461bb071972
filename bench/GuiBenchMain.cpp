// The main of the benchmarks that paint (fonts, images, widgets): a Qt
// application on the offscreen platform unless QT_QPA_PLATFORM names one.

#include <QApplication>

#include <benchmark/benchmark.h>

#include "BenchMain.h"

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
