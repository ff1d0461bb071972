#include "annotate/ArrowGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using kivrel::ArrowGeometry;
using kivrel::ArrowStyle;

namespace {

void expectPair(const ArrowGeometry::Pair& actual, double x, double y, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.first, x, tolerance);
    EXPECT_NEAR(actual.second, y, tolerance);
}

} // namespace

TEST(ArrowBend, ClampedToAQuarterOfTheChordAlongItFreeAcross)
{
    // Chord of length 100 along x: along 40 -> 25, across 30 stays.
    expectPair(ArrowGeometry::clampBendOffset(0, 0, 100, 0, 40, 30), 25, 30);
    expectPair(ArrowGeometry::clampBendOffset(0, 0, 100, 0, -40, -300), -25, -300);
    expectPair(ArrowGeometry::clampBendOffset(0, 0, 100, 0, 10, 5), 10, 5);
    // A diagonal chord of length 100: the clamp works in chord coordinates.
    const double c = std::sqrt(0.5);
    const auto r = ArrowGeometry::clampBendOffset(0, 0, 100 * c, 100 * c, 40 * c - 30 * c, 40 * c + 30 * c);
    expectPair(r, 25 * c - 30 * c, 25 * c + 30 * c, 1e-9);
    // Start equal to end: unchanged.
    expectPair(ArrowGeometry::clampBendOffset(5, 5, 5, 5, 400, -7), 400, -7);
}

TEST(ArrowCurve, PointsAndTangents)
{
    expectPair(ArrowGeometry::bezierPoint(0.5, 0, 0, 50, 100, 100, 0), 50, 50);
    expectPair(ArrowGeometry::bezierPoint(0, 1, 2, 50, 100, 100, 0), 1, 2);
    expectPair(ArrowGeometry::bezierPoint(1, 1, 2, 50, 100, 100, 0), 100, 0);

    const double c = std::sqrt(0.5);
    expectPair(ArrowGeometry::startTangentUnit(0, 0, 100, 0, 50, 50), c, c);
    expectPair(ArrowGeometry::endTangentUnit(0, 0, 100, 0, 50, 50), c, -c);
    expectPair(ArrowGeometry::tangentUnitAt(0.5, 0, 0, 50, 50, 100, 0), 1, 0);
    // Control point on the end: the end tangent comes from B(0.8).
    expectPair(ArrowGeometry::endTangentUnit(0, 0, 100, 0, 100, 0), 1, 0);
    // Everything in one place: (1, 0).
    expectPair(ArrowGeometry::tangentUnitAt(0.3, 7, 7, 7, 7, 7, 7), 1, 0);
    expectPair(ArrowGeometry::tangentUnitAt(0.9, 7, 7, 7, 7, 7, 7), 1, 0);
    expectPair(ArrowGeometry::startTangentUnit(7, 7, 7, 7, 7, 7), 1, 0);
    // A vanishing derivative at t = 1 (control on the end) uses the end fallback.
    expectPair(ArrowGeometry::tangentUnitAt(1, 0, 0, 0, 100, 0, 100), 0, 1);
}

TEST(ArrowCurve, ArcLengthAndItsParameter)
{
    EXPECT_EQ(ArrowGeometry::polylineArc(0, 0, 50, 0, 100, 0, 0), 0);
    EXPECT_NEAR(ArrowGeometry::polylineArc(0, 0, 50, 0, 100, 0, 32), 100, 1e-9);
    // A half-circle-like bend is longer than its chord.
    EXPECT_GT(ArrowGeometry::polylineArc(0, 0, 50, 100, 100, 0, 32), 140);

    EXPECT_EQ(ArrowGeometry::tAtArc(0, 0, 50, 0, 100, 0, 0, 32), 0);
    EXPECT_EQ(ArrowGeometry::tAtArc(0, 0, 50, 0, 100, 0, -5, 32), 0);
    EXPECT_EQ(ArrowGeometry::tAtArc(0, 0, 50, 0, 100, 0, 500, 32), 1);
    EXPECT_EQ(ArrowGeometry::tAtArc(0, 0, 50, 0, 100, 0, 50, 0), 1);
    EXPECT_NEAR(ArrowGeometry::tAtArc(0, 0, 50, 0, 100, 0, 25, 32), 0.25, 1e-9);
    // Zero-length chords give f = 0.
    EXPECT_EQ(ArrowGeometry::tAtArc(3, 3, 3, 3, 3, 3, 1, 4), 1);
}

TEST(ArrowMeasures, HeadsShrinkToFitShortArrows)
{
    const auto standard = ArrowGeometry::arrowMetrics(ArrowStyle::Standard, 3, 1, 200);
    EXPECT_DOUBLE_EQ(standard.headLength, 36);
    EXPECT_DOUBLE_EQ(standard.headWidth, 21.4);
    EXPECT_DOUBLE_EQ(standard.neckWidth, 2.1);
    EXPECT_DOUBLE_EQ(standard.tailWidth, 2.1);
    EXPECT_EQ(standard.neckRatio, 0.75);
    EXPECT_EQ(standard.fitScale, 1);

    const auto wedge = ArrowGeometry::arrowMetrics(ArrowStyle::Wedge, 3, 1, 200);
    EXPECT_DOUBLE_EQ(wedge.neckWidth, 4.1);
    EXPECT_DOUBLE_EQ(wedge.tailWidth, 1.66);

    const auto shortArrow = ArrowGeometry::arrowMetrics(ArrowStyle::Wedge, 3, 1, 50);
    EXPECT_DOUBLE_EQ(shortArrow.fitScale, 50.0 / 72);
    EXPECT_DOUBLE_EQ(shortArrow.headLength, 25);
    EXPECT_DOUBLE_EQ(shortArrow.headWidth, 21.4 * 50 / 72);
    EXPECT_DOUBLE_EQ(shortArrow.tailWidth, 1.66 * 50 / 72);

    const auto scaled = ArrowGeometry::arrowMetrics(ArrowStyle::Standard, 3, 2, 200);
    EXPECT_DOUBLE_EQ(scaled.headLength, 72);

    const auto twoHeads = ArrowGeometry::arrowMetricsDouble(3, 1, 60);
    EXPECT_DOUBLE_EQ(twoHeads.headLength, 20);
    EXPECT_EQ(twoHeads.tailWidth, 0);
    EXPECT_DOUBLE_EQ(twoHeads.neckWidth, 2.1 * 60 / 108);
    EXPECT_EQ(ArrowGeometry::arrowMetricsDouble(3, 1, 500).fitScale, 1);
}

TEST(ArrowMeasures, CutDistanceStaysWithinTheArrow)
{
    kivrel::ArrowMetrics m;
    m.headLength = 36;
    EXPECT_DOUBLE_EQ(ArrowGeometry::cutDistOf(m, 200), 27);
    EXPECT_DOUBLE_EQ(ArrowGeometry::cutDistOf(m, 20), 17);
    m.headLength = -10;
    EXPECT_EQ(ArrowGeometry::cutDistOf(m, 200), 0);
}

TEST(ArrowHeads, AxisAndCorners)
{
    // Neck 0.3 head lengths from the tip: too close, the fallback decides.
    expectPair(ArrowGeometry::axisFromNeck(100, 0, 97, 0, 0, 5, 10), 0, 1);
    expectPair(ArrowGeometry::axisFromNeck(100, 0, 97, 0, 0, 0, 10), 1, 0);
    expectPair(ArrowGeometry::axisFromNeck(100, 0, 0, 0, 0, 5, 10), 1, 0);

    kivrel::ArrowMetrics m;
    m.headLength = 36;
    m.headWidth = 20;
    m.neckWidth = 4;
    const auto head = ArrowGeometry::headAt(100, 50, 73, 50, 1, 0, m);
    EXPECT_EQ(head.tip, QPointF(100, 50));
    EXPECT_EQ(head.barbLeft, QPointF(64, 60));
    EXPECT_EQ(head.barbRight, QPointF(64, 40));
    EXPECT_EQ(head.neckLeft, QPointF(73, 52));
    EXPECT_EQ(head.neckRight, QPointF(73, 48));
}

TEST(ArrowShaft, OutlineSamplesAndTailCap)
{
    EXPECT_TRUE(ArrowGeometry::shaftPoints(0, 0, 50, 0, 100, 0, 0.5, 0.5, 2, 2, 32, 1).isEmpty());
    EXPECT_EQ(ArrowGeometry::shaftPoints(0, 0, 50, 0, 100, 0, 0, 1, 2, 2, 32, 1).size(), 66 + 11);
    EXPECT_EQ(ArrowGeometry::shaftPoints(0, 0, 50, 0, 100, 0, 0, 1, 2, 2, 32, 0.05).size(), 66);

    // A straight shaft from width 2 at the tail to 6 at the neck.
    const auto points = ArrowGeometry::shaftPoints(0, 0, 50, 0, 100, 0, 0, 0.5, 2, 6, 4, 1);
    ASSERT_EQ(points.size(), 10 + 11);
    EXPECT_EQ(points[0], QPointF(0, 1)); // left of the tail
    EXPECT_EQ(points[4], QPointF(50, 3)); // left at t1
    EXPECT_EQ(points[5], QPointF(50, -3)); // right at t1
    EXPECT_EQ(points[9], QPointF(0, -1)); // right of the tail
    // The cap runs from the right side round the back to the left side.
    EXPECT_LT(points[15].x(), -0.99);
    EXPECT_NEAR(points[15].y(), 0, 1e-9);
    EXPECT_GT(points[20].y(), 0);

    // Degenerate curve: samples fall back to (1, 0) and stay finite.
    for (const QPointF& p : ArrowGeometry::shaftPoints(5, 5, 5, 5, 5, 5, 0, 1, 2, 2, 2, 0))
        EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
}

TEST(ArrowShaft, SnappingToTheNeckNeverCrosses)
{
    QList<QPointF> points { { 0, 1 }, { 10, 1 }, { 10, -1 }, { 0, -1 } };
    ArrowGeometry::snapShaftEndToNeck(points, 1, QPointF(12, -2), QPointF(12, 2)); // a and b swapped
    EXPECT_EQ(points[1], QPointF(12, 2));
    EXPECT_EQ(points[2], QPointF(12, -2));
    ArrowGeometry::snapShaftStartToNeck(points, 1, QPointF(-1, 1), QPointF(-1, -1));
    EXPECT_EQ(points[0], QPointF(-1, 1));
    EXPECT_EQ(points[3], QPointF(-1, -1));

    QList<QPointF> shortList { { 0, 0 }, { 1, 1 } };
    const auto before = shortList;
    ArrowGeometry::snapShaftEndToNeck(shortList, 1, QPointF(5, 5), QPointF(6, 6));
    ArrowGeometry::snapShaftStartToNeck(shortList, 1, QPointF(5, 5), QPointF(6, 6));
    EXPECT_EQ(shortList, before);
}
