#include "annotate/MosaicShape.h"

#include "annotate/HandlePainter.h"
#include "annotate/MosaicSource.h"
#include "annotate/RenderContext.h"
#include "annotate/ShapeLayers.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kivrel {

void drawMosaicArea(
    QPainter& p, const RenderContext& ctx, const QPainterPath& area, MosaicMode mode, double intensity)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const MosaicSource* source = ctx.mosaic;
    if (!source || source->base().isNull()) {
        p.setPen(Qt::NoPen);
        p.fillPath(area, QColor(128, 128, 128, 76));
        p.restore();
        return;
    }
    const double d = source->devicePixelRatio();
    const QPointF o = ctx.origin;
    // Only the part that is repainted is made: a region of a pixelated or
    // blurred image looks the same however it is cut.
    QRectF box = area.boundingRect();
    if (const std::optional<QRectF> repaint = ShapeLayers::repaintArea(p))
        box = box.intersected(*repaint);
    if (box.isEmpty()) {
        p.restore();
        return;
    }
    // Only what lies on the picture: a shape reaching far beyond it would
    // leave the range of integer pixel coordinates.
    const QRectF scaled
        = QRectF((box.x() - o.x()) * d, (box.y() - o.y()) * d, box.width() * d, box.height() * d)
              .intersected(QRectF(source->base().rect()));
    if (scaled.isEmpty()) {
        p.restore();
        return;
    }
    const QRect physical = scaled.toAlignedRect().adjusted(-1, -1, 1, 1);
    const MosaicSource::Region region = mode == MosaicMode::Blur
        ? source->blurredRegion(source->toPhysical(std::max(intensity * 0.5, 0.5)), physical)
        : source->pixelatedRegion(source->toPhysical(std::max(intensity, 1.0)), physical);
    if (!region.image.isNull()) {
        p.setClipPath(area, Qt::IntersectClip);
        p.drawImage(o + QPointF(region.offset) / d, region.image);
    }
    p.restore();
}

void insertMosaicJson(QJsonObject& object, MosaicMode mode, double intensity)
{
    object.insert(QStringLiteral("mosaicMode"), enumToString(mode));
    object.insert(QStringLiteral("mosaicIntensity"), intensity);
}

MosaicShape::MosaicShape()
    : RectGeometryShape(ToolType::Mosaic)
{ }

void MosaicShape::draw(QPainter& p, const RenderContext& ctx) const
{
    if (!(rect.width() > 0 && rect.height() > 0))
        return;
    QPainterPath area;
    area.addRect(rect);
    drawMosaicArea(p, ctx, area, mosaicMode, mosaicIntensity);
    if (selected) {
        const HandlePainter::UnitScope unit(ctx.effectiveHandleUnit());
        HandlePainter::drawRectCorners(p, rect);
    }
}

std::optional<QRectF> MosaicShape::drawnArea(const RenderContext& ctx) const
{
    return boundsGrownBy(strokeReach(ctx));
}

bool MosaicShape::isHit(double x, double y) const
{
    return x >= rect.left() && x <= rect.right() && y >= rect.top() && y <= rect.bottom();
}

QJsonObject MosaicShape::toJson() const
{
    QJsonObject o = rectJson();
    insertMosaicJson(o, mosaicMode, mosaicIntensity);
    return o;
}

} // namespace kivrel
