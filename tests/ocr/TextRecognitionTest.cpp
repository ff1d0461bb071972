#include "ocr/TextRecognition.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kivrel::ocr {
namespace {

// Scores of T steps over C classes where each step's winner is given.
std::vector<float> steps(const std::vector<int>& winners, int classes)
{
    std::vector<float> scores(winners.size() * classes, 0.01f);
    for (std::size_t t = 0; t < winners.size(); ++t)
        scores[t * classes + winners[t]] = 0.9f;
    return scores;
}

std::vector<int> indexes(const std::vector<DecodedChar>& chars)
{
    std::vector<int> out;
    for (const DecodedChar& c : chars)
        out.push_back(c.index);
    return out;
}

TEST(TextRecognition, GreedyDecodingTable)
{
    const struct {
        const char* name;
        std::vector<int> winners;
        int dictionarySize;
        std::vector<int> expected;
    } cases[] = {
        { "blanks add nothing", { 0, 0, 0 }, 6, {} },
        { "equal neighbours collapse", { 2, 2, 2, 3 }, 6, { 2, 3 } },
        { "a blank between repeats counts again", { 2, 0, 2 }, 6, { 2, 2 } },
        { "classes beyond the dictionary add nothing", { 1, 5, 6, 1 }, 6, { 1, 5, 1 } },
        { "mixed", { 0, 4, 4, 0, 0, 1, 2, 2, 0, 4 }, 6, { 4, 1, 2, 4 } },
    };
    for (const auto& c : cases) {
        const std::vector<float> scores = steps(c.winners, 8);
        EXPECT_EQ(
            indexes(decodeGreedy(scores.data(), int(c.winners.size()), 8, 320, c.dictionarySize)), c.expected)
            << c.name;
    }
}

TEST(TextRecognition, DecodedCharsCarryProbabilityAndPosition)
{
    const std::vector<float> scores = steps({ 0, 3, 0, 0 }, 5);
    const std::vector<DecodedChar> chars = decodeGreedy(scores.data(), 4, 5, 320, 5);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_FLOAT_EQ(chars[0].probability, 0.9f);
    EXPECT_FLOAT_EQ(chars[0].position, 1.5f * 80.0f); // step width 320 / 4
}

TEST(TextRecognition, TiesGoToTheFirstClassAndOneClassDecodesNothing)
{
    const std::vector<float> tie { 0.1f, 0.5f, 0.5f };
    EXPECT_EQ(indexes(decodeGreedy(tie.data(), 1, 3, 320, 3)), std::vector<int> { 1 });
    const std::vector<float> single { 0.9f, 0.9f, 0.9f };
    EXPECT_TRUE(decodeGreedy(single.data(), 3, 1, 320, 3).empty());
}

// Every step's winner is the first of its largest scores, with NaN never
// winning, for class counts around the four- and eight-wide loops and the
// model's 6,625 classes.
TEST(TextRecognition, WinnerIsTheFirstLargestScoreAtEveryWidth)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<int> counts;
    for (int c = 2; c <= 41; ++c)
        counts.push_back(c);
    counts.push_back(6625);
    for (const int classes : counts) {
        for (int at = 1; at<classes; at += classes> 64 ? 331 : 1) {
            const struct {
                const char* name;
                float winner;
                float spoiler; // written at every seventh class after the winner
            } rows[] = {
                { "single", 0.9f, 0.1f },
                { "tie after it", 0.9f, 0.9f },
                { "NaN after it", 0.9f, nan },
                { "infinity", inf, 0.5f },
                { "negative scores", -0.25f, -3.0f },
            };
            for (const auto& r : rows) {
                std::vector<float> row(std::size_t(classes), -1.0f);
                row[std::size_t(at)] = r.winner;
                for (int k = at + 7; k < classes; k += 7)
                    row[std::size_t(k)] = r.spoiler;
                const std::vector<DecodedChar> chars = decodeGreedy(row.data(), 1, classes, 320, classes);
                ASSERT_EQ(chars.size(), 1u) << r.name << ", " << classes << " classes, winner " << at;
                EXPECT_EQ(chars[0].index, at) << r.name << ", " << classes << " classes";
                EXPECT_EQ(chars[0].probability, r.winner) << r.name << ", " << classes << " classes";
            }
        }
    }
}

TEST(TextRecognition, NaNScoresNeverWinAndANaNBlankWinsAlone)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const int classes : { 3, 8, 13, 6625 }) {
        std::vector<float> leadingNan(std::size_t(classes), 0.5f);
        leadingNan[0] = nan;
        EXPECT_TRUE(decodeGreedy(leadingNan.data(), 1, classes, 320, classes).empty()) << classes;

        std::vector<float> allNanButOne(std::size_t(classes), nan);
        allNanButOne[0] = 0.0f;
        allNanButOne[std::size_t(classes - 1)] = 0.25f;
        const std::vector<DecodedChar> chars = decodeGreedy(allNanButOne.data(), 1, classes, 320, classes);
        ASSERT_EQ(chars.size(), 1u) << classes;
        EXPECT_EQ(chars[0].index, classes - 1) << classes;
    }
    // Signed zeros are equal: the first one wins, here the blank.
    std::vector<float> zeros(16, -1.0f);
    zeros[0] = -0.0f;
    zeros[9] = 0.0f;
    EXPECT_TRUE(decodeGreedy(zeros.data(), 1, 16, 320, 16).empty());
}

// Class values of T steps over five classes (0 the blank), each step given
// as (class, value) pairs; the rest of the step is spread over class 4.
std::vector<float> probabilities(const std::vector<std::vector<std::pair<int, float>>>& rows)
{
    constexpr int kClasses = 5;
    std::vector<float> scores(rows.size() * kClasses, 0.0f);
    for (std::size_t t = 0; t < rows.size(); ++t) {
        float rest = 1.0f;
        for (const auto& [k, p] : rows[t]) {
            scores[t * kClasses + std::size_t(k)] = p;
            rest -= p;
        }
        scores[t * kClasses + 4] += std::max(0.0f, rest);
    }
    return scores;
}

TEST(TextRecognition, BeamDecodingTable)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        std::vector<std::vector<std::pair<int, float>>> rows;
        std::vector<int> greedy;
        std::vector<int> beam;
    } cases[] = {
        { "sure steps read as greedy",
            { { { 1, 0.99f } }, { { 0, 0.99f } }, { { 1, 0.99f } }, { { 2, 0.99f } } }, { 1, 1, 2 },
            { 1, 1, 2 } },
        // Each step leans to the blank, but three paths of four hold the space.
        { "a space spread over two steps",
            { { { 1, 0.99f } }, { { 0, 0.6f }, { 3, 0.4f } }, { { 0, 0.6f }, { 3, 0.4f } },
                { { 2, 0.99f } } },
            { 1, 2 }, { 1, 3, 2 } },
        { "a second letter after a weak blank",
            { { { 1, 0.99f } }, { { 1, 0.3f }, { 0, 0.4f }, { 2, 0.3f } }, { { 1, 0.8f }, { 2, 0.2f } } },
            { 1, 1 }, { 1, 1 } },
        { "one glyph over two unsure steps",
            { { { 1, 0.5f }, { 2, 0.25f }, { 0, 0.25f } }, { { 2, 0.4f }, { 1, 0.35f }, { 0, 0.25f } } },
            { 1, 2 }, { 1 } },
        { "a repeat without a blank is one", { { { 2, 0.7f }, { 0, 0.3f } }, { { 2, 0.7f }, { 0, 0.3f } } },
            { 2 }, { 2 } },
        { "NaN values count as nothing",
            { { { 1, nan }, { 0, 0.2f }, { 2, 0.5f } }, { { 0, 0.9f }, { 3, nan } } }, { 2 }, { 2 } },
        { "only blanks", { { { 0, 0.6f } }, { { 0, 0.7f } } }, {}, {} },
    };
    for (const auto& c : cases) {
        const std::vector<float> scores = probabilities(c.rows);
        const int steps = int(c.rows.size());
        // Class 4 lies beyond the dictionary: it separates repeats like the blank.
        EXPECT_EQ(indexes(decodeGreedy(scores.data(), steps, 5, 320, 4)), c.greedy) << c.name;
        const std::vector<DecodedChar> chars = decodeBeam(scores.data(), steps, 5, 320, 4);
        EXPECT_EQ(indexes(chars), c.beam) << c.name;
        // Every character wins steps of its own, in order, and sits at its first.
        int after = -1;
        for (const DecodedChar& ch : chars) {
            EXPECT_GT(ch.firstStep, after) << c.name;
            EXPECT_LE(ch.firstStep, ch.lastStep) << c.name;
            EXPECT_LT(ch.lastStep, steps) << c.name;
            EXPECT_FLOAT_EQ(ch.position, (float(ch.firstStep) + 0.5f) * 320.0f / float(steps)) << c.name;
            EXPECT_EQ(ch.probability, scores[std::size_t(ch.firstStep) * 5 + std::size_t(ch.index)])
                << c.name;
            after = ch.lastStep;
        }
    }
}

// A line as long as the widest window (400 steps) of unsure steps: no
// underflow, and the space between every pair of letters is found.
TEST(TextRecognition, BeamDecodingKeepsLongUnsureLines)
{
    std::vector<std::vector<std::pair<int, float>>> rows;
    std::vector<int> expected;
    while (rows.size() + 4 <= 400) {
        rows.push_back({ { 1, 0.9f }, { 0, 0.1f } });
        rows.push_back({ { 0, 0.6f }, { 3, 0.4f } });
        rows.push_back({ { 0, 0.6f }, { 3, 0.4f } });
        rows.push_back({ { 2, 0.9f }, { 0, 0.1f } });
        expected.insert(expected.end(), { 1, 3, 2 });
    }
    const std::vector<float> scores = probabilities(rows);
    EXPECT_EQ(indexes(decodeBeam(scores.data(), int(rows.size()), 5, 3200, 4)), expected);
}

TEST(TextRecognition, LoneGlyphsAreFramedTighter)
{
    const struct {
        const char* name;
        int charCount;
        int w;
        int h;
        bool lone;
    } glyphs[] = {
        { "a brace", 1, 37, 52, true },
        { "a two-digit number", 2, 48, 31, true },
        { "a square glyph pair at the edge", 2, 62, 31, true },
        { "three characters", 3, 40, 40, false },
        { "a wide crop", 1, 63, 31, false },
        { "nothing read", 0, 20, 30, true },
    };
    for (const auto& g : glyphs)
        EXPECT_EQ(isLoneGlyph(g.charCount, g.w, g.h), g.lone) << g.name;

    // The band keeps its rows and fills most of the crop, centred.
    const struct {
        const char* name;
        LineRect crop;
        int y;
        int h;
    } frames[] = {
        { "a 26-row band in 52 rows", { 134, 776, 37, 52, 789, 815, 0xffffffffu, 1.0 }, 786, 33 },
        { "a 20-row band in 31 rows", { 40, 785, 48, 31, 790, 810, 0xffffffffu, 1.0 }, 788, 25 },
        { "a one-row band", { 0, 0, 10, 9, 4, 5, 0xffffffffu, 1.0 }, 4, 2 },
        { "no band stays as it is", { 5, 7, 10, 9, 7, 7, 0xffffffffu, 1.0 }, 7, 9 },
    };
    for (const auto& f : frames) {
        const LineRect framed = loneGlyphTighterFrame(f.crop);
        EXPECT_EQ(framed.y, f.y) << f.name;
        EXPECT_EQ(framed.h, f.h) << f.name;
        EXPECT_EQ(framed.x, f.crop.x) << f.name;
        EXPECT_EQ(framed.w, f.crop.w) << f.name;
        EXPECT_LE(framed.y, f.crop.inkTop) << f.name;
        EXPECT_GE(framed.y + framed.h, f.crop.inkBottom) << f.name;
    }
}

TEST(TextRecognition, TargetWidths)
{
    EXPECT_EQ(recognitionTargetWidth(40, 20), 96);
    EXPECT_EQ(recognitionTargetWidth(1, 400), 1);
    EXPECT_EQ(recognitionTargetWidth(1333, 20), 3200);
    EXPECT_EQ(recognitionTargetWidth(100000, 20), 3200);
}

TEST(TextRecognition, ShortLinesAreOneWindow)
{
    const std::vector<LineWindow> windows = lineWindows(40, 20);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].offset, 0);
    EXPECT_EQ(windows[0].width, 40);
    EXPECT_TRUE(std::isinf(windows[0].hi));
    EXPECT_EQ(lineWindows(1333, 20).size(), 1u); // exactly 3,200 columns
}

// A character centred on any source pixel of a line width pixels wide is
// kept by exactly one of its windows.
void expectEachPixelKeptOnce(const std::vector<LineWindow>& windows, int width)
{
    for (int px = 0; px < width; ++px) {
        int keptBy = 0;
        for (const LineWindow& w : windows) {
            const float at = float(px) + 0.5f - float(w.offset);
            if (at >= 0.0f && at < float(w.width) && at >= w.lo && at < w.hi)
                ++keptBy;
        }
        ASSERT_EQ(keptBy, 1) << "pixel " << px;
    }
}

TEST(TextRecognition, LongLinesAreReadInOverlappingWindows)
{
    const std::vector<LineWindow> windows = lineWindows(10000, 20);
    ASSERT_EQ(windows.size(), 8u);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(windows[i].offset, int(i) * 1313);
        EXPECT_EQ(windows[i].width, i + 1 < windows.size() ? 1333 : 809);
        EXPECT_LE(recognitionTargetWidth(windows[i].width, 20), 3200);
    }
    expectEachPixelKeptOnce(windows, 10000);
}

// A w x h crop read as charCount characters: small text at more than 0.55
// characters a time step (8 model columns) is read again stretched by the
// excess, at most 1.5-fold; larger text and sparse lines are read once.
TEST(TextRecognition, DenseSmallLinesAreReadAgainWider)
{
    struct Case {
        const char* name;
        int charCount;
        int w;
        int h;
        double stretch;
    };
    // A 500 x 20 crop is 1,200 columns, 150 steps.
    const Case cases[] = {
        { "sparse small line", 60, 500, 20, 1.0 },
        { "at the limit", 82, 500, 20, 1.0 },
        { "dense small line", 99, 500, 20, 1.2 },
        { "very dense, capped", 150, 500, 20, 1.5 },
        { "dense but large (2x text)", 99, 1000, 40, 1.0 },
        { "dense, just under the small limit", 99, 775, 31, 1.2 },
        { "dense at the small limit", 99, 800, 32, 1.0 },
        { "nothing read", 0, 500, 20, 1.0 },
        { "empty crop", 10, 0, 20, 1.0 },
        { "no rows", 10, 500, 0, 1.0 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(denseLineStretch(c.charCount, c.w, c.h), c.stretch, 0.01) << c.name;
}

// Decoded characters of text, a character's class its code (the space 32),
// each at its own two time steps.
std::vector<DecodedChar> readAs(const std::string& text)
{
    std::vector<DecodedChar> chars;
    for (std::size_t i = 0; i < text.size(); ++i)
        chars.push_back({ int(text[i]), 0.9f, float(i) * 10.0f, int(2 * i), int(2 * i + 1) });
    return chars;
}

std::string textOf(const std::vector<DecodedChar>& chars)
{
    std::string text;
    for (const DecodedChar& c : chars)
        text += char(c.index);
    return text;
}

TEST(TextRecognition, ReadsGainTheSpacesAndDoubledLettersOfAnotherRead)
{
    const struct {
        const char* name;
        std::string base;
        std::string other;
        std::string merged;
    } cases[] = {
        { "a dropped space", "three smallfiles: a", "three small files: a", "three small files: a" },
        { "a merged doubled letter", "a litle ledger", "a little ledger", "a little ledger" },
        { "both at once, in different words", "stilfinishes", "still finishes", "still finishes" },
        { "each read holds one", "read back,the", "red back, the", "read back, the" },
        { "base keeps what only it holds", "small files", "smallfiles", "small files" },
        { "another letter is never taken", "the aftermoon", "the afternoon", "the aftermoon" },
        { "nor an extra letter that doubles nothing", "a cat", "a cart", "a cat" },
        { "nor a space at either end", "abc", " abc ", "abc" },
        { "nor a second space", "a b", "a  b", "a b" },
        { "identical reads", "same", "same", "same" },
        { "nothing in other", "kept", "", "kept" },
        { "nothing in base", "", "ll", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(withMergedLettersOf(readAs(c.base), readAs(c.other), ' ')), c.merged) << c.name;

    // A joined character sits where base's character before it is.
    const std::vector<DecodedChar> merged = withMergedLettersOf(readAs("ab"), readAs("a b"), ' ');
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[1].index, ' ');
    EXPECT_FLOAT_EQ(merged[1].position, merged[0].position);
    EXPECT_EQ(merged[1].firstStep, merged[0].lastStep);
    EXPECT_EQ(merged[1].lastStep, merged[0].lastStep);
    EXPECT_EQ(merged[2].firstStep, 2);
}

TEST(TextRecognition, StretchedLinesAreWiderAndStillWindowedWhole)
{
    EXPECT_EQ(recognitionTargetWidth(40, 20, 1.5), 144);
    EXPECT_EQ(recognitionTargetWidth(1000, 20, 1.5), 3200);
    // 1,000 x 20 fits 3,200 columns unstretched, not stretched 1.5-fold.
    EXPECT_EQ(lineWindows(1000, 20).size(), 1u);
    const std::vector<LineWindow> windows = lineWindows(1000, 20, 1.5);
    ASSERT_EQ(windows.size(), 2u);
    for (const LineWindow& w : windows)
        EXPECT_LE(recognitionTargetWidth(w.width, 20, 1.5), 3200);
    expectEachPixelKeptOnce(windows, 1000);
}

// A 100 x 60 image with bands of ink; each case reads one box. A line's
// core (rows 24 to 29, 40 dark pixels each) has ascenders above (rows 20 to
// 23) and descenders below (rows 30 to 32); its ink band is rows 20 to 32,
// centred in a crop of 13 / 0.8 = 17 rows.
TEST(TextRecognition, ReadingRowsHoldTheLinesOwnInk)
{
    constexpr int kW = 100;
    constexpr int kH = 60;
    struct Band {
        int top;
        int bottom;
        int inkColumns; // dark pixels per row, every other column from the left
    };
    const std::vector<Band> line { { 24, 30, 40 }, { 20, 24, 6 }, { 30, 33, 4 } };
    const auto with = [&line](std::vector<Band> more) {
        more.insert(more.end(), line.begin(), line.end());
        return more;
    };
    const struct {
        const char* name;
        std::vector<Band> ink;
        bool darkBackground;
        int boxTop;
        int boxHeight;
        ReadingRows expected; // crop and ink rows
        int lineHeight = 0; // the page's typical line box height
    } cases[] = {
        { "loose box", line, false, 14, 26, { 17, 37, 20, 33 } },
        { "light text on dark", line, true, 14, 26, { 17, 37, 20, 33 } },
        // Found on a dense page, the box reaches into both neighbours.
        { "neighbours' lines are left out", with({ { 8, 15, 40 }, { 38, 45, 40 } }), false, 8, 37,
            { 17, 37, 20, 33 } },
        // Inside the box, ink with no blank row between belongs to the line.
        { "touching neighbour inside the box", with({ { 12, 20, 3 } }), false, 14, 26, { 9, 39, 14, 33 } },
        // Found on an enlarged image, the box hugs the core: the band grows
        // into the rows around it, by at most half the core's 6 rows.
        { "tight box", line, false, 24, 6, { 18, 37, 21, 33 } },
        // A line at the image's top: the crop reaches above the image, and
        // is at least twice the core's height.
        { "line at the top", { { 0, 6, 40 } }, false, 0, 8, { -3, 9, 0, 6 } },
        { "a blank box keeps its rows", {}, false, 20, 10, { 20, 30, 20, 30 } },
        // A lone brace (rows 20 to 37, its point at row 28) whose box holds
        // only its middle: the ink is looked for as far around as the
        // page's lines reach, so the brace is read whole.
        { "a box smaller than its glyph", { { 20, 37, 2 }, { 28, 29, 5 } }, false, 26, 6, { 12, 46, 20, 37 },
            18 },
        { "a box smaller than its glyph, typical height unknown", { { 20, 37, 2 }, { 28, 29, 5 } }, false, 26,
            6, { 17, 41, 23, 35 } },
    };
    for (const auto& c : cases) {
        const quint32 background = c.darkBackground ? 0xff1e1f22u : 0xffffffffu;
        const quint32 ink = c.darkBackground ? 0xffe6e6e6u : 0xff101010u;
        std::vector<quint32> pixels(std::size_t(kW) * kH, background);
        for (const Band& band : c.ink) {
            for (int r = band.top; r < band.bottom; ++r) {
                for (int k = 0; k < band.inkColumns; ++k)
                    pixels[std::size_t(r) * kW + std::size_t(2 * k)] = ink;
            }
        }
        const ReadingRows rows
            = lineReadingRows({ pixels.data(), kW }, kH, 0, c.boxTop, kW, c.boxHeight, c.lineHeight);
        EXPECT_EQ(rows.top, c.expected.top) << c.name;
        EXPECT_EQ(rows.bottom, c.expected.bottom) << c.name;
        EXPECT_EQ(rows.inkTop, c.expected.inkTop) << c.name;
        EXPECT_EQ(rows.inkBottom, c.expected.inkBottom) << c.name;
        EXPECT_EQ(rows.background, background) << c.name;
    }
}

// A line's band of 8 rows (margin 2 columns) on a 60-column image: ink is
// drawn as runs of columns through the band.
TEST(TextRecognition, ReadingColumnsReachTheGlyphsAndKeepAMargin)
{
    constexpr int kW = 60;
    constexpr int kH = 20;
    struct Run {
        int left = 0;
        int right = 0;
    };
    const struct {
        const char* name;
        std::vector<Run> ink;
        int boxLeft;
        int boxWidth;
        ColumnSpan expected;
    } cases[] = {
        // A lone brace or digit whose box is narrower than its ink.
        { "box cutting a glyph on both sides", { { 20, 30 } }, 23, 4, { 18, 32 } },
        { "loose box gets only the margin", { { 20, 30 } }, 16, 18, { 14, 36 } },
        // The margin stops at the next word's ink.
        { "neighbour one column away", { { 20, 30 }, { 31, 34 } }, 20, 10, { 18, 31 } },
        { "neighbour two columns away", { { 20, 30 }, { 32, 34 } }, 20, 10, { 18, 32 } },
        { "at the image's edges", { { 0, 8 }, { 54, 60 } }, 2, 54, { 0, 60 } },
        // Ink reaching more than a band height beyond the box is not followed.
        { "long run beside the box", { { 10, 50 } }, 30, 4, { 22, 42 } },
        { "a blank box gets the margin", {}, 20, 10, { 18, 32 } },
    };
    for (const auto& c : cases) {
        std::vector<quint32> pixels(std::size_t(kW) * kH, 0xffffffffu);
        for (const Run& run : c.ink) {
            for (int r = 6; r < 14; ++r) {
                for (int k = run.left; k < run.right; ++k)
                    pixels[std::size_t(r) * kW + std::size_t(k)] = 0xff101010u;
            }
        }
        const ReadingRows rows { 4, 16, 6, 14, 0xffffffffu };
        const ColumnSpan span = lineReadingColumns({ pixels.data(), kW }, kW, c.boxLeft, c.boxWidth, rows);
        EXPECT_EQ(span.left, c.expected.left) << c.name;
        EXPECT_EQ(span.right, c.expected.right) << c.name;
    }
}

TEST(TextRecognition, FullWidthFormsOnlyInCjkLines)
{
    const struct {
        const char* read;
        const char* expected;
    } cases[] = {
        { "for\uff08int i = 0; i < n; ++i\uff09{", "for(int i = 0; i < n; ++i){" },
        { "a\uff1b b\uff01", "a; b!" },
        { "\u622a\u56fe\uff08OCR\uff09", "\u622a\u56fe\uff08OCR\uff09" },
        { "\u5171 12 \u9879\uff0c\u5df2\u9009\u62e9 1 \u9879",
            "\u5171 12 \u9879\uff0c\u5df2\u9009\u62e9 1 \u9879" },
        { "plain (ascii) text", "plain (ascii) text" },
        { "", "" },
    };
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.read);
        asciiPunctuationInLatinText(text);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.read;
    }
}

// In Latin text a lone Greek letter, and a zero inside a word of letters,
// are replaced by the best class of the kind wanted over their steps; Greek
// words, words with digits and lines of other scripts stay as read.
TEST(TextRecognition, LatinLookalikesTakeTheBestClassOfTheirKind)
{
    const QStringList dictionary { QString(), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("0"),
        QStringLiteral("O"), QStringLiteral("o"), QString::fromUtf8("\u03b8"), QString::fromUtf8("\u03bb"),
        QString::fromUtf8("\u4e2d"), QString::fromUtf8("\u0436"), QStringLiteral("I"), QStringLiteral("N"),
        QStringLiteral("F"), QStringLiteral("1"), QStringLiteral("."), QStringLiteral(" ") };
    const LatinClasses latin = latinClasses(dictionary);
    const int classes = int(dictionary.size());
    const struct {
        const char* name;
        const char* winners; // one class per time step
        const char* runnersUp; // the second class of each step, '~' for none
        const char* expected;
    } cases[] = {
        { "a theta between Latin letters", "ab \u03b8a", "~~~0~", "ab 0a" },
        { "the best of the steps it won, never a space", "ab \u03b8\u03b8", "~~~0 ", "ab 0" },
        { "a Greek word", "ab \u03b8\u03bb", "~~~00", "ab \u03b8\u03bb" },
        { "a CJK line", "\u4e2dab \u03b8", "~~~~0", "\u4e2dab \u03b8" },
        { "a Cyrillic letter", "\u0436ab \u03b8", "~~~~0", "\u0436ab \u03b8" },
        { "one Latin letter", "a \u03b8", "~~O", "a \u03b8" },
        { "a zero ending a word of capitals", "INF0 a", "~~~O~~", "INFO a" },
        { "a capital after capitals, the best letter's", "INF00 ab", "~~~~o~~~", "INFO ab" },
        { "a zero between letters", "a0b", "~O~", "aOb" },
        { "a zero ending a word of small letters", "ab0 ab", "~~O~~~", "ab0 ab" },
        { "a zero in a word with other digits", "a1a0a", "~~~O~", "a1a0a" },
        { "a zero among digits and points", "ab 1.0", "~~~~~O", "ab 1.0" },
        { "a zero after one capital", "ab I0", "~~~~O", "ab I0" },
    };
    for (const auto& c : cases) {
        const QList<uint> winners = QString::fromUtf8(c.winners).toUcs4();
        const QList<uint> runnersUp = QString::fromUtf8(c.runnersUp).toUcs4();
        ASSERT_EQ(winners.size(), runnersUp.size()) << c.name;
        const auto classOf = [&dictionary](uint u) {
            return int(dictionary.indexOf(QString::fromUcs4(reinterpret_cast<const char32_t*>(&u), 1)));
        };
        std::vector<float> scores(std::size_t(winners.size() * classes), 0.01f);
        for (qsizetype t = 0; t < winners.size(); ++t) {
            float* row = scores.data() + t * classes;
            row[classOf(winners[t])] = 0.6f;
            if (runnersUp[t] != '~')
                row[classOf(runnersUp[t])] = 0.2f + 0.01f * float(t);
        }
        std::vector<DecodedChar> chars
            = decodeGreedy(scores.data(), int(winners.size()), classes, 320, classes);
        readLatinLookalikes(scores.data(), classes, latin, chars);
        QString text;
        for (const DecodedChar& ch : chars)
            text += dictionary.at(ch.index);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST(TextRecognition, TinyBoxesStillAdvance)
{
    // One pixel high: overlap 1, window 2 x 1 = 66 pixels wide.
    const std::vector<LineWindow> windows = lineWindows(500, 1);
    ASSERT_FALSE(windows.empty());
    EXPECT_EQ(windows[1].offset - windows[0].offset, 65);
    EXPECT_GE(windows.back().offset + windows.back().width, 500);
}

} // namespace
} // namespace kivrel::ocr
