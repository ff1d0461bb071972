#include "annotate/ArrowGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kivrel {

namespace {

struct Curve {
    QPointF p0;
    QPointF c;
    QPointF p1;

    QPointF at(double t) const
    {
        const double s = 1 - t;
        return s * s * p0 + 2 * s * t * c + t * t * p1;
    }

    QPointF derivative(double t) const { return 2 * (1 - t) * (c - p0) + 2 * t * (p1 - c); }
};

double length(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

QPointF normal(const QPointF& u)
{
    return QPointF(-u.y(), u.x());
}

ArrowGeometry::Pair pairOf(const QPointF& p)
{
    return { p.x(), p.y() };
}

// Direction of the chord, or (1, 0) for a chord of no length.
QPointF chordUnit(const Curve& curve)
{
    const QPointF chord = curve.p1 - curve.p0;
    const double l = length(chord);
    return l > 1e-6 ? chord / l : QPointF(1, 0);
}

double bendThreshold(const Curve& curve)
{
    return std::max(0.001 * length(curve.p1 - curve.p0), 0.001);
}

QPointF endTangent(const Curve& curve)
{
    const QPointF direct = curve.p1 - curve.c;
    if (length(direct) >= bendThreshold(curve))
        return direct / length(direct);
    const QPointF d = curve.p1 - curve.at(0.8);
    if (length(d) > 1e-6)
        return d / length(d);
    return chordUnit(curve);
}

QPointF startTangent(const Curve& curve)
{
    const QPointF direct = curve.c - curve.p0;
    if (length(direct) >= bendThreshold(curve))
        return direct / length(direct);
    const QPointF d = curve.at(0.2) - curve.p0;
    if (length(d) > 1e-6)
        return d / length(d);
    return chordUnit(curve);
}

// Unit tangent of the curve at t for the shaft outline: the derivative, else
// the chord, else (1, 0).
QPointF shaftTangent(const Curve& curve, double t)
{
    const QPointF d = curve.derivative(t);
    const double l = length(d);
    return l >= 1e-6 ? d / l : chordUnit(curve);
}

void snapPair(QList<QPointF>& points, qsizetype i, qsizetype j, const QPointF& a, const QPointF& b)
{
    const double keep = length(points[i] - a) + length(points[j] - b);
    const double swap = length(points[i] - b) + length(points[j] - a);
    if (swap >= keep) {
        points[i] = a;
        points[j] = b;
    } else {
        points[i] = b;
        points[j] = a;
    }
}

// Head length and width for a thickness, shrunk so that `heads` head lengths
// fit into the arrow's length.
ArrowMetrics fittedHead(double thickness, double scale, double arrowLength, int heads)
{
    const double headLength0 = 2 * thickness + 30;
    const double headWidth0 = 1.8 * thickness + 16;
    const double needed = heads * headLength0;
    const double k = (needed > arrowLength && needed > 10) ? arrowLength / needed : 1.0;
    ArrowMetrics m;
    m.headLength = headLength0 * k * scale;
    m.headWidth = headWidth0 * k * scale;
    m.neckRatio = 0.75;
    m.fitScale = k;
    return m;
}

} // namespace

ArrowGeometry::Pair ArrowGeometry::clampBendOffset(
    double x0, double y0, double x1, double y1, double ox, double oy)
{
    const QPointF chord(x1 - x0, y1 - y0);
    const double l = length(chord);
    if (l < 1e-6)
        return { ox, oy };
    const QPointF u = chord / l;
    const QPointF n = normal(u);
    const QPointF o(ox, oy);
    const double along = std::clamp(QPointF::dotProduct(o, u), -l / 4, l / 4);
    const double across = QPointF::dotProduct(o, n);
    return pairOf(along * u + across * n);
}

ArrowGeometry::Pair ArrowGeometry::bezierPoint(
    double t, double x0, double y0, double cx, double cy, double x1, double y1)
{
    return pairOf(Curve { { x0, y0 }, { cx, cy }, { x1, y1 } }.at(t));
}

ArrowGeometry::Pair ArrowGeometry::startTangentUnit(
    double x0, double y0, double x1, double y1, double cx, double cy)
{
    return pairOf(startTangent(Curve { { x0, y0 }, { cx, cy }, { x1, y1 } }));
}

ArrowGeometry::Pair ArrowGeometry::endTangentUnit(
    double x0, double y0, double x1, double y1, double cx, double cy)
{
    return pairOf(endTangent(Curve { { x0, y0 }, { cx, cy }, { x1, y1 } }));
}

ArrowGeometry::Pair ArrowGeometry::tangentUnitAt(
    double t, double x0, double y0, double cx, double cy, double x1, double y1)
{
    const Curve curve { { x0, y0 }, { cx, cy }, { x1, y1 } };
    const QPointF d = curve.derivative(t);
    if (length(d) >= 1e-6)
        return pairOf(d / length(d));
    return pairOf(t >= 0.5 ? endTangent(curve) : startTangent(curve));
}

double ArrowGeometry::polylineArc(
    double x0, double y0, double cx, double cy, double x1, double y1, int segments)
{
    if (segments < 1)
        return 0;
    const Curve curve { { x0, y0 }, { cx, cy }, { x1, y1 } };
    double total = 0;
    QPointF previous = curve.p0;
    for (int i = 1; i <= segments; ++i) {
        const QPointF next = curve.at(static_cast<double>(i) / segments);
        total += length(next - previous);
        previous = next;
    }
    return total;
}

double ArrowGeometry::tAtArc(
    double x0, double y0, double cx, double cy, double x1, double y1, double distance, int segments)
{
    if (distance <= 0)
        return 0;
    if (segments < 1)
        return 1;
    const Curve curve { { x0, y0 }, { cx, cy }, { x1, y1 } };
    double accumulated = 0;
    QPointF previous = curve.p0;
    for (int i = 0; i < segments; ++i) {
        const QPointF next = curve.at(static_cast<double>(i + 1) / segments);
        const double chord = length(next - previous);
        if (accumulated + chord >= distance) {
            const double f = chord > 1e-6 ? (distance - accumulated) / chord : 0;
            return (i + f) / segments;
        }
        accumulated += chord;
        previous = next;
    }
    return 1;
}

ArrowMetrics ArrowGeometry::arrowMetrics(ArrowStyle style, double thickness, double scale, double arrowLength)
{
    ArrowMetrics m = fittedHead(thickness, scale, arrowLength, 2);
    const double k = m.fitScale;
    if (style == ArrowStyle::Standard) {
        m.neckWidth = m.tailWidth = 0.7 * thickness * k * scale;
    } else {
        m.neckWidth = (0.7 * thickness + 2) * k * scale;
        m.tailWidth = (0.22 * thickness + 1) * k * scale;
    }
    return m;
}

ArrowMetrics ArrowGeometry::arrowMetricsDouble(double thickness, double scale, double arrowLength)
{
    ArrowMetrics m = fittedHead(thickness, scale, arrowLength, 3);
    const double k = m.fitScale;
    m.neckWidth = 0.7 * thickness * k * scale;
    m.tailWidth = 0;
    return m;
}

double ArrowGeometry::cutDistOf(const ArrowMetrics& metrics, double arrowLength)
{
    return std::min(0.85 * arrowLength, std::max(0.0, metrics.headLength * metrics.neckRatio));
}

ArrowGeometry::Pair ArrowGeometry::axisFromNeck(double tipX, double tipY, double neckX, double neckY,
    double fallbackX, double fallbackY, double headLength)
{
    const QPointF a(tipX - neckX, tipY - neckY);
    if (length(a) < std::max(0.35 * headLength, 1e-6)) {
        const QPointF fallback(fallbackX, fallbackY);
        const double l = length(fallback);
        return l > 1e-6 ? pairOf(fallback / l) : Pair { 1, 0 };
    }
    return pairOf(a / length(a));
}

ArrowHead ArrowGeometry::headAt(double tipX, double tipY, double neckX, double neckY, double axisX,
    double axisY, const ArrowMetrics& metrics)
{
    const QPointF tip(tipX, tipY);
    const QPointF neck(neckX, neckY);
    const QPointF u(axisX, axisY);
    const QPointF n = normal(u);
    const QPointF back = tip - u * metrics.headLength;
    ArrowHead head;
    head.tip = tip;
    head.barbLeft = back + n * (metrics.headWidth / 2);
    head.barbRight = back - n * (metrics.headWidth / 2);
    head.neckLeft = neck + n * (metrics.neckWidth / 2);
    head.neckRight = neck - n * (metrics.neckWidth / 2);
    return head;
}

QList<QPointF> ArrowGeometry::shaftPoints(double x0, double y0, double cx, double cy, double x1, double y1,
    double t0, double t1, double w0, double w1, int segments, double capRadius)
{
    if (t1 <= t0)
        return {};
    const Curve curve { { x0, y0 }, { cx, cy }, { x1, y1 } };
    const int n = std::max(segments, 0);
    QList<QPointF> left;
    QList<QPointF> right;
    left.reserve(n + 1);
    right.reserve(n + 1);
    for (int i = 0; i <= n; ++i) {
        const double s = n == 0 ? 0.0 : static_cast<double>(i) / n;
        const double t = t0 + (t1 - t0) * s;
        const QPointF p = curve.at(t);
        const QPointF normalAt = normal(shaftTangent(curve, t));
        const double halfWidth = w0 / 2 + (w1 / 2 - w0 / 2) * s;
        left.append(p + halfWidth * normalAt);
        right.append(p - halfWidth * normalAt);
    }
    QList<QPointF> outline = left;
    outline.reserve(2 * (n + 1) + 11);
    for (auto it = right.crbegin(); it != right.crend(); ++it)
        outline.append(*it);
    if (capRadius > 0.05) {
        const QPointF q = curve.at(t0);
        const QPointF u = shaftTangent(curve, t0);
        const QPointF nq = normal(u);
        for (int k = 1; k <= 11; ++k) {
            const double theta = k * std::numbers::pi / 12;
            outline.append(q - capRadius * (std::sin(theta) * u + std::cos(theta) * nq));
        }
    }
    return outline;
}

void ArrowGeometry::snapShaftEndToNeck(QList<QPointF>& points, int index, const QPointF& a, const QPointF& b)
{
    if (index < 0 || points.size() <= index + 1)
        return;
    snapPair(points, index, index + 1, a, b);
}

void ArrowGeometry::snapShaftStartToNeck(
    QList<QPointF>& points, int segments, const QPointF& a, const QPointF& b)
{
    if (segments < 0 || points.size() <= 2 * segments + 1)
        return;
    snapPair(points, 0, 2 * segments + 1, a, b);
}

} // namespace kivrel
