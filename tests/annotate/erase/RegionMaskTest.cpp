#include "annotate/erase/RegionMask.h"

#include "BufferHelpers.h"

#include <gtest/gtest.h>

using namespace kivrel::erase;
using kivrel::test::filledBuffer;
using kivrel::test::paintGrey;

TEST(RegionMask, SparseTextOnWhite)
{
    // Region 100x40 at (60,60): margin 5, band 3. Two thin "strokes", 10 %.
    PixelBuffer buffer = filledBuffer(220, 160, 255, 255, 255);
    const QRect region(60, 60, 100, 40);
    paintGrey(buffer, QRect(70, 70, 40, 5), 0);
    paintGrey(buffer, QRect(120, 80, 40, 5), 0); // touches the right edge of the region
    paintGrey(buffer, QRect(160, 82, 10, 2), 0); // sticks out of the region
    RegionMaskStats stats;
    PixelBuffer cleaned;
    const Mask mask = buildRegionMask(buffer, region, &stats, &cleaned);
    EXPECT_FALSE(stats.whole);
    EXPECT_EQ(stats.bandDeviation, 0.0);
    EXPECT_EQ(stats.threshold, 12);
    EXPECT_EQ(stats.foregroundPixels, 400);
    EXPECT_EQ(stats.maskPixels, mask.count());
    EXPECT_TRUE(mask.isSet(68, 68)); // dilation by 2
    EXPECT_FALSE(mask.isSet(67, 70)); // beyond the dilation
    EXPECT_TRUE(mask.isSet(169, 83)); // grown along the stroke beyond the region
    EXPECT_FALSE(mask.isSet(90, 90)); // plain background inside the region
}

TEST(RegionMask, DenseContentTakesTheWholeRegion)
{
    PixelBuffer buffer = filledBuffer(220, 160, 255, 255, 255);
    const QRect region(60, 60, 100, 40);
    paintGrey(buffer, QRect(60, 60, 40, 40), 30); // 40 %
    RegionMaskStats stats;
    const Mask mask = buildRegionMask(buffer, region, &stats);
    EXPECT_TRUE(stats.whole);
    EXPECT_EQ(stats.foregroundPixels, 1600);
    const int m = regionMargin(region);
    EXPECT_EQ(mask.bounds(), region.adjusted(-m, -m, m, m));
}

TEST(RegionMask, ThresholdFollowsTheRingDeviation)
{
    const struct {
        int step; // difference of the outer ring row to the inner one
        double deviation;
        int threshold;
    } cases[] = { { 0, 0, 12 }, { 7, 7, 14 }, { 30, 30, 60 }, { 60, 60, 96 } };
    for (const auto& c : cases) {
        // 10x10 region at (20,20): margin 3, band 2; the ring's two rows or
        // columns differ by `step`, so half the ring sits `step` from its edge.
        PixelBuffer buffer = filledBuffer(50, 50, 100, 100, 100);
        const QRect region(20, 20, 10, 10);
        paintGrey(buffer, QRect(15, 15, 20, 1), uint8_t(100 + c.step));
        paintGrey(buffer, QRect(15, 34, 20, 1), uint8_t(100 + c.step));
        paintGrey(buffer, QRect(15, 15, 1, 20), uint8_t(100 + c.step));
        paintGrey(buffer, QRect(34, 15, 1, 20), uint8_t(100 + c.step));
        RegionMaskStats stats;
        buildRegionMask(buffer, region, &stats);
        EXPECT_EQ(stats.bandDeviation, c.deviation) << c.step;
        EXPECT_EQ(stats.threshold, c.threshold) << c.step;
    }
}

TEST(RegionMask, FarEdgeColoursFallBackToTheBackground)
{
    // The top ring lines are 48 or 49 away from the background everywhere;
    // the other three sides hold the background colour.
    for (const int away : { 48, 49 }) {
        PixelBuffer buffer = filledBuffer(60, 60, 100, 100, 100);
        const QRect region(25, 25, 10, 10); // margin 3, band 2: top band rows 20..21
        paintGrey(buffer, QRect(0, 20, 60, 2), uint8_t(100 + away));
        PixelBuffer background;
        buildRegionMask(buffer, region, nullptr, nullptr, &background);
        // Just above the region the estimate is the top edge colour.
        EXPECT_EQ(background.pixel(30, 23)[0], away == 48 ? 148 : 100) << away;
    }
}

TEST(RegionMask, MissingTopSide)
{
    PixelBuffer buffer = filledBuffer(60, 60, 200, 200, 200);
    const QRect region(20, 2, 10, 10); // the top band would start above the buffer
    paintGrey(buffer, QRect(22, 5, 5, 2), 0);
    RegionMaskStats stats;
    PixelBuffer background;
    const Mask mask = buildRegionMask(buffer, region, &stats, nullptr, &background);
    EXPECT_EQ(background.pixel(25, 0)[0], 200); // estimated from the remaining sides
    EXPECT_FALSE(stats.whole);
    EXPECT_GT(mask.count(), 0);
}

TEST(RegionMask, NullOutputsAndBadInput)
{
    PixelBuffer buffer = filledBuffer(40, 40, 255, 255, 255);
    paintGrey(buffer, QRect(15, 15, 3, 3), 0);
    EXPECT_GT(buildRegionMask(buffer, QRect(10, 10, 15, 15), nullptr).count(), 0);

    RegionMaskStats stats;
    stats.threshold = -1;
    EXPECT_EQ(buildRegionMask(buffer, QRect(QPoint(10, 10), QPoint(5, 20)), &stats).count(), 0);
    EXPECT_EQ(buildRegionMask(buffer, QRect(100, 100, 5, 5), &stats).count(), 0);
    EXPECT_EQ(buildRegionMask(PixelBuffer(), QRect(0, 0, 5, 5), &stats).count(), 0);
    EXPECT_EQ(stats.threshold, -1); // untouched
}

TEST(RegionMask, ResidualTolerance)
{
    PixelBuffer image = filledBuffer(4, 1, 100, 100, 100);
    const PixelBuffer predicted = filledBuffer(4, 1, 100, 100, 100);
    image.pixel(1, 0)[2] = 110; // 10 away
    image.pixel(2, 0)[2] = 111; // 11 away
    Mask mask(4, 1);
    addResidualToMask(image, predicted, mask, QRect(0, 0, 4, 1), 10);
    EXPECT_FALSE(mask.isSet(1, 0));
    EXPECT_TRUE(mask.isSet(2, 0));
    EXPECT_EQ(mask.count(), 1);
}
