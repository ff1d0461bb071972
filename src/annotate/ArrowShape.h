#pragma once

#include "annotate/BaseShape.h"

class QPainterPath;

namespace kivrel {

// An arrow from a tail to a tip (tool arrow), straight or bent into a
// quadratic curve by a bend handle, drawn in one of the five arrow styles.
class ArrowShape : public BaseShape {
public:
    ArrowShape();

    void draw(QPainter& painter, const RenderContext& ctx) const override;
    // Within about 12 pixels (squared distance below 150) of the line or curve.
    bool isHit(double x, double y) const override;
    void update(double x1, double y1, double x2, double y2) override;
    void move(double dx, double dy) override;
    // Tail (0), bend handle (1), tip (2).
    QList<QPointF> controlPoints() const override;
    void updateOneControlPoint(int index, double x, double y) override;
    QJsonObject toJson() const override;
    QByteArray drawState() const override;
    std::optional<QRectF> paintBounds(const RenderContext& ctx) const override;

    // The bend offset with its component along the chord limited to a
    // quarter of the chord.
    QPointF clampedCtrlOffset() const;
    // Where the bend handle sits: the chord midpoint plus the clamped offset.
    double bendX() const;
    double bendY() const;
    // The curve's control point; the curve passes through the bend handle.
    QPointF bezierControl() const;
    bool isCurved() const;
    void straighten();

    void fillPaths(QPainter& painter, const QList<QPainterPath>& paths) const;
    void drawStraight(QPainter& painter) const;
    void drawCurved(QPainter& painter) const;
    // Maps tail, tip and the raw bend handle, keeping the bend relative.
    void applyPointXform(const std::function<QPointF(double, double)>& map);

    QPointF start;
    QPointF end;
    // Offset of the bend handle from the chord midpoint, stored as dragged.
    QPointF ctrlOffset;

protected:
    void mapGeometry(const PointMap& map) override;

private:
    QPointF midpoint() const;
    // Stroke of the outline for wedge_outline, whose width follows thickness.
    void strokeOutline(QPainter& painter, const QPainterPath& outline) const;
};

} // namespace kivrel
