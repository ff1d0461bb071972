#include "ui/AppIcon.h"

#include "IconTestSupport.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

using namespace kivrel::test;
namespace ui = kivrel::ui;

TEST(AppIconTest, RoundedSquareFillsTheImage)
{
    const QImage icon = ui::renderAppIcon(64, false);
    ASSERT_EQ(icon.size(), QSize(64, 64));
    EXPECT_EQ(icon.format(), QImage::Format_ARGB32_Premultiplied);
    // Corners rounded away (radius 0.2237 x 64 = 14.3), edges and middle solid.
    EXPECT_EQ(alphaAt(icon, 0, 0), 0);
    EXPECT_EQ(alphaAt(icon, 63, 63), 0);
    EXPECT_EQ(alphaAt(icon, 32, 0), 255);
    EXPECT_EQ(alphaAt(icon, 0, 32), 255);
    EXPECT_EQ(alphaAt(icon, 32, 32), 255);
}

TEST(AppIconTest, InsetLeavesATransparentMargin)
{
    const QImage icon = ui::renderAppIcon(1024, true);
    ASSERT_EQ(icon.size(), QSize(1024, 1024));
    EXPECT_EQ(inkBounds(icon), QRect(100, 100, 824, 824));
    EXPECT_EQ(alphaAt(icon, 99, 512), 0);
    EXPECT_EQ(alphaAt(icon, 101, 512), 255);
    // Corner radius 0.2237 x 824 = 184.3: the square's corner stays clear.
    EXPECT_EQ(alphaAt(icon, 110, 110), 0);
    EXPECT_EQ(alphaAt(icon, 100 + 184, 101), 255);
}

// The icon lists six sizes; the windows' copy stops at 256 px (every listed
// size travels in each window's icon property). Both draw the same pixels at
// any size asked for, listed or not.
TEST(AppIconTest, ListedSizesAndTheWindowsCopy)
{
    const auto sorted = [](const QIcon& icon) {
        QList<QSize> sizes = icon.availableSizes();
        std::sort(
            sizes.begin(), sizes.end(), [](const QSize& a, const QSize& b) { return a.width() < b.width(); });
        return sizes;
    };
    const QList<QSize> upTo256 { { 16, 16 }, { 32, 32 }, { 64, 64 }, { 128, 128 }, { 256, 256 } };
    EXPECT_EQ(sorted(ui::appIcon()), upTo256 + QList<QSize>({ QSize(512, 512) }));
    EXPECT_EQ(sorted(ui::windowIcon()), upTo256);
    EXPECT_EQ(sorted(QIcon(ui::windowIcon())), upTo256) << "a copy lists the same";
    for (const int size : { 16, 22, 256, 512 }) {
        SCOPED_TRACE(size);
        const QImage window = ui::windowIcon().pixmap(QSize(size, size), 1.0).toImage();
        EXPECT_EQ(window.size(), QSize(size, size));
        EXPECT_EQ(window.convertToFormat(QImage::Format_ARGB32),
            ui::appIcon().pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32));
    }
    EXPECT_EQ(alphaAt(ui::appIcon().pixmap(QSize(16, 16), 1.0).toImage(), 8, 8), 255);
    EXPECT_TRUE(ui::renderAppIcon(0, false).isNull());
}

TEST(AppIconTest, AnySizeAskedForIsDrawnAtThatSize)
{
    // The tray paints the icon at its own size (22 px on most panels), on
    // screens of any density; listed and unlisted sizes alike come out
    // whole, their middle opaque and their corners rounded away.
    const QIcon icon = ui::appIcon();
    const struct {
        int size;
        double ratio;
    } cases[] = { { 16, 1.0 }, { 22, 1.0 }, { 22, 2.0 }, { 512, 1.0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " px at " << c.ratio);
        const int pixels = qRound(c.size * c.ratio);
        QImage painted(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        painted.setDevicePixelRatio(c.ratio);
        painted.fill(Qt::transparent);
        {
            QPainter painter(&painted);
            icon.paint(&painter, QRect(0, 0, c.size, c.size));
        }
        EXPECT_EQ(alphaAt(painted, pixels / 2, pixels / 2), 255);
        EXPECT_EQ(alphaAt(painted, 0, 0), 0);
        EXPECT_EQ(icon.pixmap(QSize(pixels, pixels), 1.0).size(), QSize(pixels, pixels));
    }
}

// The tray's icon is the icon theme's cn.brumel.kivrel where a theme has one
// (the installed hicolor copies, or a theme replacing them), else the icon
// drawn by the program.
TEST(AppIconTest, ThemedIconWinsOverTheBuiltInOne)
{
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QTemporaryDir icons;
    ASSERT_TRUE(icons.isValid());
    QIcon::setThemeSearchPaths({ icons.path() });
    QIcon::setThemeName(QStringLiteral("kivrel-test"));

    // No theme has it: the drawn icon.
    const QImage drawn = ui::themedAppIcon().pixmap(32, 32).toImage();
    EXPECT_EQ(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied),
        ui::renderAppIcon(32, false).convertToFormat(QImage::Format_ARGB32_Premultiplied));

    const QString theme = icons.filePath(QStringLiteral("kivrel-test"));
    ASSERT_TRUE(QDir().mkpath(theme + QStringLiteral("/32x32/apps")));
    QFile index(theme + QStringLiteral("/index.theme"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=kivrel-test\nDirectories=32x32/apps\n\n"
                "[32x32/apps]\nSize=32\nContext=Applications\nType=Fixed\n");
    index.close();
    QImage green(32, 32, QImage::Format_ARGB32);
    green.fill(QColor(0, 200, 0));
    ASSERT_TRUE(green.save(theme + QStringLiteral("/32x32/apps/cn.brumel.kivrel.png")));
    QIcon::setThemeName(QStringLiteral("kivrel-test")); // looked up again

    const QImage themed = ui::themedAppIcon().pixmap(32, 32).toImage();
    EXPECT_EQ(themed.pixelColor(16, 16), QColor(0, 200, 0));

    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
}

TEST(UploadTrayIconTest, ProgressRingFillsClockwiseFromTheTop)
{
    // 64 px: stroke 7.04, ring radius 22.08 about (32, 32).
    const QColor blue(0x00, 0x7D, 0xFF);
    const QPoint right(54, 32), bottom(32, 54), left(10, 32);
    struct Case {
        double progress;
        bool rightBlue;
        bool bottomBlue;
        bool leftBlue;
    };
    const Case cases[] = {
        { 0.0, false, false, false },
        { 0.3, true, false, false },
        { 0.6, true, true, false },
        { 0.9, true, true, true },
        { 1.5, true, true, true },
    };
    for (const Case& c : cases) {
        const QImage image = straight(ui::renderUploadTrayIcon(64, c.progress, false));
        const auto isBlue = [&](QPoint at) { return sameRgb(QColor::fromRgba(image.pixel(at)), blue, 2); };
        EXPECT_EQ(isBlue(right), c.rightBlue) << c.progress;
        EXPECT_EQ(isBlue(bottom), c.bottomBlue) << c.progress;
        EXPECT_EQ(isBlue(left), c.leftBlue) << c.progress;
        // Unfilled track is translucent grey.
        if (!c.leftBlue) {
            EXPECT_NEAR(qAlpha(image.pixel(left)), 0x78, 4) << c.progress;
        }
        // The upward arrow in the middle.
        EXPECT_TRUE(sameRgb(QColor::fromRgba(image.pixel(32, 32)), blue, 2)) << c.progress;
    }
    // Nothing and less than nothing both show the same small sliver.
    EXPECT_EQ(ui::renderUploadTrayIcon(64, -1, false), ui::renderUploadTrayIcon(64, 0, false));
    EXPECT_NE(ui::renderUploadTrayIcon(64, 0, false), ui::renderUploadTrayIcon(64, 0.1, false));
    const QImage sliver = straight(ui::renderUploadTrayIcon(64, 0, false));
    EXPECT_TRUE(sameRgb(QColor::fromRgba(sliver.pixel(34, 10)), blue, 2));
}

TEST(UploadTrayIconTest, FinishedShowsAGreenDiscWithAWhiteCheck)
{
    const QImage done = straight(ui::renderUploadTrayIcon(64, 0.5, true));
    // Disc reaches the ring's outer edge: radius 22.08 + 3.52.
    EXPECT_TRUE(sameRgb(QColor::fromRgba(done.pixel(32, 16)), QColor(0x34, 0xC7, 0x59), 1));
    EXPECT_EQ(qAlpha(done.pixel(32, 8)), 255);
    EXPECT_EQ(qAlpha(done.pixel(3, 3)), 0);
    // The check's lowest corner, at (c.x - 0.10h, c.y + 0.38h).
    EXPECT_TRUE(sameRgb(QColor::fromRgba(done.pixel(30, 40)), Qt::white, 2));
}

TEST(UploadTrayIconTest, TrayIconSizesAndMinimumStroke)
{
    const QIcon icon = ui::uploadTrayIcon(0.5, false);
    QList<QSize> sizes = icon.availableSizes();
    std::sort(
        sizes.begin(), sizes.end(), [](const QSize& a, const QSize& b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, (QList<QSize> { { 16, 16 }, { 32, 32 }, { 64, 64 } }));
    // At 10 px the ring keeps a 1.5 px stroke and still shows.
    EXPECT_GT(inkCount(ui::renderUploadTrayIcon(10, 0.5, false)), 0);
    EXPECT_GT(inkCount(ui::renderUploadTrayIcon(16, 1.0, true)), 0);
}
