// Numbered markers, drawing, erase regions and transforms of the whole
// document.

#include "annotate/AnnotationManager.h"

#include "annotate/ArrowShape.h"
#include "annotate/CircleShape.h"
#include "annotate/HandlePainter.h"
#include "annotate/LineShape.h"
#include "annotate/MagnifierShape.h"
#include "annotate/PathShape.h"
#include "annotate/RectGeometryShape.h"
#include "annotate/RenderContext.h"
#include "annotate/SequenceShape.h"
#include "annotate/SmartEraseShape.h"
#include "annotate/SpotlightShape.h"
#include "annotate/TextShape.h"
#include "annotate/WatermarkShape.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace kivrel {

namespace {

bool isSourceShape(const BaseShape& s)
{
    return s.type == ToolType::Mosaic || s.type == ToolType::MosaicPen || s.type == ToolType::SmartErase;
}

} // namespace

int AnnotationManager::maxSeqNum() const
{
    int highest = 0;
    for (const auto& shape : shapes) {
        if (const auto* marker = dynamic_cast<const SequenceShape*>(shape.get()))
            highest = std::max(highest, marker->seqNumber);
    }
    return highest;
}

void AnnotationManager::closeSequenceGap(SequenceNumberType type, int number)
{
    for (const auto& shape : shapes) {
        auto* marker = dynamic_cast<SequenceShape*>(shape.get());
        if (marker && marker->numberType == type && marker->seqNumber > number)
            --marker->seqNumber;
    }
    sequenceRemoved = true;
    syncSequenceCounters();
}

void AnnotationManager::renumberAfterRemoval(const SequenceShape& removed)
{
    closeSequenceGap(removed.numberType, removed.seqNumber);
}

void AnnotationManager::dropShape(BaseShape* shape)
{
    const int index = indexOf(shape);
    if (index < 0)
        return;
    forgetShape(shape);
    std::unique_ptr<BaseShape> taken = takeShape(index);
    if (const auto* marker = dynamic_cast<const SequenceShape*>(taken.get()))
        closeSequenceGap(marker->numberType, marker->seqNumber);
}

void AnnotationManager::removeShape(BaseShape* shape)
{
    if (!shape || indexOf(shape) < 0)
        return;
    dropShape(shape);
    saveHistory();
}

bool AnnotationManager::consumeSequenceRemoved()
{
    const bool removed = sequenceRemoved;
    sequenceRemoved = false;
    return removed;
}

SequenceShape* AnnotationManager::selectedSequence() const
{
    if (!activeShape || !activeShape->selected)
        return nullptr;
    return dynamic_cast<SequenceShape*>(activeShape);
}

int AnnotationManager::sequenceValueForUi() const
{
    if (const SequenceShape* marker = selectedSequence())
        return marker->seqNumber;
    return sequenceCounters.value(sequenceType, 1);
}

bool AnnotationManager::setSequenceValue(int value)
{
    const int v = value < 1 ? 1 : std::min(value, 999);
    SequenceShape* selected = selectedSequence();
    if (!selected) {
        if (sequenceCounters.value(sequenceType, 1) == v)
            return false;
        sequenceCounters[sequenceType] = v;
        return true;
    }
    const int old = selected->seqNumber;
    QList<SequenceShape*> following;
    for (const auto& shape : shapes) {
        auto* marker = dynamic_cast<SequenceShape*>(shape.get());
        if (marker && marker != selected && marker->numberType == selected->numberType
            && marker->seqNumber > old)
            following.append(marker);
    }
    std::stable_sort(following.begin(), following.end(),
        [](const SequenceShape* a, const SequenceShape* b) { return a->seqNumber < b->seqNumber; });
    bool changed = selected->seqNumber != v;
    selected->seqNumber = v;
    int next = v;
    for (SequenceShape* marker : following) {
        ++next;
        changed = changed || marker->seqNumber != next;
        marker->seqNumber = next;
    }
    if (changed)
        syncSequenceCounters();
    return changed;
}

QList<BaseShape*> AnnotationManager::standardShapes() const
{
    QList<BaseShape*> list;
    for (const auto& shape : shapes) {
        if (!isSourceShape(*shape))
            list.append(shape.get());
    }
    return list;
}

QList<BaseShape*> AnnotationManager::sourceShapes() const
{
    QList<BaseShape*> list;
    for (const auto& shape : shapes) {
        if (isSourceShape(*shape))
            list.append(shape.get());
    }
    return list;
}

void AnnotationManager::drawAll(QPainter& painter, const RenderContext& ctx) const
{
    // Another thread (an export) draws directly: the layers are the canvas's.
    ShapeLayers direct;
    direct.mode = ShapeLayers::Mode::Never;
    ShapeLayers& layers = QThread::currentThreadId() == m_ownerThread ? shapeLayers : direct;
    layers.draw(painter, sourceShapes(), ctx);
    QList<const BaseShape*> spotlights;
    for (const auto& shape : shapes) {
        if (shape->type == ToolType::Spotlight)
            spotlights.append(shape.get());
    }
    RenderContext withSpotlights = ctx;
    withSpotlights.spotlights = &spotlights;
    layers.draw(painter, standardShapes(), withSpotlights);
    layers.dropUnused(painter);
    if (&layers == &shapeLayers && layers.keepsLayersFor(painter)) {
        m_glowShown = glowingShape();
        m_glowShownArea = m_glowShown ? hoverGlowArea(*m_glowShown, ctx.effectiveHandleUnit()) : QRectF();
    }
    drawHoverGlow(painter, withSpotlights);
}

std::optional<QRectF> AnnotationManager::changedArea(const RenderContext& ctx) const
{
    QList<BaseShape*> all;
    all.reserve(qsizetype(shapes.size()));
    for (const auto& shape : shapes)
        all.append(shape.get());
    std::optional<QRectF> area = shapeLayers.changedArea(all, ctx);
    if (!area)
        return std::nullopt;
    // The glow reaches past the shape's own extent: where it was and where
    // it is, when it moved to another shape or its shape changed.
    const BaseShape* glow = glowingShape();
    const std::optional<QRectF> now = glow ? hoverGlowArea(*glow, ctx.effectiveHandleUnit()) : QRectF();
    if (glow != m_glowShown || (now && !area->isEmpty() && area->intersects(*now))) {
        if (!now || !m_glowShownArea)
            return std::nullopt;
        for (const QRectF& r : { *m_glowShownArea, *now }) {
            if (!r.isEmpty())
                area = area->isEmpty() ? r : area->united(r);
        }
    }
    return area;
}

std::optional<QRectF> AnnotationManager::hoverGlowArea(const BaseShape& shape, double unit)
{
    const std::optional<QRectF> box = shape.bounds();
    if (!box)
        return std::nullopt;
    const double reach = 3 * shape.thickness + 24 * unit + 12;
    return box->normalized().adjusted(-reach, -reach, reach, reach);
}

const BaseShape* AnnotationManager::glowingShape() const
{
    const BaseShape* hover = hoverShape;
    return (!hover || hover == activeShape || hover->selected) ? nullptr : hover;
}

void AnnotationManager::drawHoverGlow(QPainter& painter, const RenderContext& ctx) const
{
    const BaseShape* hover = glowingShape();
    if (!hover)
        return;
    const HandlePainter::UnitScope unitScope(ctx.effectiveHandleUnit());
    if (const auto* spot = dynamic_cast<const SpotlightShape*>(hover)) {
        HandlePainter::strokeHoverGlowPath(painter, spot->holePath());
        return;
    }
    const std::optional<QRectF> bounds = hover->bounds();
    if (!bounds)
        return;
    const QTransform device = painter.deviceTransform();
    const double scale = std::hypot(device.m11(), device.m12());
    const auto rectangularGlow
        = [&] { HandlePainter::strokeHoverGlow(painter, bounds->adjusted(-3, -3, 3, 3)); };
    if (!(scale > 0)) {
        rectangularGlow();
        return;
    }
    // The silhouette glow: the shape drawn offscreen, tinted, spread in three
    // rings and cut away where the shape itself is.
    const double pad = std::max(1.5 * hover->thickness, 4.0) + 7;
    const QRectF r = bounds->adjusted(-pad, -pad, pad, pad);
    const double k = std::min(scale, 1.0);
    const double widthPixels = std::ceil(r.width() * k);
    const double heightPixels = std::ceil(r.height() * k);
    // Compared in floating point: no integer product can overflow here.
    if (!(widthPixels >= 1) || !(heightPixels >= 1) || widthPixels * heightPixels > 1500000.0) {
        rectangularGlow();
        return;
    }
    const int w = static_cast<int>(widthPixels);
    const int h = static_cast<int>(heightPixels);
    QImage shapeImage(w, h, QImage::Format_ARGB32_Premultiplied);
    shapeImage.fill(Qt::transparent);
    {
        QPainter p(&shapeImage);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(k, k);
        p.translate(-r.topLeft());
        hover->draw(p, ctx);
    }
    QImage tinted = shapeImage;
    {
        QPainter p(&tinted);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tinted.rect(), HandlePainter::kBlueSoft);
    }
    QImage glow(w, h, QImage::Format_ARGB32_Premultiplied);
    glow.fill(Qt::transparent);
    const double u = HandlePainter::unit;
    const struct {
        double radius;
        double alpha;
    } rings[] = { { 5 * u * k, 26 / 255.0 }, { 3.2 * u * k, 56 / 255.0 }, { 1.6 * u * k, 110 / 255.0 } };
    for (const auto& ring : rings) {
        QImage layer(w, h, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        {
            QPainter p(&layer);
            for (int i = 0; i < 32; ++i) {
                const double theta = i * 2 * M_PI / 32;
                p.drawImage(QPointF(ring.radius * std::cos(theta), ring.radius * std::sin(theta)), tinted);
            }
            p.drawImage(QPointF(0, 0), tinted);
        }
        QPainter p(&glow);
        p.setOpacity(ring.alpha);
        p.drawImage(QPointF(0, 0), layer);
    }
    {
        QPainter p(&glow);
        p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        p.drawImage(QPointF(0, 0), shapeImage);
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(r, glow, QRectF(0, 0, w, h));
    painter.restore();
}

QRectF AnnotationManager::shapesBounds() const
{
    QRectF result;
    for (const auto& shape : shapes) {
        const std::optional<QRectF> b = shape->bounds();
        if (!b)
            continue;
        const double grow = std::max(shape->thickness, 0.0) / 2 + 24;
        const QRectF r = b->normalized().adjusted(-grow, -grow, grow, grow);
        result = (result.width() == 0 && result.height() == 0) ? r : result.united(r);
    }
    return result;
}

QList<EraseRegion> AnnotationManager::eraseRegions(double devicePixelRatio, QPoint offset) const
{
    QList<EraseRegion> regions;
    for (const auto& shape : shapes) {
        if (const auto* box = dynamic_cast<const SmartEraseShape*>(shape.get()))
            regions.append({ box->physicalRect(devicePixelRatio).translated(-offset), box->eraseSolver });
    }
    return regions;
}

void AnnotationManager::translateAll(double dx, double dy)
{
    for (const auto& shape : shapes)
        shape->move(dx, dy);
}

void AnnotationManager::transformAllForRotate(double h)
{
    for (const auto& shape : shapes)
        shape->transformRotate90(h);
}

void AnnotationManager::transformAllForRotateCCW(double w)
{
    for (const auto& shape : shapes)
        shape->transformRotate90CCW(w);
}

void AnnotationManager::transformAllForFlip(double w)
{
    for (const auto& shape : shapes)
        shape->transformFlipH(w);
}

void AnnotationManager::cropAll(const QRectF& crop)
{
    QList<BaseShape*> outside;
    for (const auto& shape : shapes) {
        if (shape->type == ToolType::Watermark)
            continue; // spans the whole canvas
        const QList<QPointF> points = shape->controlPoints();
        bool keep
            = std::any_of(points.begin(), points.end(), [&](const QPointF& p) { return crop.contains(p); });
        if (!keep) {
            // Strokes have no control points: their extent decides, as for
            // every other shape without a point inside.
            const std::optional<QRectF> b = shape->bounds();
            keep = b && b->intersects(crop);
        }
        if (keep)
            shape->move(-crop.x(), -crop.y());
        else
            outside.append(shape.get());
    }
    // One crop is one undo step, which the canvas records.
    for (BaseShape* shape : outside)
        dropShape(shape);
}

void AnnotationManager::scaleAllGeometry(double f)
{
    if (!(f > 0) || f == 1 || !std::isfinite(f))
        return;
    const auto scaled = [f](const QPointF& p) { return p * f; };
    for (const auto& owned : shapes) {
        BaseShape* shape = owned.get();
        shape->thickness *= f;
        if (auto* box = dynamic_cast<RectGeometryShape*>(shape)) {
            // Rectangles, rectangle markers, mosaics, spotlights and
            // smart-erase boxes: the boxes follow the image they cover.
            box->rect
                = QRectF(box->rect.x() * f, box->rect.y() * f, box->rect.width() * f, box->rect.height() * f);
        } else if (auto* text = dynamic_cast<TextShape*>(shape)) {
            text->x *= f;
            text->y *= f;
            text->w *= f;
            text->h *= f;
            text->fontSize *= f;
            text->padX *= f;
            text->padY *= f;
        } else if (auto* line = dynamic_cast<LineShape*>(shape)) {
            line->x1 *= f;
            line->y1 *= f;
            line->x2 *= f;
            line->y2 *= f;
        } else if (auto* ellipse = dynamic_cast<CircleShape*>(shape)) {
            ellipse->startX *= f;
            ellipse->startY *= f;
            ellipse->endX *= f;
            ellipse->endY *= f;
        } else if (auto* arrow = dynamic_cast<ArrowShape*>(shape)) {
            arrow->start *= f;
            arrow->end *= f;
            arrow->ctrlOffset *= f;
        } else if (auto* marker = dynamic_cast<SequenceShape*>(shape)) {
            marker->centre *= f;
            marker->end *= f;
            marker->fontSize *= f;
            marker->textOff *= f;
        } else if (auto* lens = dynamic_cast<MagnifierShape*>(shape)) {
            lens->ax *= f;
            lens->ay *= f;
            lens->bx *= f;
            lens->by *= f;
            lens->offX *= f;
            lens->offY *= f;
        } else if (auto* watermark = dynamic_cast<WatermarkShape*>(shape)) {
            watermark->fontSize *= f;
        } else if (auto* path = dynamic_cast<PathShape*>(shape)) {
            std::transform(path->points.begin(), path->points.end(), path->points.begin(), scaled);
        }
    }
}

} // namespace kivrel
