#include "devtools/SyntheticCapturer.h"

#include "support/TestEnv.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using kivrel::SyntheticCapturer;
using kivrel::platform::CaptureResult;

namespace {

SyntheticCapturer::Screen mainScreen(QSize size, double ratio)
{
    return { QStringLiteral("MAIN"), QRect(QPoint(0, 0), size), ratio, true };
}

// Whether the main display's picture was cut from physical row `row` of
// the capturer's own picture.
bool cutAt(SyntheticCapturer& capturer, const CaptureResult& result, int row)
{
    const QImage& cut = result.displays.first().image;
    QImage expected = capturer.primaryImage().copy(0, row, cut.width(), cut.height());
    expected.setDevicePixelRatio(cut.devicePixelRatio());
    return expected == cut;
}

} // namespace

TEST(SyntheticCapturerTest, ScrollModeWalksDownThePictureAndStopsAtItsEnd)
{
    struct Case {
        QSize size;
        double ratio;
        QSize picture; // physical
        int firstRow; // physical row of the first cut, scroll mode on
        int lastOffset;
    };
    const Case cases[] = {
        { QSize(1512, 982), 2.0, QSize(3024, 5892), 274, 1964 },
        { QSize(1000, 700), 1.5, QSize(1500, 3150), 205, 1400 },
        { QSize(800, 600), 1.0, QSize(800, 1800), 137, 1200 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        SyntheticCapturer capturer;
        capturer.scrolling = true;
        const QList<SyntheticCapturer::Screen> screens { mainScreen(c.size, c.ratio) };
        CaptureResult result = capturer.captureScreens(screens);
        ASSERT_EQ(capturer.primaryImage().size(), c.picture);
        ASSERT_EQ(result.displays.size(), 1);
        EXPECT_EQ(result.displays.first().image.size(), c.size * c.ratio);
        EXPECT_EQ(result.displays.first().image.devicePixelRatio(), c.ratio);
        EXPECT_EQ(capturer.scrollOffset, 137);
        EXPECT_TRUE(cutAt(capturer, result, c.firstRow));
        EXPECT_FALSE(cutAt(capturer, result, c.firstRow + 24));
        result = capturer.captureScreens(screens);
        EXPECT_EQ(capturer.scrollOffset, 274);
        EXPECT_TRUE(cutAt(capturer, result, int(274 * c.ratio)));
        for (int i = 0; i < 15; ++i)
            result = capturer.captureScreens(screens);
        EXPECT_EQ(capturer.scrollOffset, c.lastOffset);
        EXPECT_TRUE(cutAt(capturer, result, int(c.lastOffset * c.ratio)));

        // Turned off, the view stays where it is.
        capturer.scrolling = false;
        capturer.captureScreens(screens);
        EXPECT_EQ(capturer.scrollOffset, c.lastOffset);
    }
}

TEST(SyntheticCapturerTest, WithoutScrollingEveryCaptureShowsTheTop)
{
    SyntheticCapturer capturer;
    const QList<SyntheticCapturer::Screen> screens { mainScreen(QSize(640, 480), 1.0) };
    for (int i = 0; i < 3; ++i) {
        const CaptureResult result = capturer.captureScreens(screens);
        EXPECT_EQ(capturer.scrollOffset, 0);
        EXPECT_TRUE(cutAt(capturer, result, 0));
    }
}

TEST(SyntheticCapturerTest, ANewSizeOrRatioRepaintsAndStartsAtTheTop)
{
    SyntheticCapturer capturer;
    capturer.scrolling = true;
    capturer.captureScreens({ mainScreen(QSize(600, 400), 1.0) });
    capturer.captureScreens({ mainScreen(QSize(600, 400), 1.0) });
    ASSERT_EQ(capturer.scrollOffset, 274);

    // Same logical size, another ratio: the picture follows the ratio.
    CaptureResult result = capturer.captureScreens({ mainScreen(QSize(600, 400), 2.0) });
    EXPECT_EQ(capturer.primaryImage().size(), QSize(1200, 2400));
    EXPECT_EQ(capturer.scrollOffset, 137);
    EXPECT_EQ(result.displays.first().image.size(), QSize(1200, 800));
    EXPECT_TRUE(cutAt(capturer, result, 274));

    result = capturer.captureScreens({ mainScreen(QSize(500, 300), 2.0) });
    EXPECT_EQ(capturer.primaryImage().size(), QSize(1000, 1800));
    EXPECT_EQ(capturer.scrollOffset, 137);
}

TEST(SyntheticCapturerTest, EachOtherScreenGetsAWholePictureOfItsOwn)
{
    SyntheticCapturer capturer;
    const QList<SyntheticCapturer::Screen> screens {
        { QStringLiteral("LEFT"), QRect(-300, 0, 300, 200), 1.0, false },
        mainScreen(QSize(400, 300), 1.0),
        { QStringLiteral("RIGHT"), QRect(400, 0, 700, 500), 2.0, false },
    };
    const CaptureResult result = capturer.captureScreens(screens);
    ASSERT_EQ(result.displays.size(), 3);
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(result.displays.at(0).name, QStringLiteral("MAIN"));
    EXPECT_EQ(result.displays.at(0).displayId, 2u);
    EXPECT_TRUE(result.displays.at(0).primary);
    EXPECT_EQ(result.displays.at(1).name, QStringLiteral("LEFT"));
    EXPECT_EQ(result.displays.at(1).displayId, 1u);
    EXPECT_EQ(result.displays.at(2).name, QStringLiteral("RIGHT"));
    EXPECT_EQ(result.displays.at(2).displayId, 3u);
    for (const auto& display : result.displays) {
        SCOPED_TRACE(qPrintable(display.name));
        EXPECT_EQ(display.image.size(), display.geometry.size() * display.devicePixelRatio);
        // No transparent strip at the far corner: painted for this screen.
        EXPECT_EQ(qAlpha(display.image.pixel(display.image.width() - 1, display.image.height() - 1)), 255);
    }
    EXPECT_EQ(result.displays.at(2).image, kivrel::paintSyntheticScreen(QSize(700, 500), 1, 2.0));
    EXPECT_TRUE(capturer.captureScreens({}).displays.isEmpty());
}

TEST(SyntheticCapturerTest, PictureIsTheSameOnEveryRunAndBlocksNeedRoom)
{
    EXPECT_EQ(kivrel::paintSyntheticScreen(QSize(300, 200), 2, 1.0),
        kivrel::paintSyntheticScreen(QSize(300, 200), 2, 1.0));
    // The first word block starts at (16, 5), grey.
    const QRgb block = kivrel::paintSyntheticScreen(QSize(41, 17), 1, 1.0).pixel(18, 10);
    EXPECT_TRUE(qRed(block) == qGreen(block) && qGreen(block) == qBlue(block)) << std::hex << block;
    const QRgb none = kivrel::paintSyntheticScreen(QSize(40, 17), 1, 1.0).pixel(18, 10);
    EXPECT_FALSE(qRed(none) == qGreen(none) && qGreen(none) == qBlue(none)) << std::hex << none;
}

TEST(SyntheticCapturerTest, CaptureAllAnswersLaterAndIsFoundWhileItLives)
{
    {
        auto made = kivrel::makeSyntheticCapturer();
        auto* capturer = static_cast<SyntheticCapturer*>(made.get());
        EXPECT_EQ(kivrel::currentSyntheticCapturer, capturer);
        EXPECT_EQ(made->permission(), kivrel::platform::PermissionState::Granted);
        int answers = 0;
        CaptureResult got;
        QObject::connect(
            made.get(), &kivrel::platform::IScreenCapturer::captured, [&](const CaptureResult& r) {
                ++answers;
                got = r;
            });
        kivrel::platform::CaptureOptions options;
        options.excludeSelf = true;
        made->captureAll(options);
        EXPECT_EQ(answers, 0);
        EXPECT_TRUE(capturer->lastOptions.excludeSelf);
        ASSERT_TRUE(kivrel::test::waitUntil([&] { return answers == 1; }));
        EXPECT_EQ(got.displays.size(), QGuiApplication::screens().size());
        if (!got.displays.isEmpty()) {
            EXPECT_EQ(got.displays.first().geometry, QGuiApplication::primaryScreen()->geometry());
        }
    }
    EXPECT_EQ(kivrel::currentSyntheticCapturer, nullptr);
}
