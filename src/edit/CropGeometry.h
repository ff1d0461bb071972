#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace kivrel::edit {

// Geometry of the interactive crop rectangle, in document coordinates.
namespace crop {

// Handles: 0..3 corners (top-left, top-right, bottom-left, bottom-right),
// 4..7 edge middles (top, bottom, left, right), 8 inside, -1 none.
enum Handle : int {
    None = -1,
    TopLeft = 0,
    TopRight = 1,
    BottomLeft = 2,
    BottomRight = 3,
    Top = 4,
    Bottom = 5,
    Left = 6,
    Right = 7,
    Inside = 8,
};

// The smallest crop side.
inline constexpr double kMinSide = 10;

int detectHandle(const QRectF& rect, const QPointF& point, double radius);
QRectF applyDrag(const QRectF& rect, double dx, double dy, int handle);
// Brings width / height to `ratio`, keeping the edge opposite the handle.
QRectF constrainToRatio(const QRectF& rect, double ratio, int handle);
// Keeps the rectangle inside (0, 0, bounds), at least kMinSide a side.
QRectF clampToBounds(const QRectF& rect, const QSizeF& bounds);
// "free" 0, "original" the image's ratio, "w:h" w / h; 0 when unreadable.
double ratioFor(const QString& key, const QSizeF& imageSize);

} // namespace crop

} // namespace kivrel::edit
