// The image editor's renderer on a 4K screenshot with a colour background
// (padding 40, corner 27, shadow 15) and 20 annotations, one of them a
// mosaic and one a blur box: the finished 4551 x 2560 picture, and the
// canvas's repaint at fit zoom into 1600 x 1000. The anchor is the history's
// render of a 4K selection with 20 annotations (bench_history's
// BM_RenderSelection4K/0), run here in the same process. CPU times are the
// whole process's: Qt scales and converts large images on its own pool
// threads.

#include "DesktopScene.h"
#include "annotate/AnnotationManager.h"
#include "annotate/ExportService.h"
#include "annotate/MosaicSource.h"
#include "edit/EditDocument.h"
#include "edit/EditOps.h"
#include "edit/EditRenderer.h"

#include <QJsonObject>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace kivrel;
using namespace kivrel::edit;

namespace {

edit::EditDocument sceneDocument()
{
    EditDocument document;
    // The editor keeps its picture at pixel ratio 1.
    document.base = bench::desktop4k();
    document.base.setDevicePixelRatio(1.0);
    document.background.type = BackgroundType::Color;
    document.background.color = QStringLiteral("#4A6FA5");
    document.background.padding = 40;
    document.background.cornerRadius = 27;
    document.background.shadowSize = 15;
    return document;
}

// 18 plain shapes, a mosaic and a blur box, in pixels of the 4K picture.
std::unique_ptr<AnnotationManager> sceneShapes()
{
    QJsonArray list = bench::plainShapes(18);
    const auto box = [](const char* mode, int x) {
        return QJsonObject { { QStringLiteral("type"), QStringLiteral("mosaic") }, { QStringLiteral("x"), x },
            { QStringLiteral("y"), 600 }, { QStringLiteral("w"), 420 }, { QStringLiteral("h"), 260 },
            { QStringLiteral("mosaicMode"), QString::fromLatin1(mode) },
            { QStringLiteral("mosaicIntensity"), 15 } };
    };
    list.append(box("mosaic", 1200));
    list.append(box("blur", 1800));
    std::unique_ptr<AnnotationManager> manager = bench::annotationsFrom(list);
    manager->scaleAllGeometry(2);
    return manager;
}

} // namespace

static void BM_AnchorRenderSelection4K(benchmark::State& state)
{
    const QImage image = bench::desktop4k();
    const std::unique_ptr<AnnotationManager> document = bench::sceneAnnotations(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ExportService::renderSelection(image, QRectF(0, 0, 1920, 1080), document.get()));
}
BENCHMARK(BM_AnchorRenderSelection4K)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void BM_Render4K(benchmark::State& state)
{
    const EditDocument document = sceneDocument();
    const std::unique_ptr<AnnotationManager> annotations = sceneShapes();
    QSize size;
    for (auto _ : state) {
        const QImage out = EditRenderer::render(document, {}, annotations.get());
        size = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
}
BENCHMARK(BM_Render4K)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The canvas repaints with its own long-lived sources; the first paint
// fills their caches, as the canvas's first frame does.
static void BM_PaintFitZoom(benchmark::State& state)
{
    const EditDocument document = sceneDocument();
    const std::unique_ptr<AnnotationManager> annotations = sceneShapes();
    const EditLayout layout = computeLayout(document);
    QPoint origin;
    const QImage sampling = ops::samplingBase(document, &origin);
    MosaicSource mosaic(sampling);
    EditRenderer::Options options;
    options.mosaic = &mosaic;
    options.samplingImage = &sampling;
    options.samplingOrigin = origin;

    QImage view(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    const QRectF canvas = layout.canvasRect;
    const double zoom = std::min(view.width() / canvas.width(), view.height() / canvas.height());
    const QPointF pan((view.width() - canvas.width() * zoom) / 2 - canvas.left() * zoom,
        (view.height() - canvas.height() * zoom) / 2 - canvas.top() * zoom);
    const auto paint = [&] {
        view.fill(QColor(40, 40, 44));
        QPainter painter(&view);
        painter.translate(pan);
        painter.scale(zoom, zoom);
        EditRenderer::paint(painter, document, layout, {}, annotations.get(), options);
    };
    paint();
    for (auto _ : state) {
        paint();
        benchmark::DoNotOptimize(view.constBits());
    }
    state.counters["zoom"] = zoom;
}
BENCHMARK(BM_PaintFitZoom)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
