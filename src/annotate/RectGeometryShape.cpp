#include "annotate/RectGeometryShape.h"

#include <cmath>

namespace kivrel {

void RectGeometryShape::update(double x1, double y1, double x2, double y2)
{
    rect = QRectF(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

void RectGeometryShape::move(double dx, double dy)
{
    rect.translate(dx, dy);
}

QList<QPointF> RectGeometryShape::controlPoints() const
{
    return { rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft() };
}

void RectGeometryShape::updateOneControlPoint(int index, double x, double y)
{
    if (index < 0 || index > 3)
        return;
    const QPointF opposite = controlPoints().at((index + 2) % 4);
    update(x, y, opposite.x(), opposite.y());
}

std::optional<QRectF> RectGeometryShape::bounds() const
{
    return rect;
}

bool RectGeometryShape::isNearOutline(double x, double y) const
{
    constexpr double kEdgeSlop = 10;
    const double left = rect.left();
    const double right = rect.right();
    const double top = rect.top();
    const double bottom = rect.bottom();
    const bool withinX = x >= left - kEdgeSlop && x <= right + kEdgeSlop;
    const bool withinY = y >= top - kEdgeSlop && y <= bottom + kEdgeSlop;
    const bool nearHorizontal = std::abs(y - top) < kEdgeSlop || std::abs(y - bottom) < kEdgeSlop;
    const bool nearVertical = std::abs(x - left) < kEdgeSlop || std::abs(x - right) < kEdgeSlop;
    return (withinX && nearHorizontal) || (withinY && nearVertical);
}

void RectGeometryShape::setMappedControlPoints(const QList<QPointF>& points)
{
    if (const auto box = boundsOf(points))
        rect = *box;
}

QJsonObject RectGeometryShape::rectJson() const
{
    QJsonObject o = baseJson();
    o.insert(QStringLiteral("x"), rect.x());
    o.insert(QStringLiteral("y"), rect.y());
    o.insert(QStringLiteral("w"), rect.width());
    o.insert(QStringLiteral("h"), rect.height());
    return o;
}

} // namespace kivrel
