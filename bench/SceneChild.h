#pragma once

// The recording benchmarks start themselves a second time as the desktop
// they record ("--scene <monitor>"): the painting then costs the recorder
// under test nothing. This is that child's start, shared.

#include "CpuTime.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <benchmark/benchmark.h>

namespace kivrel::bench {

inline QScreen* screenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

// Runs as the scene child when asked to (`runScene` shows the scene on the
// monitor and returns the exit code of its event loop), else runs the
// benchmarks. The child stays off the cores the recorder is pinned to (it
// inherited them), so they measure the recorder alone.
template <typename RunScene> int sceneChildOrBenchmarks(int argc, char** argv, RunScene runScene)
{
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--scene") {
        moveOffPinnedCores();
        QScreen* screen = screenNamed(QString::fromLocal8Bit(argv[2]));
        if (!screen)
            return 1;
        return runScene(app, *screen);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kivrel::bench
