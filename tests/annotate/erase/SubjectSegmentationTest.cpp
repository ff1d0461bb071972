#include "annotate/erase/SubjectSegmentation.h"

#include "BufferHelpers.h"

#include <gtest/gtest.h>

using namespace kivrel::erase;
using kivrel::test::filledBuffer;
using kivrel::test::paintGrey;

TEST(SubjectSegmentation, DarkSquareOnGrey)
{
    PixelBuffer buffer = filledBuffer(140, 140, 200, 200, 200);
    const QRect region(20, 20, 100, 100);
    const QRect square(60, 60, 20, 20);
    paintGrey(buffer, square, 30);
    SubjectStats stats;
    const Mask mask = segmentSubject(buffer, region, &stats);
    EXPECT_TRUE(stats.ok);
    EXPECT_DOUBLE_EQ(stats.fraction, 0.04);
    EXPECT_EQ(stats.iterations, 2);
    EXPECT_EQ(stats.downsample, 1);
    EXPECT_EQ(mask.bounds(), square);
    EXPECT_EQ(mask.count(), 400);
}

TEST(SubjectSegmentation, FlatRegionIsNotTrusted)
{
    const PixelBuffer buffer = filledBuffer(120, 120, 150, 150, 150);
    const QRect region(20, 20, 80, 80);
    SubjectStats stats;
    const Mask mask = segmentSubject(buffer, region, &stats);
    EXPECT_FALSE(stats.ok);
    EXPECT_DOUBLE_EQ(stats.fraction, 1.0);
    EXPECT_EQ(stats.iterations, 1);
    EXPECT_EQ(mask.count(), 80 * 80);
}

TEST(SubjectSegmentation, TooSmallOrNoRing)
{
    const PixelBuffer buffer = filledBuffer(60, 60, 120, 120, 120);
    const struct {
        QRect region;
        int pixels;
    } cases[] = {
        { QRect(10, 10, 7, 20), 7 * 20 }, // narrower than 8 pixels
        { QRect(0, 0, 60, 60), 60 * 60 }, // the whole buffer: no ring
        { QRect(55, 10, 20, 20), 5 * 20 }, // clipped to 5 wide
        { QRect(100, 100, 10, 10), 0 }, // misses the buffer
    };
    for (const auto& c : cases) {
        SubjectStats stats;
        stats.iterations = 99;
        const Mask mask = segmentSubject(buffer, c.region, &stats);
        EXPECT_EQ(mask.count(), c.pixels);
        EXPECT_FALSE(stats.ok);
        EXPECT_EQ(stats.iterations, 0);
        EXPECT_EQ(stats.downsample, 1);
        EXPECT_EQ(stats.fraction, 0.0);
    }
    EXPECT_EQ(segmentSubject(PixelBuffer(), QRect(0, 0, 10, 10), nullptr).count(), 0);
}

TEST(SubjectSegmentation, CellSizeFollowsTheLongerSide)
{
    const struct {
        int side;
        int downsample;
    } cases[] = { { 112, 1 }, { 113, 2 }, { 300, 3 } };
    for (const auto& c : cases) {
        PixelBuffer buffer = filledBuffer(c.side + 60, 80, 210, 210, 210);
        const QRect region(30, 20, c.side, 40);
        paintGrey(buffer, QRect(30 + c.side / 2 - 8, 32, 16, 16), 20);
        SubjectStats stats;
        segmentSubject(buffer, region, &stats);
        EXPECT_EQ(stats.downsample, c.downsample) << c.side;
        EXPECT_GE(stats.iterations, 1);
    }
}
