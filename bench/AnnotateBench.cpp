#include "annotate/AnnotationManager.h"
#include "annotate/ArrowShape.h"
#include "annotate/CircleShape.h"
#include "annotate/LineShape.h"
#include "annotate/MarkerRectShape.h"
#include "annotate/MosaicSource.h"
#include "annotate/PathShape.h"
#include "annotate/RectShape.h"
#include "annotate/RenderContext.h"
#include "annotate/SequenceShape.h"

#include <QImage>
#include <QLinearGradient>
#include <QStringList>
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
    const auto between
        = [&random](double low, double high) { return low + random.generateDouble() * (high - low); };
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
BENCHMARK(BM_DrawAllFirst200)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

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
BENCHMARK(BM_DrawAllRepaint200)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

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
BENCHMARK(BM_DrawAllOneMoved200)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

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

// Documents made to cost as much painting as a stored record can ask for.
QString hostileDocument(int which)
{
    const auto repeated = [](int count, const auto& shape) {
        QStringList objects;
        for (int i = 0; i < count; ++i)
            objects.append(shape(i));
        return QStringLiteral("[%1]").arg(objects.join(u','));
    };
    const auto stroke = [](int count, const auto& point, int width) {
        QStringList points;
        for (int i = 0; i < count; ++i) {
            const QPointF p = point(i);
            points.append(QStringLiteral("{\"x\":%1,\"y\":%2}").arg(p.x()).arg(p.y()));
        }
        return QStringLiteral("[{\"type\":\"pen\",\"thickness\":%1,\"color\":\"#C0FF3030\",\"points\":[%2]}]")
            .arg(width)
            .arg(points.join(u','));
    };
    switch (which) {
    case 0: // 10,000 spotlights (0.8 MB)
        return repeated(10000, [](int i) {
            return QStringLiteral(R"({"type":"spotlight","x":%1,"y":%2,"w":60,"h":40,"isRound":%3})")
                .arg((i * 37) % 3780)
                .arg((i * 53) % 2120)
                .arg(i % 2 ? QStringLiteral("true") : QStringLiteral("false"));
        });
    case 1: // a 5 MB pen stroke of 100,000 scattered points, 1000 px wide
        // (64-bit products: an int product overflows, and the loop with it)
        return stroke(
            100000, [](int i) { return QPointF(qint64(i) * 7919 % 3840, qint64(i) * 104729 % 2160); }, 1000);
    case 2: // a stroke zigzagging over the whole canvas, 1000 px wide
        return stroke(
            100000, [](int i) { return QPointF(i % 2 ? 3800 : 20, (i * 7) % 2100); }, 1000);
    case 3: // 10,000 full-canvas mosaics of different cell sizes
        return repeated(10000, [](int i) {
            return QStringLiteral(R"({"type":"mosaic","x":0,"y":0,"w":3840,"h":2160,"mosaicIntensity":%1,)"
                                  R"("mosaicMode":"%2"})")
                .arg(2 + i % 300)
                .arg(i % 2 ? QStringLiteral("blur") : QStringLiteral("mosaic"));
        });
    case 4: // 10,000 frames 1000 px thick over the whole canvas
        return repeated(10000, [](int i) {
            return QStringLiteral(R"({"type":"rect","x":%1,"y":0,"w":3800,"h":2160,"thickness":1000})")
                .arg(i % 40);
        });
    default: // 10,000 full-canvas highlighter boxes
        return repeated(10000, [](int) {
            return QStringLiteral(R"({"type":"marker","markerRect":true,"x":0,"y":0,"w":3840,"h":2160})");
        });
    }
}

// Loading one of the documents above into a 4K canvas and drawing it
// whole, as the overlay does when it steps to a stored record. The limits
// keep this under about half a second for any document they accept.
void BM_HostileDocumentLoadAndDraw4K(benchmark::State& state)
{
    const QString document = hostileDocument(int(state.range(0)));
    QImage base(kCanvasWidth, kCanvasHeight, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&base);
        QLinearGradient sky(0, 0, kCanvasWidth, kCanvasHeight);
        sky.setColorAt(0, QColor(30, 60, 120));
        sky.setColorAt(1, QColor(220, 200, 160));
        p.fillRect(base.rect(), sky);
    }
    QImage canvas(kCanvasWidth, kCanvasHeight, QImage::Format_ARGB32_Premultiplied);
    std::size_t kept = 0;
    for (auto _ : state) {
        MosaicSource mosaic(base);
        RenderContext ctx;
        ctx.canvasRect = QRectF(0, 0, kCanvasWidth, kCanvasHeight);
        ctx.mosaic = &mosaic;
        ctx.base = &base;
        AnnotationManager manager;
        manager.loadFromJson(document, QStringLiteral("{}"), {}, 0);
        canvas = base;
        QPainter painter(&canvas);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        manager.drawAll(painter, ctx);
        painter.end();
        kept = manager.shapes.size();
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.counters["shapes kept"] = double(kept);
    state.counters["MB"] = double(document.size()) / 1e6;
}
BENCHMARK(BM_HostileDocumentLoadAndDraw4K)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
