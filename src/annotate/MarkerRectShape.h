#pragma once

#include "annotate/RectGeometryShape.h"

namespace kivrel {

// A filled highlighter rectangle (tool marker in its rectangle style). With
// the "multiply" composition it lays a light pass and then a multiply pass,
// so text under it stays readable.
class MarkerRectShape : public RectGeometryShape {
public:
    MarkerRectShape();

    void draw(QPainter& painter, const RenderContext& ctx) const override;
    bool isHit(double x, double y) const override;
    QJsonObject toJson() const override;
};

} // namespace kivrel
