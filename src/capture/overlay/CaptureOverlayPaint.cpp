#include "capture/overlay/CaptureOverlay.h"
#include "ui/RasterTarget.h"
#include "capture/overlay/OverlayGeometry.h"

#include "annotate/HandlePainter.h"
#include "annotate/ParallelBands.h"
#include "annotate/RenderContext.h"
#include "capture/SelectionGeometry.h"
#include "platform/CaptureHops.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPaintEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kivrel::ui {

namespace {

// The selection's outline and the halo around it.
const QColor kOutlineLine(255, 255, 255, 235);
const QColor kOutlineHalo(0, 0, 0, 170);

bool fuzzyEqual(double a, double b)
{
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

// A view of an image's pixels at device pixel ratio 1, sharing its buffer.
QImage deviceView(const QImage& image)
{
    if (image.isNull())
        return {};
    return QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(), image.format());
}

// The ring of a rectangle being dragged: everything within 18 px of its
// edges, inside and out.
QRegion band(const QRectF& r)
{
    QRegion region(r.adjusted(-18, -18, 18, 18).toAlignedRect());
    const QRectF inner = r.adjusted(18, 18, -18, -18);
    if (inner.isValid())
        region -= QRegion(inner.toAlignedRect());
    return region;
}

// A background repaint of at least this many pixels is split into bands of
// at least half as many, on threads of their own.
constexpr qint64 kBandedPaintPixels = 1 << 19;

constexpr int kMagnifierPart = 150;
constexpr int kColourPart = 64;

// Black at alpha 128 painted over a premultiplied pixel halves every
// channel and raises alpha by 128 (within one level of a painter's blend,
// and several times faster on a 4K image). `alpha` is or-ed in: 0xff000000
// for targets without an alpha channel.
void darkenRow(const quint32* in, quint32* out, int count, quint32 alpha)
{
    int x = 0;
#if defined(__SSE2__)
    // Four pixels a step: a 4K background is 8 million pixels per paint.
    const __m128i low7 = _mm_set1_epi32(0x7f7f7f7f);
    const __m128i half = _mm_set1_epi32(int(0x80000000u));
    const __m128i opaque = _mm_set1_epi32(int(alpha));
    for (; x + 4 <= count; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        const __m128i d = _mm_add_epi32(_mm_and_si128(_mm_srli_epi32(v, 1), low7), half);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(d, opaque));
    }
#endif
    for (; x < count; ++x)
        out[x] = (((in[x] >> 1) & 0x7f7f7f7fu) + 0x80000000u) | alpha;
}

QImage darkenedCopy(const QImage& source)
{
    const QImage src = source.format() == QImage::Format_ARGB32_Premultiplied
        ? source
        : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(src.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return out;
    for (int y = 0; y < src.height(); ++y)
        darkenRow(reinterpret_cast<const quint32*>(src.constScanLine(y)),
            reinterpret_cast<quint32*>(out.scanLine(y)), src.width(), 0);
    return out;
}

// Whether every pixel's alpha is 255, sixteen bytes at a time.
bool opaqueImage(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        int x = 0;
        quint32 all = 0xffffffffu;
#if defined(__SSE2__)
        __m128i acc = _mm_set1_epi32(-1);
        for (; x + 4 <= image.width(); x += 4)
            acc = _mm_and_si128(acc, _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)));
        alignas(16) quint32 lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), acc);
        all = lanes[0] & lanes[1] & lanes[2] & lanes[3];
#endif
        for (; x < image.width(); ++x)
            all &= row[x];
        if ((all >> 24) != 0xffu)
            return false;
    }
    return true;
}

} // namespace

// The darkened copy serves only painters whose target is not a plain image
// at the frozen image's scale (see darkenIntoTarget): it is made on the
// first such paint, not when the overlay opens.
void CaptureOverlay::rebuildDimmed()
{
    dimmed = QImage();
    syncDeviceImages();
}

void CaptureOverlay::ensureDimmed()
{
    if (!dimmed.isNull() || frozen.isNull())
        return;
    const QImage& shown = shownFrozen();
    dimmed = darkenedCopy(shown);
    dimmed.setDevicePixelRatio(shown.devicePixelRatio());
    dimmedDevice = deviceView(dimmed);
}

const QImage& CaptureOverlay::shownFrozen() const
{
    return frozenShown.isNull() ? frozen : frozenShown;
}

// What the background and the selection are painted from: the frozen
// image premultiplied. A record with more pixels than the display shows
// for it (taken on a larger or denser display) is scaled to the display's
// pixels once here, with the nearest pixels as an unsmoothed painter would
// draw it: every paint then copies pixels instead of scaling a picture of
// up to four times as many, and no darkened copy of the whole record is
// made.
void CaptureOverlay::syncDeviceImages()
{
    dimmedDevice = deviceView(dimmed);
    frozenOpaqueKnown = false;
    frozenShown = QImage();
    if (!frozen.isNull() && frozen.format() != QImage::Format_ARGB32_Premultiplied)
        frozenShown = frozen.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double ratio = display.devicePixelRatio > 0 ? display.devicePixelRatio : 1.0;
    if (!frozen.isNull() && frozen.devicePixelRatio() > ratio
        && !fuzzyEqual(frozen.devicePixelRatio(), ratio)) {
        const QSizeF logical = frozen.deviceIndependentSize();
        const QSize pixels(std::max(1, int(std::lround(logical.width() * ratio))),
            std::max(1, int(std::lround(logical.height() * ratio))));
        QImage scaled = shownFrozen().scaled(pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // Memory refused for the smaller copy leaves the painter scaling
        // the record itself, as before.
        if (!scaled.isNull()) {
            scaled.setDevicePixelRatio(ratio);
            frozenShown = std::move(scaled);
        }
    }
    frozenDevice = deviceView(shownFrozen());
}

bool CaptureOverlay::deviceBlitOk() const
{
    return !frozenDevice.isNull() && fuzzyEqual(devicePixelRatioF(), shownFrozen().devicePixelRatio())
        && (dimmedDevice.isNull() || dimmedDevice.size() == frozenDevice.size());
}

// Whether every pixel of the frozen image is opaque: painted over anything,
// it then gives its own pixels, which may as well be copied. Worked out once
// per image, on the first paint that asks.
bool CaptureOverlay::frozenOpaque() const
{
    if (frozenDevice.isNull())
        return false;
    if (!frozenOpaqueKnown) {
        frozenOpaqueKnown = true;
        frozenIsOpaque = !shownFrozen().hasAlphaChannel() || opaqueImage(frozenDevice);
    }
    return frozenIsOpaque;
}

// The device pixels of frozenDevice that blitFrozen covers for `r`.
QRect CaptureOverlay::frozenDeviceRect(const QRectF& r) const
{
    const double ratio = devicePixelRatioF();
    const QPoint topLeft(int(std::floor(r.x() * ratio)), int(std::floor(r.y() * ratio)));
    const QPoint bottomRight(
        int(std::ceil((r.x() + r.width()) * ratio)) - 1, int(std::ceil((r.y() + r.height()) * ratio)) - 1);
    return QRect(topLeft, bottomRight).intersected(frozenDevice.rect());
}

// Writes the darkened frozen pixels of the area being painted straight into
// the window's pixel buffer: one pass over the pixels, and no darkened copy
// to make when the overlay opens. Within `bright` (device pixels of the
// frozen image; may be empty) the frozen pixels are copied as they are
// instead, which is what blitFrozen then paints there over an opaque image:
// each pixel is written once. Only for a raster image target at the frozen
// image's scale with a whole-pixel offset; false otherwise, and the caller
// paints the darkened copy instead.
bool CaptureOverlay::darkenIntoTarget(QPainter& painter, const QRect& bright) const
{
    if (!deviceBlitOk())
        return false;
    QPoint offset;
    QImage* target = ui::rasterTarget(painter, devicePixelRatioF(), &offset);
    if (!target)
        return false;
    const QImage::Format format = target->format();
    if (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32)
        return false;
    const QRegion clip = painter.paintEngine()->systemClip();
    if (clip.isEmpty())
        return false;
    const QRect source = frozenDevice.rect().translated(offset) & target->rect();
    const QRect copied = bright.translated(offset) & source;
    const quint32 alpha = format == QImage::Format_RGB32 ? 0xff000000u : 0;
    // The engine paints into the same buffer; constBits() takes no copy of it.
    auto* bits = const_cast<uchar*>(target->constBits());
    const qsizetype stride = target->bytesPerLine();
    // The rows [top, bottom] of every part of the clip; the parts do not
    // overlap, so bands of rows can be written side by side.
    const auto paintRows = [&](int top, int bottom) {
        for (const QRect& r : clip) {
            const QRect area = r & source;
            const QRect inside = area & copied;
            for (int y = std::max(area.top(), top); y <= std::min(area.bottom(), bottom); ++y) {
                const auto* row
                    = reinterpret_cast<const quint32*>(frozenDevice.constScanLine(y - offset.y()));
                auto* out = reinterpret_cast<quint32*>(bits + y * stride);
                // Target pixels [x0, x1) from their frozen pixels.
                const auto darken = [&](int x0, int x1) {
                    if (x1 > x0)
                        darkenRow(row + (x0 - offset.x()), out + x0, x1 - x0, alpha);
                };
                if (inside.isEmpty() || y < inside.top() || y > inside.bottom()) {
                    darken(area.left(), area.right() + 1);
                    continue;
                }
                darken(area.left(), inside.left());
                std::memcpy(
                    out + inside.left(), row + (inside.left() - offset.x()), size_t(inside.width()) * 4);
                darken(inside.right() + 1, area.right() + 1);
            }
        }
    };
    const QRect rows = clip.boundingRect() & source;
    if (rows.isEmpty())
        return true;
    // A moved selection or a dimmed one repaints millions of pixels, a pass
    // bound by memory: large repaints go in bands on the processors at hand
    // (each band a quarter of a million pixels or more), small ones here.
    qint64 pixels = 0;
    for (const QRect& r : clip)
        pixels += qint64((r & source).width()) * (r & source).height();
    const int threads = pixels >= kBandedPaintPixels ? 0 : 1;
    const int minBandRows
        = int(std::max<qint64>(16, kBandedPaintPixels / 2 * rows.height() / std::max<qint64>(1, pixels)));
    forEachBand(rows.height(), threads, minBandRows,
        [&](int begin, int end) { paintRows(rows.top() + begin, rows.top() + end - 1); });
    return true;
}

void CaptureOverlay::blitFrozen(QPainter& painter, const QRectF& r) const
{
    if (frozen.isNull())
        return;
    if (deviceBlitOk()) {
        const double ratio = devicePixelRatioF();
        const QRect device = frozenDeviceRect(r);
        painter.save();
        painter.scale(1 / ratio, 1 / ratio);
        painter.drawImage(device, frozenDevice, device);
        painter.restore();
        return;
    }
    const QImage& shown = shownFrozen();
    const double ratio = shown.devicePixelRatio();
    painter.drawImage(r, shown, QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
}

void CaptureOverlay::paintEvent(QPaintEvent* event)
{
    using platform::CaptureHops;
    CaptureHops::note(CaptureHops::PaintBegun);
    QPainter painter(this);
    // The selection shows the frozen pixels as they are: over an opaque
    // image the background pass lays them down itself.
    const bool selectionCopied = hasArea(selection) && longResult.isNull() && deviceBlitOk() && frozenOpaque()
        && darkenIntoTarget(painter, frozenDeviceRect(selection));
    if (selectionCopied || darkenIntoTarget(painter, QRect())) {
        // The background is in place.
    } else if (ensureDimmed(); deviceBlitOk()) {
        painter.save();
        painter.scale(1 / devicePixelRatioF(), 1 / devicePixelRatioF());
        painter.drawImage(0, 0, dimmedDevice);
        painter.restore();
    } else if (!dimmed.isNull()) {
        painter.drawImage(0, 0, dimmed);
    } else {
        painter.fillRect(rect(), Qt::black);
    }
    // The size label, the tips card, the loupe and the hint lie within their
    // damage slots: their texts are laid out only when the repaint reaches
    // them.
    const DamageSlots slots = currentSlots();
    const QRegion& repainted = event->region();
    const auto shows = [&repainted](const QRectF& slot) {
        return slot.width() > 0 && slot.height() > 0
            && repainted.intersects(slot.toAlignedRect().adjusted(-2, -2, 2, 2));
    };
    if (longActive) {
        drawLongCapture(painter);
        paintedSlots = DamageSlots {};
        paintedSlots.full = true;
        paintedSlotsValid = true;
        return;
    }

    if (!hasArea(selection) && dragMode != 1) {
        const QRectF highlight = hoverRect.isNull() ? hoverTarget : hoverRect;
        if (hasArea(highlight)) {
            blitFrozen(painter, highlight);
            HandlePainter::strokeThinFrame(painter, highlight, HandlePainter::kBlue);
        }
    }
    if (hasArea(selection)) {
        if (longResult.isNull()) {
            if (!selectionCopied)
                blitFrozen(painter, selection);
        } else {
            painter.save();
            painter.setClipRect(selection, Qt::ReplaceClip);
            painter.drawImage(QRectF(selection.x(), selection.y(), selection.width(),
                                  longResult.height() / longResult.devicePixelRatio()),
                longResult);
            painter.restore();
        }
        if (!ocrActive) {
            painter.save();
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            CanvasBounds::s_rect = selection;
            RenderContext ctx;
            ctx.mosaic = &mosaic;
            ctx.erase = &erase;
            ctx.base = &frozen;
            annotations.drawAll(painter, ctx);
            painter.restore();
        } else {
            drawOcrBoxes(painter);
        }
        drawSelectionChrome(painter);
        if (shows(slots.rect[2]))
            drawSizeLabel(painter);
    }
    if (shows(slots.rect[5]))
        drawOperationTips(painter);
    if (magnifierConditions() && shows(slots.rect[6]))
        drawMagnifier(painter);
    if (!hint.isEmpty() && shows(slots.rect[7]))
        drawHint(painter, hint);
    paintedSlots = slots;
    ocrPaintedMarks = ocrMarks();
    paintedSlotsValid = true;
    CaptureHops::note(CaptureHops::Painted);
}

void CaptureOverlay::focusInEvent(QFocusEvent*) { }

void CaptureOverlay::focusOutEvent(QFocusEvent*) { }

CaptureOverlay::DamageSlots CaptureOverlay::currentSlots() const
{
    DamageSlots slots;
    if (longActive) {
        slots.full = true;
        return slots;
    }
    if (hasArea(selection)) {
        slots.rect[0] = selection.adjusted(-16, -16, 16, 16);
        slots.selectionKey = longResult.isNull() ? frozen.cacheKey() : longResult.cacheKey();
        if (dragMode >= 1 && dragMode <= 3)
            slots.rect[1] = selection;
        slots.rect[2] = sizeLabelRect().adjusted(-4, -4, 4, 4);
        slots.rect[3] = annotations.shapesBounds();
        slots.shapesShown = !ocrActive;
    } else {
        const QRectF highlight
            = (hoverRect.width() == 0 && hoverRect.height() == 0) ? hoverTarget : hoverRect;
        if (!(highlight.width() == 0 && highlight.height() == 0))
            slots.rect[4] = highlight.adjusted(-4, -4, 4, 4);
    }
    slots.rect[5] = operationTipsRect().adjusted(-4, -4, 4, 4);
    slots.modeKey
        = quint32(recordMode ? 1 : 0) + 4 * quint32(annotations.tool) + 2 * quint32(ocrActive ? 1 : 0);
    if (magnifierActive()) {
        const QRectF m = magnifierRect();
        slots.rect[6] = QRectF(m.x() - 3, m.y() - 3, 156, m.height() + 6);
    }
    if (!hint.isEmpty())
        slots.rect[7] = hintRect().adjusted(-4, -4, 4, 4);
    return slots;
}

QRegion CaptureOverlay::damageRegion() const
{
    const DamageSlots cur = currentSlots();
    if (!paintedSlotsValid || paintedSlots.full || cur.full)
        return QRegion(rect());
    QRegion region;
    auto add = [&region](const QRectF& r) {
        if (r.width() > 0 && r.height() > 0)
            region += r.toAlignedRect().adjusted(-2, -2, 2, 2);
    };
    auto addBoth = [&](int slot) {
        add(paintedSlots.rect[size_t(slot)]);
        add(cur.rect[size_t(slot)]);
    };
    // The annotations. While they stay shown, the document names the extent,
    // before and after, of the shapes that changed since they were drawn.
    // When it cannot tell, every shape's extent before and after, and the
    // whole selection: shapes that cannot name their extent (a spotlight
    // dims all of the selection, a watermark tiles it) draw anywhere in it.
    // When the annotations go (the selection cleared together with its
    // shapes) or come, all of them, and also wherever a changed shape may
    // still be on screen from before the last paint.
    // Hidden before and now (OCR mode shows its lines instead): no shape
    // changed on screen.
    const bool shapesHidden = !paintedSlots.shapesShown && !cur.shapesShown;
    const std::optional<QRectF> changed = shapesHidden ? std::optional<QRectF>(QRectF())
        : paintedSlots.shapesShown                     ? annotations.changedArea(extentContext())
                                                       : std::nullopt;
    if (changed)
        add(*changed);
    if (!shapesHidden && (!changed || !cur.shapesShown))
        addBoth(3);
    const QRectF& before = paintedSlots.rect[1];
    const QRectF& after = cur.rect[1];
    if ((before.width() != 0 || before.height() != 0) && (after.width() != 0 || after.height() != 0)) {
        region += band(before);
        region += band(after);
        region += QRegion(before.toAlignedRect().adjusted(-1, -1, 1, 1))
                      .xored(QRegion(after.toAlignedRect().adjusted(-1, -1, 1, 1)));
    } else if (!changed || before != after || paintedSlots.rect[0] != cur.rect[0]
        || paintedSlots.selectionKey != cur.selectionKey) {
        // Otherwise what the selection shows changes only with it, or with
        // the image in it: an edit inside repaints just the slots it touches.
        addBoth(0);
    }
    for (int slot : { 2, 4, 6, 7 })
        addBoth(slot);
    region += ocrDamage();
    if (paintedSlots.rect[5] != cur.rect[5] || paintedSlots.modeKey != cur.modeKey)
        addBoth(5);
    return region.intersected(rect());
}

RenderContext CaptureOverlay::extentContext() const
{
    RenderContext ctx;
    ctx.canvasRect = selection;
    ctx.base = &frozen;
    ctx.erase = &erase;
    return ctx;
}

void CaptureOverlay::refresh()
{
    update(damageRegion());
}

void CaptureOverlay::drawSelectionChrome(QPainter& painter) const
{
    const double x = selection.x(), y = selection.y(), w = selection.width(), h = selection.height();
    const double m = std::min(w, h);
    double arm = std::min(0.4 * m, 12 * HandlePainter::unit);
    if (arm <= 5)
        arm = 5;
    double edge = std::min(0.6 * m, 21.0);
    if (edge <= 6)
        edge = 6;
    painter.save();
    drawSelectionOutline(painter);
    HandlePainter::drawCorner(painter, x, y, 0, arm, 0, HandlePainter::kLight, -1);
    HandlePainter::drawCorner(painter, x + w, y, 1, arm, 0, HandlePainter::kLight, -1);
    HandlePainter::drawCorner(painter, x + w, y + h, 2, arm, 0, HandlePainter::kLight, -1);
    HandlePainter::drawCorner(painter, x, y + h, 3, arm, 0, HandlePainter::kLight, -1);
    HandlePainter::drawEdge(painter, x + w / 2, y, edge, false);
    HandlePainter::drawEdge(painter, x + w / 2, y + h, edge, false);
    HandlePainter::drawEdge(painter, x, y + h / 2, edge, true);
    HandlePainter::drawEdge(painter, x + w, y + h / 2, edge, true);
    painter.restore();
}

// A light line along the selection with a dark halo outside it: the edge
// shows over any content, also where the darkening alone changes nothing
// (black or very dark pixels on both sides). Both lie outside the
// selection, so none of its pixels is covered.
void CaptureOverlay::drawSelectionOutline(QPainter& painter) const
{
    auto ring = [&painter](const QRectF& inner, const QColor& colour) {
        const QRectF outer = inner.adjusted(-1, -1, 1, 1);
        painter.fillRect(QRectF(outer.left(), outer.top(), outer.width(), 1), colour);
        painter.fillRect(QRectF(outer.left(), inner.bottom(), outer.width(), 1), colour);
        painter.fillRect(QRectF(outer.left(), inner.top(), 1, inner.height()), colour);
        painter.fillRect(QRectF(inner.right(), inner.top(), 1, inner.height()), colour);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    ring(selection, kOutlineLine);
    ring(selection.adjusted(-1, -1, 1, 1), kOutlineHalo);
    painter.restore();
}

QString CaptureOverlay::sizeText() const
{
    const double ratio = frozen.isNull() ? 1.0 : frozen.devicePixelRatio();
    return QStringLiteral("%1 × %2")
        .arg(std::lround(selection.width() * ratio))
        .arg(std::lround(selection.height() * ratio));
}

QRectF CaptureOverlay::sizeLabelRect() const
{
    QFont f = font();
    f.setPixelSize(12);
    const QFontMetricsF fm(f);
    const QSizeF size(fm.horizontalAdvance(sizeText()) + 10, fm.height() + 6);
    const double x = selection.x() > 0 ? selection.x() : 0;
    double y = selection.y() - size.height() - 5;
    if (y < 0)
        y = selection.y() + 5;
    return { QPointF(x, y), size };
}

void CaptureOverlay::drawSizeLabel(QPainter& painter) const
{
    painter.save();
    QFont f = painter.font();
    f.setPixelSize(12);
    painter.setFont(f);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 153));
    const QRectF r = sizeLabelRect();
    painter.drawRoundedRect(r, 4, 4);
    painter.setPen(Qt::white);
    painter.drawText(r, Qt::AlignCenter, sizeText());
    painter.restore();
}

bool CaptureOverlay::magnifierConditions() const
{
    return (config.showMagnifier || config.showColorPicker) && dragMode != 4
        && annotations.tool == ToolType::None && !ocrActive && cursorInside && !pointerOnChosenContent();
}

// The pointer rests on (or moves) a chosen selection away from its handles:
// the loupe would only cover what the user is about to use. It stays for
// choosing, for the handles and for resizing.
bool CaptureOverlay::pointerOnChosenContent() const
{
    if (!hasArea(selection) || (dragMode != 0 && dragMode != 2))
        return false;
    const int zone = SelectionGeometry::interactionZone(mousePos.x(), mousePos.y(), selection);
    return dragMode == 2 || zone == SelectionGeometry::kZoneInside;
}

bool CaptureOverlay::magnifierActive() const
{
    if (!magnifierConditions() || frozen.isNull())
        return false;
    const double ratio = frozen.devicePixelRatio();
    const QPoint px(int(std::floor(mousePos.x() * ratio)), int(std::floor(mousePos.y() * ratio)));
    return frozen.rect().contains(px);
}

QRectF CaptureOverlay::magnifierRect() const
{
    const int total
        = (config.showMagnifier ? kMagnifierPart : 0) + (config.showColorPicker ? kColourPart : 0);
    double x = mousePos.x() + 20;
    double y = mousePos.y() + 20;
    if (width() < x + 150)
        x = mousePos.x() - 150 - 20;
    if (height() < y + total)
        y = mousePos.y() - total - 20;
    return QRectF(std::max(0.0, x), std::max(0.0, y), 150, total);
}

void CaptureOverlay::drawMagnifier(QPainter& painter) const
{
    if (frozen.isNull())
        return;
    const double ratio = frozen.devicePixelRatio();
    const int px = int(std::floor(mousePos.x() * ratio));
    const int py = int(std::floor(mousePos.y() * ratio));
    if (!frozen.rect().contains(px, py))
        return;
    const QRectF rect = magnifierRect();
    const double x = rect.x(), y = rect.y();

    QImage sample(15, 15, QImage::Format_ARGB32_Premultiplied);
    sample.fill(Qt::black);
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 15; ++c) {
            const int sx = px - 7 + c, sy = py - 7 + r;
            if (frozen.valid(sx, sy))
                sample.setPixel(c, r, frozen.pixel(sx, sy));
        }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (config.showMagnifier) {
        const QRectF loupe(x + 3, y + 3, 144, 144);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 55));
        painter.drawEllipse(QRectF(x + 2, y + 4, 146, 146));
        QPainterPath clip;
        clip.addEllipse(loupe);
        painter.setClipPath(clip, Qt::ReplaceClip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRectF(x, y, 150, 150), sample);
        painter.setPen(QPen(QColor(0, 0, 0, 28), 1));
        for (int i = 1; i <= 14; ++i) {
            painter.drawLine(QPointF(x + 10 * i, y), QPointF(x + 10 * i, y + 150));
            painter.drawLine(QPointF(x, y + 10 * i), QPointF(x + 150, y + 10 * i));
        }
        painter.setClipping(false);
        const QRectF cell(x + 70, y + 70, 10, 10);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0, 0, 0, 200), 2));
        painter.drawRect(cell.adjusted(-1, -1, 1, 1));
        painter.setPen(QPen(Qt::white, 1.2));
        painter.drawRect(cell);
        painter.setPen(QPen(QColor(255, 255, 255, 235), 3));
        painter.drawEllipse(loupe);
        painter.setPen(QPen(QColor(0, 0, 0, 90), 1));
        painter.drawEllipse(loupe.adjusted(-2, -2, 2, 2));
    }
    if (config.showColorPicker) {
        const double offset = config.showMagnifier ? 4 : 0;
        const QRectF card(
            x, y + (config.showMagnifier ? kMagnifierPart : 0) + offset, 150, kColourPart - offset);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(28, 28, 30, 230));
        painter.drawRoundedRect(card, 14, 14);
        const QColor colour = frozenPixelAt(mousePos);
        painter.setBrush(colour);
        painter.setPen(QPen(QColor(255, 255, 255, 140), 1));
        painter.drawEllipse(QRectF(x + 14, card.y() + 10, 16, 16));
        QFont f = painter.font();
        f.setPixelSize(16);
        f.setWeight(QFont::Bold);
        painter.setFont(f);
        painter.setPen(Qt::white);
        painter.drawText(QPointF(x + 40, card.y() + 24), colorText(colour));
        painter.setPen(QColor(255, 255, 255, 51));
        painter.drawLine(QPointF(x + 14, card.y() + 36), QPointF(x + 136, card.y() + 36));
        f.setPixelSize(12);
        f.setWeight(QFont::Normal);
        painter.setFont(f);
        painter.setPen(QColor(204, 204, 204));
        const QString help = QFontMetricsF(f).elidedText(tr("Shift 切换 · C 复制"), Qt::ElideRight, 122);
        painter.drawText(QPointF(x + 14, card.y() + 54), help);
    }
    painter.restore();
}

QColor CaptureOverlay::frozenPixelAt(const QPointF& p) const
{
    const double ratio = frozen.isNull() ? 1.0 : frozen.devicePixelRatio();
    const int x = int(std::floor(p.x() * ratio)), y = int(std::floor(p.y() * ratio));
    if (frozen.isNull() || !frozen.valid(x, y))
        return QColor(0, 0, 0);
    QColor c = frozen.pixelColor(x, y);
    c.setAlpha(255);
    return c;
}

QString CaptureOverlay::colorText(const QColor& c) const
{
    if (colorFormat == QLatin1String("rgb"))
        return QStringLiteral("%1, %2, %3").arg(c.red()).arg(c.green()).arg(c.blue());
    return QStringLiteral("#%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QRectF CaptureOverlay::hintRect() const
{
    const QSizeF size = hintSize(hint);
    return { QPointF((width() - size.width()) * 0.5, height() * 0.12), size };
}

QSizeF CaptureOverlay::hintSize(const QString& text) const
{
    const QFontMetricsF fm(font());
    return { fm.horizontalAdvance(text) + 32, fm.height() + 18 };
}

void CaptureOverlay::drawHint(QPainter& painter, const QString& text) const
{
    const QSizeF size = hintSize(text);
    drawHintCard(painter, QRectF(QPointF((width() - size.width()) * 0.5, height() * 0.12), size), text);
}

void CaptureOverlay::drawHintCard(QPainter& painter, const QRectF& r, const QString& text) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 170));
    painter.drawRoundedRect(r, 10, 10);
    painter.setPen(QColor(255, 255, 255, 235));
    painter.drawText(r, Qt::AlignCenter, text);
    painter.restore();
}

void CaptureOverlay::showHint(const QString& text)
{
    hint = text;
    hintTimer->start();
    refresh();
}

void CaptureOverlay::stepHoverAnimation()
{
    if ((hoverTarget.width() == 0 && hoverTarget.height() == 0)
        || (hoverRect.width() == 0 && hoverRect.height() == 0)) {
        hoverTimer->stop();
        return;
    }
    const double dt = double(std::min<qint64>(hoverClock.restart(), 64));
    const double k = 1 - std::exp(-dt / 50);
    const QPointF tl = hoverRect.topLeft() + (hoverTarget.topLeft() - hoverRect.topLeft()) * k;
    const QPointF br = hoverRect.bottomRight() + (hoverTarget.bottomRight() - hoverRect.bottomRight()) * k;
    hoverRect = QRectF(tl, br);
    if (std::abs(hoverRect.left() - hoverTarget.left()) < 0.4
        && std::abs(hoverRect.top() - hoverTarget.top()) < 0.4
        && std::abs(hoverRect.right() - hoverTarget.right()) < 0.4
        && std::abs(hoverRect.bottom() - hoverTarget.bottom()) < 0.4) {
        hoverRect = hoverTarget;
        hoverTimer->stop();
    }
    refresh();
}

} // namespace kivrel::ui
