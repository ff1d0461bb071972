#include "ui/ToolIcons.h"

#include "IconTestSupport.h"

#include <QPainter>
#include <QSet>

#include <cmath>
#include <functional>

using kivrel::ArrowStyle;
using kivrel::ToolType;
using namespace kivrel::test;
namespace ui = kivrel::ui;

namespace {

const QColor kInk = QColor::fromRgba(0xFF007DFFu);

QImage painted(int size, const std::function<void(QPainter&, const QRectF&)>& paint)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QRectF(0, 0, size, size));
    painter.end();
    return image;
}

QImage paintedTool(ToolType tool, int size, const QColor& colour = kInk)
{
    return painted(
        size, [&](QPainter& painter, const QRectF& rect) { ui::paintToolIcon(painter, tool, rect, colour); });
}

QImage paintedAttr(const QString& name, int size, const QColor& colour = kInk)
{
    return painted(
        size, [&](QPainter& painter, const QRectF& rect) { ui::paintAttrIcon(painter, name, rect, colour); });
}

} // namespace

TEST(ToolIconsTest, EveryToolDrawsAtOneAndTwoTimesInItsColour)
{
    for (int value = 0; value < kivrel::kToolTypeCount; ++value) {
        const ToolType tool = static_cast<ToolType>(value);
        expectTwoScaleIcon(ui::toolIcon(tool, kInk, 24), 24, kInk, QStringLiteral("tool %1").arg(value));
        expectTwoScaleIcon(
            ui::toolIcon(tool, Qt::white, 18), 18, Qt::white, QStringLiteral("white tool %1").arg(value));
        EXPECT_FALSE(ui::hasBrandIcon(tool));
    }
    EXPECT_TRUE(ui::toolIcon(ToolType::Pen, kInk, 0).isNull());
}

TEST(ToolIconsTest, ToolsThatShareADrawingAndTheFallback)
{
    const QImage fallback = paintedTool(ToolType::None, 48);
    struct Case {
        ToolType a;
        ToolType b;
    };
    const Case same[] = {
        { ToolType::Rect, ToolType::Circle },
        { ToolType::Line, ToolType::Arrow },
        { ToolType::Mosaic, ToolType::MosaicPen },
        { ToolType::AiVision, ToolType::None },
        { static_cast<ToolType>(27), ToolType::None },
        { static_cast<ToolType>(-3), ToolType::None },
    };
    for (const Case& c : same)
        EXPECT_EQ(paintedTool(c.a, 48), paintedTool(c.b, 48)) << static_cast<int>(c.a);

    // Every real tool other than ai_vision has a drawing of its own.
    for (int value = 1; value < kivrel::kToolTypeCount; ++value) {
        if (value != static_cast<int>(ToolType::AiVision)) {
            EXPECT_NE(paintedTool(static_cast<ToolType>(value), 48), fallback) << value;
        }
    }
    // The fallback is the outline of a circle of radius 6: hollow in the middle.
    EXPECT_EQ(alphaAt(fallback, 24, 24), 0);
    EXPECT_GT(alphaAt(fallback, 36, 24), 200);
}

TEST(ToolIconsTest, ToolScaleEnlargesAboutTheCentre)
{
    // Left edge of the ink at 240 px (10 px per grid unit): the drawing's
    // leftmost x, scaled about 12 by the tool's factor, less half the
    // 1.8-unit pen.
    struct Case {
        ToolType tool;
        double leftUnits;
    };
    const Case cases[] = {
        { ToolType::None, 12 - 6 - 0.9 },
        { ToolType::Rect, 3.5 - 0.9 },
        { ToolType::Cancel, 12 - 1.1 * 6.8 - 0.9 },
        { ToolType::Line, 12 - 1.06 * 7.5 - 0.9 },
        { ToolType::Text, 12 - 1.05 * 7.5 - 0.9 },
        { ToolType::Pen, 12 - 1.07 * 8 - 0.9 },
    };
    for (const Case& c : cases) {
        const QRect bounds = inkBounds(paintedTool(c.tool, 240), 0);
        EXPECT_NEAR(bounds.left(), c.leftUnits * 10, 1.5) << static_cast<int>(c.tool);
    }
}

TEST(ToolIconsTest, SetAlphasReplaceTheColoursAlpha)
{
    QColor half = kInk;
    half.setAlpha(128);
    struct Case {
        ToolType tool;
        QPoint inside; // a pixel only the fill covers, at 240 px
        int alpha;
    };
    const Case cases[] = {
        { ToolType::Marker, { 120, 191 }, 90 }, // ink bar
        { ToolType::Mosaic, { 161, 79 }, 150 }, // filled square
        { ToolType::Spotlight, { 60, 60 }, 40 }, // dimmed frame
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(alphaAt(paintedTool(c.tool, 240, half), c.inside.x(), c.inside.y()), c.alpha, 1)
            << static_cast<int>(c.tool);
        EXPECT_NEAR(alphaAt(paintedTool(c.tool, 240, kInk), c.inside.x(), c.inside.y()), c.alpha, 1)
            << static_cast<int>(c.tool);
    }
}

TEST(ToolIconsTest, WideRectangleStretchesShapesButNotStrokes)
{
    QImage image(48, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ui::paintToolIcon(painter, ToolType::Rect, QRectF(0, 0, 48, 24), kInk);
    painter.end();

    // The square runs from x 7 to 29 and y 3.5 to 14.5; its top stroke is
    // 3.6 px thick (2 px per unit across), not 1.8.
    int thick = 0;
    for (int y = 0; y < 9; ++y)
        thick += alphaAt(image, 18, y) > 127 ? 1 : 0;
    EXPECT_GE(thick, 3);
    EXPECT_LE(thick, 4);
    EXPECT_GT(alphaAt(image, 29, 6), 127);
    EXPECT_EQ(alphaAt(image, 34, 6), 0);
    EXPECT_GT(alphaAt(image, 7, 9), 127);
}

TEST(ToolIconsTest, PaintersLeaveThePainterAsTheyFoundIt)
{
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QPen pen(Qt::red, 3);
    painter.setPen(pen);
    painter.setBrush(Qt::green);
    ui::paintToolIcon(painter, ToolType::Marker, QRectF(0, 0, 24, 24), kInk);
    ui::paintAttrIcon(painter, QStringLiteral("opacity"), QRectF(0, 0, 24, 24), kInk);
    ui::paintGearIcon(painter, QRectF(0, 0, 24, 24), kInk);
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.brush().color(), QColor(Qt::green));
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
}

TEST(ToolIconsTest, AttributeIconsAreNamedAndDrawn)
{
    const QStringList names = ui::attrIconNames();
    ASSERT_EQ(names.size(), 31);
    EXPECT_EQ(names.mid(0, 3), (QStringList { "rect", "circle", "freehand" }));
    EXPECT_EQ(names.mid(29), (QStringList { "wmBR", "wmCenter" }));
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 31);

    QList<QImage> drawn;
    for (const QString& name : names) {
        expectTwoScaleIcon(ui::attrIcon(name, kInk, 24), 24, kInk, name);
        const QImage image = paintedAttr(name, 48);
        EXPECT_FALSE(drawn.contains(image)) << name.toStdString() << " looks like another icon";
        drawn.append(image);
    }
}

TEST(ToolIconsTest, UnknownAttributeDrawsNothing)
{
    for (const QString& name : { QString(), QStringLiteral("Rect"), QStringLiteral("wmMiddle") }) {
        const QIcon icon = ui::attrIcon(name, kInk, 24);
        for (const int ratio : { 1, 2 }) {
            const QPixmap pixmap = iconPixmap(icon, 24, ratio);
            EXPECT_EQ(pixmap.size(), QSize(24 * ratio, 24 * ratio));
            EXPECT_EQ(inkCount(pixmap.toImage()), 0) << name.toStdString();
        }
    }
}

TEST(ToolIconsTest, AttributeIconsThatReuseToolDrawings)
{
    EXPECT_EQ(paintedAttr(QStringLiteral("zoom"), 48), paintedTool(ToolType::Magnifier, 48));
    EXPECT_EQ(paintedAttr(QStringLiteral("eraserHint"), 48), paintedTool(ToolType::Eraser, 48));
    EXPECT_EQ(paintedAttr(QStringLiteral("smartEraseHint"), 48), paintedTool(ToolType::SmartErase, 48));
}

TEST(ToolIconsTest, AttributeFillsAndTints)
{
    QColor half = kInk;
    half.setAlpha(128);
    struct Case {
        const char* name;
        QPoint at; // at 240 px
        int alpha;
    };
    const Case cases[] = {
        { "markerRect", { 120, 120 }, 70 },
        { "dim1", { 60, 80 }, 60 },
        { "dim2", { 60, 80 }, 135 },
        { "dim3", { 60, 80 }, 215 },
        { "dim3", { 120, 120 }, 0 }, // the clear window in the middle
        { "textBg", { 50, 160 }, 55 },
        { "opacity", { 60, 120 }, 255 }, // left half filled
        { "opacity", { 180, 120 }, 0 }, // right half empty
        { "wmCenter", { 120, 120 }, 255 },
        { "wmTL", { 68, 90 }, 255 },
        { "wmTL", { 170, 90 }, 0 },
        { "wmBR", { 172, 150 }, 255 },
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(alphaAt(paintedAttr(QString::fromLatin1(c.name), 240), c.at.x(), c.at.y()), c.alpha, 1)
            << c.name;
        // A translucent colour keeps set alphas; its own alpha shows elsewhere.
        const int expected = c.alpha == 255 ? 128 : c.alpha;
        EXPECT_NEAR(
            alphaAt(paintedAttr(QString::fromLatin1(c.name), 240, half), c.at.x(), c.at.y()), expected, 1)
            << c.name << " translucent";
    }
}

TEST(ToolIconsTest, GearHasEightTeethPointingOutward)
{
    const QImage image
        = painted(240, [](QPainter& painter, const QRectF& rect) { ui::paintGearIcon(painter, rect, kInk); });
    EXPECT_TRUE(sameRgb(strongestInk(image), kInk));
    for (int k = 0; k < 8; ++k) {
        const double tooth = (-90.0 + 45.0 * k) * M_PI / 180.0;
        const double gap = tooth + 22.5 * M_PI / 180.0;
        // Tooth tips reach radius 9.4, the gaps only the root circle at 7.2.
        EXPECT_GT(
            alphaAt(image, 120 + std::lround(93 * std::cos(tooth)), 120 + std::lround(93 * std::sin(tooth))),
            200)
            << k;
        EXPECT_EQ(
            alphaAt(image, 120 + std::lround(89 * std::cos(gap)), 120 + std::lround(89 * std::sin(gap))), 0)
            << k;
    }
    // The hub is a ring of radius 3.
    EXPECT_EQ(alphaAt(image, 120, 120), 0);
    EXPECT_GT(alphaAt(image, 150, 120), 200);
}

TEST(ToolIconsTest, ArrowStylesAreTintedResources)
{
    const QColor red(0xF9, 0x34, 0x42);
    for (int value = 0; value <= 4; ++value) {
        const ArrowStyle style = static_cast<ArrowStyle>(value);
        const QIcon blueIcon = ui::arrowStyleIcon(style, kInk, 24);
        expectTwoScaleIcon(blueIcon, 24, kInk, QStringLiteral("arrow style %1").arg(value));
        // The tint replaces the colour and keeps the drawing's coverage.
        const QImage blue = straight(iconImage(blueIcon, 24, 2));
        const QImage tinted = straight(iconImage(ui::arrowStyleIcon(style, red, 24), 24, 2));
        bool sameCoverage = true;
        for (int y = 0; y < blue.height(); ++y) {
            for (int x = 0; x < blue.width(); ++x)
                sameCoverage = sameCoverage && qAlpha(blue.pixel(x, y)) == qAlpha(tinted.pixel(x, y));
        }
        EXPECT_TRUE(sameCoverage) << value;
        EXPECT_TRUE(sameRgb(strongestInk(tinted), red)) << value;
    }

    // The standard arrow: a bar across the middle and a head at the right.
    const QImage standard = iconImage(ui::arrowStyleIcon(ArrowStyle::Standard, kInk, 64), 64);
    EXPECT_GT(alphaAt(standard, 10, 31), 200);
    EXPECT_GT(alphaAt(standard, 60, 31), 200);
    EXPECT_EQ(alphaAt(standard, 10, 20), 0);
    // The hollow wedge leaves its head empty; the filled one does not.
    EXPECT_EQ(alphaAt(iconImage(ui::arrowStyleIcon(ArrowStyle::WedgeOutline, kInk, 64), 64), 48, 32), 0);
    EXPECT_GT(alphaAt(iconImage(ui::arrowStyleIcon(ArrowStyle::Wedge, kInk, 64), 64), 48, 32), 200);
}

TEST(ToolIconsTest, UnknownArrowStyleGivesTransparentPixmaps)
{
    const QIcon icon = ui::arrowStyleIcon(static_cast<ArrowStyle>(5), kInk, 24);
    for (const int ratio : { 1, 2 }) {
        const QPixmap pixmap = iconPixmap(icon, 24, ratio);
        EXPECT_EQ(pixmap.size(), QSize(24 * ratio, 24 * ratio));
        EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), ratio);
        EXPECT_EQ(inkCount(pixmap.toImage()), 0);
    }
}
