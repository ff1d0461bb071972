#include "annotate/LineShape.h"

#include "annotate/HandlePainter.h"
#include "annotate/RenderContext.h"

#include <QPainter>

#include <cmath>

namespace kivrel {

LineShape::LineShape()
    : BaseShape(ToolType::Line)
{ }

void LineShape::draw(QPainter& p, const RenderContext& ctx) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(makeShapePen(opacity));
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    p.restore();
    if (selected) {
        const HandlePainter::UnitScope unit(ctx.effectiveHandleUnit());
        HandlePainter::drawKnob(p, x1, y1, 6 * HandlePainter::unit);
        HandlePainter::drawKnob(p, x2, y2, 6 * HandlePainter::unit);
    }
}

bool LineShape::isHit(double x, double y) const
{
    return distanceToSegment(QPointF(x, y), QPointF(x1, y1), QPointF(x2, y2)) < 10;
}

void LineShape::update(double ax, double ay, double bx, double by)
{
    x1 = ax;
    y1 = ay;
    x2 = bx;
    y2 = by;
}

void LineShape::move(double dx, double dy)
{
    x1 += dx;
    y1 += dy;
    x2 += dx;
    y2 += dy;
}

QList<QPointF> LineShape::controlPoints() const
{
    return { QPointF(x1, y1), QPointF(x2, y2) };
}

void LineShape::updateOneControlPoint(int index, double x, double y)
{
    if (index == 0) {
        x1 = x;
        y1 = y;
    } else if (index == 1) {
        x2 = x;
        y2 = y;
    }
}

QJsonObject LineShape::toJson() const
{
    QJsonObject o = baseJson();
    o.insert(QStringLiteral("x1"), x1);
    o.insert(QStringLiteral("y1"), y1);
    o.insert(QStringLiteral("x2"), x2);
    o.insert(QStringLiteral("y2"), y2);
    return o;
}

std::optional<QRectF> LineShape::paintBounds(const RenderContext& ctx) const
{
    return boundsGrownBy(strokeReach(ctx));
}

QByteArray LineShape::drawState() const
{
    QByteArray out;
    appendBaseDrawState(out);
    appendDrawState(out, x1, y1, x2, y2);
    return out;
}

} // namespace kivrel
