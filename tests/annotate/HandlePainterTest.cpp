#include "annotate/HandlePainter.h"

#include "ShapeCanvas.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <thread>

using kivrel::HandlePainter;

namespace {

const QColor kGrey(128, 128, 128);

// A horizontal stroke along y = 50 from x = 10 to x = 110.
ShapeCanvas strokedLine(double width, bool dashed = false)
{
    ShapeCanvas canvas(120, 100);
    QPainter p(&canvas.image);
    QPainterPath path(QPointF(10, 50));
    path.lineTo(110, 50);
    HandlePainter::strokePath(p, path, dashed, width, Qt::red);
    return canvas;
}

bool isWhite(const QColor& c)
{
    return near(c, Qt::white, 2);
}

bool darkerThanGrey(const QColor& c)
{
    return c.red() < kGrey.red() - 10;
}

} // namespace

TEST(HandlePainterStroke, ZeroWidthDrawsTheDefaultLineOverItsShadows)
{
    const ShapeCanvas canvas = strokedLine(0);
    EXPECT_TRUE(near(canvas.at(60, 49), Qt::red));
    EXPECT_TRUE(near(canvas.at(60, 50), Qt::red));
    EXPECT_FALSE(canvas.isBackground(60, 46)); // inside the widest shadow (7.6 wide)
    EXPECT_TRUE(canvas.isBackground(60, 44));
}

TEST(HandlePainterStroke, WidthsAreInUnits)
{
    const HandlePainter::UnitScope unit(2);
    const ShapeCanvas canvas = strokedLine(0);
    EXPECT_TRUE(near(canvas.at(60, 47), Qt::red)); // 6.4 wide now
    EXPECT_FALSE(canvas.isBackground(60, 43));
    EXPECT_TRUE(canvas.isBackground(60, 40));
}

TEST(HandlePainterStroke, DashesLeaveGaps)
{
    const ShapeCanvas solid = strokedLine(2);
    const ShapeCanvas dashed = strokedLine(2, true);
    int solidRed = 0;
    int dashedRed = 0;
    for (int x = 20; x < 100; ++x) {
        solidRed += near(solid.at(x, 50), Qt::red);
        dashedRed += near(dashed.at(x, 50), Qt::red);
    }
    EXPECT_EQ(solidRed, 80);
    EXPECT_GT(dashedRed, 15);
    EXPECT_LT(dashedRed, 70);
}

TEST(HandlePainterUnit, ScopeRestoresAndEachThreadHasItsOwn)
{
    EXPECT_EQ(HandlePainter::unit, 1.0);
    {
        const HandlePainter::UnitScope zoomed(0.5);
        EXPECT_EQ(HandlePainter::unit, 0.5);
        double seenByWorker = 0;
        std::thread worker([&] { seenByWorker = HandlePainter::unit; });
        worker.join();
        EXPECT_EQ(seenByWorker, 1.0);
        const HandlePainter::UnitScope invalid(0);
        EXPECT_EQ(HandlePainter::unit, 1.0);
    }
    EXPECT_EQ(HandlePainter::unit, 1.0);
}

TEST(HandlePainterCorners, ArmsAreShortenedForNarrowRectangles)
{
    // 20 x 100: horizontal arms 8 (0.4 of the width), vertical arms 12.
    for (const QRectF rect : { QRectF(40, 10, 20, 100), QRectF(60, 110, -20, -100) }) {
        ShapeCanvas canvas(120, 130, kGrey);
        QPainter p(&canvas.image);
        HandlePainter::drawRectCorners(p, rect);
        p.end();
        EXPECT_TRUE(isWhite(canvas.at(40, 10)));
        // The bottom-left bracket is drawn last: its arm reaches x = 48.
        EXPECT_TRUE(isWhite(canvas.at(49, 110)));
        EXPECT_FALSE(isWhite(canvas.at(51, 110)));
        EXPECT_TRUE(isWhite(canvas.at(40, 22)));
        EXPECT_FALSE(isWhite(canvas.at(40, 25)));
        EXPECT_TRUE(isWhite(canvas.at(59, 109)));
        EXPECT_TRUE(isWhite(canvas.at(59, 98)));
        EXPECT_FALSE(isWhite(canvas.at(59, 94)));
        // The middle of the sides stays clear.
        EXPECT_EQ(canvas.at(40, 60), kGrey);
    }
}

TEST(HandlePainterCorners, NegativeVerticalArmUsesTheHorizontalOne)
{
    ShapeCanvas canvas(120, 120, kGrey);
    QPainter p(&canvas.image);
    HandlePainter::drawCorner(p, 20, 20, 0, 30, 0, Qt::white, -1);
    p.end();
    EXPECT_TRUE(isWhite(canvas.at(48, 20)));
    EXPECT_TRUE(isWhite(canvas.at(20, 48)));
    EXPECT_FALSE(isWhite(canvas.at(20, 55)));
}

TEST(HandlePainterKnob, WhiteDiscOnAShadow)
{
    ShapeCanvas canvas(60, 60, kGrey);
    QPainter p(&canvas.image);
    HandlePainter::drawKnob(p, 30, 30, 6);
    p.end();
    EXPECT_TRUE(isWhite(canvas.at(30, 30)));
    EXPECT_TRUE(isWhite(canvas.at(34, 30)));
    EXPECT_TRUE(darkerThanGrey(canvas.at(36, 30)));
    EXPECT_EQ(canvas.at(40, 30), kGrey);
}

TEST(HandlePainterGlyphs, FramesGlowAndRotateIconPaintAndKeepPainterState)
{
    ShapeCanvas canvas(120, 120, kGrey);
    QPainter p(&canvas.image);
    p.setPen(Qt::green);
    p.setBrush(Qt::yellow);
    HandlePainter::strokeThinFrame(p, QRectF(10, 10, 40, 40), HandlePainter::kBlue);
    HandlePainter::strokeHoverGlow(p, QRectF(60, 10, 40, 40));
    HandlePainter::drawRotateIcon(p, 30, 90, 12);
    HandlePainter::drawEdge(p, 90, 90, 20, true);
    EXPECT_EQ(p.pen().color(), QColor(Qt::green));
    EXPECT_EQ(p.brush().color(), QColor(Qt::yellow));
    p.end();
    EXPECT_GT(canvas.at(10, 30).blue(), canvas.at(10, 30).red() + 100);
    EXPECT_EQ(canvas.at(30, 30), kGrey);
    EXPECT_GT(canvas.at(60, 30).blue(), canvas.at(60, 30).red() + 40);
    EXPECT_TRUE(isWhite(canvas.at(30, 78))); // top of the icon, on the first arc
    EXPECT_TRUE(isWhite(canvas.at(90, 85))); // on the vertical bar
    EXPECT_EQ(canvas.at(30, 90), kGrey); // the icon's centre stays clear
}
