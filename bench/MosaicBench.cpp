#include "annotate/MosaicShape.h"
#include "annotate/MosaicSource.h"
#include "annotate/RenderContext.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace kivrel;

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

// A 4K screenshot stand-in: gradients, blocks of colour, text-like noise.
const QImage& screenshot()
{
    static const QImage image = [] {
        QImage out(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&out);
        QLinearGradient sky(0, 0, kWidth, kHeight);
        sky.setColorAt(0, QColor(30, 60, 120));
        sky.setColorAt(1, QColor(220, 200, 160));
        p.fillRect(out.rect(), sky);
        QRandomGenerator random(3);
        for (int i = 0; i < 400; ++i)
            p.fillRect(random.bounded(kWidth), random.bounded(kHeight), 40 + random.bounded(400),
                8 + random.bounded(200), QColor::fromRgb(random.generate()));
        p.end();
        return out;
    }();
    return image;
}

// Mode 0: mosaic, block 15. Mode 1: blur of strength 15 (radius 8).
MosaicSource::Region request(const MosaicSource& source, int mode, const QRect& rect)
{
    return mode == 0 ? source.pixelatedRegion(15, rect) : source.blurredRegion(8, rect);
}

// A region not in the cache: eight rectangles far apart, taken in turn, so
// that every request misses the six cached regions.
void BM_MosaicRegionMiss(benchmark::State& state)
{
    const MosaicSource source(screenshot());
    const int mode = int(state.range(0));
    const QSize size(int(state.range(1)), int(state.range(2)));
    std::vector<QRect> rects;
    for (int i = 0; i < 8; ++i)
        rects.emplace_back(QPoint(100 + (i % 4) * 900, 100 + (i / 4) * 1000), size);
    size_t next = 0;
    for (auto _ : state) {
        const MosaicSource::Region region = request(source, mode, rects[next++ % rects.size()]);
        benchmark::DoNotOptimize(region.image.constBits());
    }
    state.SetLabel(mode == 0 ? "mosaic block 15" : "blur radius 8");
}
BENCHMARK(BM_MosaicRegionMiss)
    ->Args({ 0, 400, 300 })
    ->Args({ 1, 400, 300 })
    ->Args({ 0, 1600, 900 })
    ->Args({ 1, 1600, 900 })
    ->Unit(benchmark::kMillisecond);

// The same region again, as every repaint of an unmoved shape asks.
void BM_MosaicRegionHit(benchmark::State& state)
{
    const MosaicSource source(screenshot());
    const int mode = int(state.range(0));
    const QRect rect(1000, 800, 400, 300);
    request(source, mode, rect);
    for (auto _ : state) {
        const MosaicSource::Region region = request(source, mode, rect);
        benchmark::DoNotOptimize(region.image.cacheKey());
    }
    state.SetLabel(mode == 0 ? "mosaic block 15" : "blur radius 8");
}
BENCHMARK(BM_MosaicRegionHit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Dragging a 400 x 300 mosaic rectangle across a 4K canvas, 8 pixels per
// frame. Each frame repaints what the canvas would: the image under the old
// and new rectangle (or, with range(1) = 1, the whole canvas), then the
// shape. Iterations per second are frames per second.
void BM_DragMosaicRectangle4K(benchmark::State& state)
{
    const QImage& base = screenshot();
    MosaicSource source(base);
    RenderContext ctx;
    ctx.mosaic = &source;
    ctx.canvasRect = QRectF(0, 0, kWidth, kHeight);
    QImage canvas(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::black);
    MosaicShape shape;
    shape.mosaicMode = state.range(0) == 0 ? MosaicMode::Mosaic : MosaicMode::Blur;
    shape.mosaicIntensity = 15;
    const bool wholeCanvas = state.range(1) == 1;
    int step = 0;
    for (auto _ : state) {
        const QRectF before = shape.rect;
        const double x = 50 + (step * 8) % (kWidth - 500);
        const double y = 50 + (step * 4) % (kHeight - 400);
        ++step;
        shape.update(x, y, x + 400, y + 300);
        QPainter p(&canvas);
        const QRect dirty = wholeCanvas ? canvas.rect() : before.united(shape.rect).toAlignedRect();
        p.drawImage(dirty, base, dirty);
        shape.draw(p, ctx);
        p.end();
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(QStringLiteral("%1, %2")
                       .arg(shape.mosaicMode == MosaicMode::Mosaic ? "mosaic" : "blur",
                           wholeCanvas ? "whole canvas" : "dirty rectangle")
                       .toStdString());
}
BENCHMARK(BM_DragMosaicRectangle4K)
    ->Args({ 0, 0 })
    ->Args({ 1, 0 })
    ->Args({ 0, 1 })
    ->Args({ 1, 1 })
    ->Unit(benchmark::kMillisecond);

} // namespace
