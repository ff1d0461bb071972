#include "annotate/RectShape.h"

#include "annotate/HandlePainter.h"
#include "annotate/RenderContext.h"

#include <QPainter>

namespace kivrel {

RectShape::RectShape()
    : RectGeometryShape(ToolType::Rect)
{ }

void RectShape::draw(QPainter& p, const RenderContext& ctx) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(makeShapePen(1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect);
    p.restore();
    if (selected) {
        const HandlePainter::UnitScope unit(ctx.effectiveHandleUnit());
        HandlePainter::drawRectCorners(p, rect);
    }
}

bool RectShape::isHit(double x, double y) const
{
    return isNearOutline(x, y);
}

QJsonObject RectShape::toJson() const
{
    return rectJson();
}

std::optional<QRectF> RectShape::paintBounds(const RenderContext& ctx) const
{
    return boundsGrownBy(strokeReach(ctx));
}

QByteArray RectShape::drawState() const
{
    QByteArray out;
    appendBaseDrawState(out);
    appendDrawState(out, rect);
    return out;
}

} // namespace kivrel
