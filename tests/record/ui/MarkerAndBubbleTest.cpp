// The region marker and the camera bubble on the test desktop (no
// compositor): the marker shows only its 2-px frame and lets clicks
// through; the bubble shows a round, mirrored, centred crop of the camera.

#include "RecordWindowTestSupport.h"

#include "platform/linux/record/FfmpegCameraRecorder.h"
#include "record/ui/CameraBubble.h"
#include "record/ui/RecordPainting.h"
#include "record/ui/RegionMarker.h"
#include "ui/DialogCard.h"
#include "ui/DialogPresenters.h"

#include <QPainter>
#include <QSignalSpy>

using kivrel::test::grabScreen;
using kivrel::test::keepScreenShot;
using kivrel::test::nearColour;
using kivrel::test::PatternWindow;
using kivrel::test::pumpEvents;
using kivrel::test::screenPixel;
using kivrel::test::shownOnScreen;
using kivrel::test::waitUntil;
using kivrel::test::XTestInput;
using kivrel::ui::CameraBubble;
using kivrel::ui::RegionMarker;

namespace {

const QColor kBlue(0x00, 0x7D, 0xFF);
const QColor kRed(0xE0, 0x20, 0x20);
const QColor kGreen(0x20, 0xC0, 0x40);

bool onDesktopWithoutCompositor()
{
    return kivrel::test::haveX11Display() && !kivrel::ui::dialogs::translucentWindowsAvailable();
}

// A 1280 x 720 camera picture: green outside its centre 720 x 720, whose
// left half is red and right half blue.
QImage bandedFrame()
{
    QImage frame(1280, 720, QImage::Format_RGB32);
    frame.fill(kGreen);
    QPainter p(&frame);
    p.fillRect(280, 0, 360, 720, kRed);
    p.fillRect(640, 0, 360, 720, kBlue);
    return frame;
}

} // namespace

TEST(RegionMarker, ShowsOnlyItsFrameAndLetsClicksThrough)
{
    if (!onDesktopWithoutCompositor())
        GTEST_SKIP() << "needs the test desktop without a compositor";
    const QRect region(100, 100, 200, 100);
    EXPECT_EQ(RegionMarker::windowRectFor(region), QRect(94, 94, 212, 112));
    PatternWindow backdrop(QRect(40, 40, 340, 240));
    ASSERT_TRUE(shownOnScreen(backdrop));
    RegionMarker marker(region);
    kivrel::record::showFloating(&marker, nullptr);
    ASSERT_TRUE(shownOnScreen(marker));
    EXPECT_EQ(marker.geometry(), QRect(94, 94, 212, 112));

    const QRect area(84, 84, 232, 132);
    const QImage pattern = backdrop.pattern();
    ASSERT_TRUE(waitUntil([&] { return grabScreen(area).pixelColor(94 - 84, 150 - 84) == kBlue; }));
    const QImage seen = grabScreen(area);
    const QRect outer(94, 94, 212, 112);
    const QRect inner = outer.adjusted(2, 2, -2, -2);
    int wrong = 0;
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            const QPoint g = area.topLeft() + QPoint(x, y);
            const bool frame = outer.contains(g) && !inner.contains(g);
            const QRgb expected = frame ? kBlue.rgb() : pattern.pixel(g - backdrop.geometry().topLeft());
            if (seen.pixel(x, y) != expected && ++wrong < 5)
                ADD_FAILURE() << "at " << g.x() << "," << g.y() << (frame ? " (frame)" : " (clear)");
        }
    }
    EXPECT_EQ(wrong, 0);
    // Columns across the left edge: 94-95 blue, 96-99 the pattern, the
    // region itself untouched.
    for (int x = 92; x <= 101; ++x) {
        const QPoint g(x, 150);
        const bool blue = x == 94 || x == 95;
        EXPECT_EQ(seen.pixel(g - area.topLeft()) == kBlue.rgb(), blue) << "x " << x;
    }
    EXPECT_TRUE(keepScreenShot(area, QStringLiteral("region-marker")));

    XTestInput input;
    for (const QPoint& at : { QPoint(95, 150), QPoint(200, 95), QPoint(150, 150) }) {
        backdrop.presses.clear();
        input.click(at);
        ASSERT_TRUE(waitUntil([&] { return !backdrop.presses.isEmpty(); })) << at.x() << "," << at.y();
        EXPECT_EQ(backdrop.presses.first(), at);
    }
}

TEST(CameraBubble, Placement)
{
    struct Case {
        const char* what;
        QRect region;
        QRect screen;
        QPoint content;
    };
    const QRect hd(0, 0, 1920, 1080);
    const Case cases[] = {
        { "full screen: top-right with 16-px margins", hd, hd, QPoint(1724, 16) },
        { "small region: its left and top edges", QRect(0, 0, 150, 150), hd, QPoint(0, 0) },
        { "region at the bottom-right corner: kept on screen", QRect(1800, 1000, 120, 80), hd,
            QPoint(1740, 900) },
        { "region above the screen: pulled down", QRect(-100, -100, 300, 300), hd, QPoint(4, 0) },
        { "second monitor", QRect(1920, 0, 3840, 2160), QRect(1920, 0, 3840, 2160), QPoint(5564, 16) },
    };
    CameraBubble bubble;
    for (const Case& c : cases) {
        EXPECT_EQ(CameraBubble::contentOriginFor(c.region, c.screen), c.content) << c.what;
        bubble.placeInRegion(c.region, c.screen);
        EXPECT_EQ(bubble.pos(), c.content - QPoint(4, 4)) << c.what;
        EXPECT_EQ(bubble.contentGeometry(), QRect(c.content, QSize(180, 180))) << c.what;
    }
    const std::pair<QSize, QRectF> crops[] = {
        { QSize(1280, 720), QRectF(280, 0, 720, 720) },
        { QSize(200, 200), QRectF(0, 0, 200, 200) },
        { QSize(100, 1000), QRectF(0, 450, 100, 100) },
        { QSize(1, 1), QRectF(0, 0, 1, 1) },
    };
    for (const auto& [size, crop] : crops)
        EXPECT_EQ(CameraBubble::sourceRectFor(size), crop) << size.width() << "x" << size.height();
}

TEST(CameraBubble, RoundMirroredCentreCropOfAnyFrame)
{
    if (!onDesktopWithoutCompositor())
        GTEST_SKIP() << "needs the test desktop without a compositor";
    PatternWindow backdrop(QRect(560, 360, 268, 268));
    ASSERT_TRUE(shownOnScreen(backdrop));
    CameraBubble bubble;
    bubble.move(600, 400);
    kivrel::record::showFloating(&bubble, nullptr);
    ASSERT_TRUE(shownOnScreen(bubble));
    const QPoint content = bubble.contentGeometry().topLeft();
    const QPoint leftSide = content + QPoint(45, 90);
    const QPoint rightSide = content + QPoint(135, 90);
    const QPoint centre = content + QPoint(90, 90);
    const QPoint corner = content + QPoint(3, 3); // outside the circle

    QImage solid(64, 48, QImage::Format_RGB32);
    solid.fill(kRed);
    const QImage grey = solid.convertToFormat(QImage::Format_Grayscale16);
    struct Case {
        const char* what;
        QImage frame;
        bool mirrored;
        QColor left;
        QColor right;
    };
    const Case cases[] = {
        { "no frame: dark disc", QImage(), true, QColor(0x28, 0x28, 0x2C), QColor(0x28, 0x28, 0x2C) },
        { "1280 x 720 mirrored", bandedFrame(), true, kBlue, kRed },
        { "1280 x 720 as seen", bandedFrame(), false, kRed, kBlue },
        { "indexed colours", bandedFrame().convertToFormat(QImage::Format_Indexed8), true, kBlue, kRed },
        { "one pixel", solid.scaled(1, 1), true, kRed, kRed },
        { "grey 16-bit", grey, true, QColor(grey.pixel(0, 0)), QColor(grey.pixel(0, 0)) },
        { "very wide", solid.scaled(4000, 3), true, kRed, kRed },
    };
    for (const Case& c : cases) {
        bubble.setMirrored(c.mirrored);
        bubble.setFrame(c.frame);
        ASSERT_TRUE(waitUntil([&] {
            return nearColour(screenPixel(leftSide), c.left, 12)
                && nearColour(screenPixel(rightSide), c.right, 12);
        })) << c.what
            << ": " << screenPixel(leftSide).name().toStdString() << " "
            << screenPixel(rightSide).name().toStdString();
        EXPECT_FALSE(nearColour(screenPixel(centre), kGreen, 40)) << c.what << ": the crop is the centre";
        EXPECT_EQ(screenPixel(corner).rgb(), backdrop.pattern().pixel(corner - backdrop.geometry().topLeft()))
            << c.what << ": outside the circle shows what is below";
        EXPECT_GT(screenPixel(content + QPoint(90, 1)).lightness(), 150) << c.what << ": the white ring";
    }
    bubble.setFrame(bandedFrame());
    pumpEvents(100);
    EXPECT_TRUE(
        keepScreenShot(bubble.geometry().adjusted(-10, -10, 10, 10), QStringLiteral("camera-bubble")));

    // A left-button drag moves it through the window manager.
    XTestInput input;
    const QPoint before = input.windowOrigin(unsigned(bubble.winId()));
    EXPECT_TRUE(input.windowManagerDrag(centre, centre + QPoint(150, 90), [&] {
        const QPoint moved = input.windowOrigin(unsigned(bubble.winId())) - before;
        return moved.x() > 100 && moved.y() > 50;
    })) << "the bubble did not follow the drag";
}

TEST(CameraBubble, ShowsTheCameraPreview)
{
    if (!onDesktopWithoutCompositor())
        GTEST_SKIP() << "needs the test desktop without a compositor";
    // No camera on the test machines: FFmpeg's lavfi test pattern takes its
    // place in the same libavdevice pipeline.
    kivrel::platform::CameraInput input;
    input.format = QStringLiteral("lavfi");
    input.url = QStringLiteral("testsrc2=size=1280x720:rate=30,realtime");
    input.options.clear();
    kivrel::platform::FfmpegCameraRecorder camera(nullptr, input);
    CameraBubble bubble;
    QObject::connect(
        &camera, &kivrel::platform::ICameraRecorder::previewFrame, &bubble, &CameraBubble::setFrame);
    bubble.placeInRegion(QRect(200, 200, 800, 500), QRect(0, 0, 1920, 1080));
    kivrel::record::showFloating(&bubble, nullptr);
    ASSERT_TRUE(shownOnScreen(bubble));
    QSignalSpy previews(&camera, &kivrel::platform::ICameraRecorder::previewFrame);
    QString error;
    ASSERT_TRUE(camera.startPreview(&error)) << error.toStdString();
    ASSERT_TRUE(waitUntil([&] { return previews.size() >= 3; })) << "hangs: no preview";
    pumpEvents(100);
    camera.stopPreview();
    EXPECT_EQ(bubble.frame().size(), QSize(480, 270));
    const QPoint centre = bubble.contentGeometry().center();
    EXPECT_FALSE(nearColour(screenPixel(centre), QColor(0x28, 0x28, 0x2C), 6)) << "the preview is drawn";
    EXPECT_TRUE(keepScreenShot(bubble.geometry(), QStringLiteral("camera-bubble-preview")));
}
