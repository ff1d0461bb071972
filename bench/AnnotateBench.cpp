#include "annotate/AnnotationManager.h"
#include "annotate/ArrowShape.h"
#include "annotate/CircleShape.h"
#include "annotate/LineShape.h"
#include "annotate/MarkerRectShape.h"
#include "annotate/PathShape.h"
#include "annotate/RectShape.h"
#include "annotate/RenderContext.h"
#include "annotate/SequenceShape.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace kivrel;

constexpr int kCanvasWidth = 3840;
constexpr int kCanvasHeight = 2160;

// 200 shapes of every kind this library draws, spread over a 4K canvas at
// the sizes people draw them: boxes of 80-600 px, pen strokes of 60 points,
// arrows in every style (a third of them bent), numbered markers with text.
std::vector<std::unique_ptr<BaseShape>> mixedShapes(int count)
{
    QRandomGenerator random(8);
    const auto between = [&random](double low, double high) { return low + random.generateDouble() * (high - low); };
    const QList<QColor>& colours = annotationColors();
    std::vector<std::unique_ptr<BaseShape>> shapes;
    for (int i = 0; i < count; ++i) {
        const double x = between(50, kCanvasWidth - 700);
        const double y = between(50, kCanvasHeight - 700);
        const double w = between(80, 600);
        const double h = between(80, 600);
        std::unique_ptr<BaseShape> shape;
        switch (i % 8) {
        case 0: {
            auto s = std::make_unique<RectShape>();
            s->update(x, y, x + w, y + h);
            shape = std::move(s);
            break;
        }
        case 1: {
            auto s = std::make_unique<CircleShape>();
            s->update(x, y, x + w, y + h);
            shape = std::move(s);
            break;
        }
        case 2: {
            auto s = std::make_unique<LineShape>();
            s->update(x, y, x + w, y + h);
            shape = std::move(s);
            break;
        }
        case 3:
        case 4: {
            auto s = std::make_unique<PathShape>(i % 8 == 3 ? ToolType::Pen : ToolType::Marker);
            for (int k = 0; k < 60; ++k)
                s->points.append(QPointF(x + k * w / 60, y + h / 2 + std::sin(k / 6.0) * h / 3));
            if (s->type == ToolType::Marker) {
                s->compositeOperation = QStringLiteral("multiply");
                s->thickness = 20;
            }
            shape = std::move(s);
            break;
        }
        case 5: {
            auto s = std::make_unique<MarkerRectShape>();
            s->update(x, y, x + w, y + 40);
            s->compositeOperation = QStringLiteral("multiply");
            shape = std::move(s);
            break;
        }
        case 6: {
            auto s = std::make_unique<ArrowShape>();
            s->update(x, y, x + w, y + h);
            s->arrowStyle = static_cast<ArrowStyle>((i / 8) % kArrowStyleCount);
            if ((i / 8) % 3 == 0)
                s->ctrlOffset = QPointF(h / 4, -w / 4);
            shape = std::move(s);
            break;
        }
        default: {
            auto s = std::make_unique<SequenceShape>();
            s->update(x, y, x + w / 2, y + h / 2);
            s->selected = false;
            s->seqNumber = i / 8 + 1;
            s->numberType = static_cast<SequenceNumberType>((i / 8) % kSequenceNumberTypeCount);
            s->seqText = QStringLiteral("Step %1").arg(i / 8 + 1);
            shape = std::move(s);
            break;
        }
        }
        shape->color = colours.at(i % colours.size()).name();
        shape->thickness = shape->type == ToolType::Marker ? shape->thickness : between(2, 8);
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

// One repaint of a 4K canvas's annotations, each shape drawing itself.
void BM_Draw200MixedShapesOn4K(benchmark::State& state)
{
    const auto shapes = mixedShapes(static_cast<int>(state.range(0)));
    QImage canvas(kCanvasWidth, kCanvasHeight, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(QColor(200, 210, 220));
    RenderContext ctx;
    ctx.canvasRect = QRectF(0, 0, kCanvasWidth, kCanvasHeight);
    for (auto _ : state) {
        QPainter painter(&canvas);
        for (const auto& shape : shapes)
            shape->draw(painter, ctx);
        painter.end();
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_Draw200MixedShapesOn4K)->Arg(200)->Unit(benchmark::kMillisecond);

// The same 200 shapes in a document, drawn the way a canvas draws them.
struct DocumentCanvas {
    explicit DocumentCanvas(bool layers)
        : canvas(kCanvasWidth, kCanvasHeight, QImage::Format_ARGB32_Premultiplied)
    {
        for (auto& shape : mixedShapes(200))
            manager.shapes.push_back(std::move(shape));
        manager.shapeLayers.mode = layers ? ShapeLayers::Mode::Always : ShapeLayers::Mode::Never;
        canvas.fill(QColor(200, 210, 220));
        ctx.canvasRect = QRectF(0, 0, kCanvasWidth, kCanvasHeight);
    }
    // Paints limited to `region` the way a paint event limits a widget's
    // painter (the region is the engine's system clip, not a painter clip).
    void paint(const QRegion& region = {})
    {
        canvas.paintEngine()->setSystemClip(region);
        {
            QPainter painter(&canvas);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            manager.drawAll(painter, ctx);
        }
        canvas.paintEngine()->setSystemClip(QRegion());
    }
    AnnotationManager manager;
    QImage canvas;
    RenderContext ctx;
};

void reportLayers(benchmark::State& state, const DocumentCanvas& doc)
{
    state.counters["layer MB"] = double(doc.manager.shapeLayers.pixelCount()) * 4 / (1024 * 1024);
    state.counters["layers"] = doc.manager.shapeLayers.layerCount();
}

// A canvas's first repaint of a document of 200 shapes: nothing kept yet.
// Arg 1: layers are made (in parallel) and laid down; 0: drawn directly.
void BM_DrawAllFirst200(benchmark::State& state)
{
    DocumentCanvas doc(state.range(0) != 0);
    for (auto _ : state) {
        doc.manager.shapeLayers.clear();
        doc.paint();
        benchmark::DoNotOptimize(doc.canvas.constBits());
    }
    reportLayers(state, doc);
}
// CPU time counts every thread: missing layers are drawn on workers.
BENCHMARK(BM_DrawAllFirst200)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A full repaint of the same 200 unchanged shapes.
void BM_DrawAllRepaint200(benchmark::State& state)
{
    DocumentCanvas doc(state.range(0) != 0);
    doc.paint();
    for (auto _ : state) {
        doc.paint();
        benchmark::DoNotOptimize(doc.canvas.constBits());
    }
    reportLayers(state, doc);
}
BENCHMARK(BM_DrawAllRepaint200)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// One shape of the 200 moved by 40 px (to and fro): the repaint covers where
// it was and where it is, as a canvas that repaints only its damage does.
void BM_DrawAllOneMoved200(benchmark::State& state)
{
    DocumentCanvas doc(state.range(0) != 0);
    doc.paint();
    int step = 0;
    for (auto _ : state) {
        BaseShape& shape = *doc.manager.shapes[size_t(step * 37 % 200)];
        const double dx = (step / 200) % 2 == 0 ? 40 : -40;
        const QRect before = shape.paintBounds(doc.ctx).value_or(QRectF()).toAlignedRect();
        shape.move(dx, 0);
        // With layers the document tells what changed; drawn directly, the
        // old and new extents of the moved shape.
        const std::optional<QRectF> changed = doc.manager.changedArea(doc.ctx);
        const QRect after = shape.paintBounds(doc.ctx).value_or(QRectF()).toAlignedRect();
        doc.paint(changed ? QRegion(changed->toAlignedRect()) : QRegion(before).united(after));
        benchmark::DoNotOptimize(doc.canvas.constBits());
        ++step;
    }
    reportLayers(state, doc);
}
BENCHMARK(BM_DrawAllOneMoved200)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Picking the shape under the pointer: the top-most first, as a press does.
// Points are spread over the canvas, so most tests go through every shape.
void BM_HitTest200Shapes(benchmark::State& state)
{
    const auto shapes = mixedShapes(static_cast<int>(state.range(0)));
    QRandomGenerator random(9);
    std::vector<QPointF> points;
    for (int i = 0; i < 1024; ++i)
        points.emplace_back(random.bounded(kCanvasWidth), random.bounded(kCanvasHeight));
    size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        const QPointF p = points[next++ & 1023];
        const BaseShape* found = nullptr;
        for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
            if ((*it)->isHit(p.x(), p.y())) {
                found = it->get();
                break;
            }
        }
        hits += found != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.counters["hit share"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HitTest200Shapes)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
