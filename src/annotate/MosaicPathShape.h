#pragma once

#include "annotate/PathShape.h"

namespace kivrel {

// A freehand mosaic or blur brush (tool mosaic_pen): the stroke's outline,
// `thickness` wide, shows the pixelated or blurred image. Hit testing, moving
// and turning are the freehand stroke's.
class MosaicPathShape : public PathShape {
public:
    MosaicPathShape();

    void draw(QPainter& painter, const RenderContext& ctx) const override;
    QJsonObject toJson() const override;

    MosaicMode mosaicMode = MosaicMode::Mosaic;
    double mosaicIntensity = 15;
};

} // namespace kivrel
