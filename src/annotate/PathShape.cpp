#include "annotate/PathShape.h"

#include "annotate/RenderContext.h"
#include "annotate/ShapeLayers.h"

#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace kivrel {

PathShape::PathShape(ToolType toolType)
    : BaseShape(toolType)
{ }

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

QPainterPath PathShape::smoothedPath(const QRectF& visible) const
{
    const qsizetype n = points.size();
    const std::optional<QRectF> box = boundsOf(points);
    if (!visible.isValid() || n < 3 || !box || visible.contains(*box))
        return smoothedPath();
    // Each piece lies within the box of the points it is drawn from.
    const auto meets = [&visible](std::initializer_list<QPointF> corners) {
        double left = corners.begin()->x(), right = left, top = corners.begin()->y(), bottom = top;
        for (const QPointF& c : corners) {
            left = std::min(left, c.x());
            right = std::max(right, c.x());
            top = std::min(top, c.y());
            bottom = std::max(bottom, c.y());
        }
        return right >= visible.left() && left <= visible.right() && bottom >= visible.top()
            && top <= visible.bottom();
    };
    const auto mid = [this](qsizetype i) { return (points[i] + points[i + 1]) / 2; };
    QPainterPath path;
    bool open = false;
    for (qsizetype i = 1; i + 1 < n; ++i) {
        if (!meets({ points[i - 1], points[i], points[i + 1] })) {
            open = false;
            continue;
        }
        if (!open)
            path.moveTo(i == 1 ? points[0] : mid(i - 1));
        open = true;
        path.quadTo(points[i], mid(i));
    }
    if (meets({ mid(n - 2), points[n - 1] })) {
        if (!open)
            path.moveTo(mid(n - 2));
        path.lineTo(points[n - 1]);
    }
    return path;
}

namespace {

// The part of the painter's surface a stroke of `reach` beyond its points
// can show on: the repainted area and the canvas, grown by the reach;
// invalid when neither bounds it.
QRectF visibleArea(const QPainter& p, const RenderContext& ctx, double reach)
{
    QRectF visible = ctx.effectiveCanvasRect();
    if (!(visible.width() > 0 && visible.height() > 0))
        visible = QRectF();
    if (const std::optional<QRectF> repaint = ShapeLayers::repaintArea(p)) {
        const QRectF both = visible.isValid() ? visible & *repaint : *repaint;
        visible = both.isValid() ? both : *repaint;
    }
    return visible.isValid() ? visible.adjusted(-reach, -reach, reach, reach) : QRectF();
}

} // namespace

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
    const QPainterPath path = smoothedPath(visibleArea(p, ctx, std::abs(thickness) + 2));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    QPen pen = makeShapePen(1.0);
    for (const LayerPass& pass : passes) {
        QColor colour = pen.color();
        colour.setAlphaF(static_cast<float>(pass.alpha));
        pen.setColor(colour);
        p.setPen(pen);
        p.setCompositionMode(
            pass.multiply ? QPainter::CompositionMode_Multiply : QPainter::CompositionMode_SourceOver);
        p.drawPath(path);
    }
    p.restore();
}

QList<BaseShape::LayerPass> PathShape::layerPasses() const
{
    const int alpha = hexToColor(color).alpha();
    const auto passAlpha
        = [alpha](double factor) { return std::clamp(std::lround(alpha * factor), 0L, 255L) / 255.0; };
    if (compositeOperation == QLatin1String("multiply"))
        return { { passAlpha(0.15 * opacity), false }, { passAlpha(opacity), true } };
    return { { passAlpha(opacity), false } };
}

void PathShape::drawLayerContent(QPainter& p, const RenderContext& ctx) const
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
    p.drawPath(smoothedPath(visibleArea(p, ctx, std::abs(thickness) + 2)));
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
        list.append(QJsonObject { { QStringLiteral("x"), p.x() }, { QStringLiteral("y"), p.y() } });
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
