#include "annotate/CircleShape.h"
#include "annotate/HandlePainter.h"
#include "annotate/LineShape.h"
#include "annotate/MarkerRectShape.h"
#include "annotate/PathShape.h"
#include "annotate/RectShape.h"

#include "ShapeCanvas.h"

#include <QJsonArray>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <thread>

using namespace kivrel;

namespace {

std::unique_ptr<RectShape> rectAt(const QRectF& r, const char* colour = "#007AFF", double thickness = 4)
{
    auto shape = std::make_unique<RectShape>();
    shape->rect = r;
    shape->color = QString::fromLatin1(colour);
    shape->thickness = thickness;
    return shape;
}

std::unique_ptr<CircleShape> circleIn(double x1, double y1, double x2, double y2, double thickness = 3)
{
    auto shape = std::make_unique<CircleShape>();
    shape->update(x1, y1, x2, y2);
    shape->thickness = thickness;
    return shape;
}

std::unique_ptr<LineShape> lineFrom(
    double x1, double y1, double x2, double y2, const char* colour = "#FF0000")
{
    auto shape = std::make_unique<LineShape>();
    shape->update(x1, y1, x2, y2);
    shape->color = QString::fromLatin1(colour);
    return shape;
}

std::unique_ptr<PathShape> pathThrough(
    const QList<QPointF>& points, double thickness = 3, const char* colour = "#FF0000")
{
    auto shape = std::make_unique<PathShape>();
    shape->points = points;
    shape->thickness = thickness;
    shape->color = QString::fromLatin1(colour);
    return shape;
}

std::unique_ptr<MarkerRectShape> markerAt(const QRectF& r, const char* colour = "#FFE103")
{
    auto shape = std::make_unique<MarkerRectShape>();
    shape->rect = r;
    shape->color = QString::fromLatin1(colour);
    return shape;
}

struct Probe {
    int x;
    int y;
    QColor expected; // invalid: the background must be untouched
};

struct DrawCase {
    const char* name;
    std::function<std::unique_ptr<BaseShape>()> make;
    QList<Probe> probes;
};

const QColor kBackground = Qt::white;
const QColor kBlue(0x00, 0x7A, 0xFF);
const QColor kRed(255, 0, 0);
const QColor kHalfRed(255, 127, 127);
const QColor kYellow(0xFF, 0xE1, 0x03);
// A multiply highlighter over white: a light pass, then the colour multiplied.
const QColor kYellowOnWhite(255, 221, 3);

} // namespace

TEST(PlainShapeDrawing, PixelsOfEveryShape)
{
    const QList<DrawCase> cases = {
        { "rect edge, width and inside", [] { return rectAt(QRectF(20, 20, 60, 40)); },
            { { 20, 40, kBlue }, { 21, 40, kBlue }, { 18, 40, kBlue }, { 23, 40, {} }, { 50, 40, {} },
                { 50, 20, kBlue }, { 10, 40, {} } } },
        { "rect thick stroke", [] { return rectAt(QRectF(20, 20, 60, 40), "#007AFF", 10); },
            { { 24, 40, kBlue }, { 16, 40, kBlue }, { 26, 40, {} } } },
        { "rect ignores opacity",
            [] {
                auto s = rectAt(QRectF(20, 20, 60, 40));
                s->opacity = 0.2;
                return s;
            },
            { { 20, 40, kBlue } } },
        { "rect short colour text", [] { return rectAt(QRectF(20, 20, 60, 40), "#0f0"); },
            { { 20, 40, QColor(0, 255, 0) } } },
        { "rect unreadable colour is black", [] { return rectAt(QRectF(20, 20, 60, 40), "blue"); },
            { { 20, 40, QColor(0, 0, 0) } } },
        { "ellipse outline only", [] { return circleIn(20, 20, 100, 80, 4); },
            { { 60, 20, QColor(0xF9, 0x34, 0x42) }, { 20, 50, QColor(0xF9, 0x34, 0x42) }, { 60, 50, {} },
                { 21, 21, {} } } },
        { "ellipse dragged backwards", [] { return circleIn(100, 80, 20, 20, 4); },
            { { 60, 79, QColor(0xF9, 0x34, 0x42) }, { 60, 50, {} } } },
        { "flat ellipse draws nothing", [] { return circleIn(20, 50, 100, 50, 4); },
            { { 60, 50, {} }, { 20, 50, {} } } },
        { "line at opacity",
            [] {
                auto s = lineFrom(10, 60, 110, 60);
                s->thickness = 6;
                s->opacity = 0.5;
                return s;
            },
            { { 60, 60, kHalfRed }, { 60, 58, kHalfRed }, { 60, 64, {} } } },
        { "line keeps the colour's alpha", [] { return lineFrom(10, 60, 110, 60, "#80FF0000"); },
            { { 60, 60, kHalfRed } } },
        { "pen stroke",
            [] {
                return pathThrough({ { 10, 60 }, { 60, 60 }, { 110, 60 } }, 8);
            },
            { { 60, 60, kRed }, { 60, 63, kRed }, { 60, 66, {} }, { 5, 60, {} } } },
        { "pen keeps the colour's alpha",
            [] {
                return pathThrough({ { 10, 60 }, { 110, 60 } }, 4, "#80FF0000");
            },
            { { 60, 60, kHalfRed } } },
        { "single-point pen draws nothing",
            [] {
                return pathThrough({ { 60, 60 } }, 8);
            },
            { { 60, 60, {} } } },
        { "marker rect fills",
            [] {
                auto s = markerAt(QRectF(20, 20, 60, 40));
                s->compositeOperation = QStringLiteral("multiply");
                return s;
            },
            { { 50, 40, kYellowOnWhite }, { 20, 20, kYellowOnWhite }, { 19, 40, {} } } },
        { "marker rect ignores the colour's alpha",
            [] { return markerAt(QRectF(20, 20, 60, 40), "#80FF0000"); }, { { 50, 40, kRed } } },
        { "marker rect at opacity",
            [] {
                auto s = markerAt(QRectF(20, 20, 60, 40), "#FF0000");
                s->opacity = 0.5;
                return s;
            },
            { { 50, 40, kHalfRed } } },
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeCanvas canvas;
        canvas.draw(*c.make());
        for (const Probe& probe : c.probes) {
            const QColor actual = canvas.at(probe.x, probe.y);
            if (probe.expected.isValid())
                EXPECT_TRUE(near(actual, probe.expected, 4))
                    << probe.x << "," << probe.y << " is " << actual.name().toStdString();
            else
                EXPECT_EQ(actual, kBackground)
                    << probe.x << "," << probe.y << " is " << actual.name().toStdString();
        }
    }
}

TEST(PlainShapeDrawing, MultiplyKeepsDarkPixelsDark)
{
    // Half the canvas black, half white: a multiply highlighter leaves the
    // black (text) black and tints the white, a normal one covers both.
    for (const bool multiply : { true, false }) {
        for (const bool freehand : { true, false }) {
            ShapeCanvas canvas;
            {
                QPainter p(&canvas.image);
                p.fillRect(0, 0, 60, 120, Qt::black);
            }
            std::unique_ptr<BaseShape> shape;
            if (freehand)
                shape = pathThrough({ { 10, 60 }, { 110, 60 } }, 20, "#FFE103");
            else
                shape = markerAt(QRectF(10, 50, 100, 20));
            shape->compositeOperation = multiply ? QStringLiteral("multiply") : QStringLiteral("source-over");
            canvas.draw(*shape);
            SCOPED_TRACE(multiply ? "multiply" : "source-over");
            SCOPED_TRACE(freehand ? "freehand" : "rect");
            const QColor overWhite = canvas.at(90, 60);
            EXPECT_TRUE(near(overWhite, multiply ? kYellowOnWhite : kYellow, 4))
                << overWhite.name().toStdString();
            // Over black the light pass leaves a faint tint at most.
            const QColor overBlack = canvas.at(30, 60);
            if (multiply)
                EXPECT_LT(overBlack.red() + overBlack.green() + overBlack.blue(), 100)
                    << overBlack.name().toStdString();
            else
                EXPECT_TRUE(near(overBlack, kYellow, 4)) << overBlack.name().toStdString();
        }
    }
}

TEST(PlainShapeDrawing, TranslucentStrokesMatchAPlainTranslucentPen)
{
    // Translucent strokes go through an offscreen layer; whatever the
    // painter's scale, offset or the image's pixel ratio, the result is the
    // one a translucent pen gives (one stroke, no darker crossings).
    const QList<QPointF> loop { { 20, 20 }, { 90, 90 }, { 90, 20 }, { 20, 90 }, { 60, 10 } };
    const struct {
        const char* name;
        QTransform transform;
        double ratio;
        bool multiply;
    } cases[] = {
        { "plain", {}, 1, false },
        { "multiply", {}, 1, true },
        { "zoomed", QTransform::fromScale(1.5, 1.5), 1, true },
        { "moved", QTransform::fromTranslate(-25.5, 13.25), 1, false },
        { "high density image", QTransform::fromTranslate(3, 4), 2, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = pathThrough(loop, 12, "#C0336699");
        shape->opacity = 0.8;
        shape->compositeOperation = c.multiply ? QStringLiteral("multiply") : QStringLiteral("source-over");
        const auto render = [&](const std::function<void(QPainter&)>& paint) {
            QImage image(static_cast<int>(160 * c.ratio), static_cast<int>(160 * c.ratio),
                QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.ratio);
            image.fill(QColor(250, 240, 200));
            QPainter p(&image);
            p.setTransform(c.transform);
            paint(p);
            return image;
        };
        const QImage layered = render([&](QPainter& p) { shape->draw(p, RenderContext {}); });
        const QImage reference = render([&](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing, true);
            const auto stroke = [&](int alpha) {
                p.setPen(
                    QPen(QColor(0x33, 0x66, 0x99, alpha), 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.drawPath(shape->smoothedPath());
            };
            if (c.multiply) {
                stroke(static_cast<int>(std::lround(0xC0 * 0.15 * 0.8)));
                p.setCompositionMode(QPainter::CompositionMode_Multiply);
            }
            stroke(static_cast<int>(std::lround(0xC0 * 0.8)));
        });
        int worst = 0;
        for (int y = 0; y < layered.height(); ++y) {
            for (int x = 0; x < layered.width(); ++x) {
                const QColor a = layered.pixelColor(x, y);
                const QColor b = reference.pixelColor(x, y);
                worst = std::max({ worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                    std::abs(a.blue() - b.blue()) });
            }
        }
        EXPECT_LE(worst, 3);
        EXPECT_NE(layered, render([](QPainter&) {})); // something was drawn
    }
}

TEST(PlainShapeDrawing, SelectionHandles)
{
    const QColor white = Qt::white;
    const QColor grey(128, 128, 128);
    {
        ShapeCanvas canvas(120, 120, grey);
        auto rect = rectAt(QRectF(20, 20, 60, 40));
        rect->selected = true;
        canvas.draw(*rect);
        EXPECT_TRUE(near(canvas.at(20, 20), white, 2)); // bracket over the corner
        EXPECT_TRUE(near(canvas.at(50, 20), kBlue, 4)); // the edge between brackets
    }
    {
        // A selected ellipse shows its box frame even when it is flat.
        ShapeCanvas canvas(120, 120, grey);
        auto circle = circleIn(20, 50, 100, 50);
        circle->selected = true;
        canvas.draw(*circle);
        EXPECT_NE(canvas.at(60, 50), grey);
    }
    {
        ShapeCanvas canvas(120, 120, grey);
        auto line = lineFrom(20, 60, 100, 60);
        line->selected = true;
        canvas.draw(*line);
        EXPECT_TRUE(near(canvas.at(20, 64), white, 2)); // knob of radius 6 on the end
        EXPECT_FALSE(near(canvas.at(60, 64), white, 2));
    }
    {
        // Knobs are sized in the context's handle unit.
        ShapeCanvas canvas(120, 120, grey);
        auto line = lineFrom(20, 60, 100, 60);
        line->selected = true;
        RenderContext ctx;
        ctx.handleUnit = 0.5;
        canvas.draw(*line, ctx);
        EXPECT_FALSE(near(canvas.at(20, 64), white, 2));
        EXPECT_EQ(HandlePainter::unit, 1.0);
    }
    {
        // Without a unit in the context, the one the painting code set holds.
        ShapeCanvas canvas(120, 120, grey);
        auto line = lineFrom(20, 60, 100, 60);
        line->selected = true;
        const HandlePainter::UnitScope zoomed(0.5);
        canvas.draw(*line);
        EXPECT_FALSE(near(canvas.at(20, 64), white, 2));
        EXPECT_TRUE(near(canvas.at(20, 61), white, 2));
    }
    {
        ShapeCanvas canvas;
        auto pen = pathThrough({ { 10, 60 }, { 110, 60 } });
        pen->selected = true;
        canvas.draw(*pen);
        EXPECT_EQ(canvas.at(10, 53), QColor(Qt::white)); // no handles on strokes
    }
}

TEST(PlainShapeDrawing, AnExportOnAWorkerThreadIsNotDisturbedByAZoomedCanvas)
{
    auto line = lineFrom(20, 60, 100, 60);
    line->selected = true;
    const QImage reference = ShapeCanvas(120, 120, QColor(128, 128, 128)).draw(*line).image;

    // The GUI thread paints a zoomed editor (small handles) while a worker
    // renders the same shape for an export at the normal unit.
    const HandlePainter::UnitScope zoomed(0.5);
    QImage exported;
    std::thread worker([&] {
        RenderContext ctx;
        ctx.canvasRect = QRectF(0, 0, 120, 120);
        exported = ShapeCanvas(120, 120, QColor(128, 128, 128)).draw(*line, ctx).image;
    });
    RenderContext editor;
    editor.handleUnit = 0.5;
    for (int i = 0; i < 20; ++i)
        ShapeCanvas(120, 120, QColor(128, 128, 128)).draw(*line, editor);
    worker.join();
    EXPECT_EQ(exported, reference);
    EXPECT_EQ(HandlePainter::unit, 0.5);
}

struct HitCase {
    double x;
    double y;
    bool hit;
};

TEST(PlainShapeHits, InsideOnTheEdgeWithinTheSlopAndOutside)
{
    const struct {
        const char* name;
        std::function<std::unique_ptr<BaseShape>()> make;
        QList<HitCase> points;
    } cases[] = {
        { "rect", [] { return rectAt(QRectF(20, 20, 60, 40)); },
            { { 50, 20, true }, { 50, 29.9, true }, { 50, 30, false }, { 50, 40, false }, { 10.5, 40, true },
                { 9, 40, false }, { 15, 15, true }, { 5, 5, false }, { 89.9, 60, true },
                { 80, 70.5, false } } },
        { "ellipse", [] { return circleIn(20, 20, 100, 80); },
            { { 60, 20, true }, { 60, 50, false }, { 25, 25, true }, { 60, 14, true }, { 60, 13, false },
                { 40, 35, false }, { 100, 50, true } } },
        { "ellipse one pixel wide", [] { return circleIn(20, 20, 21, 80); },
            { { 20, 20, false }, { 20, 50, false } } },
        { "line", [] { return lineFrom(10, 60, 110, 60); },
            { { 60, 69.9, true }, { 60, 70, false }, { 0.5, 60, true }, { 0, 60, false },
                { 60, 60, true } } },
        { "zero-length line", [] { return lineFrom(50, 50, 50, 50); },
            { { 55, 55, true }, { 58, 58, false } } },
        { "pen",
            [] {
                return pathThrough({ { 10, 60 }, { 60, 60 }, { 60, 110 } });
            },
            { { 30, 66, true }, { 30, 66.1, false }, { 66, 90, true }, { 80, 80, false } } },
        { "thick pen",
            [] {
                return pathThrough({ { 10, 60 }, { 110, 60 } }, 10);
            },
            { { 60, 69, true }, { 60, 69.5, false } } },
        { "single-point pen",
            [] {
                return pathThrough({ { 50, 50 } });
            },
            { { 56, 56, true }, { 56.1, 50, false } } },
        { "empty pen", [] { return pathThrough({}); }, { { 0, 0, false } } },
        { "marker rect", [] { return markerAt(QRectF(20, 20, 60, 40)); },
            { { 50, 40, true }, { 16, 40, true }, { 15.9, 40, false }, { 84, 64, true },
                { 84.1, 64, false } } },
    };
    for (const auto& c : cases) {
        const auto shape = c.make();
        for (const HitCase& p : c.points)
            EXPECT_EQ(shape->isHit(p.x, p.y), p.hit) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST(PlainShapeHandles, RectangleCornersDragAndFlip)
{
    RectShape shape;
    shape.update(50, 60, 10, 20);
    EXPECT_EQ(shape.rect, QRectF(10, 20, 40, 40));
    EXPECT_EQ(shape.controlPoints(), (QList<QPointF> { { 10, 20 }, { 50, 20 }, { 50, 60 }, { 10, 60 } }));

    const struct {
        int index;
        QPointF to;
        QRectF expected;
    } drags[] = {
        { 0, { 70, 80 }, { 50, 60, 20, 20 } }, // across the opposite corner: flips
        { 0, { 0, 5 }, { 0, 5, 50, 55 } },
        { 1, { 60, 10 }, { 10, 10, 50, 50 } },
        { 2, { 30, 30 }, { 10, 20, 20, 10 } },
        { 3, { 0, 70 }, { 0, 20, 50, 50 } },
        { 4, { 0, 0 }, { 10, 20, 40, 40 } },
        { -1, { 0, 0 }, { 10, 20, 40, 40 } },
    };
    for (const auto& d : drags) {
        shape.rect = QRectF(10, 20, 40, 40);
        shape.updateOneControlPoint(d.index, d.to.x(), d.to.y());
        EXPECT_EQ(shape.rect, d.expected) << "corner " << d.index;
    }

    MarkerRectShape marker;
    marker.rect = QRectF(10, 20, 40, 40);
    marker.updateOneControlPoint(2, 0, 0);
    EXPECT_EQ(marker.rect, QRectF(0, 0, 10, 20));
}

TEST(PlainShapeHandles, EndPointShapes)
{
    CircleShape circle;
    circle.update(10, 20, 30, 40);
    circle.updateOneControlPoint(0, 5, 6);
    circle.updateOneControlPoint(1, 50, 60);
    circle.updateOneControlPoint(2, 0, 0);
    EXPECT_EQ(circle.controlPoints(), (QList<QPointF> { { 5, 6 }, { 50, 60 } }));
    EXPECT_EQ(*circle.bounds(), QRectF(5, 6, 45, 54));
    circle.updateOneControlPoint(1, 0, 0); // the box is not normalised in storage
    EXPECT_EQ(circle.endX, 0);
    EXPECT_EQ(circle.box(), QRectF(0, 0, 5, 6));

    LineShape line;
    line.update(10, 20, 30, 40);
    line.updateOneControlPoint(1, 70, 80);
    line.updateOneControlPoint(0, 1, 2);
    line.updateOneControlPoint(5, 0, 0);
    EXPECT_EQ(line.controlPoints(), (QList<QPointF> { { 1, 2 }, { 70, 80 } }));
    line.move(10, -2);
    EXPECT_EQ(line.controlPoints(), (QList<QPointF> { { 11, 0 }, { 80, 78 } }));

    PathShape pen;
    EXPECT_FALSE(pen.bounds().has_value());
    pen.update(10, 10, 20, 30);
    pen.update(10, 10, 40, 0);
    EXPECT_EQ(pen.points, (QList<QPointF> { { 10, 10 }, { 20, 30 }, { 40, 0 } }));
    EXPECT_TRUE(pen.controlPoints().isEmpty());
    pen.updateOneControlPoint(0, 99, 99);
    EXPECT_EQ(*pen.bounds(), QRectF(8.5, -1.5, 33, 33));
}

TEST(PlainShapeTransforms, TurnsAndFlipsOfEveryShape)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<BaseShape>()> make;
        QList<QPointF> afterTurn; // clockwise in an image 200 high
        QList<QPointF> afterFlip; // mirrored in an image 300 wide
    };
    const QList<Case> cases = {
        { "rect", [] { return rectAt(QRectF(10, 20, 100, 50)); },
            { { 130, 10 }, { 180, 10 }, { 180, 110 }, { 130, 110 } },
            { { 190, 20 }, { 290, 20 }, { 290, 70 }, { 190, 70 } } },
        { "marker rect", [] { return markerAt(QRectF(10, 20, 100, 50)); },
            { { 130, 10 }, { 180, 10 }, { 180, 110 }, { 130, 110 } },
            { { 190, 20 }, { 290, 20 }, { 290, 70 }, { 190, 70 } } },
        { "ellipse", [] { return circleIn(10, 20, 110, 70); }, { { 180, 10 }, { 130, 110 } },
            { { 290, 20 }, { 190, 70 } } },
        { "line", [] { return lineFrom(10, 20, 110, 70); }, { { 180, 10 }, { 130, 110 } },
            { { 290, 20 }, { 190, 70 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto turned = c.make();
        turned->transformRotate90(200);
        EXPECT_EQ(turned->controlPoints(), c.afterTurn);
        turned->transformRotate90CCW(200);
        EXPECT_EQ(turned->controlPoints(), c.make()->controlPoints());

        auto flipped = c.make();
        flipped->transformFlipH(300);
        EXPECT_EQ(flipped->controlPoints(), c.afterFlip);
        flipped->transformFlipH(300);
        EXPECT_EQ(flipped->controlPoints(), c.make()->controlPoints());
    }
}

TEST(PlainShapeTransforms, StrokesTurnWithTheImage)
{
    auto pen = pathThrough({ { 10, 20 }, { 110, 70 } });
    pen->transformRotate90(200);
    EXPECT_EQ(pen->points, (QList<QPointF> { { 180, 10 }, { 130, 110 } }));
    pen->transformRotate90CCW(200);
    EXPECT_EQ(pen->points, (QList<QPointF> { { 10, 20 }, { 110, 70 } }));
    pen->transformFlipH(300);
    EXPECT_EQ(pen->points, (QList<QPointF> { { 290, 20 }, { 190, 70 } }));
}

TEST(PlainShapeJson, GeometryKeys)
{
    const auto rect = rectAt(QRectF(1, 2, 3, 4));
    const QJsonObject r = rect->toJson();
    EXPECT_EQ(r.value(QLatin1String("x")).toDouble(), 1);
    EXPECT_EQ(r.value(QLatin1String("h")).toDouble(), 4);
    EXPECT_FALSE(r.contains(QLatin1String("markerRect")));
    EXPECT_TRUE(markerAt(QRectF())->toJson().value(QLatin1String("markerRect")).toBool());
    EXPECT_EQ(markerAt(QRectF())->toJson().value(QLatin1String("type")).toString(), QStringLiteral("marker"));
    const QJsonObject c = circleIn(1, 2, 3, 4)->toJson();
    EXPECT_EQ(c.value(QLatin1String("endY")).toDouble(), 4);
    const QJsonObject l = lineFrom(1, 2, 3, 4)->toJson();
    EXPECT_EQ(l.value(QLatin1String("x2")).toDouble(), 3);
    const QJsonObject p = pathThrough({ { 1, 2 }, { 3, 4 } })->toJson();
    EXPECT_EQ(
        p.value(QLatin1String("points")).toArray().at(1).toObject().value(QLatin1String("y")).toDouble(), 4);
    EXPECT_EQ(p.value(QLatin1String("type")).toString(), QStringLiteral("pen"));
}
