#include "annotate/RectShape.h"

#include "annotate/HandlePainter.h"
#include "annotate/RenderContext.h"

#include <QPainter>

#include <cmath>

namespace kivrel {

namespace {
constexpr double kEdgeSlop = 10;
}

RectShape::RectShape()
    : RectGeometryShape(ToolType::Rect)
{
}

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
    const double left = rect.left();
    const double right = rect.right();
    const double top = rect.top();
    const double bottom = rect.bottom();
    const bool withinX = x >= left - kEdgeSlop && x <= right + kEdgeSlop;
    const bool withinY = y >= top - kEdgeSlop && y <= bottom + kEdgeSlop;
    const bool nearHorizontal = std::abs(y - top) < kEdgeSlop || std::abs(y - bottom) < kEdgeSlop;
    const bool nearVertical = std::abs(x - left) < kEdgeSlop || std::abs(x - right) < kEdgeSlop;
    return (withinX && nearHorizontal) || (withinY && nearVertical);
}

QJsonObject RectShape::toJson() const
{
    return rectJson();
}

} // namespace kivrel
