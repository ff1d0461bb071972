#include "annotate/MarkerRectShape.h"

#include "annotate/HandlePainter.h"
#include "annotate/RenderContext.h"

#include <QPainter>

#include <cmath>

namespace kivrel {

namespace {

// The marker's fill ignores the colour's own alpha: it sets one.
QColor withAlphaOf(QColor colour, double alpha)
{
    colour.setAlpha(std::clamp(static_cast<int>(std::lround(alpha * 255)), 0, 255));
    return colour;
}

} // namespace

MarkerRectShape::MarkerRectShape()
    : RectGeometryShape(ToolType::Marker)
{ }

void MarkerRectShape::draw(QPainter& p, const RenderContext& ctx) const
{
    const QColor colour = hexToColor(color);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    if (compositeOperation == QLatin1String("multiply")) {
        p.fillRect(rect, withAlphaOf(colour, 0.15 * opacity));
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        p.fillRect(rect, withAlphaOf(colour, opacity));
    } else {
        p.fillRect(rect, withAlphaOf(colour, opacity));
    }
    p.restore();
    if (selected) {
        const HandlePainter::UnitScope unit(ctx.effectiveHandleUnit());
        HandlePainter::drawRectCorners(p, rect);
    }
}

QList<BaseShape::LayerPass> MarkerRectShape::layerPasses() const
{
    const auto alphaOf = [](double alpha) { return withAlphaOf(Qt::black, alpha).alpha() / 255.0; };
    if (compositeOperation == QLatin1String("multiply"))
        return { { alphaOf(0.15 * opacity), false }, { alphaOf(opacity), true } };
    return { { alphaOf(opacity), false } };
}

void MarkerRectShape::drawLayerContent(QPainter& p, const RenderContext&) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.fillRect(rect, withAlphaOf(hexToColor(color), 1.0));
    p.restore();
}

std::optional<QRectF> MarkerRectShape::paintBounds(const RenderContext& ctx) const
{
    return boundsGrownBy(selected ? strokeReach(ctx) : 2);
}

bool MarkerRectShape::isHit(double x, double y) const
{
    return rect.adjusted(-4, -4, 4, 4).contains(QPointF(x, y));
}

QJsonObject MarkerRectShape::toJson() const
{
    QJsonObject o = rectJson();
    o.insert(QStringLiteral("markerRect"), true);
    return o;
}

QByteArray MarkerRectShape::drawState() const
{
    QByteArray out;
    appendBaseDrawState(out);
    appendDrawState(out, rect);
    return out;
}

} // namespace kivrel
