#include "annotate/PathShape.h"

#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kivrel {

namespace {

struct StrokePass {
    double alpha; // 0..1, applied to the whole stroke
    QPainter::CompositionMode mode;
};

// Largest offscreen layer a stroke may use, in device pixels.
constexpr qint64 kMaxLayerPixels = qint64(4096) * 4096;

// Strokes the path once per pass. A translucent stroke must look like one
// stroke where it crosses itself, and drawing it directly with a translucent
// pen is several times slower than drawing it opaque; so the stroke is drawn
// opaque once into a layer in device pixels, which each pass lays over the
// painter at its alpha and composition.
void strokeInPasses(QPainter& p, const QPainterPath& path, QPen pen, std::initializer_list<StrokePass> passes)
{
    QColor opaque = pen.color();
    opaque.setAlpha(255);
    pen.setColor(opaque);
    const auto direct = [&] {
        for (const StrokePass& pass : passes) {
            QColor colour = pen.color();
            colour.setAlphaF(static_cast<float>(pass.alpha));
            QPen passPen = pen;
            passPen.setColor(colour);
            p.setPen(passPen);
            p.setCompositionMode(pass.mode);
            p.drawPath(path);
        }
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    };
    const StrokePass& first = *passes.begin();
    if (passes.size() == 1 && first.alpha >= 1.0 && first.mode == QPainter::CompositionMode_SourceOver) {
        direct();
        return;
    }
    const QTransform device = p.deviceTransform();
    const double grow = pen.widthF() / 2 + 2;
    const QRect target = device.mapRect(path.boundingRect().adjusted(-grow, -grow, grow, grow)).toAlignedRect();
    if (device.type() > QTransform::TxScale || target.isEmpty() ||
        qint64(target.width()) * target.height() > kMaxLayerPixels) {
        direct();
        return;
    }
    QImage layer(target.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing, true);
        lp.setTransform(device * QTransform::fromTranslate(-target.x(), -target.y()));
        lp.setPen(pen);
        lp.drawPath(path);
    }
    // Back to device pixels: the painter keeps only its device's pixel ratio.
    const double ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    layer.setDevicePixelRatio(ratio);
    const double baseOpacity = p.opacity();
    p.resetTransform();
    for (const StrokePass& pass : passes) {
        p.setOpacity(baseOpacity * pass.alpha);
        p.setCompositionMode(pass.mode);
        p.drawImage(QPointF(target.x() / ratio, target.y() / ratio), layer);
    }
}

} // namespace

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

void PathShape::draw(QPainter& p, const RenderContext&) const
{
    if (points.size() < 2)
        return;
    const QPainterPath path = smoothedPath();
    const QPen pen = makeShapePen(1.0);
    const int alpha = pen.color().alpha();
    const auto passAlpha = [alpha](double factor) {
        return std::clamp(std::lround(alpha * factor), 0L, 255L) / 255.0;
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    if (compositeOperation == QLatin1String("multiply")) {
        strokeInPasses(p, path, pen,
                       {{passAlpha(0.15 * opacity), QPainter::CompositionMode_SourceOver},
                        {passAlpha(opacity), QPainter::CompositionMode_Multiply}});
    } else {
        strokeInPasses(p, path, pen, {{passAlpha(opacity), QPainter::CompositionMode_SourceOver}});
    }
    p.restore();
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

} // namespace kivrel
