#include "ocr/TensorFill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace kivrel::ocr {
namespace {

constexpr float kMean[3] = { 0.485f, 0.456f, 0.406f };
constexpr float kStd[3] = { 0.229f, 0.224f, 0.225f };
constexpr float kSentinel = -7.0f;

std::vector<quint32> noise(int w, int h, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<quint32> pixels(std::size_t(w) * h);
    for (quint32& p : pixels)
        p = 0xff000000u | (random() & 0xffffffu);
    return pixels;
}

struct FillCase {
    int imageW, imageH, x, y, srcW, srcH, dstW, dstH;
};

std::vector<float> fill(
    void (*fn)(const TensorFillArgs&), const std::vector<quint32>& pixels, const FillCase& c, int rowStride)
{
    const std::size_t plane = std::size_t(rowStride) * (c.dstH + 1);
    std::vector<float> out(3 * plane, kSentinel);
    fn({ pixels.data(), c.imageW, c.x, c.y, c.srcW, c.srcH, c.dstW, c.dstH, out.data(), plane, rowStride,
        kMean, kStd });
    return out;
}

// Enlargements, reductions, widths that are and are not multiples of four,
// sub-rectangles away from the origin, single rows and columns.
const FillCase kCases[] = {
    { 37, 23, 0, 0, 37, 23, 960, 608 },
    { 1000, 500, 0, 0, 1000, 500, 96, 48 },
    { 64, 64, 5, 7, 40, 20, 96, 48 },
    { 64, 64, 0, 0, 64, 64, 33, 31 },
    { 9, 9, 3, 2, 1, 1, 7, 5 },
    { 300, 40, 10, 3, 283, 37, 367, 48 },
    { 6, 6, 0, 0, 6, 6, 192, 192 },
    { 50, 80, 49, 0, 1, 80, 3, 48 },
};

TEST(TensorFill, SseAndScalarPathsGiveIdenticalFloats)
{
    if (!hasSse41())
        GTEST_SKIP() << "this processor has no SSE4.1";
    unsigned seed = 1;
    for (const FillCase& c : kCases) {
        const std::vector<quint32> pixels = noise(c.imageW, c.imageH, seed++);
        const int rowStride = c.dstW + 5;
        const std::vector<float> scalar = fill(fillImageTensorScalar, pixels, c, rowStride);
        const std::vector<float> simd = fill(fillImageTensorSse41, pixels, c, rowStride);
        ASSERT_EQ(std::memcmp(scalar.data(), simd.data(), scalar.size() * sizeof(float)), 0)
            << c.srcW << "x" << c.srcH << " -> " << c.dstW << "x" << c.dstH;
    }
}

TEST(TensorFill, WritesOnlyTheDestinationArea)
{
    const FillCase c { 20, 10, 0, 0, 20, 10, 13, 7 };
    const std::vector<quint32> pixels = noise(c.imageW, c.imageH, 9);
    const int rowStride = 16;
    const std::vector<float> out = fill(fillImageTensor, pixels, c, rowStride);
    const std::size_t plane = std::size_t(rowStride) * (c.dstH + 1);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t inPlane = i % plane;
        const bool inside = int(inPlane / rowStride) < c.dstH && int(inPlane % rowStride) < c.dstW;
        EXPECT_EQ(out[i] != kSentinel, inside) << "index " << i;
    }
}

TEST(TensorFill, NormalisesEachChannelOfAUniformImage)
{
    const std::vector<quint32> pixels(16, 0xff336699u); // red 0x33, green 0x66, blue 0x99
    const float half[3] = { 0.5f, 0.5f, 0.5f };
    std::vector<float> out(3 * 12);
    fillImageTensor({ pixels.data(), 4, 0, 0, 4, 4, 4, 3, out.data(), 12, 4, half, half });
    const float expected[3] = { float(0x99) * (1.0f / 127.5f) - 1.0f, float(0x66) * (1.0f / 127.5f) - 1.0f,
        float(0x33) * (1.0f / 127.5f) - 1.0f };
    for (int c = 0; c < 3; ++c)
        EXPECT_FLOAT_EQ(out[std::size_t(c) * 12 + 5], expected[c]) << "plane " << c;
}

TEST(TensorFill, RoundsHalvesAwayFromZero)
{
    // Columns 0, 1, 0, 1, ... halved: every bilinear value is 0.5 and must
    // round to 1, not to the even 0, on both paths.
    std::vector<quint32> pixels;
    for (int i = 0; i < 8; ++i)
        pixels.push_back(i % 2 ? 0xff010101u : 0xff000000u);
    const float zero[3] = { 0.0f, 0.0f, 0.0f };
    const float unit[3] = { 1.0f / 255.0f, 1.0f / 255.0f, 1.0f / 255.0f };
    std::vector<void (*)(const TensorFillArgs&)> paths { fillImageTensorScalar };
    if (hasSse41())
        paths.push_back(fillImageTensorSse41);
    for (auto fn : paths) {
        float out[3 * 4] = {};
        fn({ pixels.data(), 8, 0, 0, 8, 1, 4, 1, out, 4, 4, zero, unit });
        for (float v : out)
            EXPECT_NEAR(v, 1.0f, 1e-6f);
    }
}

TEST(TensorFill, EmptyDestinationWritesNothing)
{
    const std::vector<quint32> pixels(4, 0xffffffffu);
    std::vector<float> out(12, kSentinel);
    fillImageTensor({ pixels.data(), 2, 0, 0, 2, 2, 0, 2, out.data(), 4, 2, kMean, kStd });
    fillImageTensor({ pixels.data(), 2, 0, 0, 2, 2, 2, 0, out.data(), 4, 2, kMean, kStd });
    for (float v : out)
        EXPECT_EQ(v, kSentinel);
}

} // namespace
} // namespace kivrel::ocr
