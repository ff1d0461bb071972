#include "annotate/ArrowShape.h"

#include "annotate/ArrowGeometry.h"
#include "annotate/HandlePainter.h"
#include "annotate/RenderContext.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <limits>

namespace kivrel {

namespace {

constexpr int kArcSegments = 32;
constexpr double kHitDistanceSquared = 150;
constexpr double kKappa = 0.5522847498; // cubic control distance of a quarter circle

QPointF toPoint(const ArrowGeometry::Pair& pair)
{
    return QPointF(pair.first, pair.second);
}

QPainterPath closedPolygon(const QList<QPointF>& points)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

QPainterPath headPath(const ArrowHead& head)
{
    return closedPolygon({ head.neckLeft, head.barbLeft, head.tip, head.barbRight, head.neckRight });
}

// A closed semicircle of radius r about s on the side away from the head
// (u points toward the head), from s - r n through s - r u to s + r n.
QPainterPath tailCap(const QPointF& s, const QPointF& u, const QPointF& n, double r)
{
    const double k = kKappa * r;
    const QPointF a = s - r * n;
    const QPointF mid = s - r * u;
    const QPointF b = s + r * n;
    QPainterPath path(a);
    path.cubicTo(a - k * u, mid - k * n, mid);
    path.cubicTo(mid + k * n, b - k * u, b);
    path.closeSubpath();
    return path;
}

double outlineWidth(double thickness)
{
    return thickness > 10 ? 2.5 : 1.5;
}

} // namespace

ArrowShape::ArrowShape()
    : BaseShape(ToolType::Arrow)
{ }

QPointF ArrowShape::midpoint() const
{
    return (start + end) / 2;
}

QPointF ArrowShape::clampedCtrlOffset() const
{
    return toPoint(ArrowGeometry::clampBendOffset(
        start.x(), start.y(), end.x(), end.y(), ctrlOffset.x(), ctrlOffset.y()));
}

double ArrowShape::bendX() const
{
    return midpoint().x() + clampedCtrlOffset().x();
}

double ArrowShape::bendY() const
{
    return midpoint().y() + clampedCtrlOffset().y();
}

QPointF ArrowShape::bezierControl() const
{
    return midpoint() + 2 * clampedCtrlOffset();
}

bool ArrowShape::isCurved() const
{
    const QPointF c = clampedCtrlOffset();
    return std::abs(c.x()) > 0.5 || std::abs(c.y()) > 0.5;
}

void ArrowShape::straighten()
{
    ctrlOffset = QPointF();
}

void ArrowShape::draw(QPainter& p, const RenderContext& ctx) const
{
    const bool curved = isCurved();
    if (!curved && std::hypot(end.x() - start.x(), end.y() - start.y()) < 1)
        return;
    if (curved)
        drawCurved(p);
    else
        drawStraight(p);
    if (selected) {
        const HandlePainter::UnitScope unit(ctx.effectiveHandleUnit());
        const double r = 6 * HandlePainter::unit;
        HandlePainter::drawKnob(p, start.x(), start.y(), r);
        HandlePainter::drawKnob(p, end.x(), end.y(), r);
        HandlePainter::drawKnob(p, bendX(), bendY(), r);
    }
}

void ArrowShape::fillPaths(QPainter& p, const QList<QPainterPath>& paths) const
{
    const QColor colour = hexToColor(color);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(colour, 0.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    p.setPen(pen);
    p.setBrush(colour);
    for (const QPainterPath& path : paths)
        p.drawPath(path);
    p.restore();
}

void ArrowShape::strokeOutline(QPainter& p, const QPainterPath& outline) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(hexToColor(color), outlineWidth(thickness), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    p.restore();
}

void ArrowShape::drawStraight(QPainter& p) const
{
    const QPointF s = start;
    const QPointF e = end;
    const double l = std::hypot(e.x() - s.x(), e.y() - s.y());
    const double angle = std::atan2(e.y() - s.y(), e.x() - s.x());
    const QPointF u(std::cos(angle), std::sin(angle));
    const QPointF n(-std::sin(angle), std::cos(angle));
    const QColor colour = hexToColor(color);

    if (arrowStyle == ArrowStyle::Line) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(colour, thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(s, e);
        p.restore();
        return;
    }

    if (arrowStyle == ArrowStyle::Double) {
        const ArrowMetrics m = ArrowGeometry::arrowMetricsDouble(thickness, 1, l);
        const double hl = m.headLength;
        const double hw = m.headWidth / 2;
        const double nw = m.neckWidth / 2;
        const QPointF ne = e - 0.75 * hl * u;
        const QPointF be = e - hl * u;
        const QPointF ns = s + 0.75 * hl * u;
        const QPointF bs = s + hl * u;
        const QPainterPath endHead = closedPolygon({ ne + nw * n, be + hw * n, e, be - hw * n, ne - nw * n });
        const QPainterPath startHead
            = closedPolygon({ ns + nw * n, bs + hw * n, s, bs - hw * n, ns - nw * n });
        const QPainterPath shaft = closedPolygon({ ne + nw * n, ns + nw * n, ns - nw * n, ne - nw * n });
        fillPaths(p, { shaft, startHead, endHead });
        return;
    }

    const ArrowMetrics m = ArrowGeometry::arrowMetrics(arrowStyle, thickness, 1, l);
    const QPointF neck = e - (m.headLength * m.neckRatio) * u;
    const QPointF back = e - m.headLength * u;
    const double a = m.neckWidth / 2;
    const double r = m.tailWidth / 2;
    const double b = m.headWidth / 2;
    const QPainterPath shaft = closedPolygon({ s + r * n, neck + a * n, neck - a * n, s - r * n });
    const QPainterPath head = closedPolygon({ neck + a * n, back + b * n, e, back - b * n, neck - a * n });
    QPainterPath outline = shaft.united(head);
    if (r > 0.05)
        outline = outline.united(tailCap(s, u, n, r));

    if (arrowStyle == ArrowStyle::WedgeOutline) {
        strokeOutline(p, outline);
        return;
    }
    fillPaths(p, { outline });
}

void ArrowShape::drawCurved(QPainter& p) const
{
    const QPointF s = start;
    const QPointF e = end;
    const QPointF c = bezierControl();
    const double arc = ArrowGeometry::polylineArc(s.x(), s.y(), c.x(), c.y(), e.x(), e.y(), kArcSegments);
    if (arc < 1)
        return;
    const auto tAt = [&](double distance) {
        return ArrowGeometry::tAtArc(s.x(), s.y(), c.x(), c.y(), e.x(), e.y(), distance, kArcSegments);
    };
    const auto pointAt = [&](double t) {
        return toPoint(ArrowGeometry::bezierPoint(t, s.x(), s.y(), c.x(), c.y(), e.x(), e.y()));
    };
    const auto tangentAt = [&](double t) {
        return toPoint(ArrowGeometry::tangentUnitAt(t, s.x(), s.y(), c.x(), c.y(), e.x(), e.y()));
    };
    const auto headFor
        = [](const QPointF& tip, const QPointF& neck, const QPointF& fallback, const ArrowMetrics& m) {
              const QPointF axis = toPoint(ArrowGeometry::axisFromNeck(
                  tip.x(), tip.y(), neck.x(), neck.y(), fallback.x(), fallback.y(), m.headLength));
              return ArrowGeometry::headAt(tip.x(), tip.y(), neck.x(), neck.y(), axis.x(), axis.y(), m);
          };

    if (arrowStyle == ArrowStyle::Line) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(hexToColor(color), thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath path(s);
        path.quadTo(c, e);
        p.drawPath(path);
        p.restore();
        return;
    }

    if (arrowStyle == ArrowStyle::Double) {
        const ArrowMetrics m = ArrowGeometry::arrowMetricsDouble(thickness, 1, arc);
        const double cut = ArrowGeometry::cutDistOf(m, arc);
        const double tEnd = tAt(arc - cut);
        const double tStart = tAt(cut);
        const ArrowHead endHead = headFor(e, pointAt(tEnd), tangentAt(tEnd), m);
        const ArrowHead startHead = headFor(s, pointAt(tStart), -tangentAt(tStart), m);
        QList<QPointF> shaft = ArrowGeometry::shaftPoints(s.x(), s.y(), c.x(), c.y(), e.x(), e.y(),
            std::min(tStart, tEnd), tEnd, m.neckWidth, m.neckWidth, kArcSegments, 0);
        ArrowGeometry::snapShaftEndToNeck(shaft, kArcSegments, endHead.neckLeft, endHead.neckRight);
        ArrowGeometry::snapShaftStartToNeck(shaft, kArcSegments, startHead.neckLeft, startHead.neckRight);
        fillPaths(p, { closedPolygon(shaft), headPath(startHead), headPath(endHead) });
        return;
    }

    const ArrowMetrics m = ArrowGeometry::arrowMetrics(arrowStyle, thickness, 1, arc);
    const double cut = ArrowGeometry::cutDistOf(m, arc);
    const double tNeck = tAt(arc - cut);
    QList<QPointF> shaft = ArrowGeometry::shaftPoints(s.x(), s.y(), c.x(), c.y(), e.x(), e.y(), 0, tNeck,
        m.tailWidth, m.neckWidth, kArcSegments, m.tailWidth / 2);
    const ArrowHead head = headFor(e, pointAt(tNeck), tangentAt(tNeck), m);
    ArrowGeometry::snapShaftEndToNeck(shaft, kArcSegments, head.neckLeft, head.neckRight);
    const QPainterPath shaftPath = closedPolygon(shaft);
    if (arrowStyle == ArrowStyle::WedgeOutline) {
        strokeOutline(p, shaftPath.united(headPath(head)));
        return;
    }
    fillPaths(p, { shaftPath, headPath(head) });
}

bool ArrowShape::isHit(double x, double y) const
{
    const QPointF at(x, y);
    if (!isCurved()) {
        const QPointF d = end - start;
        if (QPointF::dotProduct(d, d) == 0)
            return false;
        return squaredDistanceToSegment(at, start, end) < kHitDistanceSquared;
    }
    const QPointF c = bezierControl();
    constexpr int kSamples = 24;
    double best = std::numeric_limits<double>::infinity();
    QPointF previous = start;
    for (int i = 1; i <= kSamples; ++i) {
        const QPointF next = toPoint(ArrowGeometry::bezierPoint(
            static_cast<double>(i) / kSamples, start.x(), start.y(), c.x(), c.y(), end.x(), end.y()));
        best = std::min(best, squaredDistanceToSegment(at, previous, next));
        previous = next;
    }
    return best < kHitDistanceSquared;
}

void ArrowShape::update(double x1, double y1, double x2, double y2)
{
    start = QPointF(x1, y1);
    end = QPointF(x2, y2);
}

void ArrowShape::move(double dx, double dy)
{
    start += QPointF(dx, dy);
    end += QPointF(dx, dy);
}

QList<QPointF> ArrowShape::controlPoints() const
{
    return { start, QPointF(bendX(), bendY()), end };
}

void ArrowShape::updateOneControlPoint(int index, double x, double y)
{
    switch (index) {
    case 0:
        start = QPointF(x, y);
        break;
    case 1:
        ctrlOffset = QPointF(x, y) - midpoint();
        break;
    case 2:
        end = QPointF(x, y);
        break;
    default:
        break;
    }
}

void ArrowShape::applyPointXform(const std::function<QPointF(double, double)>& map)
{
    const QPointF bend = midpoint() + ctrlOffset;
    const QPointF s = map(start.x(), start.y());
    const QPointF e = map(end.x(), end.y());
    const QPointF k = map(bend.x(), bend.y());
    start = s;
    end = e;
    ctrlOffset = k - (s + e) / 2;
}

void ArrowShape::mapGeometry(const PointMap& map)
{
    applyPointXform([&map](double x, double y) { return map(QPointF(x, y)); });
}

QJsonObject ArrowShape::toJson() const
{
    QJsonObject o = baseJson();
    o.insert(QStringLiteral("startX"), start.x());
    o.insert(QStringLiteral("startY"), start.y());
    o.insert(QStringLiteral("endX"), end.x());
    o.insert(QStringLiteral("endY"), end.y());
    o.insert(QStringLiteral("ctrlOffX"), ctrlOffset.x());
    o.insert(QStringLiteral("ctrlOffY"), ctrlOffset.y());
    return o;
}

std::optional<QRectF> ArrowShape::paintBounds(const RenderContext& ctx) const
{
    // Barbs stand out half a head width from the shaft; the outline's
    // mitred corners reach up to ten times half its width past the outline.
    const double head = 0.9 * std::max(thickness, 0.0) + 8;
    return boundsGrownBy(head + 13 + strokeReach(ctx));
}

QByteArray ArrowShape::drawState() const
{
    QByteArray out;
    appendBaseDrawState(out);
    appendDrawState(out, start, end, ctrlOffset);
    return out;
}

} // namespace kivrel
