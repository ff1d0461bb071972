#pragma once

#include <QPointF>
#include <Qt>

namespace kivrel {
class BaseShape;
}

namespace kivrel::ui {

// The cursor for the control point of `shape` under `p` (within `tolerance`
// on both axes, strictly): a resize cursor by the point's side of the
// shape's centre, the move cursor on a magnifier's source handle, and
// Qt::ArrowCursor when no control point is in reach.
Qt::CursorShape handleCursorAt(const BaseShape* shape, const QPointF& p, double tolerance);

} // namespace kivrel::ui
