#include "annotate/HandleCursor.h"

#include "annotate/BaseShape.h"
#include "annotate/MagnifierShape.h"

#include <cmath>

namespace kivrel::ui {

Qt::CursorShape handleCursorAt(const BaseShape* shape, const QPointF& p, double tolerance)
{
    if (!shape)
        return Qt::ArrowCursor;
    const QList<QPointF> points = shape->controlPoints();
    if (points.isEmpty())
        return Qt::ArrowCursor;
    const auto* magnifier = dynamic_cast<const MagnifierShape*>(shape);
    QPointF centre = p;
    if (magnifier) {
        centre = magnifier->source().center();
    } else if (const std::optional<QRectF> bounds = shape->bounds()) {
        centre = bounds->center();
    }
    for (int i = 0; i < points.size(); ++i) {
        const QPointF& point = points.at(i);
        if (std::abs(point.x() - p.x()) >= tolerance || std::abs(point.y() - p.y()) >= tolerance)
            continue;
        if (magnifier && i == 4)
            return Qt::SizeAllCursor;
        const double dx = point.x() - centre.x(), dy = point.y() - centre.y();
        if (std::abs(dx) < 1)
            return Qt::SizeVerCursor;
        if (std::abs(dy) < 1)
            return Qt::SizeHorCursor;
        return (dx > 0) == (dy > 0) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    return Qt::ArrowCursor;
}

} // namespace kivrel::ui
