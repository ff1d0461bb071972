// The aligner's measures and the location of frames on the canvas.

#include "capture/scroll/ScrollAligner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

namespace {

// A reduced view of given rows of a tall random texture (0..255 samples,
// smoothed a little across columns so that pooling keeps detail).
struct Texture {
    int width = 0;
    std::vector<unsigned char> samples; // width x rows

    Texture(int w, int rows, unsigned seed)
        : width(w)
        , samples(static_cast<std::size_t>(w) * rows)
    {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> value(0, 255);
        for (auto& s : samples)
            s = static_cast<unsigned char>(value(rng));
    }

    // Rows repeat with the given period.
    void repeatEvery(int period, int from, int to)
    {
        for (int r = from + period; r < to; ++r)
            std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(r - period) * width, width,
                samples.begin() + static_cast<std::ptrdiff_t>(r) * width);
    }

    scroll::FrameView view(int row0, int rows) const
    {
        scroll::FrameView v;
        v.width = width;
        v.height = rows;
        v.luma.assign(samples.begin() + static_cast<std::ptrdiff_t>(row0) * width,
            samples.begin() + static_cast<std::ptrdiff_t>(row0 + rows) * width);
        scroll::ComputeRowTexture(&v);
        return v;
    }

    scroll::Canvas canvas(int row0, int rows) const
    {
        scroll::Canvas c;
        c.InitFrom(samples.data() + static_cast<std::size_t>(row0) * width, width, rows);
        return c;
    }
};

scroll::FrameView flatView(int width, int rows, unsigned char value)
{
    scroll::FrameView v;
    v.width = width;
    v.height = rows;
    v.luma.assign(static_cast<std::size_t>(width) * rows, value);
    scroll::ComputeRowTexture(&v);
    return v;
}

} // namespace

TEST(ScrollAlignerMeasures, BuildPrefixPoolsWrittenRowsOnly)
{
    // Width 5: two pooled columns, the second holding one sample per row.
    std::vector<unsigned char> data = { 1, 1, 1, 1, 7, 2, 2, 2, 2, 9 };
    scroll::Canvas canvas;
    canvas.InitFrom(data.data(), 5, 2);
    scroll::Aligner aligner;
    ASSERT_TRUE(aligner.BuildPrefix(canvas, -3, 2));
    EXPECT_EQ(aligner.cols, 2);
    EXPECT_EQ(aligner.pool, 4);
    ASSERT_EQ(aligner.prefix.size(), 12u);
    // Rows -3..-1 lie above the canvas: all table rows up to the top are equal.
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(aligner.prefix[static_cast<std::size_t>(i) * 2], 0);
        EXPECT_EQ(aligner.prefix[static_cast<std::size_t>(i) * 2 + 1], 0);
    }
    EXPECT_EQ(aligner.prefix[8], 4);
    EXPECT_EQ(aligner.prefix[9], 7);
    EXPECT_EQ(aligner.prefix[10], 12);
    EXPECT_EQ(aligner.prefix[11], 16);

    canvas.MarkWritten(1, 2, false);
    ASSERT_TRUE(aligner.BuildPrefix(canvas, 0, 2));
    EXPECT_EQ(aligner.prefix[4], 4); // the unwritten row adds nothing
    EXPECT_EQ(aligner.prefix[5], 7);

    EXPECT_FALSE(aligner.BuildPrefix(canvas, 2, 2));
    EXPECT_FALSE(aligner.BuildPrefix(scroll::Canvas(), 0, 2));
}

TEST(ScrollAlignerMeasures, ChooseBandPicksTheMostTexturedUpperBand)
{
    scroll::Aligner aligner;
    EXPECT_EQ(aligner.ChooseBand(flatView(40, 300, 128), 0, 300, 64), -1);

    // Two equally textured bands at rows 50 and 200 on a flat page.
    scroll::FrameView v = flatView(40, 300, 128);
    for (int band : { 50, 200 }) {
        for (int r = band; r < band + 64; ++r) {
            for (int c = 0; c < 40; ++c)
                v.luma[static_cast<std::size_t>(r) * 40 + c] = ((r + c) % 2) ? 0 : 255;
        }
    }
    scroll::ComputeRowTexture(&v);
    EXPECT_EQ(aligner.ChooseBand(v, 0, 300, 64), 50);
    EXPECT_EQ(aligner.ChooseBand(v, 120, 300, 64), 200);
    EXPECT_EQ(aligner.ChooseBand(v, 0, 60, 64), -1); // no room for a band
}

TEST(ScrollAlignerMeasures, BandMaeFullIgnoresTheWorstThird)
{
    Texture texture(64, 200, 3);
    scroll::Canvas canvas = texture.canvas(0, 200);
    scroll::FrameView frame = texture.view(0, 200);
    scroll::Aligner aligner;
    EXPECT_EQ(aligner.BandMaeFull(canvas, frame, 40, 40, 36, 32), 0.0f);

    // 12 of 36 rows differ strongly; the other 24 by exactly 2 per sample.
    for (int i = 0; i < 36; ++i) {
        for (int c = 0; c < 64; ++c) {
            unsigned char& s = frame.luma[static_cast<std::size_t>(40 + i) * 64 + c];
            if (i % 3 == 0)
                s = static_cast<unsigned char>(255 - s);
            else
                s = static_cast<unsigned char>(s < 128 ? s + 2 : s - 2);
        }
    }
    EXPECT_FLOAT_EQ(aligner.BandMaeFull(canvas, frame, 40, 40, 36, 32), 2.0f);

    // Rows differing by random amounts: the mean of the 24 smallest row
    // errors (each the row's mean absolute difference, in fractions).
    std::mt19937 rng(8);
    std::uniform_int_distribution<int> change(0, 255);
    std::vector<double> rowErrors;
    for (int i = 0; i < 36; ++i) {
        int sum = 0;
        for (int c = 0; c < 64; ++c) {
            unsigned char& s = frame.luma[static_cast<std::size_t>(40 + i) * 64 + c];
            s = static_cast<unsigned char>(change(rng));
            sum += std::abs(int(s) - int(canvas.Row(40 + i)[c]));
        }
        rowErrors.push_back(sum / 64.0);
    }
    std::sort(rowErrors.begin(), rowErrors.end());
    const double smallest = std::accumulate(rowErrors.begin(), rowErrors.begin() + 24, 0.0);
    EXPECT_NEAR(aligner.BandMaeFull(canvas, frame, 40, 40, 36, 32), smallest / 24, 1e-4);

    // Smooth content a row off differs by under a level per sample; that
    // must not round to a perfect match.
    for (int i = 0; i < 36; ++i) {
        for (int c = 0; c < 64; ++c) {
            const unsigned char base = canvas.Row(40 + i)[c];
            frame.luma[static_cast<std::size_t>(40 + i) * 64 + c]
                = static_cast<unsigned char>(c % 4 == 0 ? (base < 255 ? base + 1 : base - 1) : base);
        }
    }
    EXPECT_FLOAT_EQ(aligner.BandMaeFull(canvas, frame, 40, 40, 36, 32), 0.25f);

    EXPECT_EQ(aligner.BandMaeFull(canvas, frame, 40, 40, 36, 37), -1.0f); // too few rows
    canvas.MarkWritten(60, 61, false);
    EXPECT_EQ(aligner.BandMaeFull(canvas, frame, 40, 40, 36, 32), -1.0f);
    EXPECT_EQ(aligner.BandMaeFull(canvas, frame, 40, 40, 0, 1), -1.0f);
}

TEST(ScrollAlignerMeasures, FftRoundTripsAndFindsAFrequency)
{
    std::vector<float> re(16), im(16, 0.0f);
    for (int i = 0; i < 16; ++i)
        re[static_cast<std::size_t>(i)] = static_cast<float>(std::cos(2 * 3.14159265358979 * 3 * i / 16.0));
    const std::vector<float> original = re;
    scroll::FftInPlace(re, im, false);
    EXPECT_NEAR(re[3], 8.0f, 1e-4);
    EXPECT_NEAR(re[13], 8.0f, 1e-4);
    EXPECT_NEAR(re[4], 0.0f, 1e-4);
    scroll::FftInPlace(re, im, true);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(re[static_cast<std::size_t>(i)], original[static_cast<std::size_t>(i)], 1e-5);
        EXPECT_NEAR(im[static_cast<std::size_t>(i)], 0.0f, 1e-5);
    }
}

TEST(ScrollAlignerMeasures, PhaseShiftOfShiftedTextures)
{
    scroll::Aligner aligner;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> value(0.0f, 255.0f);
    std::vector<float> source(160);
    for (float& v : source)
        v = value(rng);
    std::vector<float> b(source.begin() + 5, source.begin() + 155);
    std::vector<float> ahead(source.begin() + 2, source.begin() + 152); // a[i] = b[i - 3]
    std::vector<float> behind(source.begin() + 8, source.begin() + 158); // a[i] = b[i + 3]
    EXPECT_NEAR(aligner.PhaseShift1D(ahead, b), 3.0, 0.01);
    EXPECT_NEAR(aligner.PhaseShift1D(behind, b), -3.0, 0.01);
    EXPECT_NEAR(aligner.PhaseShift1D(b, b), 0.0, 0.01);

    EXPECT_EQ(aligner.PhaseShift1D(std::vector<float>(31, 1.0f), std::vector<float>(31, 2.0f)), 0.0);
    EXPECT_EQ(aligner.PhaseShift1D(std::vector<float>(64, 9.0f), std::vector<float>(64, 9.0f)), 0.0);
    EXPECT_EQ(aligner.PhaseShift1D(b, std::vector<float>(149, 0.0f)), 0.0);
}

TEST(ScrollLocate, FrameHeightBelow192IsNeverFound)
{
    Texture texture(120, 1200, 5);
    scroll::Aligner aligner;
    for (int height : { 191, 192 }) {
        scroll::Canvas canvas = texture.canvas(0, height);
        const scroll::LocateResult r = aligner.Locate(texture.view(40, height), canvas, 0, 0);
        EXPECT_EQ(r.found, height == 192) << height;
        if (r.found) {
            EXPECT_EQ(r.delta, 40);
        }
    }
}

TEST(ScrollLocate, WindowRadiusIsFrameHeightLess96AndWidensWithMisses)
{
    // 192-row frames: radius 96 without misses, 192 after one miss.
    Texture texture(120, 1200, 6);
    scroll::Canvas canvas = texture.canvas(0, 600);
    scroll::Aligner aligner;
    EXPECT_TRUE(aligner.Locate(texture.view(90, 192), canvas, 0, 0).found);
    EXPECT_FALSE(aligner.Locate(texture.view(150, 192), canvas, 0, 0).found);
    scroll::Aligner widened;
    const scroll::LocateResult r = widened.Locate(texture.view(150, 192), canvas, 0, 1);
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.delta, 150);
}

TEST(ScrollLocate, FindsAScrolledTexturedPage)
{
    Texture texture(480, 3000, 8);
    scroll::Canvas canvas = texture.canvas(0, 1100);
    scroll::Aligner aligner;
    aligner.lastStep = 280;
    aligner.hasLastStep = true;
    const scroll::LocateResult r = aligner.Locate(texture.view(300, 800), canvas, 0, 0);
    ASSERT_TRUE(r.found);
    EXPECT_TRUE(r.consistent);
    EXPECT_EQ(r.delta, 300);
    EXPECT_EQ(r.stripCount, 17); // 16 strips of 48 rows and one of 32
    EXPECT_EQ(r.strips.back().rows, 32);
    EXPECT_EQ(r.stripsAgree, 17);
    EXPECT_EQ(aligner.lastStep, 300);
    EXPECT_NEAR(r.subRow, 0.0, 0.05);
    EXPECT_EQ(r.mae, 0.0);
}

TEST(ScrollLocate, IdenticalFrameStaysAndSmallStepBackSnapsToTheHint)
{
    Texture texture(240, 2000, 9);
    scroll::Canvas canvas = texture.canvas(0, 1000);
    scroll::Aligner aligner;
    scroll::LocateResult r = aligner.Locate(texture.view(200, 600), canvas, 200, 0);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.delta, 200);
    EXPECT_FALSE(aligner.hasLastStep);

    aligner.lastStep = 50;
    aligner.hasLastStep = true;
    r = aligner.Locate(texture.view(197, 600), canvas, 200, 0); // 3 rows back
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.delta, 200);
    EXPECT_EQ(aligner.lastStep, 50);
    for (const scroll::StripEstimate& s : r.strips) {
        if (s.status == 1) {
            EXPECT_EQ(s.delta, 200);
        }
    }
}

TEST(ScrollLocate, RepeatingRowsAreAmbiguous)
{
    // A page whose rows repeat every 40 rows has no single answer.
    Texture texture(240, 1400, 10);
    texture.repeatEvery(40, 0, 1400);
    scroll::Canvas canvas = texture.canvas(0, 700);
    scroll::Aligner aligner;
    const scroll::LocateResult r = aligner.Locate(texture.view(100, 600), canvas, 0, 0);
    EXPECT_FALSE(r.found) << r.delta;
}

TEST(ScrollLocate, FixedHeaderStripsDisagree)
{
    // Content scrolls by 40 rows under a textured 96-row header.
    Texture content(240, 2000, 12);
    Texture header(240, 96, 13);
    auto withHeader = [&](int offset) {
        scroll::FrameView v = content.view(offset, 700);
        std::copy(header.samples.begin(), header.samples.end(), v.luma.begin());
        scroll::ComputeRowTexture(&v);
        return v;
    };
    const scroll::FrameView first = withHeader(0);
    scroll::Canvas canvas;
    canvas.InitFrom(first.luma.data(), 240, 700);
    scroll::Aligner aligner;
    const scroll::LocateResult r = aligner.Locate(withHeader(40), canvas, 0, 0);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.delta, 40);
    EXPECT_EQ(r.strips[0].status, 2);
    EXPECT_EQ(r.strips[0].delta, 0);
    EXPECT_EQ(r.strips[1].status, 2);
    EXPECT_EQ(r.strips[2].status, 1);
}

TEST(ScrollLocate, NewContentBelowTheCanvasTakesTheOffset)
{
    Texture texture(240, 2000, 14);
    scroll::Canvas canvas = texture.canvas(0, 600);
    scroll::Aligner aligner;
    const scroll::LocateResult r = aligner.Locate(texture.view(500, 600), canvas, 0, 0);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.delta, 500);
    // Strips from row 100 on lie below the canvas: unmeasured, agreeing.
    for (const scroll::StripEstimate& s : r.strips) {
        if (s.row0 >= 96) {
            EXPECT_TRUE(s.fromGlobal) << s.row0;
            EXPECT_EQ(s.status, 1);
            EXPECT_EQ(s.delta, 500);
        }
    }
}

TEST(ScrollLocate, StepFarBeyondThePreviousIsInconsistent)
{
    Texture texture(120, 5000, 15);
    scroll::Canvas canvas = texture.canvas(0, 2300);
    scroll::Aligner aligner;
    aligner.lastStep = 300;
    aligner.hasLastStep = true;
    const scroll::LocateResult r = aligner.Locate(texture.view(2000, 2100), canvas, 0, 0);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.delta, 2000);
    EXPECT_FALSE(r.consistent);
    EXPECT_EQ(aligner.lastStep, 2000);
}

TEST(ScrollLocate, BadInputGivesTheInitialResult)
{
    Texture texture(120, 600, 16);
    scroll::Aligner aligner;
    scroll::Canvas canvas = texture.canvas(0, 300);
    EXPECT_FALSE(aligner.Locate(texture.view(0, 300), scroll::Canvas(), 0, 0).found);
    scroll::FrameView narrower = Texture(119, 300, 17).view(0, 300);
    EXPECT_FALSE(aligner.Locate(narrower, canvas, 0, 0).found);
    EXPECT_FALSE(aligner.Locate(flatView(120, 300, 40), canvas, 0, 0).found);
}
