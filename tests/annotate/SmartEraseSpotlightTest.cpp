#include "annotate/AnnotationClock.h"
#include "annotate/SmartEraseShape.h"
#include "annotate/SpotlightShape.h"

#include "ShapeCanvas.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kivrel;

namespace {

// Source-over of one colour at `alpha` on white, channel by channel.
QColor overWhite(int r, int g, int b, int alpha)
{
    const auto mix = [alpha](int c) { return (c * alpha + 255 * (255 - alpha) + 127) / 255; };
    return QColor(mix(r), mix(g), mix(b));
}

const QColor kPlaceholder = overWhite(90, 169, 255, 46);

// A light grey page with a dark block: erasing the block brings back grey.
QImage pageWithBlock(double ratio = 1)
{
    QImage image(int(160 * ratio), int(120 * ratio), QImage::Format_ARGB32);
    image.fill(QColor(200, 200, 200));
    QPainter p(&image);
    p.fillRect(
        QRect(int(60 * ratio), int(40 * ratio), int(30 * ratio), int(30 * ratio)), QColor(20, 20, 120));
    p.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

std::unique_ptr<SmartEraseShape> eraseBox(const QRectF& rect)
{
    auto shape = std::make_unique<SmartEraseShape>();
    shape->rect = rect;
    return shape;
}

std::unique_ptr<SpotlightShape> spotlight(const QRectF& rect, double dim, bool round = false)
{
    auto shape = std::make_unique<SpotlightShape>();
    shape->rect = rect;
    shape->dim = dim;
    shape->isRound = round;
    return shape;
}

} // namespace

TEST(SmartEraseShape, PhysicalRectRoundsEachSideOnItsOwn)
{
    auto box = eraseBox(QRectF(10.2, 20.6, 30.3, 40.4));
    EXPECT_EQ(box->physicalRect(2), QRect(20, 41, 61, 81));
    EXPECT_EQ(box->physicalRect(0), QRect(10, 21, 30, 40));
    EXPECT_EQ(box->physicalRect(-1), box->physicalRect(1));
}

TEST(SmartEraseShape, DrawsTheErasedPixelsOfARealSource)
{
    for (const double ratio : { 1.0, 2.0 }) {
        SCOPED_TRACE(ratio);
        erase::EraseSource source(pageWithBlock(ratio));
        auto box = eraseBox(QRectF(55, 35, 40, 40));
        RenderContext ctx;
        ctx.erase = &source;

        // Before the engine knows the box: the placeholder.
        ShapeCanvas before;
        before.draw(*box, ctx);
        EXPECT_TRUE(near(before.at(75, 55), kPlaceholder, 2)) << before.at(75, 55).name().toStdString();

        source.setRegions({ { box->physicalRect(source.devicePixelRatio()), EraseSolver::Auto } });
        ShapeCanvas after(160, 120, Qt::black);
        after.draw(*box, ctx);
        // The dark block is gone; the page's grey fills the box.
        EXPECT_TRUE(near(after.at(75, 55), QColor(200, 200, 200), 8))
            << after.at(75, 55).name().toStdString();
        EXPECT_TRUE(near(after.at(56, 36), QColor(200, 200, 200), 8));
        // Nothing outside the box is drawn.
        EXPECT_EQ(after.at(50, 55), QColor(Qt::black));
        EXPECT_EQ(after.at(96, 55), QColor(Qt::black));

        // While the canvas marks the box as processing: the placeholder.
        box->processing = true;
        ShapeCanvas busy;
        busy.draw(*box, ctx);
        EXPECT_NE(busy.at(75, 55), after.at(75, 55));
    }
}

TEST(SmartEraseShape, OriginShiftsTheBoxIntoTheSourceImage)
{
    // The image starts at (100, 50) in annotation space.
    erase::EraseSource source(pageWithBlock());
    auto box = eraseBox(QRectF(155, 85, 40, 40));
    RenderContext ctx;
    ctx.erase = &source;
    ctx.origin = QPointF(100, 50);
    source.setRegions({ { box->physicalRect(1).translated(-100, -50), EraseSolver::Auto } });
    ShapeCanvas canvas(260, 180, Qt::black);
    canvas.draw(*box, ctx);
    EXPECT_TRUE(near(canvas.at(175, 105), QColor(200, 200, 200), 8))
        << canvas.at(175, 105).name().toStdString();
}

TEST(SmartEraseShape, PlaceholderWithoutSourceAndItsSheen)
{
    auto box = eraseBox(QRectF(20, 20, 80, 40));
    ShapeCanvas plain;
    plain.draw(*box);
    EXPECT_TRUE(near(plain.at(60, 40), kPlaceholder, 2));
    EXPECT_TRUE(plain.isBackground(19, 40));
    EXPECT_TRUE(plain.isBackground(60, 61));

    // The sheen crosses the box every 1.5 s; the clock is fixed so that the
    // band is at a known place. On black the white band shows clearly.
    box->processing = true;
    const QColor onBlack(16, 30, 46);
    const auto drawnAt = [&](qint64 ms) {
        const AnnotationClock::Scope clock([ms] { return ms; });
        ShapeCanvas canvas(120, 120, Qt::black);
        canvas.draw(*box);
        return canvas;
    };
    const ShapeCanvas start = drawnAt(1500 * 1000); // band left of the box
    EXPECT_TRUE(near(start.at(60, 40), onBlack, 2)) << start.at(60, 40).name().toStdString();
    const ShapeCanvas middle = drawnAt(1500 * 1000 + 750); // band centred on the box
    EXPECT_GT(middle.at(60, 40).red(), 100);
    EXPECT_TRUE(near(middle.at(21, 40), onBlack, 2));
    EXPECT_TRUE(middle.isBackground(60, 10, Qt::black)); // the sheen stays inside the box
    EXPECT_TRUE(near(drawnAt(-750).at(60, 40), middle.at(60, 40), 1));
}

TEST(SmartEraseShape, EmptyBoxDrawsNothingNotEvenHandles)
{
    auto box = eraseBox(QRectF(20, 20, 0, 40));
    box->selected = true;
    box->processing = true;
    ShapeCanvas canvas;
    canvas.draw(*box);
    EXPECT_EQ(canvas.inked(), 0);
}

TEST(SmartEraseShape, HitTestAndJson)
{
    auto box = eraseBox(QRectF(10, 10, 20, 20));
    box->eraseSolver = EraseSolver::WholeBox;
    EXPECT_TRUE(box->isHit(20, 20));
    EXPECT_TRUE(box->isHit(6, 34));
    EXPECT_FALSE(box->isHit(5.9, 20));
    const QJsonObject o = box->toJson();
    EXPECT_EQ(o.value(QStringLiteral("type")).toString(), QStringLiteral("smart_erase"));
    EXPECT_EQ(o.value(QStringLiteral("eraseSolver")).toString(), enumToString(EraseSolver::WholeBox));
    EXPECT_FALSE(o.contains(QStringLiteral("processing")));
}

TEST(SpotlightShape, SeveralSpotlightsShareOneDimLayer)
{
    auto a = spotlight(QRectF(10, 10, 40, 40), 0.3);
    auto b = spotlight(QRectF(40, 40, 50, 50), 0.8, true);
    const QList<const BaseShape*> all { a.get(), b.get() };
    RenderContext ctx;
    ctx.spotlights = &all;
    ctx.canvasRect = QRectF(0, 0, 110, 110);
    ShapeCanvas canvas;
    canvas.draw(*a, ctx).draw(*b, ctx);
    const QColor dimmed = overWhite(0, 0, 0, 204);
    EXPECT_TRUE(near(canvas.at(100, 5), dimmed, 1)) << canvas.at(100, 5).name().toStdString();
    EXPECT_TRUE(near(canvas.at(5, 100), dimmed, 1));
    EXPECT_TRUE(canvas.isBackground(20, 20)); // inside the first hole
    EXPECT_TRUE(canvas.isBackground(65, 65)); // inside the round hole
    EXPECT_TRUE(near(canvas.at(88, 42), dimmed, 1)); // the ellipse's corner stays dark
    EXPECT_TRUE(canvas.isBackground(115, 115)); // outside the canvas
}

TEST(SpotlightShape, DrawnAloneItStillDims)
{
    auto a = spotlight(QRectF(30, 30, 40, 40), 0.5);
    ShapeCanvas canvas;
    RenderContext ctx;
    ctx.canvasRect = QRectF(0, 0, 120, 120);
    canvas.draw(*a, ctx);
    EXPECT_TRUE(near(canvas.at(10, 10), overWhite(0, 0, 0, 128), 1));
    EXPECT_TRUE(canvas.isBackground(50, 50));

    // Not first in the list: the first spotlight draws the layer.
    auto first = spotlight(QRectF(0, 0, 10, 10), 0.5);
    const QList<const BaseShape*> all { first.get(), a.get() };
    ctx.spotlights = &all;
    ShapeCanvas second;
    second.draw(*a, ctx);
    EXPECT_EQ(second.inked(), 0);
}

TEST(SpotlightShape, UnknownCanvasDimsAroundTheOrigin)
{
    const CanvasBounds::Scope none { QRectF() };
    auto a = spotlight(QRectF(30, 30, 40, 40), 1.4); // dim clamps to 1
    ShapeCanvas canvas;
    canvas.draw(*a);
    EXPECT_EQ(canvas.at(1, 1), QColor(Qt::black));
    EXPECT_EQ(canvas.at(119, 119), QColor(Qt::black));
    EXPECT_TRUE(canvas.isBackground(50, 50));
}

TEST(SpotlightShape, HitTestsFollowTheOutline)
{
    const struct {
        const char* name;
        bool round;
        QPointF at;
        bool hit;
    } cases[] = {
        { "round: centre is not a hit", true, { 200, 100 }, false },
        { "round: 5 outside the end of the long axis", true, { 305, 100 }, true },
        { "round: on the short axis", true, { 200, 52 }, true },
        // The tolerance is 10 on the short axis, so 20 on the long one.
        { "round: 15 outside the end of the long axis", true, { 315, 100 }, true },
        { "round: 25 outside the end of the long axis", true, { 325, 100 }, false },
        { "round: 15 outside the end of the short axis", true, { 200, 35 }, false },
        { "rect: inside is not a hit", false, { 200, 100 }, false },
        { "rect: near the left edge", false, { 105, 100 }, true },
        { "rect: 9 outside the top", false, { 200, 41 }, true },
        { "rect: 10 outside the top", false, { 200, 40 }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = spotlight(QRectF(100, 50, 200, 100), 0.6, c.round);
        EXPECT_EQ(s->isHit(c.at.x(), c.at.y()), c.hit);
    }
}

TEST(SpotlightShape, JsonAndTurns)
{
    auto s = spotlight(QRectF(10, 20, 100, 50), 0, true);
    const QJsonObject o = s->toJson();
    EXPECT_EQ(o.value(QStringLiteral("type")).toString(), QStringLiteral("spotlight"));
    EXPECT_TRUE(o.value(QStringLiteral("isRound")).toBool());
    EXPECT_EQ(o.value(QStringLiteral("dim")).toDouble(-1), 0);
    s->transformRotate90CCW(400);
    EXPECT_EQ(s->rect, QRectF(20, 290, 50, 100));
    s->transformFlipH(400);
    EXPECT_EQ(s->rect, QRectF(330, 290, 50, 100));
}
