// Zoom segments from clicks, the zoom state at a time and the sampled track.

#include "video/AutoZoom.h"

#include "record/InputStore.h"

#include <gtest/gtest.h>

#include <random>

using namespace kivrel::video;
using kivrel::record::InputEvent;
using kivrel::record::InputStore;

namespace {

InputStore store(int width, int height, const QList<InputEvent>& mouse)
{
    InputStore input;
    input.valid = true;
    input.rw = width;
    input.rh = height;
    input.mouse = mouse;
    return input;
}

InputEvent click(double time, double x, double y)
{
    return { time, QStringLiteral("cd"), x, y, 1, 0, {} };
}

InputEvent move(double time, double x, double y)
{
    return { time, QStringLiteral("m"), x, y, 0, 0, {} };
}

AutoZoomOptions options(double spanEnd)
{
    return { true, 0.67, 1200, 300, 0, spanEnd, 1920, 1080 };
}

} // namespace

TEST(AutoZoomTest, DetectsEvenCropsAndMergesCloseClicks)
{
    const InputStore input = store(1920, 1080,
        { click(100, 100, 100), move(200, 5, 5), click(5000, 1919, 540), click(6000, 50, 50),
            click(7600, 960, 540), click(59900, 960, 540) });
    const QList<ZoomSegment> segments = AutoZoom::detect(input, options(60000));
    ASSERT_EQ(segments.size(), 3);
    EXPECT_EQ(segments[0], (ZoomSegment { 100, 1300, 0, 0, 1286, 724 }));
    // merged at 1000 ms apart, with the first click's rectangle
    EXPECT_EQ(segments[1], (ZoomSegment { 5000, 7200, 634, 178, 1286, 724 }));
    // 1600 ms after the previous click stays separate (and the click
    // 100 ms before the span's end is dropped)
    EXPECT_EQ(segments[2], (ZoomSegment { 7600, 8800, 316, 178, 1286, 724 }));

    // Recorded at another size and origin: scaled into video pixels.
    InputStore scaled = store(960, 540, { click(0, 1480 + 480, 270 + 200) });
    scaled.rx = 1480;
    scaled.ry = 200;
    EXPECT_EQ(
        AutoZoom::detect(scaled, options(5000)), (QList<ZoomSegment> { { 0, 1200, 316, 178, 1286, 724 } }));

    AutoZoomOptions off = options(60000);
    off.enabled = false;
    EXPECT_TRUE(AutoZoom::detect(input, off).isEmpty());
    AutoZoomOptions flat = options(60000);
    flat.videoHeight = 0;
    EXPECT_TRUE(AutoZoom::detect(input, flat).isEmpty());
    EXPECT_TRUE(AutoZoom::detect(store(1920, 1080, { move(0, 1, 1) }), options(60000)).isEmpty());
}

// Click logs of an 800 x 560 region at (100, 50) on its display, recorded
// at its own size, and the zoom blocks they give: a block per run of clicks
// each starting at most 300 ms after the run's zoom (1200 ms a click) ended,
// and no block for a click outside the region.
TEST(AutoZoomTest, ClickLogsGiveMergedBlocksOnlyForClicksInTheRegion)
{
    struct Block {
        double startMs, endMs;
    };
    struct Case {
        const char* name;
        QList<InputEvent> mouse;
        QList<Block> blocks;
    };
    const auto at = [](double t, double x, double y) { return click(t, 100 + x, 50 + y); };
    QList<InputEvent> everyThreeAndAHalfSeconds;
    QList<Block> separateBlocks;
    for (double t = 1000; t < 32000; t += 3500) {
        everyThreeAndAHalfSeconds.append(at(t, 400, 280));
        separateBlocks.append({ t, t + 1200 });
    }
    const QList<Case> cases = {
        { "one click", { at(1000, 400, 280) }, { { 1000, 2200 } } },
        { "1 s apart merge", { at(1000, 400, 280), at(2000, 500, 300) }, { { 1000, 3200 } } },
        { "1.5 s apart still merge", { at(1000, 400, 280), at(2500, 500, 300) }, { { 1000, 3700 } } },
        { "1.501 s apart stay apart", { at(1000, 400, 280), at(2501, 500, 300) },
            { { 1000, 2200 }, { 2501, 3701 } } },
        { "a chain merges whole", { at(1000, 10, 10), at(2400, 700, 500), at(3800, 10, 500) },
            { { 1000, 5000 } } },
        { "moves and releases alone",
            { move(500, 400, 280), { 900, QStringLiteral("cu"), 500, 330, 1, 0, {} } }, {} },
        { "right of the region", { at(1000, 800, 280) }, {} },
        { "left of the region", { at(1000, -1, 280) }, {} },
        { "above the region", { at(1000, 400, -1) }, {} },
        { "below: the record toolbar", { at(1000, 400, 600) }, {} },
        { "edges inside", { at(1000, 0, 0), at(5000, 799, 559) }, { { 1000, 2200 }, { 5000, 6200 } } },
        { "an outside click does not stretch a run",
            { at(1000, 400, 280), at(2400, 400, 640), at(3800, 400, 280) },
            { { 1000, 2200 }, { 3800, 5000 } } },
        { "clicks every 3.5 s stay apart", everyThreeAndAHalfSeconds, separateBlocks },
    };
    for (const Case& c : cases) {
        InputStore input = store(800, 560, c.mouse);
        input.rx = 100;
        input.ry = 50;
        const QList<ZoomSegment> segments
            = AutoZoom::detect(input, { true, 0.67, 1200, 300, 0, 60000, 800, 560 });
        ASSERT_EQ(segments.size(), c.blocks.size()) << c.name;
        for (qsizetype i = 0; i < segments.size(); ++i) {
            EXPECT_DOUBLE_EQ(segments[i].startMs, c.blocks[i].startMs) << c.name << " block " << i;
            EXPECT_DOUBLE_EQ(segments[i].endMs, c.blocks[i].endMs) << c.name << " block " << i;
            EXPECT_EQ(segments[i].width, 536) << c.name;
            EXPECT_EQ(segments[i].height, 374) << c.name;
        }
    }
    // A store without the region's size (older files) keeps every click.
    InputStore unsized = store(0, 0, { click(1000, 5000, 5000) });
    EXPECT_EQ(AutoZoom::detect(unsized, { true, 0.67, 1200, 300, 0, 60000, 800, 560 }).size(), 1);
}

TEST(AutoZoomTest, MousePositionAndZoomStateHandOver)
{
    InputStore input = store(1920, 1080, { move(1000, 100, 100), move(2000, 300, 500) });
    input.rx = 10;
    input.ry = 20;
    QPointF pos;
    EXPECT_FALSE(AutoZoom::mousePosAt(input, 999, &pos));
    ASSERT_TRUE(AutoZoom::mousePosAt(input, 1500, &pos));
    EXPECT_EQ(pos, QPointF(190, 280));
    ASSERT_TRUE(AutoZoom::mousePosAt(input, 9000, &pos));
    EXPECT_EQ(pos, QPointF(290, 480));

    const QList<ZoomSegment> segments { { 1000, 2200, 480, 270, 960, 540 }, { 3000, 4200, 0, 0, 960, 540 } };
    const struct {
        double t;
        double start;
        double strength; // -1: strictly between 0 and 1
    } cases[]
        = { { 2399, 1000, 1 }, { 2400, 3000, 1 }, { 3899, 3000, 1 }, { 4160, 3000, 1 }, { 4300, 3000, -1 } };
    for (const auto& c : cases) {
        for (const auto& list : { segments, QList<ZoomSegment> { segments[1], segments[0] } }) {
            ZoomState state;
            ASSERT_TRUE(AutoZoom::zoomState(list, c.t, 1520, 1015, 1920, 1080, nullptr, &state)) << c.t;
            EXPECT_EQ(state.segmentStartMs, c.start) << c.t;
            if (c.strength < 0) {
                EXPECT_GT(state.strength, 0);
                EXPECT_LT(state.strength, 1);
            } else {
                EXPECT_EQ(state.strength, c.strength) << c.t;
                EXPECT_EQ(state.zoom, 2);
            }
            EXPECT_EQ(state.focusX, state.centerX); // no input: the centre
        }
    }
    ZoomState untouched;
    EXPECT_FALSE(AutoZoom::zoomState(segments, 100, 1520, 1015, 1920, 1080, nullptr, &untouched));
    EXPECT_EQ(untouched.zoom, 1);

    // With a cursor the focus follows it, kept where the crop stays inside.
    ZoomState state;
    const InputStore cursor = store(960, 540, { move(0, 950, 10) });
    ASSERT_TRUE(AutoZoom::zoomState(segments, 2000, 1520, 1015, 1920, 1080, &cursor, &state));
    EXPECT_EQ(QPointF(state.focusX, state.focusY), QPointF(1920 - 480, 270));
}

TEST(AutoZoomTest, TrackSamplesAndInterpolates)
{
    const QList<ZoomSegment> segments { { 200, 800, 480, 270, 960, 540 } };
    const ZoomTrack track = AutoZoom::buildTrack(segments, nullptr, 1920, 1080, 0, 1000, 1520, 1015, 0.6, 33);
    ASSERT_EQ(track.times.size(), 32);
    EXPECT_EQ(track.times[30], 990);
    EXPECT_EQ(track.times.last(), 1000);
    const ZoomTrack fine = AutoZoom::buildTrack(segments, nullptr, 1920, 1080, 0, 1000, 1520, 1015, 0.6, 10);
    EXPECT_EQ(fine.times[1], 16);
    const ZoomTrack exact = AutoZoom::buildTrack(segments, nullptr, 1920, 1080, 0, 990, 1520, 1015, 0.6, 33);
    EXPECT_EQ(exact.times.mid(exact.times.size() - 2), (QList<double> { 990, 990 }));

    for (const auto& empty : { AutoZoom::buildTrack({}, nullptr, 1920, 1080, 0, 1000, 1520, 1015, 0.6, 33),
             AutoZoom::buildTrack(segments, nullptr, 1920, 1080, 1000, 1000, 1520, 1015, 0.6, 33),
             AutoZoom::buildTrack(segments, nullptr, 0, 1080, 0, 1000, 1520, 1015, 0.6, 33) })
        EXPECT_TRUE(empty.times.isEmpty());
    EXPECT_EQ(ZoomTrack().rectAt(5, 1920, 1080), QRectF(0, 0, 1920, 1080));

    ZoomTrack hand;
    hand.times = { 100, 200 };
    hand.xs = { 0, 100 };
    hand.ys = { 0, 50 };
    hand.widths = { 1920, 1720 };
    hand.heights = { 1080, 980 };
    EXPECT_EQ(hand.rectAt(0, 1920, 1080), QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(hand.rectAt(150, 1920, 1080), QRectF(50, 25, 1820, 1030));
    EXPECT_EQ(hand.rectAt(900, 1920, 1080), QRectF(100, 50, 1720, 980));
}

TEST(AutoZoomTest, RandomTracksStayEvenInsideTheFrameAndRepeat)
{
    std::mt19937 random(51);
    for (int round = 0; round < 40; ++round) {
        const double W = 16 + 2 * std::uniform_int_distribution<int>(0, 1500)(random);
        const double H = 16 + 2 * std::uniform_int_distribution<int>(0, 900)(random);
        std::uniform_real_distribution<double> time(-2000, 32000);
        std::uniform_real_distribution<double> unit(-0.2, 1.2);
        QList<ZoomSegment> segments;
        const int count = std::uniform_int_distribution<int>(1, 12)(random);
        for (int i = 0; i < count; ++i) {
            const double start = time(random);
            const double w = W * std::uniform_real_distribution<double>(0.1, 1.1)(random);
            segments.append(
                { start, start + time(random) / 8, W * unit(random), H * unit(random), w, H * w / W });
        }
        InputStore input = store(int(W / 2), int(H / 2), {});
        for (int i = 0; i < 300; ++i)
            input.mouse.append(move(time(random), W * unit(random), H * unit(random)));
        if (round % 2)
            sortEventsByTime(input);
        const ZoomTrack track
            = AutoZoom::buildTrack(segments, &input, W, H, 0, 30000, 1520, 1015, unit(random), 33);
        ASSERT_EQ(track.times.size(), 911);
        for (qsizetype i = 0; i < track.times.size(); ++i) {
            const double x = track.xs[i], y = track.ys[i], w = track.widths[i], h = track.heights[i];
            ASSERT_GE(w, 16);
            ASSERT_GE(h, 16);
            ASSERT_EQ(std::fmod(w, 2), 0);
            ASSERT_EQ(std::fmod(h, 2), 0);
            ASSERT_EQ(std::fmod(x, 2), 0);
            ASSERT_EQ(std::fmod(y, 2), 0);
            ASSERT_GE(x, 0);
            ASSERT_GE(y, 0);
            ASSERT_LE(x + w, W) << i;
            ASSERT_LE(y + h, H) << i;
            if (i > 0) {
                ASSERT_GE(track.times[i], track.times[i - 1]);
            }
        }
        EXPECT_EQ(AutoZoom::buildTrack(segments, &input, W, H, 0, 30000, 1520, 1015, 0.6, 33),
            AutoZoom::buildTrack(segments, &input, W, H, 0, 30000, 1520, 1015, 0.6, 33));
    }
}

TEST(AutoZoomTest, TrackMatchesTheStateAtEverySample)
{
    // The track looks only at segments near each sample; it must pick the
    // same segment as a full pass of zoomState would.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> time(0, 20000);
    QList<ZoomSegment> segments;
    for (int i = 0; i < 60; ++i) {
        const double start = time(random);
        segments.append({ start, start + time(random) / 10 - 300, 100, 100, 960, 540 });
    }
    const ZoomTrack track = AutoZoom::buildTrack(segments, nullptr, 1920, 1080, 0, 20000, 1520, 1015, 0, 33);
    // The stiff zoom spring settles well within 40 steps: after 40 samples
    // without zoom the crop is the frame, after 40 at full strength it is
    // the segments' crop.
    int idle = 0;
    int full = 0;
    int checked = 0;
    for (qsizetype i = 0; i < track.times.size(); ++i) {
        ZoomState state;
        const bool found
            = AutoZoom::zoomState(segments, track.times[i], 1520, 1015, 1920, 1080, nullptr, &state);
        idle = found ? 0 : idle + 1;
        full = found && state.strength == 1 ? full + 1 : 0;
        if (idle > 40) {
            EXPECT_EQ(track.widths[i], 1920) << track.times[i];
            ++checked;
        }
        if (full > 40) {
            EXPECT_EQ(track.widths[i], 960) << track.times[i];
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

TEST(AutoZoomTest, SortsEventsStablyByTime)
{
    InputStore input = store(100, 100, { move(30, 1, 0), move(10, 2, 0), move(30, 3, 0), move(20, 4, 0) });
    sortEventsByTime(input);
    QList<double> xs;
    for (const auto& e : input.mouse)
        xs.append(e.x);
    EXPECT_EQ(xs, (QList<double> { 2, 4, 1, 3 }));
}
