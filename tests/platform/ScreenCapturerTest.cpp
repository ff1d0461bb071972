// The capturer against the real X server of the test desktop: two RandR
// monitors of different sizes, pictures checked against windows painted with
// known colours.

#include "platform/linux/X11ScreenCapturer.h"
#include "platform/linux/x11/X11Grabber.h"

#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using kivrel::platform::CaptureOptions;
using kivrel::platform::CaptureResult;
using kivrel::platform::X11ScreenCapturer;

namespace {

// A frameless window outside the window manager's control, painted in one
// colour, so its pixels are known exactly.
class ColourWindow : public QRasterWindow {
public:
    ColourWindow(const QRect& geometry, const QColor& colour)
        : m_colour(colour)
    {
        setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint);
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), m_colour); }

private:
    QColor m_colour;
};

// A frameless window painted with a fixed noise of every colour, so that a
// pixel moved or left out shows.
class NoiseWindow : public QRasterWindow {
public:
    explicit NoiseWindow(const QRect& geometry)
        : m_noise(geometry.size(), QImage::Format_RGB32)
    {
        setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint);
        setGeometry(geometry);
        quint32 state = 12345u;
        for (int y = 0; y < m_noise.height(); ++y) {
            auto* line = reinterpret_cast<quint32*>(m_noise.scanLine(y));
            for (int x = 0; x < m_noise.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                line[x] = 0xff000000u | (state >> 8);
            }
        }
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_noise); }

private:
    QImage m_noise;
};

// The root window's pixels in `area` as the server gives them on a
// connection of this test's own, made opaque; null when not read.
QImage serverPixels(const QRect& area)
{
    xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
    QImage image;
    if (!xcb_connection_has_error(conn)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
        xcb_get_image_reply_t* reply = xcb_get_image_reply(conn,
            xcb_get_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, int16_t(area.x()), int16_t(area.y()),
                uint16_t(area.width()), uint16_t(area.height()), ~0u),
            nullptr);
        if (reply && xcb_get_image_data_length(reply) >= area.width() * area.height() * 4) {
            image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
            const auto* in = reinterpret_cast<const quint32*>(xcb_get_image_data(reply));
            for (int y = 0; y < area.height(); ++y) {
                auto* out = reinterpret_cast<quint32*>(image.scanLine(y));
                for (int x = 0; x < area.width(); ++x)
                    out[x] = in[size_t(y) * size_t(area.width()) + size_t(x)] | 0xff000000u;
            }
        }
        std::free(reply);
    }
    xcb_disconnect(conn);
    return image;
}

// One capture's answer. A server starved by a busy machine can make a
// capture run out of its time; it is asked again until the hang guard, so
// that only a capturer that never answers in time fails.
CaptureResult captureOnce(X11ScreenCapturer& capturer, const CaptureOptions& options = {})
{
    QElapsedTimer clock;
    clock.start();
    CaptureResult result;
    do {
        QSignalSpy spy(&capturer, &X11ScreenCapturer::captured);
        capturer.captureAll(options);
        EXPECT_EQ(spy.count(), 0) << "answered from inside captureAll";
        if (!spy.wait(int(std::max<qint64>(kivrel::test::kHangGuardMs - clock.elapsed(), 1))))
            return {};
        result = spy.at(0).at(0).value<CaptureResult>();
    } while (result.error == QStringLiteral("抓取屏幕超时") && clock.elapsed() < kivrel::test::kHangGuardMs);
    return result;
}

QColor pixelAt(const CaptureResult& result, const QPoint& globalPos)
{
    for (const auto& display : result.displays) {
        if (display.geometry.contains(globalPos)) {
            const QPointF local = (globalPos - display.geometry.topLeft()) * display.devicePixelRatio;
            return display.image.pixelColor(local.toPoint());
        }
    }
    return {};
}

class ScreenCapturerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kivrel::test::haveX11Display())
            GTEST_SKIP() << "needs the X11 test desktop";
    }
};

} // namespace

TEST_F(ScreenCapturerTest, CapturesBothMonitorsWithGeometryAndPixels)
{
    struct Case {
        const char* name;
        bool noShm;
    };
    const Case cases[] = { { "shared memory", false }, { "plain GetImage", true } };

    ColourWindow left(QRect(100, 120, 200, 100), QColor(250, 20, 30));
    ColourWindow right(QRect(1920 + 400, 300, 160, 90), QColor(10, 200, 40));
    left.show();
    right.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&left, kivrel::test::kHangGuardMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&right, kivrel::test::kHangGuardMs));
    kivrel::test::pumpEvents(200);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.noShm)
            qputenv("KIVREL_NO_SHM", "1");
        X11ScreenCapturer capturer; // a new capturer opens its own connection
        const CaptureResult result = captureOnce(capturer);
        qunsetenv("KIVREL_NO_SHM");

        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        ASSERT_EQ(result.displays.size(), 2);
        EXPECT_GE(result.elapsedMs, 0);
        // The main display first, whatever lies further left.
        EXPECT_TRUE(result.displays.at(0).primary);
        EXPECT_FALSE(result.displays.at(1).primary);
        EXPECT_EQ(result.displays.at(0).name, QGuiApplication::primaryScreen()->name());

        for (const auto& display : result.displays) {
            SCOPED_TRACE(display.name.toStdString());
            const QScreen* screen = nullptr;
            for (QScreen* s : QGuiApplication::screens()) {
                if (s->name() == display.name)
                    screen = s;
            }
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(display.geometry, screen->geometry());
            EXPECT_EQ(display.devicePixelRatio, 1.0);
            EXPECT_EQ(display.image.format(), QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(display.image.size(), display.geometry.size());
            EXPECT_NE(display.displayId, 0u);
        }
        QRect leftGeometry, rightGeometry;
        for (const auto& display : result.displays)
            (display.name == QLatin1String("LEFT") ? leftGeometry : rightGeometry) = display.geometry;
        EXPECT_EQ(leftGeometry, QRect(0, 0, 1920, 1080));
        EXPECT_EQ(rightGeometry, QRect(1920, 0, 3840, 2160));

        EXPECT_EQ(pixelAt(result, QPoint(101, 121)), QColor(250, 20, 30));
        EXPECT_EQ(pixelAt(result, QPoint(299, 219)), QColor(250, 20, 30));
        EXPECT_EQ(pixelAt(result, QPoint(1920 + 401, 301)), QColor(10, 200, 40));
        EXPECT_EQ(pixelAt(result, QPoint(1920 + 559, 389)), QColor(10, 200, 40));
        EXPECT_NE(pixelAt(result, QPoint(1920 + 561, 389)), QColor(10, 200, 40));
        EXPECT_EQ(pixelAt(result, QPoint(101, 121)).alpha(), 255);
    }
}

// A capture that comes while the start readies the grabber stops that
// warm-up where it is and grabs at once. Wherever the warm-up stopped (its
// segments' pages half read here, half filled by the server, a request of its
// own still unanswered, its pictures' memory half made), the grab after it is
// whole: both monitors, down to the last rows of the large one, which the
// warm-up reaches last.
TEST_F(ScreenCapturerTest, GrabAfterAWarmUpStoppedAtAnyStepIsWhole)
{
    ColourWindow left(QRect(100, 120, 200, 100), QColor(250, 20, 30));
    ColourWindow right(QRect(1920 + 400, 2060, 160, 90), QColor(10, 200, 40));
    left.show();
    right.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&left, kivrel::test::kHangGuardMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&right, kivrel::test::kHangGuardMs));
    kivrel::test::pumpEvents(200);

    const QList<QRect> rects { QRect(0, 0, 1920, 1080), QRect(1920, 0, 3840, 2160) };
    struct Case {
        const char* name;
        int answeredNo; // questions answered "go on" before the first "stop"
    };
    const Case cases[] = {
        { "before it starts", 0 },
        { "while the small segment's pages are read, the server mapping its rows", 6 },
        { "while the large segment's pages are read, the server mapping rows ahead", 100 },
        { "as the pictures' memory begins", 160 },
        { "while the pictures' memory is written", 250 },
        { "after this side's half, the server finishing its own or the last grab running", 330 },
        { "never", INT_MAX },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kivrel::platform::x11::Grabber grabber;
        ASSERT_TRUE(grabber.isValid());
        std::atomic<int> asked = 0;
        std::atomic<int> askedAfterStop = 0;
        grabber.warmUp(rects, [&] {
            const bool stop = asked++ >= c.answeredNo;
            askedAfterStop += stop ? 1 : 0;
            return stop;
        });
        // It stops at once: each of its threads asks once more at most.
        EXPECT_LE(askedAfterStop.load(), 4);

        QStringList errors;
        const QList<QImage> images = grabber.grab(rects, false, &errors);
        ASSERT_EQ(images.size(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(images.at(i).size(), rects.at(i).size()) << errors.value(i).toStdString();
            EXPECT_EQ(images.at(i).format(), QImage::Format_ARGB32_Premultiplied);
        }
        if (images.at(0).isNull() || images.at(1).isNull())
            continue;
        EXPECT_EQ(images.at(0).pixelColor(101, 121), QColor(250, 20, 30));
        EXPECT_EQ(images.at(0).pixelColor(299, 219), QColor(250, 20, 30));
        EXPECT_EQ(images.at(1).pixelColor(401, 2061), QColor(10, 200, 40));
        EXPECT_EQ(images.at(1).pixelColor(559, 2149), QColor(10, 200, 40));
        EXPECT_NE(images.at(1).pixelColor(561, 2149), QColor(10, 200, 40));
    }
}

// Every pixel of a grab is the server's, made opaque: the bands a picture is
// converted in (the last on the grabbing thread, the others on the parked
// ones) meet without a gap or an overlap, down to the last row, on every
// road: plain GetImage (a first grab into new segments goes that way too),
// shared memory the server writes for the first time while this side reads
// its pages ahead, and shared memory readied by the warm-up. Windows of
// noise cover each monitor from top to bottom, across every band's edge.
TEST_F(ScreenCapturerTest, GrabbedPicturesMatchTheServersPixelsEverywhere)
{
    const QList<QRect> rects { QRect(0, 0, 1920, 1080), QRect(1920, 0, 3840, 2160) };
    std::vector<std::unique_ptr<NoiseWindow>> windows;
    for (const QRect& r : rects)
        windows.push_back(std::make_unique<NoiseWindow>(QRect(r.x() + 37, 0, 61, r.height())));
    for (const auto& window : windows) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), kivrel::test::kHangGuardMs));
    }
    kivrel::test::pumpEvents(200);

    struct Road {
        const char* name;
        bool noShm;
        bool warmUp;
        int grabsBefore;
    };
    const Road roads[] = {
        { "plain GetImage", true, false, 0 },
        { "first grab into new segments", false, false, 0 },
        { "the server's first writes into the segments", false, false, 1 },
        { "shared memory after the warm-up", false, true, 0 },
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        if (road.noShm)
            qputenv("KIVREL_NO_SHM", "1");
        kivrel::platform::x11::Grabber grabber;
        qunsetenv("KIVREL_NO_SHM");
        ASSERT_TRUE(grabber.isValid());
        if (road.warmUp)
            grabber.warmUp(rects);
        for (int i = 0; i < road.grabsBefore; ++i)
            static_cast<void>(grabber.grab(rects, false, nullptr));
        QStringList errors;
        const QList<QImage> images = grabber.grab(rects, false, &errors);
        ASSERT_EQ(images.size(), rects.size());
        for (int i = 0; i < rects.size(); ++i) {
            SCOPED_TRACE(i);
            const QImage expected = serverPixels(rects.at(i));
            ASSERT_FALSE(expected.isNull());
            ASSERT_EQ(images.at(i).size(), expected.size()) << errors.value(i).toStdString();
            int wrongRows = 0;
            int firstWrong = -1;
            for (int y = 0; y < expected.height(); ++y) {
                if (std::memcmp(images.at(i).constScanLine(y), expected.constScanLine(y),
                        size_t(expected.width()) * 4)
                    != 0) {
                    firstWrong = firstWrong < 0 ? y : firstWrong;
                    ++wrongRows;
                }
            }
            EXPECT_EQ(wrongRows, 0) << "first at row " << firstWrong;
        }
    }
}

// The memory of a released picture serves a later grab, so later grabs do
// not touch fresh memory; a picture still held (the open session's frozen
// screen, one being saved) is never written into by a later grab.
TEST_F(ScreenCapturerTest, LaterGrabsReuseReleasedPicturesAndNeverWriteIntoAHeldOne)
{
    const QRect area(100, 120, 200, 100);
    ColourWindow red(area, QColor(250, 20, 30));
    red.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&red, kivrel::test::kHangGuardMs));
    kivrel::test::pumpEvents(200);
    kivrel::platform::x11::Grabber grabber;
    ASSERT_TRUE(grabber.isValid());
    const QList<QRect> left { QRect(0, 0, 1920, 1080) };
    const QImage held = grabber.grab(left, false, nullptr).value(0);
    ASSERT_FALSE(held.isNull());
    ASSERT_EQ(held.pixelColor(area.center()), QColor(250, 20, 30));

    ColourWindow blue(area, QColor(10, 40, 240));
    blue.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&blue, kivrel::test::kHangGuardMs));
    kivrel::test::pumpEvents(200);
    const uchar* previous = nullptr;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const QImage later = grabber.grab(left, false, nullptr).value(0);
        ASSERT_FALSE(later.isNull());
        EXPECT_EQ(later.pixelColor(area.center()), QColor(10, 40, 240));
        EXPECT_NE(later.constBits(), held.constBits());
        if (previous) {
            EXPECT_EQ(later.constBits(), previous) << "the released picture's memory was not reused";
        }
        previous = later.constBits();
    }
    EXPECT_EQ(held.pixelColor(area.center()), QColor(250, 20, 30));
}

TEST_F(ScreenCapturerTest, DrawsThePointerOnlyWhenAsked)
{
    const QRect area(600, 400, 200, 200);
    ColourWindow window(area, QColor(0, 0, 255));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kivrel::test::kHangGuardMs));
    kivrel::test::XTestInput input;
    input.moveTo(area.center());
    kivrel::test::pumpEvents(200);

    X11ScreenCapturer capturer;
    auto bluePixels = [&](const CaptureResult& result) {
        int count = 0;
        for (int y = area.center().y(); y < area.center().y() + 16; ++y) {
            for (int x = area.center().x(); x < area.center().x() + 10; ++x)
                count += pixelAt(result, QPoint(x, y)) == QColor(0, 0, 255);
        }
        return count;
    };
    CaptureOptions withCursor;
    withCursor.showCursor = true;
    EXPECT_EQ(bluePixels(captureOnce(capturer)), 160);
    EXPECT_LT(bluePixels(captureOnce(capturer, withCursor)), 160);
}

// A capture that cannot complete (here: another client holds the server)
// ends with an error after the time-out; the late pictures are dropped and
// the next capture works.
TEST_F(ScreenCapturerTest, StuckCaptureEndsWithTimeoutError)
{
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(other));

    X11ScreenCapturer capturer;
    capturer.setTimeoutMs(400);
    QSignalSpy spy(&capturer, &X11ScreenCapturer::captured);
    xcb_grab_server(other);
    std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
    capturer.captureAll({});
    ASSERT_TRUE(spy.wait(kivrel::test::kHangGuardMs));
    xcb_ungrab_server(other);
    xcb_flush(other);
    const auto stuck = spy.at(0).at(0).value<CaptureResult>();
    EXPECT_EQ(stuck.error, QStringLiteral("抓取屏幕超时"));
    EXPECT_TRUE(stuck.displays.isEmpty());
    EXPECT_GE(stuck.elapsedMs, 400);

    kivrel::test::pumpEvents(500);
    EXPECT_EQ(spy.count(), 1) << "the late answer must not be emitted";

    capturer.setTimeoutMs(X11ScreenCapturer::kDefaultTimeoutMs);
    const CaptureResult next = captureOnce(capturer);
    EXPECT_TRUE(next.error.isEmpty());
    EXPECT_EQ(next.displays.size(), 2);
    xcb_disconnect(other);
}

TEST_F(ScreenCapturerTest, DestroyedCapturerEmitsNothing)
{
    int answers = 0;
    {
        X11ScreenCapturer capturer;
        QObject::connect(&capturer, &X11ScreenCapturer::captured, [&answers] { ++answers; });
        QObject::connect(&capturer, &X11ScreenCapturer::warmedUp, [&answers] { ++answers; });
        capturer.captureAll({});
    }
    kivrel::test::pumpEvents(1000);
    EXPECT_EQ(answers, 0);
}

// The capturer is warming up from its construction and says so once that
// has ended, however it ended: all done, nothing to ready (no shared
// memory), a grabber that cannot reach the server, a capture asked for as
// it begins. What waits for that end (the start's preparation of what a
// capture does not need) would otherwise wait for good.
TEST_F(ScreenCapturerTest, TheWarmUpsEndIsToldOnEveryRoad)
{
    struct Case {
        const char* name;
        const char* variable; // set while the capturer warms up
        const char* value;
        bool captureAsItBegins;
    };
    const Case cases[] = {
        { "shared memory", nullptr, nullptr, false },
        { "no shared memory", "KIVREL_NO_SHM", "1", false },
        { "a grabber that cannot reach the server", "DISPLAY", ":4711", false },
        { "a capture asked for as it begins", nullptr, nullptr, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray kept = c.variable ? qgetenv(c.variable) : QByteArray();
        if (c.variable)
            qputenv(c.variable, c.value);
        X11ScreenCapturer capturer;
        EXPECT_TRUE(capturer.isWarmingUp());
        int told = 0;
        bool warmingWhenTold = false;
        QObject::connect(&capturer, &X11ScreenCapturer::warmedUp, [&] {
            ++told;
            warmingWhenTold = warmingWhenTold || capturer.isWarmingUp();
        });
        QSignalSpy answers(&capturer, &X11ScreenCapturer::captured);
        if (c.captureAsItBegins) {
            kivrel::test::pumpEvents(0); // the warm-up's job is queued
            capturer.captureAll({});
        }
        EXPECT_TRUE(kivrel::test::waitUntil([&] { return told > 0; }));
        if (c.variable)
            qputenv(c.variable, kept);
        EXPECT_FALSE(warmingWhenTold);
        EXPECT_FALSE(capturer.isWarmingUp());
        if (c.captureAsItBegins) {
            ASSERT_TRUE(answers.count() > 0 || answers.wait(kivrel::test::kHangGuardMs));
            EXPECT_TRUE(answers.at(0).at(0).value<CaptureResult>().error.isEmpty());
        }
    }
}

// The threads a capture uses (the capturer's grab thread, the grabber's
// conversion threads) are made once, kept parked between captures and end
// with their owner: later captures start none, and none is left behind.
TEST_F(ScreenCapturerTest, CaptureThreadsAreKeptBetweenCapturesAndEndWithTheCapturer)
{
    // By their ids, so that a capture which ends one thread and starts
    // another is caught as well as one that only adds.
    const auto threads = [] {
        std::set<std::string> ids;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
            ids.insert(entry.path().filename().string());
        return ids;
    };
    const auto before = threads();
    {
        X11ScreenCapturer capturer;
        ASSERT_EQ(captureOnce(capturer).displays.size(), 2);
        const auto working = threads();
        EXPECT_GT(working.size(), before.size());
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(captureOnce(capturer).displays.size(), 2);
            EXPECT_EQ(threads(), working) << "capture " << i + 2;
        }
    }
    // A joined thread is still listed for a moment after the join returns:
    // the kernel wakes the joiner as the thread lets go of its memory, and
    // takes it off the list only at the end of its exit (seen in 15 of
    // 20,000 joins on a quiet machine, 768 on a busy one). So its going is
    // waited for; one left behind never goes.
    EXPECT_TRUE(kivrel::test::waitUntil([&] { return threads() == before; }))
        << "threads left after the capturer: " << threads().size() << " against " << before.size();
}

// Run in a child process with the right monitor scaled by 2.
TEST_F(ScreenCapturerTest, ScaledMonitorGivesFullDensityPicture)
{
    if (qEnvironmentVariableIsSet("KIVREL_SCALED_CHILD")) {
        X11ScreenCapturer capturer;
        const CaptureResult result = captureOnce(capturer);
        ASSERT_EQ(result.displays.size(), 2);
        int scaled = 0;
        for (const auto& display : result.displays) {
            if (display.name != QLatin1String("RIGHT"))
                continue;
            ++scaled;
            EXPECT_EQ(display.devicePixelRatio, 2.0);
            EXPECT_EQ(display.geometry.size(), QSize(1920, 1080));
            EXPECT_EQ(display.image.size(), QSize(3840, 2160));
            EXPECT_EQ(display.image.devicePixelRatio(), 2.0);
        }
        EXPECT_EQ(scaled, 1);
        return;
    }
    QProcessEnvironment env;
    env.insert(QStringLiteral("KIVREL_SCALED_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QStringLiteral("LEFT=1;RIGHT=2"));
    QByteArray output;
    EXPECT_TRUE(kivrel::test::rerunCurrentTestInChild(env, &output)) << output.toStdString();
}

// The conversion of the server's pixels, for any width (the four-pixel steps
// and the pixels after them), any source stride and any rows: the rows asked
// for become the source made opaque, whatever its fourth byte held, and no
// other row is written.
TEST(CopyOpaqueRowsTest, ConvertsExactlyTheRowsAskedFor)
{
    struct Case {
        int width;
        int height;
        int sourcePadding; // bytes after each source row
        int firstRow;
        int endRow;
    };
    const Case cases[] = {
        { 1, 3, 0, 0, 3 },
        { 3, 2, 4, 0, 2 },
        { 4, 2, 0, 1, 2 },
        { 5, 4, 12, 1, 3 },
        { 17, 5, 0, 2, 5 },
        { 1921, 3, 8, 0, 3 },
        { 8, 3, 0, 2, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " +" << c.sourcePadding << " rows "
                                        << c.firstRow << ".." << c.endRow);
        const int stride = c.width * 4 + c.sourcePadding;
        std::vector<uchar> source(size_t(stride) * size_t(c.height));
        quint32 state = 99u;
        for (uchar& byte : source) {
            state = state * 1664525u + 1013904223u;
            byte = uchar(state >> 24);
        }
        QImage image(c.width, c.height, QImage::Format_ARGB32_Premultiplied);
        image.fill(0x12345678u);
        kivrel::platform::x11::copyOpaqueRows(image, source.data(), stride, c.firstRow, c.endRow);
        for (int y = 0; y < c.height; ++y) {
            const bool converted = y >= c.firstRow && y < c.endRow;
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < c.width; ++x) {
                quint32 in = 0;
                std::memcpy(&in, source.data() + size_t(y) * size_t(stride) + size_t(x) * 4, 4);
                const quint32 expected = converted ? (in | 0xff000000u) : 0x12345678u;
                ASSERT_EQ(line[x], expected) << "at " << x << "," << y;
            }
        }
    }
}
