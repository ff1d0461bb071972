#include "app/CaptureSource.h"

#include <gtest/gtest.h>

using kivrel::CaptureDisplayArea;
using kivrel::captureSourceContext;
using kivrel::windowShownBy;
using kivrel::platform::WindowInfo;

namespace {

// Two monitors side by side, an image viewer filling the middle of the left
// one and a browser on the right one.
const QList<CaptureDisplayArea> kDisplays = {
    { QStringLiteral("DP-1"), QRect(0, 0, 1920, 1080) },
    { QStringLiteral("HDMI-1"), QRect(1920, 0, 1280, 1024) },
};

const QList<WindowInfo> kWindows = {
    { 11, 100, QRectF(600, 300, 720, 480), QStringLiteral("Display-im6.q16"),
        QStringLiteral("ImageMagick: shot.png") },
    { 12, 200, QRectF(1950, 40, 1200, 900), QStringLiteral("chromium"), QString() },
    { 13, 300, QRectF(0, 0, 1920, 1080), QStringLiteral("xfdesktop"), QStringLiteral("Desktop") },
};

} // namespace

TEST(CaptureSourceTest, WholeDisplaysAreNamedAfterTheDisplayAndRegionsAfterTheirWindow)
{
    struct Case {
        const char* what;
        QRect selection;
        QString app;
        QString title;
        bool window;
    };
    const QString viewer = QStringLiteral("Display-im6.q16");
    const QString viewerTitle = QStringLiteral("ImageMagick: shot.png");
    const Case cases[] = {
        { "the whole left monitor", QRect(0, 0, 1920, 1080), QStringLiteral("DP-1"), QStringLiteral("DP-1"),
            false },
        { "a pixel more from rounding", QRect(-1, 0, 1922, 1081), QStringLiteral("DP-1"),
            QStringLiteral("DP-1"), false },
        { "the whole right monitor", QRect(1920, 0, 1280, 1024), QStringLiteral("HDMI-1"),
            QStringLiteral("HDMI-1"), false },
        { "a region over the viewer", QRect(700, 400, 300, 200), viewer, viewerTitle, true },
        { "dragged from corner to corner", QRect(0, 0, 1919, 1079), QStringLiteral("DP-1"),
            QStringLiteral("DP-1"), false },
        { "two pixels short of the monitor", QRect(0, 0, 1918, 1080), viewer, viewerTitle, true },
        { "a window without a title", QRect(2000, 100, 400, 300), QStringLiteral("chromium"),
            QStringLiteral("chromium"), true },
        { "the desktop window under a corner", QRect(10, 10, 100, 100), QStringLiteral("xfdesktop"),
            QStringLiteral("Desktop"), true },
        { "nothing below", QRect(3000, 980, 100, 40), QString(), QString(), false },
        { "no selection", QRect(), QString(), QString(), false },
    };
    for (const Case& c : cases) {
        const kivrel::FilenameContext context = captureSourceContext(c.selection, kWindows, kDisplays);
        EXPECT_EQ(context.appName, c.app) << c.what;
        EXPECT_EQ(context.windowTitle, c.title) << c.what;
        EXPECT_EQ(windowShownBy(c.selection, kWindows, kDisplays).has_value(), c.window)
            << c.what << ": no window's page address or icon for a whole display";
    }
}
