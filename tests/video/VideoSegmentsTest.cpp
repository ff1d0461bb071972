// Kept ranges: editing rules and the mapping between source and display time.

#include "video/VideoSegments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kivrel::video;

namespace {

VideoSegments make(const TimeRanges& ranges)
{
    VideoSegments segments;
    segments.ranges = ranges;
    return segments;
}

} // namespace

TEST(VideoSegmentsTest, ResetAndSetKeepWhatTheyAreGiven)
{
    VideoSegments s;
    s.reset(0);
    EXPECT_TRUE(s.ranges.isEmpty());
    s.reset(-5);
    EXPECT_TRUE(s.ranges.isEmpty());
    s.reset(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(s.ranges.isEmpty());
    s.reset(12000.4);
    EXPECT_EQ(s.ranges, (TimeRanges { { 0, 12000.4 } }));

    s.set({ { 5000, 5040 }, { 3000, 4000 }, { 0, 1000 }, { 7000, std::nan("") } });
    EXPECT_EQ(s.ranges, (TimeRanges { { 0, 1000 }, { 3000, 4000 } }));
    EXPECT_EQ(s.keptDuration(), 2000);
}

TEST(VideoSegmentsTest, MapsSourceAndDisplayTime)
{
    const VideoSegments s = make({ { 0, 1000 }, { 3000, 4000 } });
    const struct {
        double src;
        double disp;
    } toDisp[] = { { 500, 500 }, { 2000, 1000 }, { 3500, 1500 }, { 9000, 2000 } };
    for (const auto& c : toDisp)
        EXPECT_EQ(s.srcToDisp(c.src), c.disp) << c.src;
    const struct {
        double disp;
        double src;
    } toSrc[] = { { 1000, 3000 }, { 1500, 3500 }, { 2500, 4000 }, { 0, 0 } };
    for (const auto& c : toSrc)
        EXPECT_EQ(s.dispToSrc(c.disp), c.src) << c.disp;
    const struct {
        double t;
        bool gap;
    } gaps[] = { { 2000, true }, { 1000, true }, { 4000, false }, { 5000, false }, { 0, false } };
    for (const auto& c : gaps)
        EXPECT_EQ(s.inGap(c.t), c.gap) << c.t;
    EXPECT_EQ(s.nextStartAfter(2000), 3000);
    EXPECT_EQ(s.nextStartAfter(3500), 4000);
    EXPECT_EQ(s.indexAt(1000), 0);
    EXPECT_EQ(s.indexAt(2000), -1);
    EXPECT_EQ(s.indexAt(4000), 1);

    VideoSegments empty;
    EXPECT_EQ(empty.srcToDisp(700), 0);
    EXPECT_EQ(empty.dispToSrc(700), 700);
    EXPECT_EQ(empty.nextStartAfter(700), 700);
    EXPECT_FALSE(empty.inGap(700));
    EXPECT_EQ(empty.indexAt(700), -1);
    EXPECT_EQ(empty.split(700), VideoSegments::SplitNothingLoaded);
}

TEST(VideoSegmentsTest, SplitsOnWholeMillisecondsWithCodes)
{
    const struct {
        TimeRanges before;
        double at;
        int code;
        TimeRanges after;
    } cases[] = {
        { { { 0, 1000 } }, 550.5, 0, { { 0, 551 }, { 551, 1000 } } },
        { { { 0, 1000 } }, 99.6, 0, { { 0, 100 }, { 100, 1000 } } },
        { { { 0, 1000 } }, 99.4, 4, { { 0, 1000 } } },
        { { { 0, 1000 } }, 900.5, 4, { { 0, 1000 } } },
        { { { 0, 199 } }, 100, 3, { { 0, 199 } } },
        { { { 0, 1000 } }, 1500, 2, { { 0, 1000 } } },
        { { { 0, 1000 }, { 1000, 2000 } }, 1000, 4, { { 0, 1000 }, { 1000, 2000 } } },
        { {}, 10, 1, {} },
        { { { 0, 1000 } }, 1e300, 2, { { 0, 1000 } } },
        { { { 0, 1000 } }, std::nan(""), 4, { { 0, 1000 } } },
    };
    for (const auto& c : cases) {
        VideoSegments s = make(c.before);
        EXPECT_EQ(s.split(c.at), c.code) << c.at;
        EXPECT_EQ(s.ranges, c.after) << c.at;
    }
}

TEST(VideoSegmentsTest, RemoveNeverTakesTheLastRange)
{
    VideoSegments one = make({ { 0, 1000 } });
    EXPECT_FALSE(one.remove(0));
    EXPECT_EQ(one.ranges.size(), 1);
    VideoSegments two = make({ { 0, 1000 }, { 2000, 3000 } });
    EXPECT_FALSE(two.remove(2));
    EXPECT_FALSE(two.remove(-1));
    EXPECT_TRUE(two.remove(0));
    EXPECT_EQ(two.ranges, (TimeRanges { { 2000, 3000 } }));
}

TEST(VideoSegmentsTest, SetRangeClampsToNeighboursAndHoldsTheBoundThatMovedLess)
{
    const TimeRanges two { { 0, 1000 }, { 3000, 4000 } };
    const struct {
        TimeRanges before;
        int index;
        double start, end, duration;
        TimeRanges after;
    } cases[] = {
        { two, 1, 900, 2000, 10000, { { 0, 1000 }, { 1000, 2000 } } },
        { two, 0, 990, 1010, 10000, { { 960, 1010 }, { 3000, 4000 } } },
        // the start moved more: the end is held
        { two, 0, 2500, 2510, 10000, { { 2460, 2510 }, { 3000, 4000 } } },
        // the last range is bounded by the duration
        { two, 1, 3000.4, 12000, 10000, { { 0, 1000 }, { 3000, 10000 } } },
        // the neighbours leave less than 50 ms
        { { { 0, 1000 }, { 1020, 1040 }, { 1060, 2000 } }, 1, 1020, 1030, 10000,
            { { 0, 1000 }, { 1020, 1060 }, { 1060, 2000 } } },
        { two, 2, 0, 10, 10000, two },
        { two, 0, std::nan(""), 1e300, 10000, { { 0, 3000 }, { 3000, 4000 } } },
    };
    for (const auto& c : cases) {
        VideoSegments s = make(c.before);
        s.setRange(c.index, c.start, c.end, c.duration);
        EXPECT_EQ(s.ranges, c.after) << c.index << " " << c.start << " " << c.end;
    }
}

TEST(VideoSegmentsTest, NormalizedRangesSortMergeAndClip)
{
    const struct {
        TimeRanges in;
        double duration;
        TimeRanges out;
    } cases[] = {
        { { { 800, 20000 }, { 0, 500 } }, 10000, { { 0, 500 }, { 800, 10000 } } },
        { { { 0, 3000 }, { 2000, 5000 }, { 5000, 6000 } }, 10000, { { 0, 6000 } } },
        { { { 4000, 3000 }, { -50, 100 }, { 12000, 13000 } }, 10000, { { 0, 100 } } },
        { { { 0, std::numeric_limits<double>::infinity() }, { 10, 20 } }, 10000, { { 10, 20 } } },
        { { { 0, 5000 } }, std::nan(""), { { 0, 5000 } } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalizedRanges(c.in, c.duration), c.out);

    TimeRanges many;
    for (int i = 0; i < 100000; ++i)
        many.append({ (i * 7919) % 100000 * 10.0, (i * 7919) % 100000 * 10.0 + 15 });
    const TimeRanges merged = normalizedRanges(many, 2e6);
    ASSERT_FALSE(merged.isEmpty());
    for (qsizetype i = 1; i < merged.size(); ++i)
        EXPECT_LT(merged[i - 1].second, merged[i].first);
}
