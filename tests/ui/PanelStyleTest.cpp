#include "ui/PanelPainters.h"
#include "ui/PanelStyle.h"
#include "ui/Theme.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

using kivrel::ui::cssRgba;
using kivrel::ui::panelStyleSheet;
using kivrel::ui::Theme;

TEST(PanelStyleTest, CssRgbaWritesTheAlphaWithThreeDecimals)
{
    struct Case {
        QColor colour;
        const char* css;
    };
    const Case cases[] = {
        { QColor(0, 0, 0), "rgba(0,0,0,1.000)" },
        { QColor(255, 128, 7, 128), "rgba(255,128,7,0.502)" },
        { QColor(10, 20, 30, 0), "rgba(10,20,30,0.000)" },
        { QColor::fromRgba(0x1A0F172A), "rgba(15,23,42,0.102)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(cssRgba(c.colour).toStdString(), c.css);
}

TEST(PanelStyleTest, StyleSheetIsRenderedForBothThemes)
{
    const QString light = panelStyleSheet(Theme::light());
    const QString dark = panelStyleSheet(Theme::darkTheme());
    for (const QString& sheet : { light, dark }) {
        EXPECT_FALSE(sheet.contains(QLatin1Char('%'))) << sheet.toStdString();
        EXPECT_TRUE(sheet.startsWith(QLatin1String("QLabel { color: rgba(")));
        EXPECT_TRUE(sheet.endsWith(QLatin1String("); }")));
        EXPECT_EQ(sheet.count(QStringLiteral("rgba(")), 26); // every placeholder filled
        EXPECT_EQ(sheet.count(QStringLiteral("QLabel[role=")), 7);
    }
    // Light: primary text, value-label fill at 70 % of its alpha, hairline,
    // the two scroll-bar handle alphas.
    EXPECT_TRUE(
        light.contains(QLatin1String("QLabel { color: rgba(27,29,34,1.000); background: transparent; }")));
    EXPECT_TRUE(light.contains(QLatin1String("background: rgba(15,23,42,0.071); border-radius: 6px;")));
    EXPECT_TRUE(light.contains(
        QLatin1String("QFrame[role=\"hairline\"] { background: rgba(15,23,42,0.078); border: none; }")));
    EXPECT_TRUE(
        light.contains(QLatin1String("QScrollBar::handle:vertical { background: rgba(107,114,128,0.350);")));
    EXPECT_TRUE(light.contains(
        QLatin1String("QScrollBar::handle:vertical:hover { background: rgba(107,114,128,0.600); }")));
    EXPECT_TRUE(light.contains(
        QLatin1String("QFrame#groupCard { background: rgba(243,244,247,1.000); border-radius: 12px; }")));
    EXPECT_TRUE(light.contains(QLatin1String("background: rgba(255,255,255,1.000); border: 1px solid "
                                             "rgba(15,23,42,0.071); border-radius: 11px;")));
    // Dark.
    EXPECT_TRUE(
        dark.contains(QLatin1String("QLabel { color: rgba(236,237,239,1.000); background: transparent; }")));
    EXPECT_TRUE(dark.contains(QLatin1String("QPushButton:hover { background: rgba(47,48,54,1.000); }")));
    EXPECT_TRUE(dark.contains(QLatin1String("QToolButton:disabled { color: rgba(107,112,122,1.000); }")));
    EXPECT_TRUE(dark.contains(
        QLatin1String("QLabel[role=\"pill\"] { color: rgba(154,160,171,1.000); font-size: 11.5px; "
                      "background: rgba(27,28,32,1.000); border: 1px solid rgba(255,255,255,0.071);")));

    // The template's own text is the same for both; only the colours differ.
    static const QRegularExpression colours(QStringLiteral("rgba\\([^)]*\\)"));
    QString lightShape = light;
    QString darkShape = dark;
    lightShape.replace(colours, QStringLiteral("C"));
    darkShape.replace(colours, QStringLiteral("C"));
    EXPECT_EQ(lightShape, darkShape);
}

TEST(PanelStyleTest, RoleLabelTakesItsRuleFromAnAncestorSheet)
{
    QWidget panel;
    panel.setStyleSheet(panelStyleSheet(Theme::light()));
    QLabel* section = kivrel::ui::roleLabel(QStringLiteral("标题"), "section", &panel);
    QLabel* plain = new QLabel(QStringLiteral("x"), &panel);
    EXPECT_EQ(section->parent(), &panel);
    EXPECT_EQ(section->property("role").toString(), QStringLiteral("section"));
    section->ensurePolished();
    plain->ensurePolished();
    EXPECT_EQ(section->font().pixelSize(), 11);
    EXPECT_EQ(section->palette().color(QPalette::WindowText), Theme::light().secondaryText);
    EXPECT_EQ(plain->palette().color(QPalette::WindowText), Theme::light().primaryText);
}

namespace {

QImage blank()
{
    QImage image(400, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

TEST(PanelPaintersTest, SoftShadowPaintsNothingWithoutSpreadOrAlpha)
{
    struct Case {
        double spread;
        QColor colour;
    };
    const Case cases[] = { { 0, Qt::black }, { -5, Qt::black }, { 26, QColor(0, 0, 0, 0) } };
    for (const Case& c : cases) {
        QImage image = blank();
        QPainter painter(&image);
        painter.setPen(QPen(Qt::red, 3));
        painter.setBrush(Qt::green);
        kivrel::ui::paintSoftShadow(painter, QRectF(100, 50, 200, 100), 8, c.spread, 4, c.colour);
        EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
        EXPECT_EQ(painter.brush().color(), QColor(Qt::green));
        painter.end();
        EXPECT_EQ(image, blank()) << "spread " << c.spread;
    }
}

TEST(PanelPaintersTest, SoftShadowLayersAddUpUnderTheShape)
{
    QImage image = blank();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::red, 3));
    kivrel::ui::paintSoftShadow(painter, QRectF(100, 50, 200, 100), 8, 12, 4, Qt::black);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    painter.end();

    // Each layer is 1.3/12 of full alpha (27 of 255).
    const double layer = 27.0 / 255.0;
    const int underShape = qAlpha(image.pixel(200, 100));
    EXPECT_NEAR(underShape, 255 * (1 - std::pow(1 - layer, 12)), 6);
    // The first layer reaches (94, 48)-(306, 160); the next starts half a
    // pixel further in, so pixel column 94 has one and a half layers.
    EXPECT_NEAR(qAlpha(image.pixel(94, 100)), 255 * (1 - (1 - layer) * (1 - layer / 2)), 6);
    EXPECT_EQ(qAlpha(image.pixel(93, 100)), 0);
    EXPECT_EQ(qAlpha(image.pixel(200, 47)), 0);
    EXPECT_GT(qAlpha(image.pixel(200, 159)), 0);
    // Moved down by 4: the shape's top edge is lighter than its bottom edge.
    EXPECT_LT(qAlpha(image.pixel(200, 51)), qAlpha(image.pixel(200, 148)));
}

TEST(PanelPaintersTest, PanelBackgroundFillsInsideWithTheBorderColour)
{
    for (const Theme& theme : { Theme::light(), Theme::darkTheme() }) {
        QImage image = blank();
        QPainter painter(&image);
        painter.setPen(QPen(Qt::red, 3));
        painter.setBrush(Qt::green);
        kivrel::ui::paintPanelBackground(painter, QRectF(0, 0, 200, 40), theme);
        EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
        EXPECT_EQ(painter.brush().color(), QColor(Qt::green));
        EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
        painter.end();
        EXPECT_EQ(QColor(image.pixel(100, 20)), theme.panelFill);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0); // rounded corner
        EXPECT_EQ(qAlpha(image.pixel(201, 20)), 0); // nothing outside rect
        EXPECT_GT(qAlpha(image.pixel(100, 0)), 0); // the border lies inside
    }
}
