#include "ocr/TextDetection.h"

#include "ocr/LineInk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace kivrel::ocr {
namespace {

// A w x h grid of values, row by row.
template <typename T> struct Grid {
    int w = 0;
    int h = 0;
    std::vector<T> values;

    Grid(int width, int height, T fill)
        : w(width)
        , h(height)
        , values(std::size_t(width) * height, fill)
    { }
};

// A probability map to draw blocks on.
struct Map : Grid<float> {
    Map(int width, int height)
        : Grid(width, height, 0.0f)
    { }

    Map& block(int left, int top, int right, int bottom, float p = 0.9f)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                values[std::size_t(y) * w + x] = p;
        return *this;
    }

    Map& pixel(int x, int y, float p = 0.9f) { return block(x, y, x + 1, y + 1, p); }

    std::vector<TextBox> boxes(int* boxCount = nullptr, int imageW = 0, int imageH = 0, int margin = 0) const
    {
        std::vector<TextBox> out;
        int count = -1;
        boxesFromProbabilityMap(
            values.data(), w, w, h, imageW ? imageW : w, imageH ? imageH : h, out, count, margin);
        if (boxCount)
            *boxCount = count;
        return out;
    }
};

TEST(TextDetection, InputSizeTable)
{
    const struct {
        QSize image;
        QSize input;
    } cases[] = {
        { { 6, 6 }, { 192, 192 } }, // at most a 32-fold enlargement
        { { 300, 200 }, { 960, 640 } }, // small images grow to a long side of 960
        { { 1000, 500 }, { 1408, 704 } }, // others at most twofold, within a million pixels
        { { 800, 40 }, { 1600, 96 } }, // twofold
        { { 4000, 100 }, { 4096, 96 } }, // a long line is not squeezed
        { { 2400, 48 }, { 4096, 96 } }, { { 1920, 1080 }, { 1344, 736 } }, // a million pixels
        { { 3840, 2160 }, { 1344, 736 } }, { { 100, 4000 }, { 96, 4096 } }, { { 960, 960 }, { 992, 992 } },
        { { 100000, 20 }, { 4096, 32 } }, // never longer than 4,096, never below 32
    };
    for (const auto& c : cases)
        EXPECT_EQ(detectionInputSize(c.image.width(), c.image.height()), c.input)
            << c.image.width() << "x" << c.image.height();
}

TEST(TextDetection, MapBelowThresholdGivesNoBoxes)
{
    Map map(64, 32);
    map.block(0, 0, 64, 32, 0.2f); // not strictly above 0.2
    int count = -1;
    EXPECT_TRUE(map.boxes(&count).empty());
    EXPECT_EQ(count, 0);
}

TEST(TextDetection, UnclipsABlockByItsAreaOverPerimeter)
{
    Map map(64, 32);
    map.block(10, 10, 40, 20);
    int count = 0;
    const std::vector<TextBox> boxes = map.boxes(&count);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(count, 1);
    // d = 30 * 10 * 1.4 / (2 * 40) = 5.25
    EXPECT_EQ(boxes[0].left, 4);
    EXPECT_EQ(boxes[0].top, 4);
    EXPECT_EQ(boxes[0].right, 46);
    EXPECT_EQ(boxes[0].bottom, 26);
    EXPECT_FLOAT_EQ(boxes[0].score, 0.9f);
    EXPECT_EQ(boxes[0].pixelCount, 300);
}

TEST(TextDetection, BoxesAreMappedBackToImagePixels)
{
    Map map(64, 32);
    map.block(10, 10, 40, 20);
    const std::vector<TextBox> boxes = map.boxes(nullptr, 100, 48);
    ASSERT_EQ(boxes.size(), 1u);
    // sx = 100 / 64, sy = 48 / 32: floor on the near edges, ceil on the far ones.
    EXPECT_EQ(boxes[0].left, 6); // floor(4 * 1.5625)
    EXPECT_EQ(boxes[0].top, 6); // floor(4 * 1.5)
    EXPECT_EQ(boxes[0].right, 72); // ceil(46 * 1.5625)
    EXPECT_EQ(boxes[0].bottom, 39); // ceil(26 * 1.5)
}

// The image sits in a blank margin of the detection input: boxes are
// mapped from the image's part of the map, and a box reaching into the
// margin is cut at the image's edge.
TEST(TextDetection, BoxesLeaveTheMarginAroundTheImage)
{
    Map map(96, 64);
    map.block(26, 26, 56, 36).block(16, 44, 40, 48);
    const std::vector<TextBox> boxes = map.boxes(nullptr, 100, 48, 16);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].left, 6);
    EXPECT_EQ(boxes[0].top, 6);
    EXPECT_EQ(boxes[0].right, 72);
    EXPECT_EQ(boxes[0].bottom, 39);
    EXPECT_EQ(boxes[1].left, 0);
    EXPECT_EQ(boxes[1].bottom, 48);

    // Only a thin strip (one line selected tightly) gets a margin.
    EXPECT_EQ(detectionMargin(QSize(4096, 32)), 32);
    EXPECT_EQ(detectionMargin(QSize(1344, 768)), 0);
}

TEST(TextDetection, ComponentRules)
{
    const struct {
        const char* name;
        void (*draw)(Map&);
        int kept; // boxes kept in input space
    } cases[] = {
        { "runs touching at a corner join", [](Map& m) { m.block(10, 10, 13, 13).block(13, 13, 16, 16); },
            1 },
        { "a column apart they stay apart", [](Map& m) { m.block(10, 10, 13, 13).block(14, 13, 17, 16); },
            2 },
        { "three pixels are dropped", [](Map& m) { m.pixel(10, 10).pixel(11, 11).pixel(12, 12); }, 0 },
        { "four pixels on a diagonal are kept",
            [](Map& m) { m.pixel(10, 10).pixel(11, 11).pixel(12, 12).pixel(13, 13); }, 1 },
        { "two pixels high is dropped", [](Map& m) { m.block(10, 10, 30, 12); }, 0 },
        { "three pixels high is kept", [](Map& m) { m.block(10, 10, 30, 13); }, 1 },
        { "two pixels wide is dropped", [](Map& m) { m.block(10, 10, 12, 30); }, 0 },
        { "mean probability 0.39 is dropped", [](Map& m) { m.block(10, 10, 30, 20, 0.39f); }, 0 },
        { "mean probability 0.41 is kept", [](Map& m) { m.block(10, 10, 30, 20, 0.41f); }, 1 },
    };
    for (const auto& c : cases) {
        Map map(64, 48);
        c.draw(map);
        int count = -1;
        map.boxes(&count);
        EXPECT_EQ(count, c.kept) << c.name;
    }
}

TEST(TextDetection, WordsCloseTogetherJoinIntoOneLine)
{
    Map map(200, 40);
    map.block(10, 10, 40, 20).block(60, 10, 90, 20); // gap 20: expanded boxes 9 apart, under 0.8 x 22
    int count = 0;
    const std::vector<TextBox> boxes = map.boxes(&count);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].left, 4);
    EXPECT_EQ(boxes[0].right, 96);
    EXPECT_EQ(boxes[0].pixelCount, 600);
}

TEST(TextDetection, DistantWordsStayApartInOneRowLeftToRight)
{
    Map map(300, 40);
    // The right word scores higher, so it is taken first when joining.
    map.block(10, 10, 40, 20, 0.6f).block(150, 10, 180, 20, 0.95f);
    const std::vector<TextBox> boxes = map.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_LT(boxes[0].left, boxes[1].left);
    EXPECT_FLOAT_EQ(boxes[0].score, 0.6f);
}

// Pieces of one line broken at a blank about a character wide (CJK prose at
// a pair of full-width punctuation marks) join before reading order; blanks
// that go on as gutters between the boxes of a neighbouring line, wider
// blanks and boxes of another height or baseline stay apart.
TEST(TextDetection, LinePiecesOnOneBaselineJoin)
{
    using Boxes = std::vector<TextBox>;
    const auto box = [](int left, int top, int right, int bottom) {
        return TextBox { left, top, right, bottom, 0.8f, (right - left) * (bottom - top) / 2 };
    };
    const struct {
        const char* name;
        Boxes in;
        Boxes out; // left, top, right and bottom, by left edge
    } cases[] = {
        { "a line broken a character apart", { box(120, 0, 300, 20), box(0, 0, 100, 20) },
            { box(0, 0, 300, 20) } },
        { "blank one and a half lines wide", { box(0, 0, 100, 20), box(130, 0, 300, 20) },
            { box(0, 0, 300, 20) } },
        { "blank two lines wide", { box(0, 0, 100, 20), box(140, 0, 300, 20) },
            { box(0, 0, 100, 20), box(140, 0, 300, 20) } },
        { "pieces of a slightly different height", { box(0, 0, 100, 20), box(120, 1, 300, 19) },
            { box(0, 0, 300, 20) } },
        { "a box half the height", { box(0, 0, 100, 20), box(120, 5, 300, 15) },
            { box(0, 0, 100, 20), box(120, 5, 300, 15) } },
        { "off the baseline", { box(0, 0, 100, 20), box(120, 8, 300, 28) },
            { box(0, 0, 100, 20), box(120, 8, 300, 28) } },
        { "above a short line ending before the blank",
            { box(0, 0, 100, 20), box(120, 0, 300, 20), box(0, 30, 60, 50) },
            { box(0, 0, 300, 20), box(0, 30, 60, 50) } },
        { "between full lines",
            { box(0, -30, 300, -10), box(0, 0, 100, 20), box(120, 0, 300, 20), box(0, 30, 290, 50) },
            { box(0, -30, 300, -10), box(0, 0, 300, 20), box(0, 30, 290, 50) } },
        { "table cells: the blank goes on below",
            { box(0, 0, 100, 20), box(120, 0, 200, 20), box(0, 30, 90, 50), box(125, 30, 210, 50) },
            { box(0, 0, 100, 20), box(0, 30, 90, 50), box(120, 0, 200, 20), box(125, 30, 210, 50) } },
        { "columns: the blank goes on above a short line",
            { box(0, -30, 95, -10), box(118, -30, 300, -10), box(0, 0, 100, 20), box(120, 0, 300, 20),
                box(0, 30, 60, 50) },
            { box(0, -30, 95, -10), box(0, 0, 100, 20), box(0, 30, 60, 50), box(118, -30, 300, -10),
                box(120, 0, 300, 20) } },
        { "a mark found on its own in the blank",
            { box(0, 0, 100, 20), box(104, 4, 112, 16), box(125, 0, 300, 20) }, { box(0, 0, 300, 20) } },
        { "something taller in the blank",
            { box(0, 0, 100, 20), box(105, -10, 115, 40), box(125, 0, 300, 20) },
            { box(0, 0, 100, 20), box(105, -10, 115, 40), box(125, 0, 300, 20) } },
        { "three pieces", { box(250, 0, 400, 20), box(0, 0, 100, 20), box(120, 0, 230, 20) },
            { box(0, 0, 400, 20) } },
    };
    for (const auto& c : cases) {
        const Boxes joined = joinLinePieces(c.in);
        ASSERT_EQ(joined.size(), c.out.size()) << c.name;
        int pixels = 0;
        for (const TextBox& b : c.in)
            pixels += b.pixelCount;
        int joinedPixels = 0;
        for (std::size_t i = 0; i < joined.size(); ++i) {
            const TextBox& j = joined[i];
            const TextBox& e = c.out[i];
            EXPECT_EQ(std::make_tuple(j.left, j.top, j.right, j.bottom),
                std::make_tuple(e.left, e.top, e.right, e.bottom))
                << c.name << ", box " << i;
            EXPECT_FLOAT_EQ(j.score, 0.8f) << c.name;
            joinedPixels += j.pixelCount;
        }
        EXPECT_EQ(joinedPixels, pixels) << c.name;
    }
}

// A line broken at its blank above a short line reads as one line, before
// the short one.
TEST(TextDetection, BrokenLineIsReadBeforeTheShortLineBelowIt)
{
    // Probability blocks 10 high: boxes about 24 high, the broken line's
    // pieces about 24 apart.
    Map map(420, 80);
    map.block(20, 10, 150, 20).block(187, 10, 400, 20).block(20, 45, 120, 55);
    const std::vector<TextBox> boxes = map.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_LT(boxes[0].left, 20);
    EXPECT_GT(boxes[0].right, 400);
    EXPECT_GT(boxes[1].top, 30);
}

TEST(TextDetection, RowsGroupBoxesOfDifferentHeights)
{
    Map map(400, 120);
    map.block(20, 20, 60, 30); // small word
    map.block(200, 14, 260, 34); // taller word further right, starts higher
    map.block(30, 80, 90, 90); // next row
    const std::vector<TextBox> boxes = map.boxes();
    ASSERT_EQ(boxes.size(), 3u);
    // The taller box starts higher but shares the row: left to right first.
    EXPECT_LT(boxes[0].left, 100);
    EXPECT_GT(boxes[1].left, 150);
    EXPECT_GT(boxes[2].top, 60);
}

// Two columns whose lines share baselines: a narrow column beside a wrapped
// paragraph is a sidebar, read first; cells beside cells, or times beside
// log messages of any length, are rows of a table.
TEST(TextDetection, AlignedColumnsAreASidebarOnlyBesideAParagraph)
{
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> left; // each row's left line [from, to)
        std::vector<std::pair<int, int>> right;
        bool columnByColumn;
    } cases[] = {
        { "navigation beside a paragraph", { { 10, 70 }, { 10, 90 }, { 10, 60 }, { 10, 80 } },
            { { 150, 650 }, { 150, 640 }, { 150, 655 }, { 150, 600 } }, true },
        { "cells beside cells", { { 10, 70 }, { 10, 90 }, { 10, 60 }, { 10, 80 } },
            { { 150, 200 }, { 150, 230 }, { 150, 210 }, { 150, 190 } }, false },
        { "times beside log messages", { { 10, 90 }, { 10, 90 }, { 10, 90 }, { 10, 90 } },
            { { 150, 650 }, { 150, 380 }, { 150, 520 }, { 150, 300 } }, false },
    };
    for (const auto& c : cases) {
        Map map(700, 130);
        for (std::size_t r = 0; r < c.left.size(); ++r) {
            const int top = 20 + 25 * int(r);
            map.block(c.left[r].first, top, c.left[r].second, top + 10);
            map.block(c.right[r].first, top, c.right[r].second, top + 10);
        }
        const std::vector<TextBox> boxes = map.boxes();
        ASSERT_EQ(boxes.size(), 8u) << c.name;
        std::vector<bool> leftSide;
        for (const TextBox& b : boxes)
            leftSide.push_back(b.left < 100);
        const std::vector<bool> columns { true, true, true, true, false, false, false, false };
        const std::vector<bool> rows { true, false, true, false, true, false, true, false };
        EXPECT_EQ(leftSide, c.columnByColumn ? columns : rows) << c.name;
    }
}

// An image of dark bars on white, standing for words; boxes come from a map
// of one block per detected line.
struct BarImage : Grid<quint32> {
    BarImage(int width, int height)
        : Grid(width, height, 0xffffffffu)
    { }

    void fill(int left, int top, int right, int bottom)
    {
        for (int y = top; y < bottom; ++y)
            for (int c = left; c < right; ++c)
                values[std::size_t(y) * w + c] = 0xff202020u;
    }

    // Words of 40 px with 6 px spaces from left to right on rows [top, top + 10).
    void words(int left, int right, int top)
    {
        for (int x = left; x < right; x += 46)
            for (int y = top; y < top + 10; ++y)
                for (int c = x; c < std::min(x + 40, right); ++c)
                    values[std::size_t(y) * w + c] = 0xff202020u;
    }
};

// Lines joined across a narrow gutter are split into their columns, which
// are then read one after the other; wide spaces that do not run down
// between inked neighbours split nothing.
TEST(TextDetection, LinesSplitAtGuttersBetweenInkedNeighbours)
{
    struct Row {
        int top;
        std::vector<std::pair<int, int>> spans; // inked word runs
    };
    const std::vector<std::pair<int, int>> twoColumns { { 20, 320 }, { 344, 644 } };
    const std::vector<std::pair<int, int>> across { { 20, 644 } };
    const struct {
        const char* name;
        std::vector<Row> rows;
        std::vector<int> lefts; // the boxes' left edges in reading order, rounded to tens
    } cases[] = {
        { "two columns 24 px apart", { { 20, twoColumns }, { 45, twoColumns }, { 70, twoColumns } },
            { 10, 10, 10, 340, 340, 340 } },
        { "a line across the gutter keeps its neighbours whole",
            { { 20, twoColumns }, { 45, across }, { 70, twoColumns } }, { 10, 10, 10 } },
        { "a wide space inside one line",
            { { 20, across }, { 45, { { 20, 300 }, { 330, 644 } } }, { 70, across } }, { 10, 10, 10 } },
        { "a wide space above a shorter line",
            { { 20, across }, { 45, { { 20, 300 }, { 330, 644 } } }, { 70, { { 20, 200 } } } },
            { 10, 10, 10 } },
        { "one line alone", { { 45, { { 20, 300 }, { 330, 644 } } } }, { 10 } },
    };
    for (const auto& c : cases) {
        BarImage image(680, 100);
        Map map(680, 100);
        for (const Row& row : c.rows) {
            for (const auto& [left, right] : row.spans)
                image.words(left, right, row.top);
            map.block(row.spans.front().first, row.top, row.spans.back().second, row.top + 10);
        }
        const ImagePixels pixels { image.values.data(), image.w };
        std::vector<TextBox> boxes;
        int count = 0;
        boxesFromProbabilityMap(
            map.values.data(), map.w, map.w, map.h, map.w, map.h, boxes, count, 0, &pixels);
        std::vector<int> lefts;
        for (const TextBox& b : boxes)
            lefts.push_back(b.left / 10 * 10);
        EXPECT_EQ(lefts, c.lefts) << c.name;
    }
}

// A glyph the detector left out beside a line (a one-digit line number, a
// lone brace) is taken into the line's box; ink that is no single glyph, or
// too far, is not.
TEST(TextDetection, LoneGlyphsBesideALineJoinIt)
{
    struct Rect {
        int left;
        int top;
        int right;
        int bottom;
    };
    // The line: words on rows 20 to 34 from column 200 to 300; its box is
    // columns 191 to 309 and rows 11 to 43 (32 rows high).
    const struct {
        const char* name;
        std::vector<Rect> ink;
        int left;
        int right;
    } cases[] = {
        { "nothing beside the line", {}, 191, 309 },
        { "a digit left of the line", { { 160, 20, 163, 34 } }, 160, 309 },
        { "a brace right of the line", { { 330, 20, 332, 34 }, { 332, 26, 335, 28 } }, 191, 335 },
        { "both", { { 160, 20, 163, 34 }, { 330, 20, 332, 34 } }, 160, 332 },
        { "the edge of a panel reaching the image's edge", { { 0, 0, 170, 60 } }, 191, 309 },
        { "a filled square", { { 160, 18, 176, 34 } }, 191, 309 },
        { "an outline wider than a glyph",
            { { 150, 14, 152, 40 }, { 174, 14, 176, 40 }, { 150, 14, 176, 16 }, { 150, 38, 176, 40 } }, 191,
            309 },
        { "a word beside the line",
            { { 150, 20, 153, 34 }, { 160, 20, 163, 34 }, { 170, 20, 173, 34 }, { 180, 20, 183, 34 } }, 191,
            309 },
        { "a speck", { { 170, 30, 172, 32 } }, 191, 309 },
        { "the side of a field around the line", { { 170, 0, 172, 60 } }, 191, 309 },
        { "a glyph too far away", { { 430, 20, 433, 34 } }, 191, 309 },
    };
    for (const auto& c : cases) {
        BarImage image(600, 60);
        image.words(200, 300, 20);
        for (const Rect& r : c.ink)
            image.fill(r.left, r.top, r.right, r.bottom);
        Map map(600, 60);
        map.block(200, 20, 300, 34);
        const ImagePixels pixels { image.values.data(), image.w };
        std::vector<TextBox> boxes;
        int count = 0;
        boxesFromProbabilityMap(
            map.values.data(), map.w, map.w, map.h, map.w, map.h, boxes, count, 0, &pixels);
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes.front().left, c.left) << c.name;
        EXPECT_EQ(boxes.front().right, c.right) << c.name;
    }
}

} // namespace
} // namespace kivrel::ocr
