#include "annotate/ShapeLayers.h"

#include "annotate/RenderContext.h"
#include "annotate/SmartEraseShape.h"
#include "annotate/TextShape.h"
#include "annotate/erase/EraseSource.h"

#include <QPaintEngine>
#include <QPainter>
#include <QtConcurrent/QtConcurrentMap>

#include <emmintrin.h>

#include <algorithm>
#include <vector>

namespace kivrel {

namespace {

// How many runs ahead the canvas rows are fetched while laying down ink.
constexpr qsizetype kPrefetchRuns = 16;

// Largest layer one shape may use, in device pixels.
constexpr qint64 kMaxLayerPixels = qint64(4096) * 4096;

double pixelRatioOf(const QPainter& painter)
{
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

// The device pixels a layer over `area` covers; empty when the painter turns
// or shears, since a layer in device pixels cannot follow that.
QRect deviceTarget(const QTransform& device, const QRectF& area)
{
    if (device.type() > QTransform::TxScale)
        return {};
    return device.mapRect(area).toAlignedRect();
}

// Layers up to this many pixels are drawn in a buffer that each thread keeps,
// which spares them the page faults of fresh memory.
constexpr qsizetype kScratchPixels = qsizetype(1) << 19;

// The shape's layer content in the device pixels `target` of a painter with
// transform `device` and the given hints. A small layer lives in the
// thread's buffer: it holds until the thread's next layer.
QImage renderLayer(const BaseShape& shape, const RenderContext& ctx, const QTransform& device,
    const QRect& target, QPainter::RenderHints hints)
{
    const qsizetype pixels = qsizetype(target.width()) * target.height();
    QImage layer;
    if (pixels <= kScratchPixels) {
        thread_local std::vector<quint32> scratch;
        if (qsizetype(scratch.size()) < pixels)
            scratch.resize(size_t(kScratchPixels));
        std::fill_n(scratch.data(), pixels, 0u);
        layer = QImage(reinterpret_cast<uchar*>(scratch.data()), target.width(), target.height(),
            target.width() * 4, QImage::Format_ARGB32_Premultiplied);
    } else {
        layer = QImage(target.size(), QImage::Format_ARGB32_Premultiplied);
        if (layer.isNull())
            return layer;
        layer.fill(Qt::transparent);
    }
    {
        QPainter lp(&layer);
        lp.setRenderHints(hints);
        lp.setTransform(device * QTransform::fromTranslate(-target.x(), -target.y()));
        shape.drawLayerContent(lp, ctx);
    }
    return layer;
}

// The first pixel from `x` on that is (`ink`) or is not transparent, four at
// a time while they can.
int skip(const quint32* row, int x, int width, bool ink)
{
    const __m128i zero = _mm_setzero_si128();
    const auto at = [row](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)); };
    if (!ink) {
        // Most of a layer is empty: sixteen at a time.
        while (x + 16 <= width
            && _mm_movemask_epi8(_mm_cmpeq_epi32(
                   _mm_or_si128(_mm_or_si128(at(x), at(x + 4)), _mm_or_si128(at(x + 8), at(x + 12))), zero))
                == 0xffff)
            x += 16;
    }
    const int stop = ink ? 0 : 0xffff;
    while (x + 4 <= width && _mm_movemask_epi8(_mm_cmpeq_epi32(at(x), zero)) == stop)
        x += 4;
    while (x < width && (row[x] != 0) == ink)
        ++x;
    return x;
}

// Qt's rounded x / 255 for x up to 255 * 255 * 3.
inline uint div255(uint x)
{
    return (x + (x >> 8) + 0x80) >> 8;
}

// Each channel of x times a / 255, rounded as QPainter rounds it.
inline uint byteMul(uint x, uint a)
{
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return uint(t) | uint(t >> 24);
}

// x * a + y * b per channel, divided by 255 (a + b = 255).
inline uint interpolate255(uint x, uint a, uint y, uint b)
{
    uint t = (x & 0xff00ff) * a + (y & 0xff00ff) * b;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a + ((y >> 8) & 0xff00ff) * b;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

// Source over, premultiplied, at a constant alpha of 0..255.
inline uint overPixel(uint d, uint s, uint alpha)
{
    if (alpha != 255)
        s = byteMul(s, alpha);
    return s + byteMul(d, 255 - (s >> 24));
}

// Multiply, premultiplied, mixed with the destination at a constant alpha.
inline uint multiplyPixel(uint d, uint s, uint alpha)
{
    const uint da = d >> 24;
    const uint sa = s >> 24;
    const auto op
        = [da, sa](uint dc, uint sc) { return div255(sc * dc + sc * (255 - da) + dc * (255 - sa)); };
    const uint r = op((d >> 16) & 0xff, (s >> 16) & 0xff);
    const uint g = op((d >> 8) & 0xff, (s >> 8) & 0xff);
    const uint b = op(d & 0xff, s & 0xff);
    const uint a = 255 - div255((255 - sa) * (255 - da));
    const uint mixed = (a << 24) | (r << 16) | (g << 8) | b;
    return alpha == 255 ? mixed : interpolate255(mixed, alpha, d, 255 - alpha);
}

// The same four pixels at a time in 16-bit lanes, where every sum stays
// below 2^16: over always; multiply when the destination is opaque, where
// each channel becomes d * (255 - sa + s) / 255 (alpha included, as 255).
inline __m128i div255x8(__m128i t)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
}

inline __m128i alphasx8(__m128i pixels)
{
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

inline __m128i overx8(__m128i d, __m128i s, __m128i alpha, bool partial)
{
    if (partial)
        s = div255x8(_mm_mullo_epi16(s, alpha));
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alphasx8(s));
    return _mm_add_epi16(s, div255x8(_mm_mullo_epi16(d, inverse)));
}

inline __m128i multiplyOpaquex8(__m128i d, __m128i s, __m128i alpha, bool partial)
{
    const __m128i factor = _mm_add_epi16(_mm_sub_epi16(_mm_set1_epi16(255), alphasx8(s)), s);
    const __m128i mixed = div255x8(_mm_mullo_epi16(d, factor));
    if (!partial)
        return mixed;
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return div255x8(_mm_add_epi16(_mm_mullo_epi16(mixed, alpha), _mm_mullo_epi16(d, rest)));
}

template <bool Multiply> void blendRun(quint32* dst, const quint32* src, int n, uint alpha)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphas = _mm_set1_epi16(short(alpha));
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    const bool partial = alpha != 255;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (Multiply && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, opaque), opaque)) != 0xffff) {
            for (int k = i; k < i + 4; ++k)
                dst[k] = multiplyPixel(dst[k], src[k], alpha);
            continue;
        }
        const __m128i dLow = _mm_unpacklo_epi8(d, zero);
        const __m128i dHigh = _mm_unpackhi_epi8(d, zero);
        const __m128i sLow = _mm_unpacklo_epi8(s, zero);
        const __m128i sHigh = _mm_unpackhi_epi8(s, zero);
        const __m128i low
            = Multiply ? multiplyOpaquex8(dLow, sLow, alphas, partial) : overx8(dLow, sLow, alphas, partial);
        const __m128i high = Multiply ? multiplyOpaquex8(dHigh, sHigh, alphas, partial)
                                      : overx8(dHigh, sHigh, alphas, partial);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(low, high));
    }
    for (; i < n; ++i)
        dst[i] = Multiply ? multiplyPixel(dst[i], src[i], alpha) : overPixel(dst[i], src[i], alpha);
}

// The image the painter draws into, when it can be written directly: one
// of the 32-bit formats the loops above handle, and no clip of the
// painter's own (only the paint event's region, which is whole pixels).
QImage* directTarget(const QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || painter.hasClipping())
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32)
        return nullptr;
    return image;
}

// The device pixels a painter's widget or image covers; empty when unknown.
QRect visiblePixels(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    if (!device)
        return {};
    QRectF logical;
    if (device->devType() == QInternal::Widget) {
        logical = QRectF(0, 0, device->width(), device->height());
    } else if (device->devType() == QInternal::Image) {
        const auto* image = static_cast<const QImage*>(device);
        const double ratio = image->devicePixelRatio();
        logical = QRectF(0, 0, image->width() / ratio, image->height() / ratio);
    } else {
        return {};
    }
    bool invertible = false;
    const QTransform unworld = painter.worldTransform().inverted(&invertible);
    return invertible ? (unworld * painter.deviceTransform()).mapRect(logical).toAlignedRect() : QRect();
}

// Whether a painter repaints every pixel of `area` (logical coordinates)
// that its widget or image shows.
bool repaintsAll(const QPainter& painter, const QRectF& area)
{
    QRect pixels = painter.deviceTransform().mapRect(area).toAlignedRect();
    if (const QRect visible = visiblePixels(painter); !visible.isEmpty())
        pixels = pixels.intersected(visible);
    const QRegion wanted(pixels);
    if (const QPaintEngine* engine = painter.paintEngine()) {
        const QRegion system = engine->systemClip();
        if (!system.isEmpty() && system.intersected(wanted) != wanted)
            return false;
    }
    if (painter.hasClipping()) {
        const QRegion clip = painter.deviceTransform().map(painter.clipRegion());
        if (clip.intersected(wanted) != wanted)
            return false;
    }
    return true;
}

} // namespace

std::optional<QRectF> ShapeLayers::repaintArea(const QPainter& painter)
{
    std::optional<QRectF> area;
    if (const QPaintEngine* engine = painter.paintEngine()) {
        const QRegion system = engine->systemClip();
        bool invertible = false;
        const QTransform toLogical = painter.deviceTransform().inverted(&invertible);
        if (!system.isEmpty() && invertible)
            area = toLogical.mapRect(QRectF(system.boundingRect()));
    }
    if (painter.hasClipping()) {
        const QRectF clip = painter.clipBoundingRect();
        area = area ? area->intersected(clip) : clip;
    }
    return area;
}

bool ShapeLayers::drawThroughLayer(QPainter& painter, const BaseShape& shape, const RenderContext& ctx,
    const QRectF& area, const QList<BaseShape::LayerPass>& passes)
{
    const QTransform device = painter.deviceTransform();
    // Only the part that can show: within the image and the repainted area.
    QRect target = deviceTarget(device, area);
    if (const QImage* image = directTarget(painter))
        target &= image->rect();
    if (const std::optional<QRectF> repaint = repaintArea(painter); repaint && !target.isEmpty())
        target &= deviceTarget(device, *repaint).adjusted(-1, -1, 1, 1);
    if (target.isEmpty() || qint64(target.width()) * target.height() > kMaxLayerPixels)
        return false;
    QImage layer = renderLayer(shape, ctx, device, target, painter.renderHints());
    if (layer.isNull())
        return false;
    if (layDown(painter, inkOf(layer, target.topLeft()), passes))
        return true;
    const double ratio = pixelRatioOf(painter);
    layer.setDevicePixelRatio(ratio);
    const double baseOpacity = painter.opacity();
    painter.save();
    // Back to device pixels: the painter keeps only its device's pixel ratio.
    painter.resetTransform();
    for (const BaseShape::LayerPass& pass : passes) {
        painter.setOpacity(baseOpacity * pass.alpha);
        painter.setCompositionMode(
            pass.multiply ? QPainter::CompositionMode_Multiply : QPainter::CompositionMode_SourceOver);
        painter.drawImage(QPointF(target.x() / ratio, target.y() / ratio), layer);
    }
    painter.restore();
    return true;
}

ShapeLayers::Ink ShapeLayers::inkOf(const QImage& layer, const QPoint& topLeft)
{
    Ink ink;
    if (layer.format() != QImage::Format_ARGB32_Premultiplied)
        return ink;
    const int width = layer.width();
    // At most the whole layer; pages are only touched as they are filled.
    ink.pixels.reserve(size_t(width) * size_t(layer.height()));
    for (int y = 0; y < layer.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(layer.constScanLine(y));
        int x = 0;
        while (x < width) {
            x = skip(row, x, width, false);
            if (x == width)
                break;
            const int start = x;
            x = skip(row, x, width, true);
            ink.runs.push_back(
                { y + topLeft.y(), start + topLeft.x(), x + topLeft.x(), qsizetype(ink.pixels.size()) });
            ink.pixels.insert(ink.pixels.end(), row + start, row + x);
        }
    }
    if (ink.pixels.size() < ink.pixels.capacity() / 2)
        ink.pixels.shrink_to_fit(); // kept layers hold what they use
    return ink;
}

bool ShapeLayers::layDown(QPainter& painter, const Ink& ink, const QList<BaseShape::LayerPass>& passes)
{
    QImage* target = directTarget(painter);
    if (!target)
        return false;
    // The pixels that may change: the image, within the paint event's region.
    QRegion allowed(target->rect());
    if (const QRegion system = painter.paintEngine()->systemClip(); !system.isEmpty())
        allowed &= system;
    // Writes go to the buffer the painter itself draws into (it made it
    // unshared when it began), hence no detaching bits().
    auto* bits = const_cast<uchar*>(target->constBits());
    const qsizetype stride = target->bytesPerLine();
    // QPainter keeps opacity in whole 1/256 steps (truncated) and blends with
    // (steps * 255) >> 8.
    struct Blend {
        uint alpha;
        bool multiply;
    };
    std::vector<Blend> blends;
    for (const BaseShape::LayerPass& pass : passes) {
        const int steps = int(painter.opacity() * pass.alpha * 256);
        const uint alpha = uint(std::clamp(steps, 0, 256) * 255) >> 8;
        if (alpha != 0)
            blends.push_back({ alpha, pass.multiply });
    }
    if (blends.empty())
        return true;
    for (const QRect& clip : allowed) {
        const auto first = std::lower_bound(ink.runs.begin(), ink.runs.end(), clip.top(),
            [](const Ink::Run& run, int y) { return run.y < y; });
        const auto last = ink.runs.end();
        for (auto run = first; run != last && run->y <= clip.bottom(); ++run) {
            // Runs lie on successive rows, each a cache miss of its own
            // unless fetched ahead.
            if (last - run > kPrefetchRuns) {
                const Ink::Run& ahead = run[kPrefetchRuns];
                __builtin_prefetch(bits + ahead.y * stride + qsizetype(ahead.x0) * 4, 1);
            }
            const int x0 = std::max(run->x0, clip.left());
            const int x1 = std::min(run->x1, clip.right() + 1);
            if (x0 >= x1)
                continue;
            auto* dst = reinterpret_cast<quint32*>(bits + run->y * stride) + x0;
            const quint32* src = ink.pixels.data() + run->offset + (x0 - run->x0);
            // All passes while the row is at hand.
            for (const Blend& blend : blends) {
                if (blend.multiply)
                    blendRun<true>(dst, src, x1 - x0, blend.alpha);
                else
                    blendRun<false>(dst, src, x1 - x0, blend.alpha);
            }
        }
    }
    return true;
}

std::optional<QRectF> ShapeLayers::drawnExtent(
    const BaseShape& shape, const RenderContext& ctx, QByteArray& state)
{
    state = shape.drawState();
    if (std::optional<QRectF> bounds = shape.paintBounds(ctx))
        return bounds;
    if (shape.type != ToolType::Mosaic && shape.type != ToolType::SmartErase && shape.type != ToolType::Text)
        return std::nullopt;
    if (const auto* text = dynamic_cast<const TextShape*>(&shape)) {
        state += char(text->editing ? 1 : 0);
        const double scale = ctx.textSelectionScale > 0 ? ctx.textSelectionScale : TextShape::selScale;
        state.append(reinterpret_cast<const char*>(&scale), sizeof scale);
    }
    return shape.drawnArea(ctx);
}

std::optional<QRectF> ShapeLayers::trackedExtent(
    const BaseShape& shape, const RenderContext& ctx, QByteArray* state)
{
    if (const auto* box = dynamic_cast<const SmartEraseShape*>(&shape); box && box->processing)
        return std::nullopt;
    QByteArray own;
    std::optional<QRectF> extent = drawnExtent(shape, ctx, state ? *state : own);
    if (extent || (shape.type != ToolType::Spotlight && shape.type != ToolType::Watermark))
        return extent;
    // Both draw over the whole canvas and nowhere else but the spotlight's
    // handles: a new canvas is a new extent, which counts as a change.
    const QRectF canvas = ctx.effectiveCanvasRect();
    if (!(canvas.width() > 0 && canvas.height() > 0))
        return std::nullopt;
    if (shape.type == ToolType::Watermark)
        return canvas;
    const std::optional<QRectF> handles = shape.boundsGrownBy(shape.strokeReach(ctx));
    return handles ? canvas.united(*handles) : std::optional<QRectF>();
}

QByteArray ShapeLayers::sourcesKey(const RenderContext& ctx)
{
    const qint64 keys[]
        = { ctx.base ? ctx.base->cacheKey() : 0, ctx.erase ? ctx.erase->image().cacheKey() : 0 };
    QByteArray key(reinterpret_cast<const char*>(keys), sizeof keys);
    key.append(reinterpret_cast<const char*>(&ctx.origin), sizeof ctx.origin);
    return key;
}

bool ShapeLayers::keepsLayersFor(const QPainter& painter) const
{
    switch (mode) {
    case Mode::Never:
        return false;
    case Mode::WidgetsOnly:
        if (!painter.device() || painter.device()->devType() != QInternal::Widget)
            return false;
        break;
    case Mode::Always:
        break;
    }
    // A layer laid down at another opacity or composition would not give
    // the pixels of the shape drawn that way.
    return painter.opacity() >= 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver
        && painter.deviceTransform().type() <= QTransform::TxScale;
}

void ShapeLayers::draw(QPainter& painter, const QList<BaseShape*>& shapes, const RenderContext& ctx)
{
    std::optional<QRectF> area = repaintArea(painter);
    if (!ctx.drawArea.isEmpty())
        area = area ? area->intersected(ctx.drawArea) : ctx.drawArea;
    const QImage* image = directTarget(painter);
    const bool keep = image && keepsLayersFor(painter);
    // Workers must not fall back on their own thread's canvas and unit.
    RenderContext resolved = ctx;
    resolved.canvasRect = ctx.effectiveCanvasRect();
    resolved.handleUnit = ctx.effectiveHandleUnit();
    const QTransform device = painter.deviceTransform();
    const QPainter::RenderHints hints = painter.renderHints();

    struct Step {
        const BaseShape* shape = nullptr;
        Layer* layer = nullptr;
    };
    std::vector<Step> steps;
    steps.reserve(size_t(shapes.size()));
    std::vector<Step> missing;
    const bool track = keepsLayersFor(painter);
    bool unbounded = false;
    for (const BaseShape* shape : shapes) {
        const std::optional<QRectF> bounds = shape->paintBounds(resolved);
        const std::optional<QRectF> extent = bounds ? bounds : trackedExtent(*shape, resolved, nullptr);
        unbounded = unbounded || !extent;
        const auto kept = keep ? m_layers.find(shape) : m_layers.end();
        if (kept != m_layers.end())
            kept->second.used = true;
        std::optional<QByteArray> state;
        if (track && extent) {
            // What the canvas shows once this repaint is done, where it
            // covers the shape's extent before and after.
            const auto shown = m_shown.find(shape);
            if (shown != m_shown.end())
                shown->second.seen = true;
            if (repaintsAll(painter, *extent)
                && (shown == m_shown.end() || repaintsAll(painter, shown->second.bounds))) {
                QByteArray tracked;
                trackedExtent(*shape, resolved, &tracked);
                m_shown[shape] = { tracked, shape->selected, resolved.handleUnit, *extent, true };
                if (bounds)
                    state = std::move(tracked);
            }
        }
        if (extent && area && !extent->intersects(*area))
            continue;
        if (!bounds && !ctx.drawArea.isEmpty()) {
            const std::optional<QRectF> drawn = shape->drawnArea(resolved);
            if (drawn && !drawn->intersects(ctx.drawArea))
                continue;
        }
        if (!keep || !bounds || !shape->drawsFromStoredState()) {
            steps.push_back({ shape, nullptr });
            continue;
        }
        const QRect target = deviceTarget(device, *bounds).intersected(image->rect());
        if (target.isEmpty())
            continue; // wholly outside the device
        if (!state)
            state = shape->drawState();
        if (kept != m_layers.end()) {
            const Layer& layer = kept->second;
            if (layer.target == target && layer.hints == int(hints) && layer.device == device
                && layer.state == *state) {
                steps.push_back({ shape, &kept->second });
                continue;
            }
            m_pixels -= qint64(layer.ink.pixels.size());
            m_layers.erase(kept);
        }
        if (qint64(target.width()) * target.height() > kMaxLayerPixels || m_pixels >= pixelBudget) {
            steps.push_back({ shape, nullptr });
            continue;
        }
        Layer& layer = m_layers[shape];
        layer.state = std::move(*state);
        layer.device = device;
        layer.target = target;
        layer.hints = int(hints);
        layer.used = true;
        steps.push_back({ shape, &layer });
        missing.push_back({ shape, &layer });
    }

    if (track) {
        m_tracking = true;
        m_drawnUnbounded = m_drawnUnbounded || unbounded;
        m_shownSources = sourcesKey(resolved);
    }

    const auto render = [&](const Step& step) {
        const QImage layer = renderLayer(*step.shape, resolved, device, step.layer->target, hints);
        step.layer->rendered = !layer.isNull();
        step.layer->ink = inkOf(layer, step.layer->target.topLeft());
    };
    if (missing.size() == 1)
        render(missing.front());
    else if (!missing.empty())
        QtConcurrent::blockingMap(missing, render);
    for (const Step& step : missing)
        m_pixels += qint64(step.layer->ink.pixels.size());

    for (const Step& step : steps) {
        if (!step.layer || !step.layer->rendered
            || !layDown(painter, step.layer->ink, step.shape->layerPasses()))
            step.shape->draw(painter, ctx);
    }
}

void ShapeLayers::dropUnused(const QPainter& painter)
{
    for (auto it = m_layers.begin(); it != m_layers.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            m_pixels -= qint64(it->second.ink.pixels.size());
            it = m_layers.erase(it);
        }
    }
    // A shape that is gone stays counted until a repaint covers where it was.
    const bool track = keepsLayersFor(painter);
    if (track) {
        m_shownUnbounded = m_drawnUnbounded;
        m_drawnUnbounded = false;
    }
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        if (!it->second.seen && track && repaintsAll(painter, it->second.bounds)) {
            it = m_shown.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
}

std::optional<QRectF> ShapeLayers::changedArea(
    const QList<BaseShape*>& shapes, const RenderContext& ctx) const
{
    if (!m_tracking || m_shownUnbounded || m_shownSources != sourcesKey(ctx))
        return std::nullopt;
    const double unit = ctx.effectiveHandleUnit();
    QRectF area;
    const auto add = [&area](const QRectF& r) { area = area.isEmpty() ? r : area.united(r); };
    std::unordered_map<const BaseShape*, bool> present;
    for (const BaseShape* shape : shapes) {
        QByteArray state;
        const std::optional<QRectF> bounds = trackedExtent(*shape, ctx, &state);
        if (!bounds)
            return std::nullopt;
        present[shape] = true;
        const auto shown = m_shown.find(shape);
        if (shown == m_shown.end()) {
            add(*bounds);
            continue;
        }
        const Shown& was = shown->second;
        if (was.bounds != *bounds || was.selected != shape->selected || (shape->selected && was.unit != unit)
            || was.state != state) {
            add(was.bounds);
            add(*bounds);
        }
    }
    for (const auto& [shape, shown] : m_shown) {
        if (!present.count(shape))
            add(shown.bounds);
    }
    return area;
}

void ShapeLayers::clear()
{
    m_layers.clear();
    m_pixels = 0;
    m_shown.clear();
    m_shownSources.clear();
    m_tracking = false;
    m_shownUnbounded = false;
    m_drawnUnbounded = false;
}

} // namespace kivrel
