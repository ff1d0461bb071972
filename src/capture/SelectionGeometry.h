#pragma once

#include <QList>
#include <QRectF>

namespace kivrel {

// Stateless geometry of a selection rectangle: which handle or zone lies
// under the pointer, what a drag of a zone or of the whole does, and the
// step to the next nested candidate rectangle. Coordinates are logical
// pixels of the widget showing the capture.
//
// A zone is an int: 0 top-left, 1 top, 2 top-right, 3 left, 4 right,
// 5 bottom-left, 6 bottom, 7 bottom-right (each also the handle that sits
// at that corner or edge midpoint), 8 inside (the whole rectangle moves),
// -1 none.
class SelectionGeometry {
public:
    static constexpr int kZoneNone = -1;
    static constexpr int kZoneInside = 8;
    static constexpr int kHandleCount = 8;
    // A handle is hit when the pointer is closer than this on both axes.
    static constexpr double kHandleHitDistance = 16.0;
    // Slack of the containment and area tests when stepping through levels.
    static constexpr double kLevelSlack = 1.0;

    // Inclusive on all four borders; false for a rectangle without width.
    static bool isPointInRect(double x, double y, const QRectF& r);

    // The first handle (in zone order) within the hit distance, or -1.
    static int handleAt(double x, double y, const QRectF& r);

    // A handle, else 8 strictly inside, else -1.
    static int interactionZone(double x, double y, const QRectF& r);

    // The edge or corner of an annotation's box that the pointer grabs:
    // corners within a tolerance that grows with the box, edges within a
    // band; never 8.
    static int annotationEdgeZone(double x, double y, const QRectF& r);

    // The rectangle after dragging `zone` by (dx, dy). Not normalised: an
    // edge dragged past the opposite one gives a negative size.
    static QRectF calculateResize(const QRectF& r, int zone, double dx, double dy);

    static QRectF calculateMove(const QRectF& r, double dx, double dy);

    // calculateMove, stopped at the borders of `bounds` (the screen): the
    // size never changes; a rectangle larger than the bounds keeps its
    // left or top on theirs.
    static QRectF calculateMoveWithin(const QRectF& r, double dx, double dy, const QRectF& bounds);

    // The next level relative to `current` in a list ordered smallest first:
    // inward the largest entry inside it, outward the smallest entry around
    // it, both within kLevelSlack. A null rectangle when nothing qualifies.
    static QRectF pickNextLevel(const QRectF& current, const QList<QRectF>& levels, bool outward);

    // The index pickNextLevel chooses, or -1.
    static qsizetype nextLevelIndex(const QRectF& current, const QList<QRectF>& levels, bool outward);

    // Handle `zone` (0..7) of r: a corner or an edge midpoint.
    static QPointF handlePoint(const QRectF& r, int zone);
};

} // namespace kivrel
