#include "annotate/AnnotationClock.h"
#include "annotate/WatermarkShape.h"

#include "ShapeCanvas.h"

#include <QDateTime>
#include <QPaintEngine>

#include <gtest/gtest.h>

#include <cmath>

using namespace kivrel;

namespace {

qint64 localMs(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second)).toMSecsSinceEpoch();
}

// A paint device that draws nothing and counts the texts painted on it.
class TextCounter : public QPaintDevice {
public:
    int texts() const { return m_engine.texts; }
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 100000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 26458;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine()
            : QPaintEngine(AllFeatures)
        { }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override { }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        void drawPath(const QPainterPath&) override { }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
        void drawTextItem(const QPointF&, const QTextItem&) override { ++texts; }
        Type type() const override { return User; }
        int texts = 0;
    };
    mutable Engine m_engine;
};

QRect inkedBox(const ShapeCanvas& canvas)
{
    QRect box;
    for (int y = 0; y < canvas.image.height(); ++y)
        for (int x = 0; x < canvas.image.width(); ++x)
            if (!canvas.isBackground(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

std::unique_ptr<WatermarkShape> watermark(const QString& text, const char* mode, double fontSize = 30)
{
    auto w = std::make_unique<WatermarkShape>();
    w->text = text;
    w->mode = QString::fromLatin1(mode);
    w->fontSize = fontSize;
    w->color = QStringLiteral("#000000");
    w->opacity = 1;
    return w;
}

} // namespace

TEST(WatermarkExpand, TokensFromTheLocalDateAndTime)
{
    const struct {
        const char* text;
        qint64 at;
        const char* expected;
    } cases[] = {
        { "{{yyyy-MM-dd}}", localMs(2024, 3, 5, 9, 7, 3), "2024-03-05" },
        { "{{HH:mm:ss}}", localMs(2024, 3, 5, 9, 7, 3), "09:07:03" },
        { "{{hh}}", localMs(2024, 3, 5, 0, 0, 0), "12" },
        { "{{hh}}", localMs(2024, 3, 5, 12, 0, 0), "12" },
        { "{{hh}}", localMs(2024, 3, 5, 13, 0, 0), "01" },
        { "{{a}}", localMs(2024, 3, 5, 11, 59, 0), "上午" },
        { "{{a}}", localMs(2024, 3, 5, 12, 0, 0), "下午" },
        { "{{yy}}", localMs(2005, 6, 1, 8, 0, 0), "05" },
        { "{{yyyy}}", localMs(999, 6, 1, 8, 0, 0), "999" },
        { "A{{x}}B", localMs(2024, 3, 5, 9, 7, 3), "AxB" },
        { "no {{end", localMs(2024, 3, 5, 9, 7, 3), "no {{end" },
        { "{{}}", localMs(2024, 3, 5, 9, 7, 3), "" },
        { "{{yyyyy}}", localMs(2024, 3, 5, 9, 7, 3), "2024y" },
        { "{{MMM}}", localMs(2024, 3, 5, 9, 7, 3), "03M" },
        { "© Kivrel {{yyyy}}/{{MM}}/{{dd}} {{HH}}h", localMs(2026, 12, 14, 16, 5, 0),
            "© Kivrel 2026/12/14 16h" },
        // The first "{{" opens the token; the second is text inside it.
        { "{{dd}} }} {{ {{mm}}", localMs(2024, 3, 5, 9, 7, 3), "05 }}  {{07" },
        { "plain text", localMs(2024, 3, 5, 9, 7, 3), "plain text" },
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(WatermarkShape::expand(text, c.at), QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST(WatermarkShape, ModesAndTokenChips)
{
    const QList<WatermarkShape::Mode>& modes = WatermarkShape::modes();
    ASSERT_EQ(modes.size(), 8);
    EXPECT_STREQ(modes.first().id, "tile");
    EXPECT_EQ(modes.first().label(), QStringLiteral("平铺"));
    EXPECT_STREQ(modes.last().id, "center");
    const QList<WatermarkShape::TokenChip>& chips = WatermarkShape::tokenChips();
    ASSERT_EQ(chips.size(), 10);
    EXPECT_STREQ(chips.first().token, "{{yyyy-MM-dd}}");
    EXPECT_STREQ(chips.last().token, "{{a}}");
    EXPECT_EQ(&modes, &WatermarkShape::modes());
}

TEST(WatermarkShape, StampComesFromTheClock)
{
    const qint64 fixed = localMs(2024, 3, 5, 9, 7, 3);
    const AnnotationClock::Scope clock([fixed] { return fixed; });
    const WatermarkShape w;
    EXPECT_EQ(w.stamp, fixed);
    EXPECT_EQ(w.opacity, 0.3);
    EXPECT_EQ(w.mode, QStringLiteral("tile"));
    const QJsonObject o = w.toJson();
    EXPECT_EQ(o.value(QStringLiteral("stamp")).toInteger(), fixed);
    EXPECT_EQ(o.value(QStringLiteral("type")).toString(), QStringLiteral("watermark"));
}

TEST(WatermarkShape, FontPixelSize)
{
    EXPECT_EQ(WatermarkShape::pixelSizeFor(2), 4);
    EXPECT_EQ(WatermarkShape::pixelSizeFor(4.4), 4);
    EXPECT_EQ(WatermarkShape::pixelSizeFor(5), 5);
    EXPECT_EQ(WatermarkShape::pixelSizeFor(20.5), 21);
}

TEST(WatermarkShapeDrawing, NothingWithoutTextOrCanvas)
{
    auto w = watermark(QString(), "center");
    RenderContext ctx;
    ctx.canvasRect = QRectF(0, 0, 120, 120);
    ShapeCanvas empty;
    empty.draw(*w, ctx);
    EXPECT_EQ(empty.inked(), 0);
    w->text = QStringLiteral("Kivrel");
    const CanvasBounds::Scope none { QRectF() };
    ShapeCanvas noCanvas;
    noCanvas.draw(*w);
    EXPECT_EQ(noCanvas.inked(), 0);
    ctx.canvasRect = QRectF(0, 0, 0, 120);
    noCanvas.draw(*w, ctx);
    EXPECT_EQ(noCanvas.inked(), 0);
}

TEST(WatermarkShapeDrawing, PlacedAtCornersEdgesAndCentre)
{
    // Canvas (20, 10, 300, 200) inside a 340 x 240 image; margin 18 at size 30.
    const QRectF canvas(20, 10, 300, 200);
    const double m = 18;
    const struct {
        const char* mode;
        // Which ink edges must sit where: -1 left/top margin, 1 right/bottom,
        // 0 centred.
        int horizontal;
        int vertical;
    } cases[] = { { "tl", -1, -1 }, { "tr", 1, -1 }, { "bl", -1, 1 }, { "br", 1, 1 }, { "tc", 0, -1 },
        { "bc", 0, 1 }, { "center", 0, 0 }, { "xy", 0, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto w = watermark(QStringLiteral("Kivrel"), c.mode);
        RenderContext ctx;
        ctx.canvasRect = canvas;
        ShapeCanvas image(340, 240);
        image.draw(*w, ctx);
        const QRect ink = inkedBox(image);
        ASSERT_FALSE(ink.isEmpty());
        const double tolerance = 2;
        if (c.horizontal < 0)
            EXPECT_NEAR(ink.left(), canvas.left() + m, tolerance);
        else if (c.horizontal > 0)
            EXPECT_NEAR(ink.right() + 1, canvas.right() - m, tolerance);
        else
            EXPECT_NEAR((ink.left() + ink.right() + 1) / 2.0, canvas.center().x(), tolerance);
        if (c.vertical < 0)
            EXPECT_NEAR(ink.top(), canvas.top() + m, tolerance);
        else if (c.vertical > 0)
            EXPECT_NEAR(ink.bottom() + 1, canvas.bottom() - m, tolerance);
        else
            EXPECT_NEAR((ink.top() + ink.bottom() + 1) / 2.0, canvas.center().y(), tolerance);
    }
}

TEST(WatermarkShapeDrawing, OpacityIsClampedAndTilesStayInTheCanvas)
{
    RenderContext ctx;
    ctx.canvasRect = QRectF(10, 10, 100, 100);
    auto w = watermark(QStringLiteral("WWW"), "center", 40);
    w->opacity = 1.5;
    ShapeCanvas full;
    full.draw(*w, ctx);
    int black = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            black += full.at(x, y) == QColor(Qt::black);
    EXPECT_GT(black, 20);
    w->opacity = -0.2;
    ShapeCanvas none;
    none.draw(*w, ctx);
    EXPECT_EQ(none.inked(), 0);

    auto tiled = watermark(QStringLiteral("Kivrel"), "tile", 12);
    ShapeCanvas tiles;
    tiles.draw(*tiled, ctx);
    const QRect ink = inkedBox(tiles);
    EXPECT_TRUE(QRect(10, 10, 100, 100).contains(ink));
    EXPECT_GT(ink.width(), 60); // repeated across the canvas, not one text
    EXPECT_GT(ink.height(), 60);
}

TEST(WatermarkShapeDrawing, TilesStopAtTheCap)
{
    RenderContext ctx;
    auto w = watermark(QStringLiteral("."), "tile", 4);
    ctx.canvasRect = QRectF(0, 0, 100000, 100000);
    TextCounter huge;
    {
        QPainter p(&huge);
        w->draw(p, ctx);
    }
    EXPECT_EQ(huge.texts(), WatermarkShape::kMaxTiles);

    w->text = QStringLiteral("Kivrel");
    w->fontSize = 20;
    ctx.canvasRect = QRectF(0, 0, 800, 600);
    TextCounter small;
    {
        QPainter p(&small);
        w->draw(p, ctx);
    }
    EXPECT_GT(small.texts(), 10);
    EXPECT_LT(small.texts(), 200);
}

TEST(WatermarkShape, NeverHitAndNeverMoved)
{
    auto w = watermark(QStringLiteral("Kivrel"), "tile");
    const QJsonObject before = w->toJson();
    EXPECT_FALSE(w->isHit(0, 0));
    w->move(10, 10);
    w->update(0, 0, 50, 50);
    w->transformRotate90(100);
    EXPECT_EQ(w->toJson(), before);
    EXPECT_FALSE(w->bounds().has_value());
}
