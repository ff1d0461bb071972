#include "annotate/SpotlightShape.h"

#include "annotate/HandlePainter.h"
#include "annotate/RenderContext.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kivrel {

namespace {
constexpr double kEdgeSlop = 10;
constexpr double kUnknownCanvasHalf = 100000;
} // namespace

SpotlightShape::SpotlightShape()
    : RectGeometryShape(ToolType::Spotlight)
{ }

QPainterPath SpotlightShape::holePath() const
{
    QPainterPath path;
    if (isRound)
        path.addEllipse(rect);
    else
        path.addRect(rect);
    return path;
}

void SpotlightShape::drawDim(QPainter& p, const QList<const BaseShape*>& spotlights, const QRectF& canvas)
{
    const QRectF area = canvas.width() > 0 && canvas.height() > 0
        ? canvas
        : QRectF(-kUnknownCanvasHalf, -kUnknownCanvasHalf, 2 * kUnknownCanvasHalf, 2 * kUnknownCanvasHalf);
    QPainterPath holes;
    double strength = 0;
    for (const BaseShape* shape : spotlights) {
        const auto* spot = dynamic_cast<const SpotlightShape*>(shape);
        if (!spot)
            continue;
        holes = holes.united(spot->holePath());
        if (spot->dim > strength)
            strength = spot->dim;
    }
    QPainterPath dark;
    dark.addRect(area);
    dark = dark.subtracted(holes);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.fillPath(dark, QColor(0, 0, 0, int(std::lround(std::clamp(strength, 0.0, 1.0) * 255))));
    p.restore();
}

void SpotlightShape::draw(QPainter& p, const RenderContext& ctx) const
{
    const QRectF canvas = ctx.effectiveCanvasRect();
    if (!ctx.spotlights || ctx.spotlights->isEmpty())
        drawDim(p, { this }, canvas);
    else if (ctx.spotlights->first() == this)
        drawDim(p, *ctx.spotlights, canvas);
    if (selected) {
        const HandlePainter::UnitScope unit(ctx.effectiveHandleUnit());
        HandlePainter::drawRectCorners(p, rect);
    }
}

bool SpotlightShape::isHit(double x, double y) const
{
    if (!isRound)
        return isNearOutline(x, y);
    const double rx = std::max(rect.width() / 2, 1.0);
    const double ry = std::max(rect.height() / 2, 1.0);
    const QPointF c = rect.center();
    const double distance = std::hypot((x - c.x()) / rx, (y - c.y()) / ry);
    return std::abs(distance - 1) < kEdgeSlop / std::min(rx, ry);
}

QJsonObject SpotlightShape::toJson() const
{
    QJsonObject o = rectJson();
    o.insert(QStringLiteral("isRound"), isRound);
    o.insert(QStringLiteral("dim"), dim);
    return o;
}

} // namespace kivrel
