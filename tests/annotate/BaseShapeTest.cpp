#include "annotate/BaseShape.h"
#include "annotate/CircleShape.h"
#include "annotate/HandlePainter.h"
#include "annotate/LineShape.h"
#include "annotate/RectShape.h"
#include "annotate/RenderContext.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <thread>

using kivrel::BaseShape;

TEST(ShapeIdentity, NewIdsAreSevenCharactersOfDigitsAndLowerLetters)
{
    const QRegularExpression pattern(QStringLiteral("^[0-9a-z]{7}$"));
    QSet<QString> seen;
    for (int i = 0; i < 500; ++i) {
        const QString id = BaseShape::newId();
        EXPECT_TRUE(pattern.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 500);
}

TEST(ShapeIdentity, NewShapeDefaults)
{
    kivrel::RectShape shape;
    EXPECT_EQ(shape.type, kivrel::ToolType::Rect);
    EXPECT_EQ(shape.color, QStringLiteral("#F93442"));
    EXPECT_EQ(shape.thickness, 3);
    EXPECT_EQ(shape.opacity, 1.0);
    EXPECT_EQ(shape.compositeOperation, QStringLiteral("source-over"));
    EXPECT_EQ(shape.arrowStyle, kivrel::ArrowStyle::Standard);
    EXPECT_FALSE(shape.selected);
    EXPECT_NE(shape.id, kivrel::RectShape().id);
}

TEST(ColourText, ParsesThreeSixAndEightDigitsAndRejectsBadText)
{
    const struct {
        const char* text;
        QColor expected;
    } cases[] = {
        { "#F93442", QColor(249, 52, 66) },
        { "F93442", QColor(249, 52, 66) },
        { "#FF0000", QColor(255, 0, 0) },
        { "FF0000", QColor(255, 0, 0) },
        { "#abc", QColor(0xaa, 0xbb, 0xcc) },
        { "#aabbcc", QColor(0xaa, 0xbb, 0xcc) },
        { "#80FF0000", QColor(255, 0, 0, 128) },
        { "#GG00FF00", QColor(0, 255, 0, 0) }, // a bad alpha pair reads as 0
        { "", QColor(0, 0, 0) },
        { "#", QColor(0, 0, 0) },
        { "#12345", QColor(0, 0, 0) },
        { "#GG0000", QColor(0, 0, 0) },
        { "#1234567", QColor(0, 0, 0) },
        { "#-12345", QColor(0, 0, 0) },
        { "# 12345", QColor(0, 0, 0) },
        { "##abc", QColor(0, 0, 0) },
        { "#FF00000000", QColor(0, 0, 0) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BaseShape::hexToColor(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(ColourText, LightAndStrokeColours)
{
    EXPECT_EQ(BaseShape::hexToLightColor(QStringLiteral("#000000"), 0.5), QColor(128, 128, 128));
    EXPECT_EQ(BaseShape::hexToLightColor(QStringLiteral("#80FF0000"), 0.5), QColor(255, 128, 128, 128));
    EXPECT_EQ(BaseShape::hexToStrokeColor(QStringLiteral("#FFFFFF")), QColor(0, 0, 0));
    EXPECT_EQ(BaseShape::hexToStrokeColor(QStringLiteral("#000000")), QColor(217, 217, 217));
    EXPECT_EQ(BaseShape::hexToStrokeColor(QStringLiteral("#F93442")), QColor(253, 194, 198));
    EXPECT_EQ(BaseShape::hexToStrokeColor(QStringLiteral("#80000000")), QColor(217, 217, 217, 128));
}

TEST(ShapeBounds, BoxOfPoints)
{
    EXPECT_FALSE(BaseShape::boundsOf({}).has_value());
    EXPECT_EQ(*BaseShape::boundsOf({ QPointF(5, 7) }), QRectF(5, 7, 0, 0));
    EXPECT_EQ(
        *BaseShape::boundsOf({ QPointF(5, 7), QPointF(-3, 20), QPointF(10, 0) }), QRectF(-3, 0, 13, 20));
}

TEST(ShapeTransforms, RectangleTurnsAndMirrorsAsAWhole)
{
    kivrel::RectShape shape;
    shape.rect = QRectF(10, 20, 100, 50);
    shape.transformRotate90CCW(400);
    EXPECT_EQ(shape.rect, QRectF(20, 290, 50, 100));

    shape.rect = QRectF(10, 20, 100, 50);
    shape.transformFlipH(400);
    EXPECT_EQ(shape.rect, QRectF(290, 20, 100, 50));

    shape.rect = QRectF(10, 20, 100, 50);
    shape.transformRotate90(300);
    EXPECT_EQ(shape.rect, QRectF(230, 10, 50, 100));
}

TEST(ShapeTransforms, EndPointsMapPointForPoint)
{
    kivrel::LineShape line;
    line.update(10, 20, 30, 60);
    line.transformRotate90(100);
    EXPECT_EQ(line.controlPoints(), (QList<QPointF> { { 80, 10 }, { 40, 30 } }));
    line.transformRotate90CCW(100); // the image is now 100 wide
    EXPECT_EQ(line.controlPoints(), (QList<QPointF> { { 10, 20 }, { 30, 60 } }));

    kivrel::CircleShape circle;
    circle.update(10, 20, 30, 60);
    circle.transformFlipH(200);
    EXPECT_EQ(circle.controlPoints(), (QList<QPointF> { { 190, 20 }, { 170, 60 } }));
}

TEST(ShapeJson, BaseKeysRoundTrip)
{
    kivrel::LineShape line;
    line.color = QStringLiteral("#80112233");
    line.thickness = 7.5;
    line.opacity = 0.4;
    line.compositeOperation = QStringLiteral("multiply");
    line.arrowStyle = kivrel::ArrowStyle::Double;
    line.selected = true;
    const QJsonObject o = line.toJson();
    EXPECT_EQ(o.value(QLatin1String("type")).toString(), QStringLiteral("line"));
    EXPECT_FALSE(o.contains(QLatin1String("selected")));

    kivrel::LineShape copy;
    copy.readBaseJson(o);
    EXPECT_EQ(copy.toJson(), o);
    EXPECT_EQ(QJsonDocument(copy.toJson()).toJson(QJsonDocument::Compact),
        QJsonDocument(o).toJson(QJsonDocument::Compact));
}

TEST(ShapeJson, MissingOrUnusableBaseKeysTakeDefaults)
{
    kivrel::RectShape shape;
    const QString freshId = shape.id;
    shape.readBaseJson(
        QJsonObject { { "thickness", 0 }, { "opacity", "x" }, { "arrowStyle", "Wedge" }, { "id", "" } });
    EXPECT_EQ(shape.id, freshId);
    EXPECT_EQ(shape.thickness, 3);
    EXPECT_EQ(shape.opacity, 1);
    EXPECT_EQ(shape.color, QStringLiteral("#F93442"));
    EXPECT_EQ(shape.compositeOperation, QStringLiteral("source-over"));
    EXPECT_EQ(shape.arrowStyle, kivrel::ArrowStyle::Standard);
}

TEST(CanvasState, ContextRectangleWinsOverTheThreadValue)
{
    kivrel::RenderContext ctx;
    EXPECT_TRUE(ctx.effectiveCanvasRect().isEmpty());
    {
        const kivrel::CanvasBounds::Scope scope(QRectF(0, 0, 640, 480));
        EXPECT_EQ(ctx.effectiveCanvasRect(), QRectF(0, 0, 640, 480));
        ctx.canvasRect = QRectF(10, 10, 100, 100);
        EXPECT_EQ(ctx.effectiveCanvasRect(), QRectF(10, 10, 100, 100));
    }
    EXPECT_EQ(kivrel::CanvasBounds::s_rect, QRectF());
}

TEST(CanvasState, ContextHandleUnitWinsOverTheThreadValue)
{
    kivrel::RenderContext ctx;
    const kivrel::HandlePainter::UnitScope zoomed(0.25);
    EXPECT_EQ(ctx.effectiveHandleUnit(), 0.25);
    ctx.handleUnit = 2;
    EXPECT_EQ(ctx.effectiveHandleUnit(), 2);
}

TEST(CanvasState, EachThreadHasItsOwnCanvasRectangle)
{
    const kivrel::CanvasBounds::Scope gui(QRectF(0, 0, 1920, 1080));
    QRectF seenByWorker(1, 1, 1, 1);
    std::thread worker([&] {
        seenByWorker = kivrel::CanvasBounds::s_rect;
        kivrel::CanvasBounds::s_rect = QRectF(0, 0, 50, 50);
    });
    worker.join();
    EXPECT_EQ(seenByWorker, QRectF());
    EXPECT_EQ(kivrel::CanvasBounds::s_rect, QRectF(0, 0, 1920, 1080));
}
