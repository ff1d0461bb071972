// The whole-frame checks behind frame placement: fixed rows, the ranking of
// matches and what a refused frame leaves behind.

#include "capture/scroll/ScrollSearch.h"
#include "capture/scroll/ScrollStitcher.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

scroll::FrameView viewOf(const std::vector<unsigned char>& page, int width, int offset, int rows)
{
    scroll::FrameView view;
    view.width = width;
    view.height = rows;
    view.luma.assign(page.begin() + static_cast<std::ptrdiff_t>(offset) * width,
        page.begin() + static_cast<std::ptrdiff_t>(offset + rows) * width);
    scroll::ComputeRowTexture(&view);
    return view;
}

// A page of random texture with blank stretches.
std::vector<unsigned char> texturedPage(int width, int rows, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> level(0, 255);
    std::vector<unsigned char> page(static_cast<std::size_t>(width) * rows, 250);
    for (int r = 0; r < rows; ++r) {
        if ((r / 40) % 3 == 2)
            continue; // blank
        for (int c = 0; c < width; ++c)
            page[static_cast<std::size_t>(r) * width + c] = static_cast<unsigned char>(level(rng));
    }
    return page;
}

void paintBar(scroll::FrameView& view, int from, int to)
{
    for (int r = from; r < to; ++r) {
        for (int c = 0; c < view.width; ++c)
            view.luma[static_cast<std::size_t>(r) * view.width + c]
                = static_cast<unsigned char>(r == from ? 40 : (c % 7 ? 60 : 200));
    }
    scroll::ComputeRowTexture(&view);
}

// The rows [offset, offset + height) of a grey page as opaque RGBA pixels in
// `rgba`, which the returned pointer reads.
const unsigned char* greyFrame(const std::vector<unsigned char>& page, int width, int height, int offset,
    std::vector<unsigned char>* rgba)
{
    rgba->resize(static_cast<std::size_t>(width) * height * 4);
    for (int i = 0; i < width * height; ++i) {
        const unsigned char v = page[static_cast<std::size_t>(offset) * width + i];
        unsigned char* px = rgba->data() + 4 * static_cast<std::size_t>(i);
        px[0] = px[1] = px[2] = v;
        px[3] = 255;
    }
    return rgba->data();
}

} // namespace

TEST(ScrollFixedRows, BarsWithDetailCountAndBlankPageRowsDoNot)
{
    const int width = 64;
    const std::vector<unsigned char> page = texturedPage(width, 1200, 3);
    struct Case {
        const char* name;
        int from, to, step; // page rows of the two frames' tops: from, from + step
        int header, footer; // bar rows painted over both frames
        int top, bottom; // expected fixed rows
    };
    const Case cases[] = {
        { "header and footer", 0, 300, 30, 24, 18, 24, 18 },
        { "footer only", 0, 300, 55, 0, 40, 0, 40 },
        { "no bars", 0, 300, 30, 0, 0, 0, 0 },
        // Both frames end in the same blank page stretch: not a bar.
        { "blank page rows at the bottom", 50, 300, 3, 0, 0, 0, 0 },
        { "no motion", 0, 300, 0, 24, 18, 0, 0 },
    };
    for (const Case& c : cases) {
        scroll::FrameView a = viewOf(page, width, c.from, c.to);
        scroll::FrameView b = viewOf(page, width, c.from + c.step, c.to);
        if (c.header > 0) {
            paintBar(a, 0, c.header);
            paintBar(b, 0, c.header);
        }
        if (c.footer > 0) {
            paintBar(a, c.to - c.footer, c.to);
            paintBar(b, c.to - c.footer, c.to);
        }
        const scroll::FixedRows fixed = scroll::FindFixedRows(a, b);
        EXPECT_EQ(fixed.moved, c.step != 0) << c.name;
        EXPECT_EQ(fixed.top, c.top) << c.name;
        EXPECT_EQ(fixed.bottom, c.bottom) << c.name;
    }
}

TEST(ScrollShiftSearch, EqualErrorsGoToMoreDetailThenToTheNearerOffset)
{
    using scroll::OverlapScore;
    const auto score = [](int delta, double trimmed, double mean, double texture) {
        OverlapScore s;
        s.delta = delta;
        s.rows = 100;
        s.trimmed = trimmed;
        s.mean = mean;
        s.texture = texture;
        return s;
    };
    struct Case {
        const char* name;
        OverlapScore a, b;
        int predicted;
        bool aBetter;
    };
    const Case cases[] = {
        { "lower error", score(500, 0.2, 0.3, 5), score(100, 1.5, 1.5, 5), 100, true },
        { "fractions of a level count", score(500, 0.4, 0.4, 5), score(100, 0.9, 0.9, 5), 100, true },
        { "trimmed tie, lower mean over all rows", score(500, 0, 0.1, 5), score(100, 0, 2.0, 5), 100, true },
        { "tie, more detail compared", score(500, 0, 0, 8), score(100, 0, 0, 0.5), 100, true },
        { "tie, nearer the prediction", score(130, 0, 0, 5), score(400, 0, 0, 5), 100, true },
        { "tie, a far offset never wins", score(400, 0, 0, 5), score(130, 0, 0, 5), 100, false },
        { "uncompared loses", score(100, -1, -1, 0), score(900, 10, 10, 5), 100, false },
        { "one misplaced heading over a blank overlap counts", score(540, 0, 0, 0.023),
            score(542, 0, 0.041, 0.02), 600, true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scroll::ShiftSearch::Better(c.a, c.b, c.predicted), c.aBetter) << c.name;
        EXPECT_EQ(scroll::ShiftSearch::Better(c.b, c.a, c.predicted), !c.aBetter) << c.name;
    }

    // Neighbouring offsets each within the tolerance of the next must not
    // hand the match on, step by step, towards the prediction.
    const std::vector<OverlapScore> run = { score(538, 0, 0.044, 0.025), score(539, 0, 0.024, 0.024),
        score(540, 0, 0, 0.023), score(541, 0, 0.023, 0.022), score(542, 0, 0.041, 0.02),
        score(543, 0, 0.051, 0.017), score(544, 0, 0.059, 0) };
    std::vector<std::size_t> pool;
    for (std::size_t i = 0; i < run.size(); ++i)
        pool.push_back(i);
    EXPECT_EQ(run[scroll::ShiftSearch::BestOf(run, pool, 600)].delta, 540);
}

// A page of rows repeating every `period` rows, a band of random texture
// every `bandEvery` rows, or a smooth ramp: pages where many offsets match
// nearly or exactly as well.
std::vector<unsigned char> patternPage(int width, int rows, int period, int bandEvery, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> level(0, 255);
    std::vector<unsigned char> page(static_cast<std::size_t>(width) * rows, 245);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < width; ++c) {
            unsigned char v = 245;
            if (period > 0)
                v = static_cast<unsigned char>((r % period) < 3 && c % 9 < 6 ? 30 : 245);
            else if (bandEvery == 0)
                v = static_cast<unsigned char>((r / 3 + c / 5) % 256);
            page[static_cast<std::size_t>(r) * width + c] = v;
        }
        if (bandEvery > 0 && r % bandEvery < 20) {
            for (int c = 0; c < width; ++c)
                page[static_cast<std::size_t>(r) * width + c] = static_cast<unsigned char>(level(rng));
        }
    }
    return page;
}

TEST(ScrollShiftSearch, LeavingHopelessOffsetsOutKeepsTheBestMinimaAndAnswers)
{
    const int width = 160;
    const int frameRows = 300;
    struct PageCase {
        const char* name;
        std::vector<unsigned char> page;
    };
    const PageCase pages[] = {
        { "random texture with blank stretches", texturedPage(width, 1400, 21) },
        { "rows repeating every 23 rows", patternPage(width, 1400, 23, 0, 4) },
        { "one textured band every 400 rows", patternPage(width, 1400, 0, 400, 5) },
        { "smooth ramp", patternPage(width, 1400, 0, 0, 6) },
    };
    struct Case {
        const char* name;
        int frameTop; // page row at the frame's top
        int hole0, hole1; // canvas rows left unwritten
        int keep;
        std::vector<int> seeds;
    };
    const Case cases[] = {
        { "seeded at the true offset", 640, 0, 0, 2, { 640, 600 } },
        { "seeded far off", 640, 0, 0, 2, { 100, 300 } },
        { "no seeds", 640, 0, 0, 2, {} },
        { "one minimum", 500, 0, 0, 1, { 500 } },
        { "eight minima", 640, 0, 0, 8, { 640 } },
        { "frame past the canvas end", 820, 0, 0, 2, { 820 } },
        { "unwritten rows inside the canvas", 640, 700, 760, 2, { 640 } },
    };
    bool leftSomeUnfinished = false;
    bool skippedSome = false;
    for (const PageCase& p : pages) {
        for (const Case& c : cases) {
            scroll::Canvas canvas;
            canvas.InitFrom(p.page.data(), width, 1000);
            if (c.hole1 > c.hole0)
                canvas.MarkWritten(c.hole0, c.hole1, false);
            const scroll::FrameView frame = viewOf(p.page, width, c.frameTop, frameRows);
            const int lo = 600 - 500;
            const int hi = 600 + 500;
            scroll::ShiftSearch whole;
            whole.Prepare(frame, canvas, 0, frameRows, lo, hi, 40, 620);
            scroll::ShiftSearch pruned;
            pruned.Prepare(frame, canvas, 0, frameRows, lo, hi, 40, 620, c.keep, c.seeds);
            const std::vector<int>& all = whole.Minima();
            ASSERT_FALSE(all.empty()) << p.name << ": " << c.name;
            const auto firstOf = [](const std::vector<int>& v, std::size_t n) {
                return std::vector<int>(
                    v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min(n, v.size())));
            };
            EXPECT_EQ(firstOf(pruned.Minima(), static_cast<std::size_t>(c.keep)),
                firstOf(all, static_cast<std::size_t>(c.keep)))
                << p.name << ": " << c.name;
            leftSomeUnfinished = leftSomeUnfinished || pruned.coarseRowsCompared < whole.coarseRowsCompared;
            pruned.Widen(8);
            EXPECT_EQ(firstOf(pruned.Minima(), 8), firstOf(all, 8))
                << p.name << ": " << c.name << ", widened";

            // Refining: scoring only the offsets whose bound leaves them a
            // chance gives the answers of scoring every one.
            const std::vector<int> seeds = { c.frameTop - 40, 600 };
            const std::vector<scroll::OverlapScore> every
                = pruned.Refine(frame, canvas, seeds, 8, 620, false);
            const int everyScored = pruned.refinedOffsets;
            const std::vector<scroll::OverlapScore> likely = pruned.Refine(frame, canvas, seeds, 8, 620);
            skippedSome = skippedSome || pruned.refinedOffsets - everyScored < everyScored;
            ASSERT_EQ(likely.size() > 1, every.size() > 1) << p.name << ": " << c.name;
            for (std::size_t i = 0; i < std::min<std::size_t>(2, every.size()); ++i) {
                EXPECT_EQ(likely[i].delta, every[i].delta) << p.name << ": " << c.name << ", answer " << i;
                EXPECT_EQ(likely[i].trimmed, every[i].trimmed)
                    << p.name << ": " << c.name << ", answer " << i;
                EXPECT_EQ(likely[i].mean, every[i].mean) << p.name << ": " << c.name << ", answer " << i;
            }
        }
    }
    // Otherwise the cases above would show nothing about unfinished offsets
    // and offsets left unscored.
    EXPECT_TRUE(leftSomeUnfinished);
    EXPECT_TRUE(skippedSome);
}

TEST(ScrollStitcherStepMemory, ARefusedFrameIsNotRemembered)
{
    const int width = 120;
    const std::vector<unsigned char> page = texturedPage(width, 4000, 9);
    const int H = 400;
    std::vector<unsigned char> rgba;
    const auto frameAt = [&](int offset) { return greyFrame(page, width, H, offset, &rgba); };
    scroll::Stitcher stitcher;
    ASSERT_GT(stitcher.Init(frameAt(0), width, H, 0, 0, width, H), 0);
    ASSERT_EQ(stitcher.AddFrame(frameAt(60)).delta, 60);
    EXPECT_EQ(stitcher.aligner.lastStep, 60);
    // Far away from anything stitched: refused, and the step stays 60.
    EXPECT_EQ(stitcher.AddFrame(frameAt(2500)).status, -1);
    EXPECT_EQ(stitcher.aligner.lastStep, 60);
    EXPECT_EQ(stitcher.missCount, 1);
    // A fast step after that is placed where it is.
    const scroll::FrameResult r = stitcher.AddFrame(frameAt(60 + 310));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.delta, 370);
    EXPECT_EQ(stitcher.aligner.lastStep, 310);
}

// Thin grey text on white, too faint for the aligner's texture test: frames
// moved by the remembered step are confirmed over the whole overlap, any
// other step is searched for, and each lands where it belongs.
TEST(ScrollStitcherStepMemory, FaintTextMovedByTheRememberedStepIsConfirmed)
{
    const int width = 160;
    const int H = 320;
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> column(0, width - 1);
    std::vector<unsigned char> page(static_cast<std::size_t>(width) * 3000, 245);
    for (int line = 0; line < 3000 / 14; ++line) {
        for (int dot = 0; dot < 12; ++dot) {
            const int c = column(rng);
            for (int r = line * 14 + 4; r < line * 14 + 6; ++r)
                page[static_cast<std::size_t>(r) * width + c] = 190;
        }
    }
    std::vector<unsigned char> rgba;
    const auto frameAt = [&](int offset) { return greyFrame(page, width, H, offset, &rgba); };
    struct Step {
        int offset;
        bool searched;
    };
    // 70, then 70 again (the remembered step), then 120 and 35 (new steps),
    // then 35 again.
    const Step steps[] = { { 70, true }, { 140, false }, { 260, true }, { 295, true }, { 330, false } };
    scroll::Stitcher stitcher;
    ASSERT_GT(stitcher.Init(frameAt(0), width, H, 0, 0, width, H), 0);
    for (const Step& step : steps) {
        const scroll::FrameResult r = stitcher.AddFrame(frameAt(step.offset));
        ASSERT_EQ(r.votes, 0) << "the aligner found offset " << step.offset;
        EXPECT_EQ(r.status, 1) << step.offset;
        EXPECT_EQ(r.delta, step.offset);
        EXPECT_EQ(r.searched, step.searched) << step.offset;
    }
}
