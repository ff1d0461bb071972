// The editing canvas on a 4K screenshot with a colour background (padding,
// shadow and corner radius) and 200 annotations, 10 of them mosaic or blur
// boxes and 3 smart-erase boxes: one repaint while one shape is dragged, at
// fit zoom, 1 and 4 in a 1600 x 1000 canvas (press-to-pixel: the pointer
// events and the repaint that shows them); the undo pixels and peak memory
// of 30 quarter turns of the 4K picture and of a 1920 x 20000 stitch; and an
// export, which must reuse the canvas's erase source (counter `newInpaints`).

#include "DesktopScene.h"
#include "annotate/AnnotationManager.h"
#include "annotate/erase/EraseSource.h"
#include "edit/EditCanvas.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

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

// Arg: 0 fit, else the zoom in percent.
void BM_CanvasDragRepaint(benchmark::State& state)
{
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
    int step = 0;
    for (auto _ : state) {
        const double dx = (step++ % 2) ? 0 : 6;
        send(canvas.get(), QEvent::MouseMove, edge + QPointF(dx, dx), Qt::LeftButton);
        canvas->repaint();
    }
    send(canvas.get(), QEvent::MouseButtonRelease, edge, Qt::NoButton);
}
BENCHMARK(BM_CanvasDragRepaint)->Arg(0)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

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
