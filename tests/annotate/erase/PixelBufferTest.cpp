#include "annotate/erase/PixelBuffer.h"

#include <gtest/gtest.h>

using namespace kivrel::erase;

namespace {

QImage gradientImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 10, y * 10, 7));
    return image;
}

std::array<int, 3> rgb(const PixelBuffer& b, int x, int y)
{
    const uint8_t* p = b.pixel(x, y);
    return { p[0], p[1], p[2] };
}

} // namespace

TEST(PixelBuffer, FromImageClampsToTheEdges)
{
    EXPECT_TRUE(PixelBuffer::fromImage(QImage(), QRect(0, 0, 4, 4)).isEmpty());
    const QImage image = gradientImage(10, 10);
    EXPECT_TRUE(PixelBuffer::fromImage(image, QRect(QPoint(5, 0), QPoint(4, 3))).isEmpty());

    const PixelBuffer b = PixelBuffer::fromImage(image, QRect(-2, -2, 6, 6));
    ASSERT_EQ(b.width, 6);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rgb(b, 4, i), rgb(b, 4, 2)) << "row " << i;
        EXPECT_EQ(rgb(b, i, 4), rgb(b, 2, 4)) << "column " << i;
    }
    EXPECT_EQ(rgb(b, 5, 5), (std::array<int, 3> { 30, 30, 7 }));
}

TEST(RegionSizes, MarginBandAndWorkRect)
{
    const struct {
        QRect rect;
        int margin;
        int band;
    } cases[] = {
        { QRect(0, 0, 10, 10), 3, 2 },
        { QRect(0, 0, 100, 40), 5, 3 },
        { QRect(0, 0, 500, 400), 16, 8 },
        { QRect(0, 0, 1, 1), 3, 2 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(regionMargin(c.rect), c.margin);
        EXPECT_EQ(regionBand(c.rect), c.band);
        EXPECT_EQ(regionGrowCap(c.rect), c.margin + 32);
    }
    EXPECT_EQ(regionWorkRect(QRect(100, 100, 100, 40)), QRect(58, 58, 184, 124));
}

TEST(Mask, BoundsCountAndFill)
{
    Mask mask(10, 8);
    EXPECT_TRUE(mask.bounds().isNull());
    mask.at(3, 5) = 255;
    EXPECT_EQ(mask.bounds(), QRect(3, 5, 1, 1));
    mask.fillRect(QRect(8, 6, 5, 5)); // clipped to the mask
    EXPECT_EQ(mask.count(), 1 + 4);
    mask.clear();
    EXPECT_EQ(mask.count(), 0);
}

TEST(Mask, DilateMakesSquares)
{
    Mask mask(9, 9);
    mask.at(4, 4) = 255;
    dilate(mask, 0);
    EXPECT_EQ(mask.count(), 1);
    dilate(mask, 2);
    EXPECT_EQ(mask.count(), 25);
    EXPECT_EQ(mask.bounds(), QRect(2, 2, 5, 5));

    Mask corner(9, 9);
    corner.at(0, 0) = 255;
    dilate(corner, 2);
    EXPECT_EQ(corner.bounds(), QRect(0, 0, 3, 3));
}

TEST(Mask, GrowOutwardStaysInsideTheLimit)
{
    const auto always = [](int, int) { return true; };
    Mask mask(20, 20);
    mask.at(10, 10) = 255;
    growMaskOutward(mask, QSize(20, 20), QRect(5, 5, 10, 10), always);
    EXPECT_EQ(mask.count(), 100);

    Mask outside(20, 20);
    outside.at(1, 1) = 255;
    growMaskOutward(outside, QSize(20, 20), QRect(5, 5, 10, 10), always);
    EXPECT_EQ(outside.count(), 1); // no seed inside the limit

    Mask wrongSize(20, 20);
    wrongSize.at(10, 10) = 255;
    growMaskOutward(wrongSize, QSize(19, 20), QRect(0, 0, 20, 20), always);
    EXPECT_EQ(wrongSize.count(), 1);

    // Only 4-connected chains of accepted pixels grow.
    Mask chain(10, 3);
    chain.at(0, 1) = 255;
    growMaskOutward(chain, QSize(10, 3), QRect(0, 0, 10, 3), [](int, int y) { return y == 1; });
    EXPECT_EQ(chain.count(), 10);
}

TEST(HarmonicFill, FillsFromTheSurroundings)
{
    // Flat surroundings give exactly their colour.
    PixelBuffer flat(30, 20);
    for (size_t i = 0; i < flat.data.size(); i += 3) {
        flat.data[i] = 10;
        flat.data[i + 1] = 200;
        flat.data[i + 2] = 99;
    }
    Mask hole(30, 20);
    hole.fillRect(QRect(5, 5, 12, 9));
    PixelBuffer filled = flat;
    for (int y = 5; y < 14; ++y)
        for (int x = 5; x < 17; ++x)
            filled.pixel(x, y)[0] = 0;
    harmonicFill(filled, hole, 8);
    EXPECT_EQ(filled.data, flat.data);

    // Black and white halves with the column between them masked: the
    // midpoint grey (127.5, reached from below within the sweeps).
    PixelBuffer halves(21, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 11; x < 21; ++x)
            std::fill_n(halves.pixel(x, y), 3, 255);
    Mask column(21, 10);
    column.fillRect(QRect(10, 0, 1, 10));
    harmonicFill(halves, column, 8);
    for (int y = 0; y < 10; ++y) {
        for (const int v : rgb(halves, 10, y))
            EXPECT_NEAR(v, 127.5, 0.5) << y;
        EXPECT_EQ(rgb(halves, 9, y), (std::array<int, 3> { 0, 0, 0 }));
    }

    // 3x3 with its centre masked: the mean of the four neighbours.
    PixelBuffer small(3, 3);
    small.pixel(1, 0)[0] = 40;
    small.pixel(0, 1)[0] = 80;
    small.pixel(2, 1)[0] = 120;
    small.pixel(1, 2)[0] = 161;
    Mask centre(3, 3);
    centre.at(1, 1) = 255;
    harmonicFill(small, centre, 8);
    EXPECT_EQ(small.pixel(1, 1)[0], 100); // 100.25
}

TEST(HarmonicFill, LeavesAloneWhatItCannotSolve)
{
    PixelBuffer buffer(6, 6);
    buffer.pixel(2, 2)[1] = 77;
    const PixelBuffer before = buffer;

    Mask all(6, 6);
    all.fillRect(QRect(0, 0, 6, 6));
    harmonicFill(buffer, all, 8);
    EXPECT_EQ(buffer.data, before.data);

    Mask other(5, 6);
    other.at(2, 2) = 255;
    harmonicFill(buffer, other, 8);
    EXPECT_EQ(buffer.data, before.data);

    harmonicFill(buffer, Mask(6, 6), 8);
    EXPECT_EQ(buffer.data, before.data);
}
