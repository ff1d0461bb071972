#pragma once

#include "annotate/BaseShape.h"

namespace kivrel {

// The geometry of every rectangular shape (rectangle outline, rectangle
// marker, mosaic, smart-erase box, spotlight): a normalised rectangle with a
// handle on each corner. Dragging a corner across the opposite one flips the
// rectangle instead of giving it a negative size.
class RectGeometryShape : public BaseShape {
public:
    using BaseShape::BaseShape;

    void update(double x1, double y1, double x2, double y2) override;
    void move(double dx, double dy) override;
    // Top-left, top-right, bottom-right, bottom-left.
    QList<QPointF> controlPoints() const override;
    // Corner `index` goes to (x, y) and the opposite corner stays.
    void updateOneControlPoint(int index, double x, double y) override;
    std::optional<QRectF> bounds() const override;

    QRectF rect;

protected:
    // Within 10 of an edge (inside or outside), the hit rule of outlines.
    bool isNearOutline(double x, double y) const;
    // The rectangle through the mapped corners.
    void setMappedControlPoints(const QList<QPointF>& points) override;
    // "x", "y", "w", "h" added to the base keys.
    QJsonObject rectJson() const;
};

} // namespace kivrel
