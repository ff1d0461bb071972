#include "capture/SelectionGeometry.h"

#include <algorithm>
#include <cmath>

namespace kivrel {

QPointF SelectionGeometry::handlePoint(const QRectF& r, int zone)
{
    // Zones 0..7 read row by row: top (0, 1, 2), middle (3, 4), bottom (5, 6, 7).
    static constexpr double kFx[kHandleCount] = { 0.0, 0.5, 1.0, 0.0, 1.0, 0.0, 0.5, 1.0 };
    static constexpr double kFy[kHandleCount] = { 0.0, 0.0, 0.0, 0.5, 0.5, 1.0, 1.0, 1.0 };
    if (zone < 0 || zone >= kHandleCount)
        return {};
    return { r.x() + r.width() * kFx[zone], r.y() + r.height() * kFy[zone] };
}

bool SelectionGeometry::isPointInRect(double x, double y, const QRectF& r)
{
    if (r.width() <= 0)
        return false;
    return x >= r.left() && x <= r.right() && y >= r.top() && y <= r.bottom();
}

int SelectionGeometry::handleAt(double x, double y, const QRectF& r)
{
    if (r.width() <= 0)
        return kZoneNone;
    for (int zone = 0; zone < kHandleCount; ++zone) {
        const QPointF p = handlePoint(r, zone);
        if (std::abs(x - p.x()) < kHandleHitDistance && std::abs(y - p.y()) < kHandleHitDistance)
            return zone;
    }
    return kZoneNone;
}

int SelectionGeometry::interactionZone(double x, double y, const QRectF& r)
{
    if (r.width() <= 0)
        return kZoneNone;
    const int handle = handleAt(x, y, r);
    if (handle != kZoneNone)
        return handle;
    if (x > r.left() && x < r.right() && y > r.top() && y < r.bottom())
        return kZoneInside;
    return kZoneNone;
}

int SelectionGeometry::annotationEdgeZone(double x, double y, const QRectF& r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return kZoneNone;
    const double t = std::min(std::max(0.25 * std::min(r.width(), r.height()), 6.0), 20.0);
    const double left = r.left();
    const double top = r.top();
    const double right = r.right();
    const double bottom = r.bottom();

    const bool nearLeft = std::abs(x - left) <= t;
    const bool nearRight = std::abs(x - right) <= t;
    const bool nearTop = std::abs(y - top) <= t;
    const bool nearBottom = std::abs(y - bottom) <= t;
    if (nearLeft && nearTop)
        return 0;
    if (nearRight && nearTop)
        return 2;
    if (nearLeft && nearBottom)
        return 5;
    if (nearRight && nearBottom)
        return 7;

    if (x < left - t || x > right + t || y < top - t || y > bottom + t)
        return kZoneNone;

    const double bandH = std::min(0.4 * r.height(), 12.0);
    const double bandW = std::min(0.4 * r.width(), 12.0);
    if (y - top <= bandH)
        return 1;
    if (bottom - y <= bandH)
        return 6;
    if (x - left <= bandW)
        return 3;
    if (right - x <= bandW)
        return 4;
    return kZoneNone;
}

QRectF SelectionGeometry::calculateResize(const QRectF& r, int zone, double dx, double dy)
{
    if (zone < 0 || zone >= kHandleCount)
        return r;
    // Which edges the zone drags; a dragged left or top edge moves the
    // origin and shrinks the size by the same amount.
    const bool left = zone == 0 || zone == 3 || zone == 5;
    const bool right = zone == 2 || zone == 4 || zone == 7;
    const bool top = zone <= 2;
    const bool bottom = zone >= 5;
    double x = r.x();
    double y = r.y();
    double w = r.width();
    double h = r.height();
    if (left) {
        x += dx;
        w -= dx;
    } else if (right) {
        w += dx;
    }
    if (top) {
        y += dy;
        h -= dy;
    } else if (bottom) {
        h += dy;
    }
    return { x, y, w, h };
}

QRectF SelectionGeometry::calculateMove(const QRectF& r, double dx, double dy)
{
    return r.translated(dx, dy);
}

QRectF SelectionGeometry::calculateMoveWithin(const QRectF& r, double dx, double dy, const QRectF& bounds)
{
    const QRectF moved = calculateMove(r, dx, dy);
    const double x = std::max(std::min(moved.x(), bounds.right() - moved.width()), bounds.left());
    const double y = std::max(std::min(moved.y(), bounds.bottom() - moved.height()), bounds.top());
    return { x, y, moved.width(), moved.height() };
}

qsizetype SelectionGeometry::nextLevelIndex(const QRectF& current, const QList<QRectF>& levels, bool outward)
{
    if (levels.isEmpty() || current.width() <= 0 || current.height() <= 0)
        return -1;
    const double area = current.width() * current.height();
    const double s = kLevelSlack;
    if (outward) {
        for (qsizetype i = 0; i < levels.size(); ++i) {
            const QRectF& c = levels[i];
            if (c.x() <= current.x() + s && c.y() <= current.y() + s && c.right() >= current.right() - s
                && c.bottom() >= current.bottom() - s && c.width() * c.height() > area + s)
                return i;
        }
        return -1;
    }
    qsizetype found = -1;
    for (qsizetype i = 0; i < levels.size(); ++i) {
        const QRectF& c = levels[i];
        if (c.x() + s >= current.x() && c.y() + s >= current.y() && current.right() >= c.right() - s
            && current.bottom() >= c.bottom() - s && c.width() * c.height() < area - s)
            found = i;
    }
    return found;
}

QRectF SelectionGeometry::pickNextLevel(const QRectF& current, const QList<QRectF>& levels, bool outward)
{
    const qsizetype i = nextLevelIndex(current, levels, outward);
    return i < 0 ? QRectF() : levels[i];
}

} // namespace kivrel
