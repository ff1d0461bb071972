#include "annotate/MagnifierShape.h"

#include "ShapeCanvas.h"

#include <gtest/gtest.h>

using namespace kivrel;

namespace {

void setSource(MagnifierShape& m, const QRectF& source, double zoom = 2)
{
    m.update(source.left(), source.top(), source.right(), source.bottom());
    m.zoom = zoom;
}

} // namespace

TEST(MagnifierShape, LensSizeIsZoomedAndCapped)
{
    const struct {
        QSizeF source;
        double zoom;
        QSizeF lens;
    } cases[] = {
        { { 100, 50 }, 2, { 200, 100 } },
        { { 100, 50 }, 20, { 900, 450 } },
        { { 50, 600 }, 3, { 75, 900 } },
        { { 0.2, 0.2 }, 2, { 1, 1 } },
    };
    for (const auto& c : cases) {
        MagnifierShape m;
        setSource(m, QRectF(QPointF(10, 10), c.source), c.zoom);
        EXPECT_EQ(m.destSize(), c.lens) << c.source.width() << "x" << c.source.height() << " zoom " << c.zoom;
    }
}

TEST(MagnifierShape, SourceIsNormalisedFromEitherCorner)
{
    MagnifierShape m;
    m.update(80, 70, 20, 30);
    EXPECT_EQ(m.source(), QRectF(20, 30, 60, 40));
}

TEST(MagnifierShape, LensGoesRightBelowLeftAboveThenClamped)
{
    // Canvas 1000 x 600; source 100 x 50, lens 200 x 100, 16 of gap.
    const QRectF canvas(0, 0, 1000, 600);
    const struct {
        const char* name;
        QRectF source;
        QPointF centre;
    } cases[] = {
        { "room on the right", { 100, 100, 100, 50 }, { 316, 125 } },
        { "at the right edge: below", { 780, 100, 100, 50 }, { 830, 216 } },
        { "right edge and bottom: left", { 880, 500, 100, 50 }, { 764, 525 } },
        // A lens of 800 x 80.
        { "right, below and left blocked: above", { 300, 500, 400, 40 }, { 500, 444 } },
        { "a lens centred on the source would leave the canvas: left", { 920, 500, 60, 50 }, { 844, 525 } },
        // A lens of 900 x 540.
        { "nothing fits: right, clamped", { 0, 0, 1000, 600 }, { 550, 300 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MagnifierShape m;
        setSource(m, c.source, 2);
        const QPointF centre = m.destCenter(canvas);
        EXPECT_NEAR(centre.x(), c.centre.x(), 1e-9);
        EXPECT_NEAR(centre.y(), c.centre.y(), 1e-9);
    }
}

TEST(MagnifierShape, ALensLargerThanTheCanvasSticksToItsTopLeft)
{
    MagnifierShape m;
    setSource(m, QRectF(10, 10, 300, 300), 3); // lens 900 x 900
    EXPECT_EQ(m.destCenter(QRectF(0, 0, 500, 400)), QPointF(450, 450));
}

TEST(MagnifierShape, WithoutACanvasTheLensSitsRightOfTheSource)
{
    const CanvasBounds::Scope none { QRectF() };
    MagnifierShape m;
    setSource(m, QRectF(900, 100, 100, 50));
    EXPECT_EQ(m.destCenter(), QPointF(1116, 125));
    // The thread's canvas is what hit tests and handles use.
    const CanvasBounds::Scope known { QRectF(0, 0, 1000, 600) };
    EXPECT_EQ(m.destCenter(), QPointF(784, 125));
    EXPECT_EQ(m.controlPoints().at(4), QPointF(784, 125));
}

TEST(MagnifierShape, PressInTheLensMovesOnlyTheLens)
{
    const CanvasBounds::Scope none { QRectF() };
    MagnifierShape m;
    setSource(m, QRectF(100, 100, 100, 50)); // lens centre (316, 125)
    m.onPressAt(316, 125);
    EXPECT_TRUE(m.dragsLens);
    m.move(10, 20);
    EXPECT_EQ(m.source(), QRectF(100, 100, 100, 50));
    EXPECT_TRUE(m.hasOffset);
    EXPECT_EQ(m.destCenter(), QPointF(326, 145));

    // Now the whole magnifier moves, the lens keeping its offset, even out
    // of the canvas.
    m.onPressAt(150, 125);
    EXPECT_FALSE(m.dragsLens);
    m.move(-500, 0);
    EXPECT_EQ(m.source(), QRectF(-400, 100, 100, 50));
    const CanvasBounds::Scope known { QRectF(0, 0, 1000, 600) };
    EXPECT_EQ(m.destCenter(), QPointF(-174, 145));
}

TEST(MagnifierShape, PressWhereLensAndSourceOverlapMovesEverything)
{
    MagnifierShape m;
    setSource(m, QRectF(100, 100, 100, 50));
    m.updateOneControlPoint(4, 160, 125); // lens dragged onto the source
    m.onPressAt(150, 125);
    EXPECT_FALSE(m.dragsLens);
    m.onPressAt(250, 125); // in the lens, outside the source
    EXPECT_TRUE(m.dragsLens);
    m.update(0, 0, 10, 10);
    EXPECT_FALSE(m.dragsLens);
    EXPECT_TRUE(m.hasOffset); // never cleared by the shape
}

TEST(MagnifierShape, ControlPointsDragCornersAndTheLens)
{
    const struct {
        int index;
        QPointF to;
        QRectF source;
    } cases[] = {
        { 0, { 90, 80 }, { 90, 80, 110, 70 } },
        { 1, { 220, 90 }, { 100, 90, 120, 60 } },
        { 2, { 250, 170 }, { 100, 100, 150, 70 } },
        { 3, { 80, 200 }, { 80, 100, 120, 100 } },
        { 2, { 50, 60 }, { 50, 60, 50, 40 } }, // across the opposite corner: mirrored
        { 7, { 0, 0 }, { 100, 100, 100, 50 } },
    };
    for (const auto& c : cases) {
        MagnifierShape m;
        setSource(m, QRectF(100, 100, 100, 50));
        m.updateOneControlPoint(c.index, c.to.x(), c.to.y());
        EXPECT_EQ(m.source(), c.source) << "handle " << c.index;
        EXPECT_FALSE(m.hasOffset);
    }
    MagnifierShape m;
    setSource(m, QRectF(100, 100, 100, 50));
    m.updateOneControlPoint(4, 400, 300);
    EXPECT_TRUE(m.hasOffset);
    EXPECT_EQ(QPointF(m.offX, m.offY), QPointF(250, 175));
    EXPECT_EQ(m.controlPoints().size(), 5);
}

TEST(MagnifierShape, HitTestsAndBounds)
{
    const CanvasBounds::Scope none { QRectF() };
    MagnifierShape m;
    setSource(m, QRectF(100, 100, 100, 50)); // lens (216, 75) to (416, 175)
    m.isRound = false;
    EXPECT_TRUE(m.isHit(150, 125));
    EXPECT_TRUE(m.isHit(94, 125));
    EXPECT_TRUE(m.isHit(421, 125));
    EXPECT_FALSE(m.isHit(423, 125));
    m.isRound = true;
    EXPECT_FALSE(m.isHit(416 + 5, 80)); // outside the lens ellipse's corner
    EXPECT_TRUE(m.isHit(420, 125));
    EXPECT_EQ(m.bounds(), QRectF(100, 75, 316, 100));
}

TEST(MagnifierShape, TurnsAndMirrorsTheSourceAndOffset)
{
    MagnifierShape m;
    setSource(m, QRectF(10, 20, 30, 40));
    m.offX = 10;
    m.offY = 0;
    m.hasOffset = true;
    m.transformRotate90(100);
    EXPECT_EQ(m.source(), QRectF(40, 10, 40, 30));
    EXPECT_EQ(QPointF(m.offX, m.offY), QPointF(0, 10));
    m.transformRotate90CCW(100);
    EXPECT_EQ(m.source(), QRectF(10, 20, 30, 40));
    EXPECT_EQ(QPointF(m.offX, m.offY), QPointF(10, 0));
    m.transformFlipH(100);
    EXPECT_EQ(m.source(), QRectF(60, 20, 30, 40));
    EXPECT_EQ(QPointF(m.offX, m.offY), QPointF(-10, 0));
}

TEST(MagnifierShapeDrawing, LensShowsTheSourceEnlarged)
{
    // Left half red, right half blue; the source straddles the middle.
    QImage base(200, 200, QImage::Format_ARGB32_Premultiplied);
    base.fill(Qt::red);
    QPainter(&base).fillRect(100, 0, 100, 200, Qt::blue);
    MagnifierShape m;
    setSource(m, QRectF(80, 20, 40, 20)); // lens 80 x 40 centred (176, 30)
    m.isRound = false;
    m.thickness = 1;
    RenderContext ctx;
    ctx.base = &base;
    ctx.canvasRect = QRectF(0, 0, 300, 200);
    ShapeCanvas canvas(300, 200);
    canvas.draw(m, ctx);
    EXPECT_TRUE(near(canvas.at(150, 30), QColor(Qt::red), 8)) << canvas.at(150, 30).name().toStdString();
    EXPECT_TRUE(near(canvas.at(200, 30), QColor(Qt::blue), 8)) << canvas.at(200, 30).name().toStdString();
    EXPECT_TRUE(canvas.isBackground(176, 60)); // below the lens

    // The same with an image of ratio 2 that starts at (50, 0).
    QImage doubled = base.scaled(400, 400);
    doubled.setDevicePixelRatio(2);
    ctx.base = &doubled;
    ctx.origin = QPointF(-20, 0);
    ShapeCanvas shifted(300, 200);
    shifted.draw(m, ctx); // source (80..120) is image (100..140): all blue
    EXPECT_TRUE(near(shifted.at(150, 30), QColor(Qt::blue), 8)) << shifted.at(150, 30).name().toStdString();

    // No image: the lens is light grey.
    ctx.base = nullptr;
    ShapeCanvas empty(300, 200);
    empty.draw(m, ctx);
    EXPECT_EQ(empty.at(176, 30), QColor(0xEB, 0xEB, 0xEB));
}

TEST(MagnifierShapeDrawing, ConnectorOnlyBetweenDistantFigures)
{
    const auto connectorPixel = [](MagnifierShape& m) {
        RenderContext ctx;
        ctx.canvasRect = QRectF(0, 0, 500, 300);
        ShapeCanvas canvas(500, 300);
        canvas.draw(m, ctx);
        return canvas.at(208, 125); // in the 16-pixel gap between source and lens
    };
    MagnifierShape m;
    setSource(m, QRectF(100, 100, 100, 50));
    m.isRound = false;
    m.color = QStringLiteral("#FF0000");
    EXPECT_TRUE(near(connectorPixel(m), QColor(Qt::red), 8));
    // A lens dragged onto its source: no line.
    m.updateOneControlPoint(4, 170, 125);
    EXPECT_TRUE(near(connectorPixel(m), QColor(0xEB, 0xEB, 0xEB), 2))
        << connectorPixel(m).name().toStdString();
}

TEST(MagnifierShapeDrawing, TinySourceDrawsNothingAndDashesAreAtLeastTwoPensLong)
{
    MagnifierShape tiny;
    setSource(tiny, QRectF(10, 10, 0.5, 30));
    tiny.selected = true;
    ShapeCanvas canvas;
    canvas.draw(tiny);
    EXPECT_EQ(canvas.inked(), 0);

    // A dash of 1 with a pen of 4: dashes and gaps of 8 along the top edge.
    MagnifierShape m;
    setSource(m, QRectF(4, 20, 100, 40));
    m.isRound = false;
    m.thickness = 4;
    m.dash = 1;
    m.hasOffset = true;
    m.offX = 0;
    m.offY = 200; // lens out of the way
    ShapeCanvas dashed(200, 200);
    dashed.draw(m);
    QString pattern;
    for (int x = 4; x < 36; ++x)
        pattern += dashed.isBackground(x, 20) ? QLatin1Char('.') : QLatin1Char('#');
    EXPECT_EQ(pattern, QStringLiteral("########........########........"));
}

TEST(MagnifierShape, Json)
{
    MagnifierShape m;
    setSource(m, QRectF(1, 2, 3, 4), 3);
    m.dragsLens = true;
    const QJsonObject o = m.toJson();
    EXPECT_EQ(o.value(QStringLiteral("type")).toString(), QStringLiteral("magnifier"));
    EXPECT_EQ(o.value(QStringLiteral("bx")).toDouble(), 4);
    EXPECT_EQ(o.value(QStringLiteral("zoom")).toDouble(), 3);
    EXPECT_EQ(o.value(QStringLiteral("dash")).toDouble(), 7);
    EXPECT_TRUE(o.contains(QStringLiteral("hasOffset")));
    EXPECT_FALSE(o.contains(QStringLiteral("dragsLens")));
}
