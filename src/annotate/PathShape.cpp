#include "annotate/PathShape.h"

#include "annotate/ShapeLayers.h"

#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kivrel {

PathShape::PathShape(ToolType toolType)
    : BaseShape(toolType)
{
}

QPainterPath PathShape::smoothedPath() const
{
    QPainterPath path;
    const qsizetype n = points.size();
    if (n == 0)
        return path;
    path.moveTo(points[0]);
    for (qsizetype i = 1; i + 1 < n; ++i)
        path.quadTo(points[i], (points[i] + points[i + 1]) / 2);
    if (n >= 2)
        path.lineTo(points[n - 1]);
    return path;
}

void PathShape::draw(QPainter& p, const RenderContext& ctx) const
{
    if (points.size() < 2)
        return;
    const QList<LayerPass> passes = layerPasses();
    if (passes.size() == 1 && passes.front().alpha >= 1.0 && !passes.front().multiply) {
        drawLayerContent(p, ctx);
        return;
    }
    // A translucent stroke must look like one stroke where it crosses
    // itself, and drawing it with a translucent pen is several times slower
    // than drawing it opaque; so the stroke goes opaque into a layer in
    // device pixels, which each pass lays over the painter.
    if (const std::optional<QRectF> area = paintBounds(ctx);
        area && ShapeLayers::drawThroughLayer(p, *this, ctx, *area, passes))
        return;
    // Turned or huge: each pass strokes the path itself.
    const QPainterPath path = smoothedPath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    QPen pen = makeShapePen(1.0);
    for (const LayerPass& pass : passes) {
        QColor colour = pen.color();
        colour.setAlphaF(static_cast<float>(pass.alpha));
        pen.setColor(colour);
        p.setPen(pen);
        p.setCompositionMode(pass.multiply ? QPainter::CompositionMode_Multiply : QPainter::CompositionMode_SourceOver);
        p.drawPath(path);
    }
    p.restore();
}

QList<BaseShape::LayerPass> PathShape::layerPasses() const
{
    const int alpha = hexToColor(color).alpha();
    const auto passAlpha = [alpha](double factor) {
        return std::clamp(std::lround(alpha * factor), 0L, 255L) / 255.0;
    };
    if (compositeOperation == QLatin1String("multiply"))
        return {{passAlpha(0.15 * opacity), false}, {passAlpha(opacity), true}};
    return {{passAlpha(opacity), false}};
}

void PathShape::drawLayerContent(QPainter& p, const RenderContext&) const
{
    if (points.size() < 2)
        return;
    QPen pen = makeShapePen(1.0);
    QColor opaque = pen.color();
    opaque.setAlpha(255);
    pen.setColor(opaque);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen);
    p.drawPath(smoothedPath());
    p.restore();
}

std::optional<QRectF> PathShape::paintBounds(const RenderContext& ctx) const
{
    if (points.size() < 2)
        return QRectF();
    return boundsGrownBy(strokeReach(ctx));
}

bool PathShape::isHit(double x, double y) const
{
    const double tolerance = std::max(thickness * 0.5 + 4, 6.0);
    if (points.isEmpty())
        return false;
    const QPointF at(x, y);
    if (points.size() == 1)
        return std::abs(x - points[0].x()) <= tolerance && std::abs(y - points[0].y()) <= tolerance;
    const double limit = tolerance * tolerance;
    for (qsizetype i = 1; i < points.size(); ++i) {
        if (squaredDistanceToSegment(at, points[i - 1], points[i]) <= limit)
            return true;
    }
    return false;
}

void PathShape::update(double x1, double y1, double x2, double y2)
{
    if (points.isEmpty())
        points.append(QPointF(x1, y1));
    points.append(QPointF(x2, y2));
}

void PathShape::move(double dx, double dy)
{
    for (QPointF& p : points)
        p += QPointF(dx, dy);
}

std::optional<QRectF> PathShape::bounds() const
{
    const auto box = boundsOf(points);
    if (!box)
        return std::nullopt;
    const double grow = thickness / 2;
    return box->adjusted(-grow, -grow, grow, grow);
}

void PathShape::mapGeometry(const PointMap& map)
{
    for (QPointF& p : points)
        p = map(p);
}

QJsonObject PathShape::pathJson() const
{
    QJsonObject o = baseJson();
    QJsonArray list;
    for (const QPointF& p : points)
        list.append(QJsonObject{{QStringLiteral("x"), p.x()}, {QStringLiteral("y"), p.y()}});
    o.insert(QStringLiteral("points"), list);
    return o;
}

QJsonObject PathShape::toJson() const
{
    return pathJson();
}

QByteArray PathShape::drawState() const
{
    QByteArray out;
    out.reserve(64 + points.size() * qsizetype(sizeof(QPointF)));
    appendBaseDrawState(out);
    appendDrawState(out, points.size());
    out.append(reinterpret_cast<const char*>(points.constData()), points.size() * qsizetype(sizeof(QPointF)));
    return out;
}

} // namespace kivrel
