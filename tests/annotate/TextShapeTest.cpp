#include "annotate/TextShape.h"

#include "ShapeCanvas.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace kivrel;

namespace {

void setText(TextShape& t, const QString& text, double fontSize = 28)
{
    t.text = text;
    t.fontSize = fontSize;
    t.updateSizeByText();
}

double advance(const TextShape& t, const QString& line)
{
    return QFontMetricsF(t.font()).horizontalAdvance(line);
}

// The rectangle of pixels that differ from the background.
QRect inkedBox(const ShapeCanvas& canvas, QColor background = Qt::white)
{
    QRect box;
    for (int y = 0; y < canvas.image.height(); ++y)
        for (int x = 0; x < canvas.image.width(); ++x)
            if (canvas.at(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

int countNear(const ShapeCanvas& canvas, const QColor& colour, int tolerance = 10)
{
    int count = 0;
    for (int y = 0; y < canvas.image.height(); ++y)
        for (int x = 0; x < canvas.image.width(); ++x)
            count += near(canvas.at(x, y), colour, tolerance);
    return count;
}

} // namespace

TEST(TextShape, PadsScaleWithTheSizeScale)
{
    const struct {
        double scale;
        double padX;
        double padY;
    } cases[] = { { 0, 12, 8 }, { -1, 12, 8 }, { 1, 12, 8 }, { 2, 24, 16 }, { 1.5, 18, 12 } };
    for (const auto& c : cases) {
        TextShape t;
        t.applyPadScale(c.scale);
        EXPECT_EQ(t.padX, c.padX) << c.scale;
        EXPECT_EQ(t.padY, c.padY) << c.scale;
    }
}

TEST(TextShape, FontPixelSize)
{
    const struct {
        double fontSize;
        int pixels;
    } cases[] = { { 28, 28 }, { 27.5, 28 }, { 1.4, 1 }, { 0, 1 }, { 2, 2 }, { -5, 1 }, { 1e12, 100000 },
        { NAN, 1 } };
    for (const auto& c : cases) {
        TextShape t;
        t.fontSize = c.fontSize;
        EXPECT_EQ(t.font().pixelSize(), c.pixels) << c.fontSize;
    }
    TextShape t;
    t.fontFamily = QStringLiteral("DejaVu Serif");
    EXPECT_EQ(t.font().family(), QStringLiteral("DejaVu Serif"));
}

TEST(TextShape, SizedToItsTextWithFontMetrics)
{
    TextShape empty;
    empty.updateSizeByText();
    EXPECT_DOUBLE_EQ(empty.w, 52); // at least the font size, plus the pads
    EXPECT_DOUBLE_EQ(empty.h, 1.2 * 28 + 16);

    TextShape t;
    setText(t, QStringLiteral("Hello, world"));
    EXPECT_DOUBLE_EQ(t.w, advance(t, QStringLiteral("Hello, world")) + 24);
    EXPECT_DOUBLE_EQ(t.h, 1.2 * 28 + 16);

    // The widest line counts; an empty line is one more row.
    TextShape lines;
    setText(lines, QStringLiteral("ab\n\nA much longer line"), 20);
    EXPECT_DOUBLE_EQ(lines.w, advance(lines, QStringLiteral("A much longer line")) + 24);
    EXPECT_DOUBLE_EQ(lines.h, 3 * 24.0 + 16);

    // Deleting text does not narrow the box.
    const double wide = lines.w;
    lines.text = QStringLiteral("ab");
    lines.updateSizeByText();
    EXPECT_DOUBLE_EQ(lines.w, wide);
    EXPECT_DOUBLE_EQ(lines.h, 24 + 16);
}

TEST(TextShape, SideHandlesResizeFromTheOppositeEdge)
{
    TextShape t;
    t.x = 100;
    t.y = 50;
    setText(t, QStringLiteral("Hi"));
    t.w = 300;
    const double h = t.h;

    // Right handle inwards: the left edge stays.
    t.updateOneControlPoint(1, 250, 0);
    EXPECT_DOUBLE_EQ(t.x, 100);
    EXPECT_DOUBLE_EQ(t.w, 150);
    EXPECT_DOUBLE_EQ(t.h, h);
    // Never narrower than the text.
    t.updateOneControlPoint(1, 101, 0);
    EXPECT_DOUBLE_EQ(t.w, t.minBoxWidth());
    EXPECT_DOUBLE_EQ(t.x, 100);
    // Left handle outwards: the right edge stays.
    const double right = t.x + t.w;
    t.updateOneControlPoint(0, 20, 999);
    EXPECT_DOUBLE_EQ(t.x, 20);
    EXPECT_DOUBLE_EQ(t.x + t.w, right);
}

TEST(TextShape, SideHandleOfATurnedBoxMeasuresAlongItsWidth)
{
    TextShape t;
    setText(t, QStringLiteral("Hi"));
    t.w = 200;
    t.x = 0;
    t.y = 0;
    t.rotation = std::numbers::pi / 2; // width runs down the screen
    const QPointF top = t.controlPoints().at(0);
    // The right handle (now at the bottom) dragged to 120 below the top one.
    t.updateOneControlPoint(1, top.x() + 40, top.y() + 120);
    EXPECT_NEAR(t.w, 120, 1e-9);
    EXPECT_NEAR(t.controlPoints().at(0).x(), top.x(), 1e-9);
    EXPECT_NEAR(t.controlPoints().at(0).y(), top.y(), 1e-9);
}

TEST(TextShape, CornerScalesTheFontWithClamps)
{
    TextShape t;
    t.x = 10;
    t.y = 20;
    setText(t, QStringLiteral("Scale me"));
    const double diagonal = std::hypot(t.w, t.h);
    // Three diagonals away: clamped to a ratio of 2.
    t.updateOneControlPoint(3, 10 + 3 * diagonal, 20);
    EXPECT_DOUBLE_EQ(t.fontSize, 56);
    EXPECT_DOUBLE_EQ(t.x, 10);
    EXPECT_DOUBLE_EQ(t.y, 20);
    EXPECT_GE(t.w, t.minBoxWidth());
    EXPECT_DOUBLE_EQ(t.h, 1.2 * 56 + 16);
    for (int i = 0; i < 20; ++i)
        t.scaleByCorner(t.x + 3 * std::hypot(t.w, t.h), t.y);
    EXPECT_DOUBLE_EQ(t.fontSize, 1200);
    // Towards the corner: half per call, never below 8.
    for (int i = 0; i < 20; ++i)
        t.scaleByCorner(t.x, t.y);
    EXPECT_DOUBLE_EQ(t.fontSize, 8);
    EXPECT_NEAR(t.x, 10, 1e-9);
    EXPECT_NEAR(t.y, 20, 1e-9);
}

TEST(TextShape, TurnHandleAndHitTest)
{
    TextShape t;
    t.x = 100;
    t.y = 100;
    t.w = 100;
    t.h = 40; // centre (150, 120)
    t.updateOneControlPoint(2, 150, 0);
    EXPECT_NEAR(t.rotation, 0, 1e-12);
    t.updateOneControlPoint(2, 300, 120);
    EXPECT_NEAR(t.rotation, std::numbers::pi / 2, 1e-12);
    // Turned a quarter: the box is 40 wide and 100 high on screen.
    EXPECT_TRUE(t.isHit(150 + 20 + 10, 120));
    EXPECT_FALSE(t.isHit(150 + 20 + 10.01, 120));
    EXPECT_TRUE(t.isHit(150, 120 + 50 + 10));
    EXPECT_FALSE(t.isHit(150, 120 + 50 + 10.01));
    EXPECT_EQ(t.bounds(), QRectF(100, 100, 100, 40)); // rotation ignored
    const QList<QPointF> points = t.controlPoints();
    ASSERT_EQ(points.size(), 4);
    EXPECT_NEAR(points[0].y(), 70, 1e-9); // left edge: now at the top
    EXPECT_NEAR(points[2].x(), 150 + 20 + 18, 1e-9); // turn handle: right of the box
    EXPECT_NEAR(points[3].x(), 150 - 20, 1e-9); // bottom-right corner
}

TEST(TextShape, ClickPlacesTheFirstLineAndSelects)
{
    TextShape t;
    t.update(100, 200, 0, 0);
    EXPECT_DOUBLE_EQ(t.x, 88);
    EXPECT_DOUBLE_EQ(t.y, 200 - 8 - 0.6 * 28);
    EXPECT_TRUE(t.selected);
    t.move(5, -5);
    EXPECT_DOUBLE_EQ(t.x, 93);
}

TEST(TextShape, InkOfTheWrittenLinesIsCentredInTheirRows)
{
    TextShape t;
    const QFont font = t.font();
    const QFontMetricsF metrics(font);
    const double lh = t.lineHeight();
    const QList<QString> lines { QStringLiteral("Ag"), QString(), QStringLiteral("yE") };
    const double b = t.inkCenteredBaseline(font, lines, lh);
    const QRectF first = metrics.tightBoundingRect(lines[0]);
    const QRectF last = metrics.tightBoundingRect(lines[2]);
    const double inkTop = std::min(first.top(), last.top() + 2 * lh) + b;
    const double inkBottom = std::max(first.bottom(), last.bottom() + 2 * lh) + b;
    EXPECT_NEAR(inkTop, 3 * lh - inkBottom, 1e-9); // the same space above and below

    // No text: the font's ascent and descent are centred in the row.
    const double empty = t.inkCenteredBaseline(font, { QString() }, lh);
    EXPECT_NEAR(empty, (lh - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent(), 1e-9);
}

TEST(TextShapeDrawing, TheFourStyles)
{
    // Dark blue text: the border and the backgrounds use its light tint.
    const QColor ink(0x00, 0x3A, 0x8C);
    const QColor tint = BaseShape::hexToStrokeColor(QStringLiteral("#003A8C"));
    const auto drawn = [&](TextStyle style) {
        TextShape t;
        t.x = 10;
        t.y = 10;
        t.color = QStringLiteral("#003A8C");
        t.textStyle = style;
        setText(t, QStringLiteral("Text"), 40);
        ShapeCanvas canvas(200, 100);
        canvas.draw(t);
        return canvas;
    };
    const ShapeCanvas standard = drawn(TextStyle::Standard);
    const ShapeCanvas border = drawn(TextStyle::Border);
    const ShapeCanvas background = drawn(TextStyle::Background);
    const ShapeCanvas round = drawn(TextStyle::RoundBackground);
    // Only the edges of plain glyphs pass near the tint.
    EXPECT_GT(countNear(standard, ink), 50);
    EXPECT_GT(countNear(border, ink), 20);
    EXPECT_GT(countNear(border, tint, 3), 3 * countNear(standard, tint, 3) + 100);
    // The background rectangle reaches 5 left of the text and 2.5 above its
    // row: its corner is filled, the rounded one's is not.
    const QPointF corner(10 + 12 - 5 + 1, 10 + 8 - 2.5 + 1);
    EXPECT_TRUE(near(background.at(int(corner.x()), int(corner.y())), tint, 2));
    EXPECT_TRUE(round.isBackground(int(corner.x()), int(corner.y())));
    EXPECT_GT(countNear(round, tint), 1000);
    EXPECT_TRUE(background.isBackground(int(corner.x()) - 3, int(corner.y())));
}

TEST(TextShapeDrawing, EditingSelectedAndEmpty)
{
    TextShape t;
    t.x = 20;
    t.y = 20;
    setText(t, QString());
    ShapeCanvas empty;
    empty.draw(t);
    EXPECT_EQ(empty.inked(), 0);

    setText(t, QStringLiteral("x"));
    t.editing = true;
    ShapeCanvas editing;
    editing.draw(t);
    EXPECT_EQ(editing.inked(), 0); // the editor shows the text

    t.selected = true;
    ShapeCanvas selected(200, 200);
    selected.draw(t);
    // Frame and handles: the corner grip is blue on the bottom-right corner.
    EXPECT_TRUE(near(selected.at(int(t.x + t.w), int(t.y + t.h)), QColor(0x0A, 0x84, 0xFF), 2));

    // A larger selection scale draws larger handles.
    RenderContext ctx;
    ctx.textSelectionScale = 2;
    ShapeCanvas bigger(200, 200);
    bigger.draw(t, ctx);
    EXPECT_GT(bigger.inked(), selected.inked());
}

TEST(TextShapeDrawing, TurnedTextTurnsItsInk)
{
    TextShape t;
    t.color = QStringLiteral("#000000");
    setText(t, QStringLiteral("Wide text"), 24);
    t.x = 100 - t.w / 2;
    t.y = 100 - t.h / 2;
    ShapeCanvas flat(200, 200);
    flat.draw(t);
    t.rotation = std::numbers::pi / 2;
    ShapeCanvas turned(200, 200);
    turned.draw(t);
    const QRect a = inkedBox(flat);
    const QRect b = inkedBox(turned);
    EXPECT_GT(a.width(), 2 * a.height());
    EXPECT_GT(b.height(), 2 * b.width());
}

TEST(TextShape, TurnsAndMirrorsWithTheImage)
{
    TextShape t;
    t.x = 10;
    t.y = 20;
    t.w = 100;
    t.h = 40; // centre (60, 40)
    t.transformRotate90(300); // (x, y) -> (300 - y, x)
    EXPECT_NEAR(t.x + t.w / 2, 260, 1e-9);
    EXPECT_NEAR(t.y + t.h / 2, 60, 1e-9);
    EXPECT_NEAR(t.rotation, std::numbers::pi / 2, 1e-9);
    EXPECT_DOUBLE_EQ(t.w, 100);
    t.transformRotate90CCW(300);
    EXPECT_NEAR(t.x, 10, 1e-9);
    EXPECT_NEAR(t.y, 20, 1e-9);
    EXPECT_NEAR(t.rotation, 0, 1e-9);
    // A mirror moves the box but keeps the text readable.
    t.rotation = 0.3;
    t.transformFlipH(300);
    EXPECT_NEAR(t.x + t.w / 2, 240, 1e-9);
    EXPECT_NEAR(t.rotation, -0.3, 1e-9);
}

TEST(TextShape, Json)
{
    TextShape t;
    t.text = QStringLiteral("a\nb");
    t.textStyle = TextStyle::RoundBackground;
    t.editing = true;
    t.rotation = 0.5;
    const QJsonObject o = t.toJson();
    EXPECT_EQ(o.value(QStringLiteral("type")).toString(), QStringLiteral("text"));
    EXPECT_EQ(o.value(QStringLiteral("text")).toString(), QStringLiteral("a\nb"));
    EXPECT_EQ(o.value(QStringLiteral("textStyle")).toString(), QStringLiteral("round_bg"));
    EXPECT_EQ(o.value(QStringLiteral("rotation")).toDouble(), 0.5);
    EXPECT_EQ(o.value(QStringLiteral("padX")).toDouble(), 12);
    EXPECT_EQ(o.value(QStringLiteral("thickness")).toDouble(), 1);
    EXPECT_FALSE(o.contains(QStringLiteral("editing")));
}
