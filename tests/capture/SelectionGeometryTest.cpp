#include "capture/SelectionGeometry.h"
#include "RectPrinting.h"

#include <gtest/gtest.h>

using kivrel::SelectionGeometry;

namespace {

const QRectF kSel(100, 200, 400, 300); // handles at x 100/300/500, y 200/350/500

struct ZoneCase {
    double x;
    double y;
    int zone;
};

} // namespace

TEST(SelectionZones, EveryHandleInsideAndOutside)
{
    const ZoneCase cases[] = {
        // The eight handles, hit on their points and up to just under 16 away.
        { 100, 200, 0 },
        { 300, 200, 1 },
        { 500, 200, 2 },
        { 100, 350, 3 },
        { 500, 350, 4 },
        { 100, 500, 5 },
        { 300, 500, 6 },
        { 500, 500, 7 },
        { 84.1, 184.1, 0 },
        { 315.9, 215.9, 1 },
        { 515.9, 184.1, 2 },
        { 84.1, 365.9, 3 },
        { 515.9, 334.1, 4 },
        { 115.9, 515.9, 5 },
        { 284.1, 484.1, 6 },
        { 515.9, 515.9, 7 },
        // Exactly 16 away is no longer a handle hit.
        { 84, 200, -1 },
        { 300, 216, 8 },
        { 516, 500, -1 },
        // Inside, strictly; the border between handles is neither.
        { 300, 300, 8 },
        { 101, 201 + 16, 8 },
        { 200, 200, -1 },
        { 100, 300, -1 },
        { 500, 420, -1 },
        // Outside.
        { 50, 50, -1 },
        { 600, 350, -1 },
        { 300, 520, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectionGeometry::interactionZone(c.x, c.y, kSel), c.zone) << c.x << ", " << c.y;
}

TEST(SelectionZones, HandleOrderDecidesOnSmallRectangles)
{
    const QRectF r(0, 0, 100, 80);
    EXPECT_EQ(SelectionGeometry::interactionZone(5, 5, r), 0);
    EXPECT_EQ(SelectionGeometry::interactionZone(50, 40, r), 8);
    EXPECT_EQ(SelectionGeometry::interactionZone(50, 0, r), 1);
    EXPECT_EQ(SelectionGeometry::interactionZone(0.5, 40, r), 3);
    EXPECT_EQ(SelectionGeometry::interactionZone(150, 40, r), -1);

    // Every handle of a 10 x 10 square covers its centre; the first wins.
    EXPECT_EQ(SelectionGeometry::handleAt(5, 5, QRectF(0, 0, 10, 10)), 0);
    // Top-right wins over right on a flat rectangle: 2 comes before 4.
    EXPECT_EQ(SelectionGeometry::handleAt(100, 0, QRectF(0, 0, 100, 10)), 2);
}

TEST(SelectionZones, DegenerateRectangles)
{
    const QRectF noWidth(10, 10, 0, 50);
    EXPECT_EQ(SelectionGeometry::handleAt(10, 10, noWidth), -1);
    EXPECT_EQ(SelectionGeometry::interactionZone(10, 10, noWidth), -1);
    EXPECT_FALSE(SelectionGeometry::isPointInRect(10, 10, noWidth));

    // Height is not tested: a flat rectangle still has handles.
    const QRectF flat(10, 10, 50, 0);
    EXPECT_EQ(SelectionGeometry::handleAt(60, 10, flat), 2);
    EXPECT_TRUE(SelectionGeometry::isPointInRect(30, 10, flat));
}

TEST(SelectionZones, PointInRectIsInclusive)
{
    EXPECT_TRUE(SelectionGeometry::isPointInRect(100, 200, kSel));
    EXPECT_TRUE(SelectionGeometry::isPointInRect(500, 500, kSel));
    EXPECT_FALSE(SelectionGeometry::isPointInRect(500.01, 300, kSel));
    EXPECT_FALSE(SelectionGeometry::isPointInRect(300, 199.99, kSel));
}

TEST(AnnotationEdgeZones, CornersEdgesAndBands)
{
    const QRectF box(0, 0, 200, 100); // t = 20, bands 12
    const ZoneCase cases[] = {
        { -20, -20, 0 },
        { 220, -5, 2 },
        { 5, 119, 5 },
        { 190, 90, 7 },
        { 100, -15, 1 },
        { 100, 12, 1 },
        { 100, 13, -1 },
        { 100, 88, 6 },
        { 100, 115, 6 },
        { -10, 50, 3 },
        { 12, 50, 3 },
        { 210, 50, 4 },
        { 188, 50, 4 },
        { 100, 50, -1 },
        { 100, -25, -1 },
        { 221, 50, -1 },
        { 50, 121, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectionGeometry::annotationEdgeZone(c.x, c.y, box), c.zone) << c.x << ", " << c.y;

    // A flat box raises the corner tolerance to 6 and narrows the top and
    // bottom bands to 4 (0.4 x 10).
    const QRectF flat(0, 0, 40, 10);
    EXPECT_EQ(SelectionGeometry::annotationEdgeZone(-6, -6, flat), 0);
    EXPECT_EQ(SelectionGeometry::annotationEdgeZone(-6.5, -6, flat), -1);
    EXPECT_EQ(SelectionGeometry::annotationEdgeZone(20, 4, flat), 1);
    EXPECT_EQ(SelectionGeometry::annotationEdgeZone(20, 4.5, flat), -1);
    EXPECT_EQ(SelectionGeometry::annotationEdgeZone(20, 6, flat), 6);
    EXPECT_EQ(SelectionGeometry::annotationEdgeZone(20, -6, flat), 1);
    EXPECT_EQ(SelectionGeometry::annotationEdgeZone(20, -6.5, flat), -1);
    // On a 10 x 10 box every point inside is within 6 of a corner.
    EXPECT_EQ(SelectionGeometry::annotationEdgeZone(5, 5, QRectF(0, 0, 10, 10)), 0);
    // A large one caps it at 20.
    EXPECT_EQ(SelectionGeometry::annotationEdgeZone(-20, -20, QRectF(0, 0, 400, 400)), 0);
    EXPECT_EQ(SelectionGeometry::annotationEdgeZone(-21, -21, QRectF(0, 0, 400, 400)), -1);

    EXPECT_EQ(SelectionGeometry::annotationEdgeZone(0, 0, QRectF(0, 0, 10, 0)), -1);
}

TEST(SelectionDrag, ResizeByEveryZone)
{
    const QRectF r(10, 20, 100, 80);
    const struct {
        int zone;
        QRectF expected;
    } cases[] = {
        { 0, { 15, 27, 95, 73 } },
        { 1, { 10, 27, 100, 73 } },
        { 2, { 10, 27, 105, 73 } },
        { 3, { 15, 20, 95, 80 } },
        { 4, { 10, 20, 105, 80 } },
        { 5, { 15, 20, 95, 87 } },
        { 6, { 10, 20, 100, 87 } },
        { 7, { 10, 20, 105, 87 } },
        { 8, r },
        { -1, r },
        { 9, r },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectionGeometry::calculateResize(r, c.zone, 5, 7), c.expected) << c.zone;
}

TEST(SelectionDrag, ResizeAcrossTheOppositeEdge)
{
    // The raw result keeps the dragged edge's side; normalising flips it.
    const QRectF right = SelectionGeometry::calculateResize(QRectF(10, 10, 100, 100), 4, -150, 0);
    EXPECT_EQ(right, QRectF(10, 10, -50, 100));
    EXPECT_EQ(right.normalized(), QRectF(-40, 10, 50, 100));

    const QRectF topLeft = SelectionGeometry::calculateResize(QRectF(10, 10, 100, 100), 0, 130, 160);
    EXPECT_EQ(topLeft, QRectF(140, 170, -30, -60));
    EXPECT_EQ(topLeft.normalized(), QRectF(110, 110, 30, 60));
}

TEST(SelectionDrag, MoveAndMoveClampedToTheScreen)
{
    const QRectF screen(0, 0, 1920, 1080);
    const QRectF r(100, 100, 300, 200);
    EXPECT_EQ(SelectionGeometry::calculateMove(r, -150, 2000), QRectF(-50, 2100, 300, 200));

    const struct {
        double dx;
        double dy;
        QRectF expected;
    } cases[] = {
        { 50, 60, { 150, 160, 300, 200 } }, // free
        { -150, -30, { 0, 70, 300, 200 } }, // stops at the left
        { -500, -500, { 0, 0, 300, 200 } }, // top-left corner
        { 5000, 5000, { 1620, 880, 300, 200 } }, // bottom-right corner
        { 1520, 0, { 1620, 100, 300, 200 } }, // right edge exactly
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectionGeometry::calculateMoveWithin(r, c.dx, c.dy, screen), c.expected)
            << c.dx << ", " << c.dy;

    // On a second monitor with its own origin, and larger than the screen.
    EXPECT_EQ(SelectionGeometry::calculateMoveWithin(r, -500, 0, QRectF(1920, 0, 3840, 2160)),
        QRectF(1920, 100, 300, 200));
    EXPECT_EQ(SelectionGeometry::calculateMoveWithin(QRectF(0, 0, 2000, 100), 30, 0, screen),
        QRectF(0, 0, 2000, 100));
}

TEST(SelectionLevels, StepInwardAndOutwardWithSlackOne)
{
    const QRectF a1(100, 100, 50, 40);
    const QRectF a2(90, 90, 200, 100);
    const QRectF a3(0, 0, 1000, 600);
    const QList<QRectF> levels { a1, a2, a3 };

    EXPECT_EQ(SelectionGeometry::pickNextLevel(a2, levels, false), a1);
    EXPECT_EQ(SelectionGeometry::pickNextLevel(a2, levels, true), a3);
    EXPECT_EQ(SelectionGeometry::pickNextLevel(a3, levels, false), a2); // the largest inside
    EXPECT_EQ(SelectionGeometry::pickNextLevel(a1, levels, true), a2); // the smallest around
    EXPECT_TRUE(SelectionGeometry::pickNextLevel(a1, levels, false).isNull());
    EXPECT_TRUE(SelectionGeometry::pickNextLevel(a3, levels, true).isNull());

    // Edges may stick out by 1, not more.
    const QRectF current(100, 100, 200, 100);
    EXPECT_EQ(SelectionGeometry::pickNextLevel(current, { QRectF(99, 99, 102, 52) }, false),
        QRectF(99, 99, 102, 52));
    EXPECT_TRUE(SelectionGeometry::pickNextLevel(current, { QRectF(98.9, 100, 50, 50) }, false).isNull());
    EXPECT_TRUE(SelectionGeometry::pickNextLevel(current, { QRectF(150, 150, 151.1, 20) }, false).isNull());
    EXPECT_EQ(SelectionGeometry::pickNextLevel(current, { QRectF(101, 101, 300, 300) }, true),
        QRectF(101, 101, 300, 300));
    EXPECT_TRUE(SelectionGeometry::pickNextLevel(current, { QRectF(101.1, 0, 300, 300) }, true).isNull());
    EXPECT_TRUE(SelectionGeometry::pickNextLevel(current, { QRectF(0, 0, 300, 198.9) }, true).isNull());

    // An entry the size of the current one (area within 1) never qualifies.
    EXPECT_TRUE(SelectionGeometry::pickNextLevel(current, { QRectF(100, 100, 200, 100.004) }, true).isNull());
    EXPECT_TRUE(SelectionGeometry::pickNextLevel(current, { QRectF(100, 100, 200, 99.996) }, false).isNull());
    EXPECT_EQ(SelectionGeometry::pickNextLevel(current, { QRectF(100, 100, 200, 100.01) }, true),
        QRectF(100, 100, 200, 100.01));
}

TEST(SelectionLevels, NothingToStepTo)
{
    const QList<QRectF> levels { QRectF(0, 0, 10, 10), QRectF(0, 0, 100, 100) };
    EXPECT_TRUE(SelectionGeometry::pickNextLevel(QRectF(0, 0, 50, 50), {}, true).isNull());
    EXPECT_TRUE(SelectionGeometry::pickNextLevel(QRectF(0, 0, 0, 50), levels, true).isNull());
    EXPECT_TRUE(SelectionGeometry::pickNextLevel(QRectF(0, 0, 50, -5), levels, false).isNull());
}
