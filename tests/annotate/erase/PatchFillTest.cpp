#include "annotate/erase/PatchFill.h"

#include <gtest/gtest.h>

using namespace kivrel::erase;

namespace {

// A pattern with a period of 8 pixels in both directions.
PixelBuffer stripes(int w, int h)
{
    PixelBuffer buffer(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = buffer.pixel(x, y);
            p[0] = (x % 8) < 4 ? 220 : 40;
            p[1] = (y % 8) < 4 ? 180 : 60;
            p[2] = static_cast<uint8_t>(((x + y) % 8) * 20);
        }
    }
    return buffer;
}

} // namespace

TEST(PatchFill, NothingToDo)
{
    PixelBuffer buffer = stripes(20, 20);
    const PixelBuffer before = buffer;
    patchFill(buffer, Mask(20, 20));
    EXPECT_EQ(buffer.data, before.data);
    PixelBuffer empty;
    Mask mask(0, 0);
    patchFill(empty, mask);
    EXPECT_TRUE(empty.data.empty());
}

TEST(PatchFill, ContinuesAPatternAndKeepsEverythingElse)
{
    const PixelBuffer clean = stripes(64, 64);
    PixelBuffer buffer = clean;
    Mask hole(64, 64);
    hole.fillRect(QRect(27, 27, 10, 10));
    for (int y = 27; y < 37; ++y)
        for (int x = 27; x < 37; ++x)
            std::fill_n(buffer.pixel(x, y), 3, 0);
    patchFill(buffer, hole);

    int wrong = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool same = std::equal(buffer.pixel(x, y), buffer.pixel(x, y) + 3, clean.pixel(x, y));
            if (!hole.isSet(x, y)) {
                ASSERT_TRUE(same) << x << "," << y; // unmasked pixels never change
            } else if (!same) {
                ++wrong;
            }
        }
    }
    // A periodic pattern is continued through the hole almost exactly.
    EXPECT_LT(wrong, 10);
}

TEST(PatchFill, SameInputSameOutput)
{
    PixelBuffer a = stripes(80, 60);
    for (int i = 0; i < 80 * 60; i += 7)
        a.data[static_cast<size_t>(i) * 3] ^= 0x15; // break the period a little
    Mask hole(80, 60);
    hole.fillRect(QRect(30, 20, 25, 18));
    PixelBuffer b = a;
    patchFill(a, hole);
    patchFill(b, hole);
    EXPECT_EQ(a.data, b.data);
}

TEST(PatchFill, TinyBufferGetsTheSmoothFillOnly)
{
    PixelBuffer buffer(8, 8);
    for (size_t i = 0; i < buffer.data.size(); ++i)
        buffer.data[i] = 90;
    Mask hole(8, 8);
    hole.fillRect(QRect(3, 3, 2, 2));
    for (int y = 3; y < 5; ++y)
        for (int x = 3; x < 5; ++x)
            std::fill_n(buffer.pixel(x, y), 3, 0);
    patchFill(buffer, hole);
    EXPECT_EQ(buffer.pixel(3, 3)[0], 90);
    EXPECT_EQ(buffer.pixel(4, 4)[2], 90);
}

TEST(PatchFill, HoleWithoutAnyFreePatch)
{
    // Every 7x7 patch touches the hole: the smooth first guess stays.
    PixelBuffer buffer(12, 12);
    for (size_t i = 0; i < buffer.data.size(); ++i)
        buffer.data[i] = 50;
    Mask hole(12, 12);
    hole.fillRect(QRect(2, 2, 8, 8));
    patchFill(buffer, hole);
    EXPECT_EQ(buffer.pixel(6, 6)[1], 50);
}
