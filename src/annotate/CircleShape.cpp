#include "annotate/CircleShape.h"

#include "annotate/HandlePainter.h"
#include "annotate/RenderContext.h"

#include <QPainter>

#include <cmath>

namespace kivrel {

CircleShape::CircleShape()
    : BaseShape(ToolType::Circle)
{ }

QRectF CircleShape::box() const
{
    return QRectF(QPointF(startX, startY), QPointF(endX, endY)).normalized();
}

void CircleShape::draw(QPainter& p, const RenderContext& ctx) const
{
    const QRectF r = box();
    if (endX - startX != 0 && endY - startY != 0) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(makeShapePen(1.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r);
        p.restore();
    }
    if (selected) {
        const HandlePainter::UnitScope unit(ctx.effectiveHandleUnit());
        HandlePainter::strokeThinFrame(p, r, HandlePainter::kBlue);
        HandlePainter::drawRectCorners(p, r);
    }
}

bool CircleShape::isHit(double x, double y) const
{
    const QRectF r = box();
    if (r.width() <= 1 || r.height() <= 1)
        return false;
    for (const QPointF& corner : { r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft() }) {
        if (std::abs(x - corner.x()) < 14 && std::abs(y - corner.y()) < 14)
            return true;
    }
    const double rx = r.width() / 2;
    const double ry = r.height() / 2;
    const double meanRadius = (rx + ry) / 2;
    const double nx = (x - r.center().x()) / rx;
    const double ny = (y - r.center().y()) / ry;
    return std::abs(std::sqrt(nx * nx + ny * ny) - 1) <= (thickness * 0.5 + 6) / meanRadius;
}

void CircleShape::update(double x1, double y1, double x2, double y2)
{
    startX = x1;
    startY = y1;
    endX = x2;
    endY = y2;
}

void CircleShape::move(double dx, double dy)
{
    startX += dx;
    startY += dy;
    endX += dx;
    endY += dy;
}

QList<QPointF> CircleShape::controlPoints() const
{
    return { QPointF(startX, startY), QPointF(endX, endY) };
}

void CircleShape::updateOneControlPoint(int index, double x, double y)
{
    if (index == 0) {
        startX = x;
        startY = y;
    } else if (index == 1) {
        endX = x;
        endY = y;
    }
}

QJsonObject CircleShape::toJson() const
{
    QJsonObject o = baseJson();
    o.insert(QStringLiteral("startX"), startX);
    o.insert(QStringLiteral("startY"), startY);
    o.insert(QStringLiteral("endX"), endX);
    o.insert(QStringLiteral("endY"), endY);
    return o;
}

std::optional<QRectF> CircleShape::paintBounds(const RenderContext& ctx) const
{
    return boundsGrownBy(strokeReach(ctx));
}

QByteArray CircleShape::drawState() const
{
    QByteArray out;
    appendBaseDrawState(out);
    appendDrawState(out, startX, startY, endX, endY);
    return out;
}

} // namespace kivrel
