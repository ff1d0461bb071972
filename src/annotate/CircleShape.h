#pragma once

#include "annotate/BaseShape.h"

namespace kivrel {

// An ellipse outline inscribed in the box dragged from the press point to
// the opposite corner (tool circle).
class CircleShape : public BaseShape {
public:
    CircleShape();

    void draw(QPainter& painter, const RenderContext& ctx) const override;
    bool isHit(double x, double y) const override;
    void update(double x1, double y1, double x2, double y2) override;
    void move(double dx, double dy) override;
    // The press point (0) and the opposite corner (1).
    QList<QPointF> controlPoints() const override;
    void updateOneControlPoint(int index, double x, double y) override;
    QJsonObject toJson() const override;
    QByteArray drawState() const override;
    std::optional<QRectF> paintBounds(const RenderContext& ctx) const override;

    // The normalised box of the two points.
    QRectF box() const;

    double startX = 0;
    double startY = 0;
    double endX = 0;
    double endY = 0;
};

} // namespace kivrel
