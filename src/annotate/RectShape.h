#pragma once

#include "annotate/RectGeometryShape.h"

namespace kivrel {

// A rectangle outline (tool rect). Only its edges are hit, not its inside.
class RectShape : public RectGeometryShape {
public:
    RectShape();

    void draw(QPainter& painter, const RenderContext& ctx) const override;
    bool isHit(double x, double y) const override;
    QJsonObject toJson() const override;
    QByteArray drawState() const override;
    std::optional<QRectF> paintBounds(const RenderContext& ctx) const override;
};

} // namespace kivrel
