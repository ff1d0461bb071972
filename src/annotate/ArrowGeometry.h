#pragma once

#include "annotate/AnnotationTypes.h"

#include <QList>
#include <QPointF>

#include <utility>

namespace kivrel {

// Head and shaft measures of one arrow.
struct ArrowMetrics {
    double headLength = 0; // tip back to the base line of the barbs
    double headWidth = 0; // full width across the barbs
    double neckWidth = 0; // shaft width where it meets the head
    double tailWidth = 0; // shaft width at the tail
    double neckRatio = 0.75; // where the shaft meets the head, as a share of headLength from the tip
    double fitScale = 1; // shrink factor applied so the head fits the arrow's length
};

// The five corners of an arrow head.
struct ArrowHead {
    QPointF tip;
    QPointF barbLeft;
    QPointF barbRight;
    QPointF neckLeft;
    QPointF neckRight;
};

// Side-effect-free geometry of straight and bent arrows: the bend clamp, the
// quadratic Bezier a bent arrow follows, arc length, head measures and the
// outline of a curved shaft. P0 is the start, C the control point, P1 the end;
// "left" of a direction u is the side of its normal (-u.y, u.x).
class ArrowGeometry {
public:
    using Pair = std::pair<double, double>;

    // The bend offset with its component along the chord clamped to a quarter
    // of the chord; the sideways component is free.
    static Pair clampBendOffset(double x0, double y0, double x1, double y1, double ox, double oy);
    static Pair bezierPoint(double t, double x0, double y0, double cx, double cy, double x1, double y1);
    // Note the argument order: start, end, control.
    static Pair startTangentUnit(double x0, double y0, double x1, double y1, double cx, double cy);
    static Pair endTangentUnit(double x0, double y0, double x1, double y1, double cx, double cy);
    static Pair tangentUnitAt(double t, double x0, double y0, double cx, double cy, double x1, double y1);
    // Length of the curve approximated by `segments` chords; 0 for none.
    static double polylineArc(double x0, double y0, double cx, double cy, double x1, double y1, int segments);
    // The parameter at `distance` along the chords from the start.
    static double tAtArc(
        double x0, double y0, double cx, double cy, double x1, double y1, double distance, int segments);
    static ArrowMetrics arrowMetrics(ArrowStyle style, double thickness, double scale, double length);
    static ArrowMetrics arrowMetricsDouble(double thickness, double scale, double length);
    // Distance from the tip to the neck along the arrow.
    static double cutDistOf(const ArrowMetrics& metrics, double length);
    // Unit axis of the head from the neck to the tip, or the fallback when
    // the neck is too close to the tip to give a direction.
    static Pair axisFromNeck(double tipX, double tipY, double neckX, double neckY, double fallbackX,
        double fallbackY, double headLength);
    static ArrowHead headAt(double tipX, double tipY, double neckX, double neckY, double axisX, double axisY,
        const ArrowMetrics& metrics);
    // Outline of the shaft between t0 and t1: N + 1 left samples, then the
    // right samples back, then (for capRadius > 0.05) a rounded tail of 11
    // points. Empty when t1 <= t0.
    static QList<QPointF> shaftPoints(double x0, double y0, double cx, double cy, double x1, double y1,
        double t0, double t1, double w0, double w1, int segments, double capRadius);
    // Joins the shaft outline to the neck corners a and b without crossing.
    static void snapShaftEndToNeck(QList<QPointF>& points, int index, const QPointF& a, const QPointF& b);
    static void snapShaftStartToNeck(
        QList<QPointF>& points, int segments, const QPointF& a, const QPointF& b);
};

} // namespace kivrel
