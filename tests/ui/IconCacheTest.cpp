#include "ui/GlyphIcons.h"
#include "ui/IconCache.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

using kivrel::ToolType;
using kivrel::ui::cachedIcon;
using kivrel::ui::iconCacheKey;
using kivrel::ui::IconRef;

namespace {

QColor blue()
{
    return QColor::fromRgba(0xFF007DFF);
}

bool hasInk(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(IconCacheTest, KeysNameTheIconColourAndSize)
{
    struct Case {
        IconRef icon;
        QColor colour;
        int size;
        const char* key;
    };
    const Case cases[] = {
        { IconRef { QStringLiteral("ed_link"), ToolType::None }, blue(), 20, "ed_link|ff007dff|20" },
        { IconRef { QString(), ToolType::Arrow }, QColor(0x44, 0x44, 0x44), 16, "#4|ff444444|16" },
        { IconRef { QString(), ToolType::None }, QColor(0, 0, 0, 0), 14, "#0|0|14" },
        { IconRef { QStringLiteral("check"), ToolType::Rect }, QColor(0, 0, 0, 0x80), 24,
            "check|80000000|24" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(iconCacheKey(c.icon, c.colour, c.size).toStdString(), c.key);
}

TEST(IconCacheTest, HitReturnsTheSamePixmapWithoutPainting)
{
    const IconRef link { QStringLiteral("ed_link"), ToolType::None };
    const QIcon first = cachedIcon(link, blue(), 20);
    const int size = kivrel::ui::iconCacheSize();
    const QIcon again = cachedIcon(link, blue(), 20);
    EXPECT_EQ(again.cacheKey(), first.cacheKey());
    EXPECT_EQ(again.pixmap(QSize(20, 20), 1.0).cacheKey(), first.pixmap(QSize(20, 20), 1.0).cacheKey());
    EXPECT_EQ(kivrel::ui::iconCacheSize(), size);

    // A freshly painted icon of the same glyph is a different icon.
    EXPECT_NE(kivrel::ui::glyphIcon(link.name, blue(), 20).cacheKey(), first.cacheKey());
}

TEST(IconCacheTest, AlphaToolAndSizeMakeDifferentEntries)
{
    QColor halfBlue = blue();
    halfBlue.setAlpha(128);
    const IconRef arrow { QString(), ToolType::Arrow };
    const qint64 opaque = cachedIcon(arrow, blue(), 16).cacheKey();
    EXPECT_NE(cachedIcon(arrow, halfBlue, 16).cacheKey(), opaque);
    EXPECT_NE(cachedIcon(arrow, blue(), 24).cacheKey(), opaque);
    // A glyph named like the tool's key is still its own entry.
    EXPECT_NE(cachedIcon(IconRef { QStringLiteral("4"), ToolType::None }, blue(), 16).cacheKey(), opaque);
}

TEST(IconCacheTest, IconsAreSharpAtOneAndTwoTimes)
{
    const QIcon icon = cachedIcon(IconRef { QString(), ToolType::Rect }, blue(), 18);
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(18, 18)));
    EXPECT_TRUE(sizes.contains(QSize(36, 36)));
    const QPixmap twice = icon.pixmap(QSize(18, 18), 2.0);
    EXPECT_EQ(twice.size(), QSize(36, 36));
    EXPECT_DOUBLE_EQ(twice.devicePixelRatio(), 2.0);
    EXPECT_TRUE(hasInk(twice));
    for (const char* name : { "ed_check", "ed_chevronDown", "close", "anything" })
        EXPECT_TRUE(hasInk(kivrel::ui::glyphIcon(QString::fromLatin1(name), blue(), 16).pixmap(16)));
    for (int tool = 1; tool < kivrel::kToolTypeCount; ++tool)
        EXPECT_TRUE(hasInk(kivrel::ui::toolIcon(ToolType(tool), blue(), 16).pixmap(16))) << "tool " << tool;
}

TEST(IconCacheTest, CacheStaysBoundedAndKeepsRecentIcons)
{
    const IconRef pen { QString(), ToolType::Pen };
    const QIcon kept = cachedIcon(pen, Qt::red, 16);
    QIcon earliest;
    // An animated colour: a new colour on every frame.
    for (int i = 0; i < kivrel::ui::kIconCacheCapacity * 2; ++i) {
        const QIcon icon = cachedIcon(pen, QColor::fromRgb(0x10000 + i), 16);
        if (i == 0)
            earliest = icon;
        if (i % 64 == 0) {
            EXPECT_EQ(cachedIcon(pen, Qt::red, 16).cacheKey(), kept.cacheKey()); // used: stays
        }
        EXPECT_LE(kivrel::ui::iconCacheSize(), kivrel::ui::kIconCacheCapacity);
    }
    EXPECT_EQ(kivrel::ui::iconCacheSize(), kivrel::ui::kIconCacheCapacity);
    EXPECT_EQ(cachedIcon(pen, Qt::red, 16).cacheKey(), kept.cacheKey());
    // The least recently used went: asking again paints it anew.
    EXPECT_NE(cachedIcon(pen, QColor::fromRgb(0x10000), 16).cacheKey(), earliest.cacheKey());
}
