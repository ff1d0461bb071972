#include "annotate/ArrowGeometry.h"
#include "annotate/ArrowShape.h"

#include "ShapeCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using kivrel::ArrowShape;
using kivrel::ArrowStyle;

namespace {

std::unique_ptr<ArrowShape> arrow(
    QPointF start, QPointF end, ArrowStyle style = ArrowStyle::Standard, double thickness = 3)
{
    auto shape = std::make_unique<ArrowShape>();
    shape->update(start.x(), start.y(), end.x(), end.y());
    shape->arrowStyle = style;
    shape->thickness = thickness;
    shape->color = QStringLiteral("#FF0000");
    return shape;
}

// Solid ink of the shape colour; edges of filled outlines may lose a few
// levels to antialiasing.
bool isRed(const QColor& c)
{
    return c.red() > 245 && c.green() < 40 && c.blue() < 40;
}

} // namespace

TEST(ArrowShapeGeometry, ZeroLengthDrawsNothingUnlessBent)
{
    auto shape = arrow({ 60, 60 }, { 60, 60 });
    shape->selected = true;
    EXPECT_EQ(ShapeCanvas().draw(*shape).inked(), 0);
    EXPECT_FALSE(shape->isHit(60, 60));

    // A bend of (0, 2) makes a curve of arc length about 4: the curved form draws.
    shape->selected = false;
    shape->ctrlOffset = QPointF(0, 2);
    EXPECT_TRUE(shape->isCurved());
    EXPECT_GT(ShapeCanvas().draw(*shape).inked(), 0);
}

TEST(ArrowShapeGeometry, BendIsStoredRawAndClampedWhereUsed)
{
    auto shape = arrow({ 0, 0 }, { 100, 0 });
    shape->updateOneControlPoint(1, 50 + 80, 30); // 80 along the chord, 30 across
    EXPECT_EQ(shape->ctrlOffset, QPointF(80, 30));
    EXPECT_EQ(shape->clampedCtrlOffset(), QPointF(25, 30));
    EXPECT_EQ(QPointF(shape->bendX(), shape->bendY()), QPointF(75, 30));
    EXPECT_EQ(shape->bezierControl(), QPointF(100, 60));
    EXPECT_EQ(shape->controlPoints(), (QList<QPointF> { { 0, 0 }, { 75, 30 }, { 100, 0 } }));
    // The curve passes through the bend handle.
    EXPECT_TRUE(shape->isHit(75, 30));

    shape->ctrlOffset = QPointF(0.4, -0.5);
    EXPECT_FALSE(shape->isCurved());
    shape->ctrlOffset = QPointF(0, 0.6);
    EXPECT_TRUE(shape->isCurved());
    shape->straighten();
    EXPECT_EQ(shape->ctrlOffset, QPointF());
}

TEST(ArrowShapeGeometry, HandlesAndMoves)
{
    auto shape = arrow({ 10, 10 }, { 90, 10 });
    shape->ctrlOffset = QPointF(0, 20);
    shape->updateOneControlPoint(0, 0, 0);
    shape->updateOneControlPoint(2, 100, 0);
    EXPECT_EQ(shape->start, QPointF(0, 0));
    EXPECT_EQ(shape->end, QPointF(100, 0));
    shape->updateOneControlPoint(3, 500, 500);
    EXPECT_EQ(shape->controlPoints(), (QList<QPointF> { { 0, 0 }, { 50, 20 }, { 100, 0 } }));
    shape->move(5, 5);
    EXPECT_EQ(shape->controlPoints(), (QList<QPointF> { { 5, 5 }, { 55, 25 }, { 105, 5 } }));
    EXPECT_EQ(*shape->bounds(), QRectF(5, 5, 100, 20));
}

TEST(ArrowShapeHits, TwelvePixelsHitTwelveAndAHalfMiss)
{
    const auto straight = arrow({ 10, 50 }, { 110, 50 });
    const struct {
        double x;
        double y;
        bool hit;
    } cases[] = {
        { 60, 62, true },
        { 60, 62.5, false },
        { 60, 38, true },
        { -2, 50, true },
        { -2.5, 50, false },
        { 60, 50, true },
        { 122, 50, true },
        { 60, 80, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(straight->isHit(c.x, c.y), c.hit) << c.x << "," << c.y;

    auto bent = arrow({ 10, 50 }, { 110, 50 });
    bent->ctrlOffset = QPointF(0, 30);
    EXPECT_TRUE(bent->isHit(60, 80));
    EXPECT_TRUE(bent->isHit(60, 90));
    EXPECT_FALSE(bent->isHit(60, 50)); // the chord is not the arrow
    EXPECT_FALSE(bent->isHit(60, 95));
}

TEST(ArrowShapeDrawing, EveryStyleStraightAndBent)
{
    struct Case {
        ArrowStyle style;
        bool bent;
        QList<QPoint> red; // solidly in the shape colour
        QList<QPoint> inked; // touched (thin lines, outlines)
        QList<QPoint> clear;
    };
    // Arrow from (10, 60) to (110, 60), thickness 3: the head is 36 long and
    // 21.4 wide (33.3 and 19.8 for two heads). Bent by (0, 25), the curve
    // passes (60, 85) and arrives at the tip at 45 degrees.
    const QList<Case> cases = {
        { ArrowStyle::Standard, false, { { 105, 60 }, { 80, 66 }, { 30, 60 } }, {},
            { { 80, 72 }, { 30, 62 }, { 5, 60 } } },
        { ArrowStyle::Wedge, false, { { 105, 60 }, { 80, 66 }, { 70, 60 } }, { { 11, 60 } },
            { { 80, 72 }, { 30, 62 }, { 5, 60 } } },
        { ArrowStyle::WedgeOutline, false, {}, { { 30, 61 }, { 100, 62 } }, { { 92, 60 }, { 80, 72 } } },
        { ArrowStyle::Line, false, { { 60, 60 }, { 105, 60 } }, {}, { { 90, 64 }, { 90, 56 }, { 115, 60 } } },
        { ArrowStyle::Double, false, { { 105, 60 }, { 15, 60 }, { 25, 62 }, { 60, 60 } }, {},
            { { 60, 63 } } },
        { ArrowStyle::Standard, true, { { 104, 66 } }, { { 60, 85 } },
            { { 60, 60 }, { 80, 70 }, { 105, 60 } } },
        { ArrowStyle::Wedge, true, { { 104, 66 } }, { { 60, 85 } }, { { 60, 60 }, { 105, 60 } } },
        { ArrowStyle::WedgeOutline, true, {}, { { 60, 86 } }, { { 60, 60 }, { 96, 74 } } },
        { ArrowStyle::Line, true, { { 60, 85 }, { 104, 66 } }, {}, { { 60, 60 }, { 104, 56 } } },
        { ArrowStyle::Double, true, { { 104, 66 }, { 16, 66 } }, { { 60, 85 } }, { { 60, 60 } } },
    };
    for (const Case& c : cases) {
        auto shape = arrow({ 10, 60 }, { 110, 60 }, c.style);
        if (c.bent)
            shape->ctrlOffset = QPointF(0, 25);
        ShapeCanvas canvas;
        canvas.draw(*shape);
        const std::string name
            = kivrel::enumToString(c.style).toStdString() + (c.bent ? " bent" : " straight");
        const auto where = [&](const QPoint& p) {
            return name + " " + std::to_string(p.x()) + "," + std::to_string(p.y()) + " "
                + canvas.at(p.x(), p.y()).name().toStdString();
        };
        for (const QPoint& p : c.red)
            EXPECT_TRUE(isRed(canvas.at(p.x(), p.y()))) << where(p);
        for (const QPoint& p : c.inked)
            EXPECT_FALSE(canvas.isBackground(p.x(), p.y())) << where(p);
        for (const QPoint& p : c.clear)
            EXPECT_TRUE(canvas.isBackground(p.x(), p.y())) << where(p);
    }
}

TEST(ArrowShapeDrawing, OutlineWidthSwitchesAboveThicknessTen)
{
    // The stroked outline is 1.5 wide up to thickness 10 and 2.5 above it.
    // A column between the neck and the tip crosses the upper edge of the
    // head once, at its slope.
    auto inkAcross = [](double thickness) {
        auto shape = arrow({ 10, 100 }, { 190, 100 }, ArrowStyle::WedgeOutline, thickness);
        ShapeCanvas canvas(200, 200);
        canvas.draw(*shape);
        const auto m = kivrel::ArrowGeometry::arrowMetrics(ArrowStyle::WedgeOutline, thickness, 1, 180);
        const int x = static_cast<int>(190 - 0.4 * m.headLength);
        double ink = 0;
        for (int y = 0; y < 99; ++y)
            ink += 1 - canvas.at(x, y).green() / 255.0;
        const double slope = (m.headWidth / 2) / m.headLength;
        return ink / std::sqrt(1 + slope * slope);
    };
    EXPECT_NEAR(inkAcross(10), 1.5, 0.25);
    EXPECT_NEAR(inkAcross(10.5), 2.5, 0.25);
}

TEST(ArrowShapeDrawing, SelectedShowsThreeKnobs)
{
    auto shape = arrow({ 20, 60 }, { 100, 60 });
    shape->ctrlOffset = QPointF(0, 30);
    shape->selected = true;
    ShapeCanvas canvas(120, 120, QColor(128, 128, 128));
    canvas.draw(*shape);
    EXPECT_TRUE(near(canvas.at(20, 60), Qt::white, 2));
    EXPECT_TRUE(near(canvas.at(100, 60), Qt::white, 2));
    EXPECT_TRUE(near(canvas.at(60, 90), Qt::white, 2));
}

TEST(ArrowShapeTransforms, TurnsAndFlipsKeepTheRawBend)
{
    auto shape = arrow({ 10, 20 }, { 110, 20 });
    shape->ctrlOffset = QPointF(80, 30); // beyond the clamp on purpose
    shape->transformRotate90(200);
    EXPECT_EQ(shape->start, QPointF(180, 10));
    EXPECT_EQ(shape->end, QPointF(180, 110));
    EXPECT_EQ(shape->ctrlOffset, QPointF(-30, 80));
    shape->transformRotate90CCW(200);
    EXPECT_EQ(shape->start, QPointF(10, 20));
    EXPECT_EQ(shape->end, QPointF(110, 20));
    EXPECT_EQ(shape->ctrlOffset, QPointF(80, 30));

    shape->transformFlipH(300);
    EXPECT_EQ(shape->start, QPointF(290, 20));
    EXPECT_EQ(shape->end, QPointF(190, 20));
    EXPECT_EQ(shape->ctrlOffset, QPointF(-80, 30));
}

TEST(ArrowShapeJson, Keys)
{
    auto shape = arrow({ 1, 2 }, { 3, 4 }, ArrowStyle::WedgeOutline);
    shape->ctrlOffset = QPointF(5, 6);
    const QJsonObject o = shape->toJson();
    EXPECT_EQ(o.value(QLatin1String("type")).toString(), QStringLiteral("arrow"));
    EXPECT_EQ(o.value(QLatin1String("arrowStyle")).toString(), QStringLiteral("wedge_outline"));
    EXPECT_EQ(o.value(QLatin1String("endY")).toDouble(), 4);
    EXPECT_EQ(o.value(QLatin1String("ctrlOffX")).toDouble(), 5);
    EXPECT_EQ(o.value(QLatin1String("ctrlOffY")).toDouble(), 6);
}
