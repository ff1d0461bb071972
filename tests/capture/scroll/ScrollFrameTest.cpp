// Frame reduction and the reduced canvas of the scrolling-capture stitcher.

#include "capture/scroll/ScrollFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <vector>

namespace {

std::vector<unsigned char> solidImage(
    int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = 255;
    }
    return rgba;
}

std::vector<unsigned char> rowsOf(int width, int rows, unsigned char firstValue)
{
    std::vector<unsigned char> data(static_cast<std::size_t>(width) * rows);
    for (int r = 0; r < rows; ++r)
        std::fill_n(data.begin() + static_cast<std::ptrdiff_t>(r) * width, width,
            static_cast<unsigned char>(firstValue + r));
    return data;
}

} // namespace

TEST(ScrollReduceFrame, StepAndWidthFollowTheSelectionWidth)
{
    struct Case {
        int w, step, width, lastGroup;
    };
    for (const Case c : { Case { 480, 1, 480, 1 }, Case { 481, 2, 241, 1 }, Case { 960, 2, 480, 2 },
             Case { 961, 3, 321, 1 } }) {
        // Every pixel of the last group is white, the rest black: the last
        // sample tells how many pixels the group averaged.
        std::vector<unsigned char> rgba = solidImage(c.w, 2, 0, 0, 0);
        for (int r = 0; r < 2; ++r) {
            for (int x = c.w - c.lastGroup; x < c.w; ++x)
                std::fill_n(rgba.begin() + (static_cast<std::ptrdiff_t>(r) * c.w + x) * 4, 3, 255);
        }
        scroll::FrameView view;
        scroll::ReduceFrame(rgba.data(), c.w, 0, 0, c.w, 2, &view);
        EXPECT_EQ(view.step, c.step) << c.w;
        EXPECT_EQ(view.width, c.width) << c.w;
        EXPECT_EQ(view.height, 2);
        EXPECT_EQ(view.luma[static_cast<std::size_t>(c.width) - 1], 255) << c.w;
    }
}

TEST(ScrollReduceFrame, SamplesAreRoundedMeanLuma)
{
    std::vector<unsigned char> white = solidImage(4, 1, 255, 255, 255);
    std::vector<unsigned char> red = solidImage(4, 1, 255, 0, 0);
    scroll::FrameView view;
    scroll::ReduceFrame(white.data(), 4, 0, 0, 4, 1, &view);
    EXPECT_EQ(view.luma, std::vector<unsigned char>(4, 255));
    scroll::ReduceFrame(red.data(), 4, 0, 0, 4, 1, &view);
    EXPECT_EQ(view.luma, std::vector<unsigned char>(4, 77));

    // Two pixels of 0 and 1 grey averaged: (256 + 128*2) / 512 rounds to 1.
    std::vector<unsigned char> pair = solidImage(962, 1, 0, 0, 0);
    std::fill_n(pair.begin() + 4, 3, 1);
    scroll::ReduceFrame(pair.data(), 962, 0, 0, 962, 1, &view);
    ASSERT_EQ(view.step, 3);
    EXPECT_EQ(view.luma[0], 0); // (256*1 + 128*3) / 768 = 0
}

TEST(ScrollReduceFrame, EveryLoopMatchesTheMeanLumaOfEveryGroup)
{
    // Random pixels against the plain formula, for each reduction loop the
    // processor runs and both byte orders: steps 1 to 9 with whole and partial
    // last groups, the largest step the vector loops take (4095) and the
    // smallest they leave (4096), a selection that does not start at the
    // image's edge (so no load is aligned), and the AND of the alpha bytes.
    std::mt19937 rng(4);
    std::uniform_int_distribution<int> byte(0, 255);
    struct Kernel {
        scroll::ReduceKernel kernel;
        const char* name;
    };
    const Kernel kernels[] = { { scroll::ReduceKernel::Scalar, "scalar" },
        { scroll::ReduceKernel::Sse41, "SSE4.1" }, { scroll::ReduceKernel::Avx2, "AVX2" } };
    for (const Kernel k : kernels) {
        if (!scroll::ReduceKernelSupported(k.kernel))
            std::printf("this processor has no %s: that loop is not tested\n", k.name);
    }
    struct Size {
        int w, h;
    };
    for (const Size size :
        { Size { 7, 3 }, Size { 479, 3 }, Size { 480, 3 }, Size { 481, 3 }, Size { 961, 3 }, Size { 1444, 3 },
            Size { 1917, 3 }, Size { 1920, 3 }, Size { 2561, 3 }, Size { 3839, 3 }, Size { 3840, 3 },
            Size { 4100, 3 }, Size { 480 * 4095, 1 }, Size { 480 * 4095 + 1, 1 } }) {
        const int w = size.w;
        const int h = size.h;
        const int imageWidth = w + 5;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(imageWidth) * (h + 2) * 4);
        for (auto& b : pixels)
            b = static_cast<unsigned char>(byte(rng));
        for (const Kernel k : kernels) {
            if (!scroll::ReduceKernelSupported(k.kernel))
                continue;
            for (const scroll::PixelOrder order : { scroll::PixelOrder::Rgba, scroll::PixelOrder::Bgra }) {
                // Weights of bytes 0, 1 and 2.
                const long long wt[3] = { order == scroll::PixelOrder::Rgba ? 77 : 29, 150,
                    order == scroll::PixelOrder::Rgba ? 29 : 77 };
                scroll::FrameView view;
                const int alpha
                    = scroll::ReducePixels(pixels.data(), imageWidth, 3, 2, w, h, order, k.kernel, &view);
                ASSERT_EQ(view.step, (w + 479) / 480);
                ASSERT_EQ(view.width, (w + view.step - 1) / view.step);
                int expectedAlpha = 255;
                for (int r = 0; r < h; ++r) {
                    for (int c = 0; c < view.width; ++c) {
                        long long sums[3] = { 0, 0, 0 };
                        const int end = std::min(view.step * (c + 1), w);
                        const long long n = end - view.step * c;
                        for (int x = view.step * c; x < end; ++x) {
                            const std::size_t at = (static_cast<std::size_t>(2 + r) * imageWidth + 3 + x) * 4;
                            for (int ch = 0; ch < 3; ++ch)
                                sums[ch] += pixels[at + ch];
                            expectedAlpha &= pixels[at + 3];
                        }
                        const long long expected
                            = (wt[0] * sums[0] + wt[1] * sums[1] + wt[2] * sums[2] + 128 * n) / (256 * n);
                        ASSERT_EQ(view.luma[static_cast<std::size_t>(r) * view.width + c], expected)
                            << k.name << " " << w << " " << r << " " << c;
                    }
                }
                EXPECT_EQ(alpha, expectedAlpha) << k.name << " " << w;
            }
        }
    }
}

TEST(ScrollReduceFrame, OpaquePixelsReportAlpha255)
{
    for (const int w : { 7, 1920, 3840 }) {
        const std::vector<unsigned char> rgba = solidImage(w, 2, 10, 200, 30);
        scroll::FrameView view;
        EXPECT_EQ(scroll::ReducePixels(rgba.data(), w, 0, 0, w, 2, scroll::PixelOrder::Bgra,
                      scroll::BestReduceKernel(), &view),
            255);
        // 77 * 30 + 150 * 200 + 29 * 10 = 32600: bytes 0 and 2 trade weights.
        EXPECT_EQ(view.luma[0], (32600 + 128) / 256) << w;
    }
}

TEST(ScrollReduceFrame, ReadsOnlyTheSelection)
{
    // A 10x6 image, black, with the 4x3 selection at (3, 2) grey 100.
    std::vector<unsigned char> rgba = solidImage(10, 6, 0, 0, 0);
    for (int y = 2; y < 5; ++y) {
        for (int x = 3; x < 7; ++x)
            std::fill_n(rgba.begin() + (static_cast<std::ptrdiff_t>(y) * 10 + x) * 4, 3, 100);
    }
    scroll::FrameView view;
    scroll::ReduceFrame(rgba.data(), 10, 3, 2, 4, 3, &view);
    EXPECT_EQ(view.luma, std::vector<unsigned char>(12, 100));
}

TEST(ScrollReduceFrame, BadInputLeavesAnEmptyView)
{
    std::vector<unsigned char> rgba = solidImage(8, 8, 9, 9, 9);
    scroll::FrameView view;
    scroll::ReduceFrame(rgba.data(), 8, 0, 0, 8, 8, &view);
    ASSERT_EQ(view.height, 8);
    for (auto args : { std::array { 8, 0 }, std::array { 0, 8 } }) {
        scroll::ReduceFrame(rgba.data(), 8, 0, 0, args[0], args[1], &view);
        EXPECT_EQ(view.width, 0);
        EXPECT_EQ(view.height, 0);
        EXPECT_EQ(view.step, 1);
        EXPECT_TRUE(view.luma.empty());
    }
    scroll::ReduceFrame(nullptr, 8, 0, 0, 8, 8, &view);
    EXPECT_EQ(view.height, 0);
}

TEST(ScrollRowTexture, MeasuresChangeToTheRowAbove)
{
    scroll::FrameView flat;
    std::vector<unsigned char> rgba = solidImage(16, 5, 40, 80, 120);
    scroll::ReduceFrame(rgba.data(), 16, 0, 0, 16, 5, &flat);
    EXPECT_EQ(flat.rowTexture, std::vector<std::int32_t>(5, 0));
    EXPECT_EQ(flat.texturePrefix, std::vector<std::int64_t>(6, 0));

    scroll::FrameView view;
    view.width = 3;
    view.height = 3;
    view.luma = { 0, 0, 0, 10, 20, 30, 10, 20, 0 };
    scroll::ComputeRowTexture(&view);
    EXPECT_EQ(view.rowTexture, (std::vector<std::int32_t> { 60, 60, 30 }));
    EXPECT_EQ(view.texturePrefix, (std::vector<std::int64_t> { 0, 60, 120, 150 }));

    scroll::FrameView single;
    single.width = 3;
    single.height = 1;
    single.luma = { 1, 200, 3 };
    scroll::ComputeRowTexture(&single);
    EXPECT_EQ(single.rowTexture, std::vector<std::int32_t> { 0 });
}

TEST(ScrollPoolColumns, SumsGroupsAndZeroesPastTheRow)
{
    const unsigned char row[5] = { 1, 2, 3, 4, 5 };
    int out[3] = { -1, -1, -1 };
    scroll::PoolColumns(row, 5, 3, 4, out);
    EXPECT_EQ(out[0], 10);
    EXPECT_EQ(out[1], 5);
    EXPECT_EQ(out[2], 0);
    scroll::PoolColumns(row, 5, 2, 0, out); // a pool below 1 counts as 1
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
}

TEST(ScrollCanvas, StartsWithSpareRowsAboveAndBelow)
{
    const std::vector<unsigned char> data = rowsOf(3, 100, 0);
    scroll::Canvas canvas;
    canvas.InitFrom(data.data(), 3, 100);
    EXPECT_EQ(canvas.capacity, 4196);
    EXPECT_EQ(canvas.origin, -2048);
    EXPECT_EQ(canvas.top, 0);
    EXPECT_EQ(canvas.rows, 100);
    EXPECT_TRUE(canvas.RangeWritten(0, 100));
    EXPECT_EQ(canvas.Row(42)[0], 42);

    scroll::Canvas empty;
    empty.InitFrom(nullptr, 3, 100);
    EXPECT_EQ(empty.rows, 0);
    EXPECT_EQ(empty.width, 0);
}

TEST(ScrollCanvas, GrowsUpwardKeepingEveryRowAtItsCanvasRow)
{
    const std::vector<unsigned char> data = rowsOf(3, 100, 0);
    scroll::Canvas canvas;
    canvas.InitFrom(data.data(), 3, 100);
    ASSERT_TRUE(canvas.EnsureRange(-2048, 100));
    EXPECT_EQ(canvas.capacity, 4196);
    EXPECT_EQ(canvas.origin, -2048);
    EXPECT_EQ(canvas.top, -2048);
    EXPECT_EQ(canvas.rows, 2148);

    ASSERT_TRUE(canvas.EnsureRange(-2049, 100));
    // The buffer grows above by half its size at least; its end stays put.
    EXPECT_LE(canvas.origin, -2049 - 4196 / 2);
    EXPECT_EQ(canvas.origin + canvas.capacity, -2048 + 4196);
    EXPECT_EQ(canvas.top, -2049);
    for (int y = 0; y < 100; ++y)
        ASSERT_EQ(canvas.Row(y)[2], y);
    EXPECT_FALSE(canvas.RangeWritten(-2049, 0)); // valid, not yet written
    EXPECT_TRUE(canvas.RangeWritten(0, 100));
}

TEST(ScrollCanvas, GrowsDownwardKeepingBytes)
{
    const std::vector<unsigned char> data = rowsOf(2, 10, 5);
    scroll::Canvas canvas;
    canvas.InitFrom(data.data(), 2, 10);
    ASSERT_TRUE(canvas.EnsureRange(0, 5000));
    EXPECT_EQ(canvas.rows, 5000);
    EXPECT_GE(canvas.origin + canvas.capacity, 5000);
    EXPECT_EQ(canvas.Row(9)[1], 14);
    EXPECT_FALSE(canvas.IsWritten(10));
    EXPECT_TRUE(canvas.IsWritten(9));
    EXPECT_FALSE(canvas.IsWritten(5000));
}

TEST(ScrollCanvas, RangeWrittenFollowsTheFlags)
{
    scroll::Canvas empty;
    EXPECT_TRUE(empty.RangeWritten(5, 5));
    EXPECT_FALSE(empty.RangeWritten(5, 6));

    const std::vector<unsigned char> data = rowsOf(2, 20, 0);
    scroll::Canvas canvas;
    canvas.InitFrom(data.data(), 2, 20);
    canvas.MarkWritten(5, 8, false);
    EXPECT_FALSE(canvas.RangeWritten(0, 20));
    EXPECT_TRUE(canvas.RangeWritten(0, 5));
    EXPECT_TRUE(canvas.RangeWritten(8, 20));
    EXPECT_FALSE(canvas.RangeWritten(7, 8));
    EXPECT_FALSE(canvas.RangeWritten(-1, 3)); // above the valid rows
    canvas.MarkWritten(-10, 100, true);
    EXPECT_TRUE(canvas.RangeWritten(0, 20));
}

TEST(ScrollCanvas, WriteRowsNeverWritesPartially)
{
    const std::vector<unsigned char> data = rowsOf(2, 10, 0);
    scroll::Canvas canvas;
    canvas.InitFrom(data.data(), 2, 10);
    canvas.EnsureRange(0, 20);
    const std::vector<unsigned char> src = rowsOf(2, 5, 100);
    canvas.WriteRows(src.data(), 0, 5, 16); // the last row would be row 20
    EXPECT_FALSE(canvas.IsWritten(16));
    EXPECT_FALSE(canvas.RangeWritten(10, 20));
    canvas.WriteRows(src.data(), 1, 5, 16);
    EXPECT_TRUE(canvas.RangeWritten(16, 20));
    EXPECT_EQ(canvas.Row(16)[0], 101);
    EXPECT_EQ(canvas.Row(19)[1], 104);
}

TEST(ScrollCanvas, TrimBottomKeepsTheTop)
{
    const std::vector<unsigned char> data = rowsOf(2, 30, 0);
    scroll::Canvas canvas;
    canvas.InitFrom(data.data(), 2, 30);
    canvas.TrimBottom(40);
    EXPECT_EQ(canvas.rows, 30);
    canvas.TrimBottom(25);
    EXPECT_EQ(canvas.rows, 25);
    EXPECT_EQ(canvas.written.size(), 25u);
    canvas.TrimBottom(0);
    EXPECT_EQ(canvas.rows, 0);
    EXPECT_EQ(canvas.top, 0);
    canvas.InitFrom(data.data(), 2, 30);
    canvas.TrimBottom(-5);
    EXPECT_EQ(canvas.rows, 0);
    EXPECT_EQ(canvas.top, 0);
}
