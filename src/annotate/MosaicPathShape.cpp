#include "annotate/MosaicPathShape.h"

#include "annotate/MosaicShape.h"

#include <QPainterPath>
#include <QPainterPathStroker>

namespace kivrel {

MosaicPathShape::MosaicPathShape()
    : PathShape(ToolType::MosaicPen)
{
    thickness = 5;
}

void MosaicPathShape::draw(QPainter& p, const RenderContext& ctx) const
{
    if (points.size() < 2)
        return;
    QPainterPathStroker stroker;
    stroker.setWidth(std::max(thickness, 1.0));
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath area = stroker.createStroke(smoothedPath());
    area.setFillRule(Qt::WindingFill);
    drawMosaicArea(p, ctx, area, mosaicMode, mosaicIntensity);
}

QJsonObject MosaicPathShape::toJson() const
{
    QJsonObject o = pathJson();
    insertMosaicJson(o, mosaicMode, mosaicIntensity);
    return o;
}

} // namespace kivrel
