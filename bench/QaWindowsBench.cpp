// The window suite's heaviest step and its scan, on the test desktop:
//
//   scripts/test-desktop build/bench/bench_qa_windows --benchmark_filter=<one>
//
// Run one benchmark per process: the peak RSS counter is the process's.
//
// - BM_ExtremeEditorRow: the editor on an 8000x6000 picture, opened by the
//   application's controller (openEditor), then a rectangle, zoom, fit, a
//   turn to the left and the export, as the suite's largest extreme-image
//   row does it.
// - BM_RotateAnchor: the floor for the same picture: one QImage turn by 90
//   degrees plus one copy.
// - BM_FindClippedTextSettingsPage/<page>: the clipped-text scan of the
//   settings window showing that page.

#include "app/AppController.h"
#include "config/SettingsStore.h"
#include "devtools/qa/ClippedText.h"
#include "edit/EditCanvas.h"
#include "edit/window/EditWindow.h"
#include "settings/SettingsWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTransform>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace kivrel {
namespace {

double peakRssMb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

QImage hugePicture()
{
    QImage image(8000, 6000, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(90, 140, 220));
    return image;
}

void BM_ExtremeEditorRow(benchmark::State& state)
{
    const QImage image = hugePicture();
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
    AppServices services;
    services.trayMode = false;
    services.historyDir = dir.filePath(QStringLiteral("history"));
    AppController controller(&store, std::move(services));
    controller.start();
    QSize out;
    for (auto _ : state) {
        // As the window suite does it: the controller opens its editor.
        controller.openEditor(image);
        ui::EditWindow* window = nullptr;
        while (!window) {
            QCoreApplication::processEvents();
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* editor = qobject_cast<ui::EditWindow*>(widget);
                if (editor && editor->isVisible() && editor->canvas()->document.base.size() == image.size())
                    window = editor;
            }
        }
        ui::EditCanvas* canvas = window->canvas();
        canvas->setTool(ToolType::Rect);
        canvas->annotations.handleTouchStart(0, 0, 15);
        canvas->annotations.handleTouchMove(0, 0, 4000, 3000, false);
        canvas->annotations.handleTouchEnd();
        canvas->zoomBy(2.0);
        canvas->fitToView();
        canvas->rotateCcw();
        QCoreApplication::processEvents();
        out = canvas->exportImage().size();
        state.PauseTiming();
        window->close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (out != QSize(6000, 8000))
        state.SkipWithError("the export is not the turned picture");
    state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_ExtremeEditorRow)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RotateAnchor(benchmark::State& state)
{
    const QImage image = hugePicture();
    for (auto _ : state) {
        QImage turned = image.transformed(QTransform().rotate(-90));
        QImage copy = turned.copy();
        benchmark::DoNotOptimize(copy.constBits());
    }
    state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_RotateAnchor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FindClippedTextSettingsPage(benchmark::State& state)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("Kivrel.conf")));
    ui::SettingsWindow window(&store, nullptr);
    window.show();
    while (!window.allPagesBuilt())
        QCoreApplication::processEvents();
    window.showPage(int(state.range(0)));
    QCoreApplication::processEvents();
    for (auto _ : state)
        benchmark::DoNotOptimize(findClippedText(&window));
}
BENCHMARK(BM_FindClippedTextSettingsPage)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kivrel
