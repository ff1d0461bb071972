#pragma once

#include "annotate/RectGeometryShape.h"

class QPainterPath;

namespace kivrel {

// Paints `area` (annotation coordinates) with the pixelated or blurred image
// of the canvas's mosaic source: in mosaic mode `intensity` is the block size,
// in blur mode twice the blur radius, both in logical pixels. Without a source
// the area is shown in translucent grey.
void drawMosaicArea(
    QPainter& painter, const RenderContext& ctx, const QPainterPath& area, MosaicMode mode, double intensity);

// A pixelated or blurred rectangle (tool mosaic). It never changes the image:
// it paints, clipped to itself, a copy that the canvas's MosaicSource made.
class MosaicShape : public RectGeometryShape {
public:
    MosaicShape();

    void draw(QPainter& painter, const RenderContext& ctx) const override;
    // The rectangle, with its corner handles when selected.
    std::optional<QRectF> drawnArea(const RenderContext& ctx) const override;
    // Anywhere inside the rectangle, edges included.
    bool isHit(double x, double y) const override;
    QJsonObject toJson() const override;

    MosaicMode mosaicMode = MosaicMode::Mosaic;
    double mosaicIntensity = 15;
};

// The JSON keys the two mosaic shapes add.
void insertMosaicJson(QJsonObject& object, MosaicMode mode, double intensity);

} // namespace kivrel
