#include "ui/GlyphIcons.h"

#include "IconTestSupport.h"

#include <QPainter>
#include <QSet>

#include <cmath>

using kivrel::ToolType;
using namespace kivrel::test;
namespace ui = kivrel::ui;

namespace {

const QColor kInk = QColor::fromRgba(0xFF2A9D5Cu);

QImage glyph(const QString& name, int size, const QColor& colour = kInk)
{
    return iconImage(ui::glyphIcon(name, colour, size), size);
}

QImage editorGlyph(const QString& name, int size, const QColor& colour = kInk)
{
    return iconImage(ui::editorGlyphIcon(name, colour, size), size);
}

} // namespace

TEST(GlyphIconsTest, EveryGlyphDrawsAtOneAndTwoTimes)
{
    const QStringList names = ui::glyphNames();
    ASSERT_EQ(names.size(), 38);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 38);
    const QImage fallback = glyph(QStringLiteral("no such glyph"), 48);
    for (const QString& name : names) {
        expectTwoScaleIcon(ui::glyphIcon(name, kInk, 24), 24, kInk, name);
        expectTwoScaleIcon(ui::glyphIcon(name, Qt::black, 20), 20, Qt::black, name);
        EXPECT_NE(glyph(name, 48), fallback) << name.toStdString();
    }
    EXPECT_TRUE(ui::glyphIcon(QStringLiteral("crop"), kInk, 0).isNull());
}

TEST(GlyphIconsTest, PairsShareADrawingAndOthersDoNot)
{
    const std::pair<const char*, const char*> pairs[]
        = { { "hand", "move" }, { "addImage", "stitch" }, { "restart", "reset" } };
    for (const auto& [a, b] : pairs)
        EXPECT_EQ(glyph(QLatin1String(a), 48), glyph(QLatin1String(b), 48)) << a;

    int drawings = 0;
    QList<QImage> seen;
    for (const QString& name : ui::glyphNames()) {
        const QImage image = glyph(name, 48);
        if (!seen.contains(image)) {
            seen.append(image);
            ++drawings;
        }
    }
    EXPECT_EQ(drawings, 38 - 3);
}

TEST(GlyphIconsTest, UnknownNamesDrawTheFallbackCircle)
{
    const QImage fallback = glyph(QString(), 48);
    for (const char* name : { "Check", "nope", "ed", "check " })
        EXPECT_EQ(glyph(QLatin1String(name), 48), fallback) << name;
    // An outline circle of radius 6 about the centre.
    EXPECT_EQ(alphaAt(fallback, 24, 24), 0);
    EXPECT_GT(alphaAt(fallback, 36, 24), 200);
    EXPECT_EQ(alphaAt(fallback, 42, 24), 0);
}

TEST(GlyphIconsTest, EditorNamesGoToTheEditorSet)
{
    for (const char* name : { "ed_check", "ed_link", "ed_unknown" }) {
        const QString glyphName = QLatin1String(name);
        EXPECT_EQ(glyph(glyphName, 32), editorGlyph(glyphName, 32)) << name;
        EXPECT_EQ(iconImage(ui::glyphIcon(glyphName, kInk, 32), 32, 2),
            iconImage(ui::editorGlyphIcon(glyphName, kInk, 32), 32, 2));
    }
    EXPECT_NE(glyph(QStringLiteral("ed_check"), 32), glyph(QStringLiteral("check"), 32));
}

TEST(GlyphIconsTest, GlyphDetails)
{
    // "mic" is an outline capsule, "micFill" a filled one (centre (12, 8.5)).
    EXPECT_EQ(alphaAt(glyph(QStringLiteral("mic"), 48), 24, 17), 0);
    EXPECT_EQ(alphaAt(glyph(QStringLiteral("micFill"), 48), 24, 17), 255);
    // "record" is the record tool's icon.
    EXPECT_EQ(glyph(QStringLiteral("record"), 24), iconImage(ui::toolIcon(ToolType::Record, kInk, 24), 24));
    EXPECT_EQ(iconImage(ui::glyphIcon(QStringLiteral("record"), kInk, 24), 24, 2),
        iconImage(ui::toolIcon(ToolType::Record, kInk, 24), 24, 2));
    // "play" is a filled triangle whose apex lies at (15.833, 10) at size 20.
    const QImage play = glyph(QStringLiteral("play"), 240);
    EXPECT_EQ(alphaAt(play, 120, 120), 255);
    EXPECT_LT(alphaAt(play, 195, 120), 128);
    // "flip": left triangle hollow, right triangle filled.
    const QImage flip = glyph(QStringLiteral("flip"), 240);
    EXPECT_EQ(alphaAt(flip, 80, 150), 0);
    EXPECT_EQ(alphaAt(flip, 160, 150), 255);
    // The "hand" arm ends reach beyond the pixmap's edge and are cut off there.
    const QImage hand = glyph(QStringLiteral("hand"), 240);
    EXPECT_GT(alphaAt(hand, 95, 0), 200);
    EXPECT_GT(alphaAt(hand, 0, 95), 200);
}

TEST(GlyphIconsTest, TranslucentColourKeepsItsAlpha)
{
    QColor half = kInk;
    half.setAlpha(128);
    EXPECT_NEAR(alphaAt(glyph(QStringLiteral("play"), 240, half), 120, 120), 128, 1);
    EXPECT_NEAR(alphaAt(glyph(QStringLiteral("pause"), 240, half), 88, 120), 128, 1);
}

TEST(EditorGlyphsTest, TheSetHas74NamedGlyphs)
{
    const QStringList names = ui::editorGlyphNames();
    ASSERT_EQ(names.size(), 74);
    EXPECT_EQ(names.first(), QStringLiteral("ed_edit"));
    EXPECT_EQ(names.last(), QStringLiteral("ed_clearFormat"));
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 74);

    const QImage fallback = editorGlyph(QStringLiteral("ed_nothing"), 48);
    QList<QImage> seen;
    for (const QString& name : names) {
        EXPECT_TRUE(name.startsWith(QLatin1String("ed_"))) << name.toStdString();
        expectTwoScaleIcon(ui::editorGlyphIcon(name, kInk, 24), 24, kInk, name);
        const QImage image = editorGlyph(name, 48);
        EXPECT_NE(image, fallback) << name.toStdString();
        if (name != QLatin1String("ed_image")) {
            EXPECT_FALSE(seen.contains(image)) << name.toStdString() << " looks like another glyph";
        }
        seen.append(image);
    }
    EXPECT_EQ(editorGlyph(QStringLiteral("ed_image"), 48), editorGlyph(QStringLiteral("ed_background"), 48));
}

TEST(EditorGlyphsTest, UnknownNamesDrawTheFallbackCircle)
{
    const QImage fallback = editorGlyph(QStringLiteral("ed_nothing"), 48);
    for (const char* name : { "edit", "", "ed_Edit", "ed_" })
        EXPECT_EQ(editorGlyph(QLatin1String(name), 48), fallback) << name;
    EXPECT_EQ(alphaAt(fallback, 24, 24), 0);
    EXPECT_GT(alphaAt(fallback, 36, 24), 200);
    // The editor set strokes at 1.75 units, the generic glyphs at 1.8.
    EXPECT_NE(fallback, glyph(QStringLiteral("nothing"), 48));
}

TEST(EditorGlyphsTest, SidebarTintStopsAtThePaneDivider)
{
    QColor half = kInk;
    half.setAlpha(128);
    for (const QColor& colour : { kInk, half }) {
        const QImage sidebar = editorGlyph(QStringLiteral("ed_sidebar"), 240, colour);
        EXPECT_NEAR(alphaAt(sidebar, 65, 120), 70, 1);
        EXPECT_EQ(alphaAt(sidebar, 150, 120), 0);
        // The frame's right side is stroked, not clipped away.
        EXPECT_GT(alphaAt(sidebar, 205, 120), 100);
    }
    EXPECT_EQ(alphaAt(editorGlyph(QStringLiteral("ed_sidebarOff"), 240), 65, 120), 0);
}

TEST(EditorGlyphsTest, ArcArrowHeadsPointAlongTheArc)
{
    // Head arm ends at 240 px (10 px per unit); the arc itself stays near
    // radius 7.2 about the centre, far from these points.
    struct Case {
        const char* name;
        QPointF armA;
        QPointF armB;
    };
    const Case cases[] = {
        { "ed_rotate", { 9.659, 6.827 }, { 5.18, 4.241 } },
        { "ed_reset", { 5.18, 19.759 }, { 9.659, 17.173 } },
    };
    for (const Case& c : cases) {
        const QImage image = editorGlyph(QLatin1String(c.name), 240);
        for (const QPointF& arm : { c.armA, c.armB })
            EXPECT_GT(alphaAt(image, std::lround(arm.x() * 10), std::lround(arm.y() * 10)), 200) << c.name;
    }
}

TEST(EditorGlyphsTest, WideRectangleUsesTheWidthAndOverflowsDownward)
{
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ui::paintEditorGlyph(painter, QStringLiteral("ed_minus"), QRectF(0, 0, 48, 24), kInk);
    painter.end();
    // The minus sits at grid y 12, i.e. 24 px down at 2 px per unit.
    EXPECT_GT(alphaAt(image, 24, 24), 200);
    EXPECT_EQ(alphaAt(image, 24, 12), 0);
}
