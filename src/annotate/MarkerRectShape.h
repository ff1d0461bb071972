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
    QByteArray drawState() const override;
    std::optional<QRectF> paintBounds(const RenderContext& ctx) const override;
    // The opaque box, laid down in the passes of its composition.
    QList<LayerPass> layerPasses() const override;
    void drawLayerContent(QPainter& painter, const RenderContext& ctx) const override;
};

} // namespace kivrel
