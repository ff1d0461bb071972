// The editing canvas on a 4K screenshot with a colour background (padding,
// shadow and corner radius) and 200 annotations, 10 of them mosaic or blur
// boxes and 3 smart-erase boxes: one repaint while one shape is dragged, at
// fit zoom, 1 and 4 in a 1600 x 1000 canvas (press-to-pixel: the pointer
// events and the repaint that shows them), from the kept pixels and, as the
// anchor, drawing everything (counter p95Ms: the 95th percentile frame);
// the undo pixels and peak memory of 30 quarter turns of the 4K picture and
// of a 1920 x 20000 stitch; and an export, which must reuse the canvas's
// erase source (counter `newInpaints`).

#include "DesktopScene.h"
#include "annotate/AnnotationManager.h"
#include "annotate/erase/EraseSource.h"
#include "edit/CanvasFrame.h"
#include "edit/EditCanvas.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace kivrel;

namespace {

QJsonObject box(const char* type, int x, int y, const char* mode = nullptr)
{
    QJsonObject o { { QStringLiteral("type"), QString::fromLatin1(type) }, { QStringLiteral("x"), x },
        { QStringLiteral("y"), y }, { QStringLiteral("w"), 300 }, { QStringLiteral("h"), 160 } };
    if (mode) {
        o.insert(QStringLiteral("mosaicMode"), QString::fromLatin1(mode));
        o.insert(QStringLiteral("mosaicIntensity"), 15);
    }
    return o;
}

QString twoHundredShapes()
{
    QJsonArray list = bench::plainShapes(187);
    for (int i = 0; i < 10; ++i)
        list.append(box("mosaic", 200 + 340 * i, 1500, i % 2 ? "blur" : "mosaic"));
    for (int i = 0; i < 3; ++i)
        list.append(box("smart_erase", 400 + 900 * i, 1800));
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

std::unique_ptr<ui::EditCanvas> sceneCanvas()
{
    auto canvas = std::make_unique<ui::EditCanvas>();
    canvas->resize(1600, 1000);
    canvas->setBaseImage(bench::desktop4k());
    canvas->document.background.type = edit::BackgroundType::Color;
    canvas->document.background.color = QStringLiteral("#4A6FA5");
    canvas->annotations.loadFromJson(twoHundredShapes(), QStringLiteral("{}"), {}, 0);
    canvas->annotationsReplaced();
    canvas->onSmartEraseTick();
    canvas->documentChanged(true);
    return canvas;
}

void send(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

double peakRssMb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Args: 0 fit, else the zoom in percent; 1 the canvas keeps its pixels and
// mends them, 0 it draws everything every frame (the anchor).
void BM_CanvasDragRepaint(benchmark::State& state)
{
    edit::CanvasFrame::enabled = state.range(1) != 0;
    auto canvas = sceneCanvas();
    canvas->show();
    QCoreApplication::processEvents();
    if (state.range(0) > 0)
        canvas->applyCamera(edit::Camera { state.range(0) / 100.0, QPointF(-200, -150) }, false);
    canvas->setTool(ToolType::Rect);
    // The first plain shape: select it with a click on its edge.
    const BaseShape* shape = canvas->annotations.shapes.front().get();
    const QRectF bounds = shape->bounds().value_or(QRectF());
    const QPointF edge = canvas->toView(QPointF(bounds.left(), bounds.center().y()));
    send(canvas.get(), QEvent::MouseButtonPress, edge, Qt::LeftButton);
    send(canvas.get(), QEvent::MouseButtonRelease, edge, Qt::NoButton);
    send(canvas.get(), QEvent::MouseButtonPress, edge, Qt::LeftButton);
    canvas->repaint();
    const edit::CanvasFrame::Counts before = edit::CanvasFrame::counts();
    int step = 0;
    std::vector<double> frameMs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double dx = (step++ % 2) ? 0 : 6;
        send(canvas.get(), QEvent::MouseMove, edge + QPointF(dx, dx), Qt::LeftButton);
        canvas->repaint();
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    send(canvas.get(), QEvent::MouseButtonRelease, edge, Qt::NoButton);
    const edit::CanvasFrame::Counts after = edit::CanvasFrame::counts();
    edit::CanvasFrame::enabled = true;
    state.counters["fullFrames"]
        = benchmark::Counter(double(after.frames - before.frames + after.direct - before.direct),
            benchmark::Counter::kAvgIterations);
    state.counters["mends"]
        = benchmark::Counter(double(after.mends - before.mends), benchmark::Counter::kAvgIterations);
    if (!frameMs.empty()) {
        std::sort(frameMs.begin(), frameMs.end());
        state.counters["p95Ms"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 95 / 100)];
    }
}
BENCHMARK(BM_CanvasDragRepaint)
    ->ArgsProduct({ { 0, 100, 400 }, { 1, 0 } })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ThirtyRotations4K(benchmark::State& state)
{
    for (auto _ : state) {
        ui::EditCanvas canvas;
        canvas.resize(1600, 1000);
        canvas.setBaseImage(bench::desktop4k());
        for (int i = 0; i < 30; ++i)
            canvas.rotateCcw();
        state.counters["undoMB"] = double(canvas.undoPixelBytes()) / (1 << 20);
    }
    state.counters["peakRssMB"] = peakRssMb();
}
BENCHMARK(BM_ThirtyRotations4K)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ThirtyRotationsTallStitch(benchmark::State& state)
{
    QImage tall(1920, 20000, QImage::Format_ARGB32_Premultiplied);
    tall.fill(QColor(90, 120, 180));
    for (auto _ : state) {
        ui::EditCanvas canvas;
        canvas.resize(1600, 1000);
        canvas.setBaseImage(tall);
        for (int i = 0; i < 30; ++i)
            canvas.rotateCcw();
        state.counters["undoMB"] = double(canvas.undoPixelBytes()) / (1 << 20);
        state.counters["steps"] = double(canvas.undoStack.size());
    }
    state.counters["peakRssMB"] = peakRssMb();
}
BENCHMARK(BM_ThirtyRotationsTallStitch)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ExportImage(benchmark::State& state)
{
    auto canvas = sceneCanvas();
    const erase::EraseSource* source = canvas->eraseSource.get();
    const QImage erased = source ? source->image() : QImage();
    int newInpaints = 0;
    for (auto _ : state) {
        const QImage out = canvas->exportImage();
        benchmark::DoNotOptimize(out.constBits());
        if (canvas->eraseSource.get() != source
            || canvas->eraseSource->image().cacheKey() != erased.cacheKey())
            ++newInpaints;
    }
    state.counters["newInpaints"] = newInpaints;
}
BENCHMARK(BM_ExportImage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
