#include "annotate/PathShape.h"

#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kivrel {

PathShape::PathShape(ToolType toolType)
    : BaseShape(toolType)
{
}

QPainterPath PathShape::smoothedPath() const
{
    QPainterPath path;
    const qsizetype n = points.size();
    if (n == 0)
        return path;
    path.moveTo(points[0]);
    for (qsizetype i = 1; i + 1 < n; ++i)
        path.quadTo(points[i], (points[i] + points[i + 1]) / 2);
    if (n >= 2)
        path.lineTo(points[n - 1]);
    return path;
}

void PathShape::draw(QPainter& p, const RenderContext&) const
{
    if (points.size() < 2)
        return;
    const QPainterPath path = smoothedPath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    if (compositeOperation == QLatin1String("multiply")) {
        p.setPen(makeShapePen(0.15 * opacity));
        p.drawPath(path);
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
    }
    p.setPen(makeShapePen(opacity));
    p.drawPath(path);
    p.restore();
}

bool PathShape::isHit(double x, double y) const
{
    const double tolerance = std::max(thickness * 0.5 + 4, 6.0);
    if (points.isEmpty())
        return false;
    const QPointF at(x, y);
    if (points.size() == 1)
        return std::abs(x - points[0].x()) <= tolerance && std::abs(y - points[0].y()) <= tolerance;
    for (qsizetype i = 1; i < points.size(); ++i) {
        if (distanceToSegment(at, points[i - 1], points[i]) <= tolerance)
            return true;
    }
    return false;
}

void PathShape::update(double x1, double y1, double x2, double y2)
{
    if (points.isEmpty())
        points.append(QPointF(x1, y1));
    points.append(QPointF(x2, y2));
}

void PathShape::move(double dx, double dy)
{
    for (QPointF& p : points)
        p += QPointF(dx, dy);
}

std::optional<QRectF> PathShape::bounds() const
{
    const auto box = boundsOf(points);
    if (!box)
        return std::nullopt;
    const double grow = thickness / 2;
    return box->adjusted(-grow, -grow, grow, grow);
}

void PathShape::mapGeometry(const PointMap& map)
{
    for (QPointF& p : points)
        p = map(p);
}

QJsonObject PathShape::pathJson() const
{
    QJsonObject o = baseJson();
    QJsonArray list;
    for (const QPointF& p : points)
        list.append(QJsonObject{{QStringLiteral("x"), p.x()}, {QStringLiteral("y"), p.y()}});
    o.insert(QStringLiteral("points"), list);
    return o;
}

QJsonObject PathShape::toJson() const
{
    return pathJson();
}

} // namespace kivrel
