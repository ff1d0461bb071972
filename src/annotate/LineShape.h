#pragma once

#include "annotate/BaseShape.h"

namespace kivrel {

// A straight line between two end points (tool line).
class LineShape : public BaseShape {
public:
    LineShape();

    void draw(QPainter& painter, const RenderContext& ctx) const override;
    bool isHit(double x, double y) const override;
    void update(double x1, double y1, double x2, double y2) override;
    void move(double dx, double dy) override;
    QList<QPointF> controlPoints() const override;
    void updateOneControlPoint(int index, double x, double y) override;
    QJsonObject toJson() const override;
    QByteArray drawState() const override;
    std::optional<QRectF> paintBounds(const RenderContext& ctx) const override;

    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

} // namespace kivrel
