// Stitching frames into the reduced canvas, the segments it reports, the
// bottom trim and the composition of the tall image.

#include "capture/scroll/ScrollStitcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// A tall RGBA page of random grey texture; frames show rows of it.
struct Page {
    int width = 0;
    std::vector<unsigned char> rgba;

    Page(int w, int rows, unsigned seed)
        : width(w)
        , rgba(static_cast<std::size_t>(w) * rows * 4)
    {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> value(0, 255);
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            const auto v = static_cast<unsigned char>(value(rng));
            rgba[i] = rgba[i + 1] = rgba[i + 2] = v;
            rgba[i + 3] = 255;
        }
    }

    const unsigned char* at(int row) const { return rgba.data() + static_cast<std::size_t>(row) * width * 4; }
};

// 3000 rows of a page: a heading of `heading` rows, then one row of
// `period` rows over and over, so that every view below the heading matches
// itself a whole number of rows away.
std::vector<unsigned char> repeatingPage(int width, int heading, int period, unsigned seed)
{
    const Page texture(width, heading + period, seed);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> list(rowBytes * 3000);
    for (int row = 0; row < 3000; ++row) {
        const int from = row < heading ? row : heading + (row - heading) % period;
        std::copy_n(texture.at(from), rowBytes, list.data() + row * rowBytes);
    }
    return list;
}

// A list of alike 40-row rows under an 80-row heading.
std::vector<unsigned char> listOfAlikeRows(int width, unsigned seed)
{
    return repeatingPage(width, 80, 40, seed);
}

// Composes the tall image of a stitcher's canvas from the segments of the
// frames given to it (RGBA rows of `width` pixels, in the order given),
// the first frame's whole selection first.
std::vector<unsigned char> composeFrames(const scroll::Stitcher& stitcher,
    const std::vector<std::vector<unsigned char>>& frames, const std::vector<scroll::FrameResult>& results,
    int width, int frameRows)
{
    std::vector<const unsigned char*> pixels;
    std::vector<int> ys;
    std::vector<int> counts;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    pixels.push_back(frames.front().data());
    ys.push_back(0);
    counts.push_back(frameRows);
    for (std::size_t i = 0; i < results.size(); ++i) {
        for (const scroll::Segment& s : results[i].segments) {
            pixels.push_back(frames[i + 1].data() + static_cast<std::size_t>(s.srcRow) * rowBytes);
            ys.push_back(s.canvasY);
            counts.push_back(s.rows);
        }
    }
    std::vector<unsigned char> out(rowBytes * static_cast<std::size_t>(stitcher.canvas.rows), 0);
    scroll::Stitcher::Compose(pixels.data(), ys.data(), counts.data(), nullptr,
        static_cast<int>(pixels.size()), stitcher.canvas.top, stitcher.canvas.rows, width, out.data(), false,
        nullptr);
    return out;
}

scroll::StripEstimate strip(int row0, int rows, int status, int delta)
{
    scroll::StripEstimate s;
    s.row0 = row0;
    s.rows = rows;
    s.status = status;
    s.delta = delta;
    return s;
}

} // namespace

TEST(ScrollStitcher, InitStartsTheCanvasFromTheSelection)
{
    Page page(64, 300, 1);
    scroll::Stitcher stitcher;
    EXPECT_EQ(stitcher.Init(page.at(0), 64, 300, 8, 10, 48, 200), 200);
    EXPECT_EQ(stitcher.canvas.width, 48);
    EXPECT_EQ(stitcher.canvas.top, 0);
    EXPECT_EQ(stitcher.totalRows, 200);

    EXPECT_EQ(stitcher.Init(nullptr, 64, 300, 0, 0, 64, 200), 0);
    EXPECT_EQ(stitcher.Init(page.at(0), 64, 300, 0, 0, 0, 200), 0);
    EXPECT_EQ(stitcher.Init(page.at(0), 64, 300, 0, 150, 64, 200), 0); // reaches below the frame
    EXPECT_EQ(stitcher.canvas.rows, 0);
}

TEST(ScrollStitcher, FrameFurtherDownAddsOneSegmentOfNewRows)
{
    Page page(480, 2000, 2);
    scroll::Stitcher stitcher;
    ASSERT_EQ(stitcher.Init(page.at(0), 480, 800, 0, 0, 480, 800), 800);
    const scroll::FrameResult r = stitcher.AddFrame(page.at(100));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.delta, 100);
    ASSERT_EQ(r.segments.size(), 1u);
    EXPECT_EQ(r.segments[0].srcRow, 700);
    EXPECT_EQ(r.segments[0].rows, 100);
    EXPECT_EQ(r.segments[0].canvasY, 800);
    EXPECT_EQ(r.rowsAdded, 100);
    EXPECT_EQ(r.rows, 900);
    EXPECT_EQ(stitcher.totalRows, 900);

    const scroll::FrameResult same = stitcher.AddFrame(page.at(100));
    EXPECT_EQ(same.status, 0);
    EXPECT_TRUE(same.segments.empty());
    EXPECT_EQ(stitcher.missCount, 0);
    EXPECT_EQ(stitcher.rowsAddedLast, 0);
}

TEST(ScrollStitcher, ScrollingUpGrowsTheCanvasUpward)
{
    Page page(240, 2000, 3);
    scroll::Stitcher stitcher;
    ASSERT_GT(stitcher.Init(page.at(1000), 240, 600, 0, 0, 240, 600), 0);
    const scroll::FrameResult r = stitcher.AddFrame(page.at(900));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.delta, -100);
    EXPECT_EQ(r.top, -100);
    ASSERT_EQ(r.segments.size(), 1u);
    EXPECT_EQ(r.segments[0].srcRow, 0);
    EXPECT_EQ(r.segments[0].rows, 100);
    EXPECT_EQ(r.segments[0].canvasY, -100);
    EXPECT_EQ(r.trimmedRows, 0); // the first frame above the bottom only marks it
    EXPECT_TRUE(stitcher.bottomPending);
}

TEST(ScrollStitcher, UnplacedFramesCountMissesUpToThree)
{
    Page page(240, 3000, 4);
    Page other(240, 600, 5);
    scroll::Stitcher stitcher;
    ASSERT_GT(stitcher.Init(page.at(0), 240, 600, 0, 0, 240, 600), 0);
    for (int expected : { 1, 2, 3, 3 }) {
        const scroll::FrameResult r = stitcher.AddFrame(other.at(0));
        EXPECT_EQ(r.status, -1);
        EXPECT_EQ(r.delta, 0);
        EXPECT_EQ(r.rows, 600);
        EXPECT_EQ(stitcher.missCount, expected);
    }
    EXPECT_EQ(stitcher.AddFrame(page.at(50)).status, 1);
    EXPECT_EQ(stitcher.missCount, 0);
}

TEST(ScrollStitcher, BottomFollowsTheViewBackUp)
{
    // Canvas rows 0..2999, 800-row frames.
    Page page(240, 4000, 6);
    scroll::Stitcher stitcher;
    ASSERT_GT(stitcher.Init(page.at(0), 240, 800, 0, 0, 240, 800), 0);
    for (int offset = 400; offset <= 2200; offset += 300)
        ASSERT_EQ(stitcher.AddFrame(page.at(offset)).status, 1) << offset;
    ASSERT_EQ(stitcher.canvas.rows, 3000);

    scroll::FrameResult r = stitcher.AddFrame(page.at(1900)); // bottom 2700
    EXPECT_EQ(r.delta, 1900);
    EXPECT_EQ(r.trimmedRows, 0);
    EXPECT_EQ(r.rows, 3000);
    r = stitcher.AddFrame(page.at(1850)); // bottom 2650
    EXPECT_EQ(r.delta, 1850);
    EXPECT_EQ(r.trimmedRows, 350);
    EXPECT_EQ(r.rows, 2650);
    EXPECT_FALSE(stitcher.canvas.IsWritten(2650));

    // Scrolling down again writes the cut rows anew.
    EXPECT_EQ(stitcher.AddFrame(page.at(1950)).status, 1);
    r = stitcher.AddFrame(page.at(2100));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.rows, 2900);
    EXPECT_TRUE(stitcher.canvas.RangeWritten(0, 2900));
}

TEST(ScrollCollectSegments, SkipsWrittenRowsAndDisagreeingStrips)
{
    std::vector<unsigned char> data(10 * 100, 0);
    scroll::Canvas canvas;
    canvas.InitFrom(data.data(), 10, 100);
    canvas.EnsureRange(0, 300);
    scroll::LocateResult location;
    location.delta = 100;
    location.subRow = 0.25;
    location.strips
        = { strip(0, 48, 1, 100), strip(48, 48, 2, 60), strip(96, 48, 0, 90), strip(144, 48, 1, 101) };
    canvas.MarkWritten(110, 120, true);
    const std::vector<scroll::Segment> segments = scroll::CollectSegments(location, canvas);
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[0].srcRow, 0); // canvas 100..109
    EXPECT_EQ(segments[0].rows, 10);
    EXPECT_EQ(segments[1].srcRow, 20); // canvas 120..147
    EXPECT_EQ(segments[1].rows, 28);
    EXPECT_EQ(segments[2].srcRow, 96); // flat strip at the frame's offset: 196..243
    EXPECT_EQ(segments[2].canvasY, 196);
    EXPECT_EQ(segments[2].rows, 48);
    EXPECT_EQ(segments[3].srcRow, 144); // its own offset 101: rows 245.. jump a row
    EXPECT_EQ(segments[3].canvasY, 245);
    EXPECT_EQ(segments[3].rows, 48);
    for (const scroll::Segment& s : segments)
        EXPECT_EQ(s.shift, 0.25);
}

TEST(ScrollCollectSegments, KeepsTheSixtyFourLongestRunsInCanvasOrder)
{
    // 70 runs: every third canvas row is written; six runs are one row
    // shorter than the others.
    std::vector<unsigned char> data(4, 0);
    scroll::Canvas canvas;
    canvas.InitFrom(data.data(), 4, 1);
    canvas.EnsureRange(0, 400);
    std::vector<int> shortRuns = { 3, 17, 30, 44, 58, 69 };
    int y = 1;
    std::vector<int> longStarts;
    for (int run = 0; run < 70; ++run) {
        const bool isShort = std::find(shortRuns.begin(), shortRuns.end(), run) != shortRuns.end();
        if (!isShort)
            longStarts.push_back(y);
        y += isShort ? 1 : 2;
        canvas.MarkWritten(y, y + 1, true);
        ++y;
    }
    scroll::LocateResult location;
    location.strips = { strip(0, y, 1, 0) };
    const std::vector<scroll::Segment> segments = scroll::CollectSegments(location, canvas);
    ASSERT_EQ(segments.size(), 64u);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        EXPECT_EQ(segments[i].rows, 2);
        EXPECT_EQ(segments[i].canvasY, longStarts[i]);
    }
}

TEST(ScrollCompose, SmallShiftsCopyAndLargerOnesResample)
{
    // Four rows of one pixel: grey 0, 100, 200, 100.
    const std::vector<unsigned char> rows
        = { 0, 0, 0, 255, 100, 100, 100, 254, 200, 200, 200, 253, 100, 100, 100, 252 };
    const unsigned char* segments[] = { rows.data() };
    const int ys[] = { 0 };
    const int counts[] = { 4 };
    std::vector<unsigned char> out(16, 0);
    int filled = -1;

    const double small[] = { 0.04 };
    EXPECT_EQ(
        scroll::Stitcher::Compose(segments, ys, counts, small, 1, 0, 4, 1, out.data(), true, &filled), 4);
    EXPECT_EQ(out, rows);
    EXPECT_EQ(filled, 0);

    const double half[] = { 0.5 };
    scroll::Stitcher::Compose(segments, ys, counts, half, 1, 0, 4, 1, out.data(), true, &filled);
    // Row 0: rows -1(=0), 0, 1, 2 at f = 0.5: weights -1/16, 9/16, 9/16, -1/16.
    EXPECT_EQ(out[0], 44); // (0*-1 + 0*9 + 100*9 + 200*-1) / 16 = 43.75
    EXPECT_EQ(out[3], 255); // alpha from row k
    EXPECT_EQ(out[4], 163); // (0*-1 + 100*9 + 200*9 + 100*-1) / 16 = 162.5
    EXPECT_EQ(out[12], 94); // the last row reuses its clamped neighbours: 93.75
    EXPECT_EQ(out[15], 252);

    // Without shifts the rows are copied.
    scroll::Stitcher::Compose(segments, ys, counts, half, 1, 0, 4, 1, out.data(), false, &filled);
    EXPECT_EQ(out, rows);
}

TEST(ScrollCompose, GapsRepeatTheRowAbove)
{
    std::vector<unsigned char> a(10 * 4), b(5 * 4);
    for (int r = 0; r < 10; ++r)
        std::fill_n(a.begin() + r * 4, 4, static_cast<unsigned char>(r + 1));
    std::fill(b.begin(), b.end(), 99);
    const unsigned char* segments[] = { a.data(), b.data(), nullptr };
    const int ys[] = { 100, 120, 130 };
    const int counts[] = { 10, 5, 5 };
    std::vector<unsigned char> out(30 * 4, 0);
    int filled = 0;
    EXPECT_EQ(
        scroll::Stitcher::Compose(segments, ys, counts, nullptr, 3, 100, 30, 1, out.data(), true, &filled),
        15);
    EXPECT_EQ(filled, 15);
    for (int r = 10; r < 20; ++r)
        EXPECT_EQ(out[static_cast<std::size_t>(r) * 4], 10) << r;
    for (int r = 25; r < 30; ++r)
        EXPECT_EQ(out[static_cast<std::size_t>(r) * 4], 99) << r;

    // A segment above the first output row is skipped; row 0 copies row 1.
    const int ysAbove[] = { 99, 101, 200 };
    std::fill(out.begin(), out.end(), 0);
    scroll::Stitcher::Compose(segments, ysAbove, counts, nullptr, 2, 100, 30, 1, out.data(), true, &filled);
    EXPECT_EQ(out[0], 99);
    EXPECT_EQ(filled, 1 + 24);

    EXPECT_EQ(
        scroll::Stitcher::Compose(segments, ys, counts, nullptr, 1, 100, 0, 1, out.data(), true, &filled), 0);
    EXPECT_EQ(filled, 0);
}

// A list of alike rows under a heading: every view below the heading matches
// itself a whole number of rows away. Frames taken while the page rests
// between the steps stay where the frame before them lay, so the canvas
// grows by the steps alone.
TEST(ScrollStitcher, FramesAtRestOnAListOfAlikeRowsAddNothing)
{
    constexpr int kWidth = 480;
    constexpr int kFrame = 400;
    const std::vector<unsigned char> list = listOfAlikeRows(kWidth, 9);
    const std::size_t rowBytes = static_cast<std::size_t>(kWidth) * 4;
    const auto at = [&](int row) { return list.data() + row * rowBytes; };

    for (const int step : { 60, 100, 20 }) {
        SCOPED_TRACE(step);
        scroll::Stitcher stitcher;
        ASSERT_EQ(stitcher.Init(at(0), kWidth, kFrame, 0, 0, kWidth, kFrame), kFrame);
        constexpr int kSteps = 8;
        for (int s = 1; s <= kSteps; ++s) {
            SCOPED_TRACE(s);
            const scroll::FrameResult moved = stitcher.AddFrame(at(s * step));
            EXPECT_EQ(moved.delta, s * step);
            for (int rest = 0; rest < 3; ++rest) {
                const scroll::FrameResult still = stitcher.AddFrame(at(s * step));
                EXPECT_EQ(still.status, 0);
                EXPECT_EQ(still.delta, s * step);
            }
        }
        EXPECT_EQ(stitcher.canvas.top, 0);
        EXPECT_EQ(stitcher.canvas.rows, kFrame + kSteps * step);
    }
}

// A text caret blinking on a page at rest: the frames differ from the placed
// frame before them in a caret-sized box alone. They stay where that frame
// lay without a search, even on a list whose rows match a whole number of
// rows away, and the rows around the caret are not taken for a bar. A change
// wider than a caret is no rest.
TEST(ScrollStitcher, ACaretBlinkingOnAPageAtRestLeavesItInPlace)
{
    constexpr int kWidth = 480;
    constexpr int kFrame = 400;
    const std::vector<unsigned char> list = listOfAlikeRows(kWidth, 11);
    const std::size_t rowBytes = static_cast<std::size_t>(kWidth) * 4;
    // The frame at `top` with a black box of w x h at (x, y) in it.
    const auto frameWith = [&](int top, int x, int y, int w, int h) {
        std::vector<unsigned char> frame(list.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
            list.begin() + static_cast<std::ptrdiff_t>((top + kFrame) * rowBytes));
        for (int row = y; row < y + h; ++row)
            std::fill_n(frame.begin() + static_cast<std::ptrdiff_t>(row * rowBytes + x * 4), w * 4, 0);
        for (std::size_t i = 3; i < frame.size(); i += 4)
            frame[i] = 255;
        return frame;
    };

    struct Case {
        const char* name;
        int w; // caret size in pixels
        int h;
    };
    const Case cases[] = { { "thin caret", 1, 18 }, { "wide caret of a large font", 3, 60 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll::Stitcher stitcher;
        ASSERT_EQ(stitcher.Init(list.data(), kWidth, kFrame, 0, 0, kWidth, kFrame), kFrame);
        constexpr int kStep = 100;
        constexpr int kSteps = 6;
        for (int s = 1; s <= kSteps; ++s) {
            SCOPED_TRACE(s);
            // The page moves; then the caret blinks on and off.
            const int top = s * kStep;
            const auto plain = frameWith(top, 0, 0, 0, 0);
            const scroll::FrameResult moved = stitcher.AddFrame(plain.data());
            EXPECT_EQ(moved.delta, top);
            const auto shown = frameWith(top, 200 + s, 150, c.w, c.h);
            for (int blink = 0; blink < 4; ++blink) {
                const auto& frame = blink % 2 == 0 ? shown : plain;
                const scroll::FrameResult still = stitcher.AddFrame(frame.data());
                EXPECT_EQ(still.status, 0) << blink;
                EXPECT_EQ(still.delta, top) << blink;
                EXPECT_FALSE(still.searched) << blink;
                EXPECT_EQ(still.fixedTop, 0) << blink;
                EXPECT_EQ(still.fixedBottom, 0) << blink;
            }
        }
        EXPECT_EQ(stitcher.canvas.top, 0);
        EXPECT_EQ(stitcher.canvas.rows, kFrame + kSteps * kStep);
    }

    // Boxes beyond a caret's size are changes the stitcher must look at.
    scroll::FrameView plain;
    scroll::FrameView changed;
    const auto reduce = [&](const std::vector<unsigned char>& frame, scroll::FrameView* view) {
        scroll::ReduceFrame(frame.data(), kWidth, 0, 0, kWidth, kFrame, view);
    };
    reduce(frameWith(0, 0, 0, 0, 0), &plain);
    struct Box {
        int w;
        int h;
        bool rest;
    };
    const Box boxes[]
        = { { 2, 20, true }, { scroll::kCaretColumns + 4, 20, false }, { 2, scroll::kCaretRows + 8, false } };
    for (const Box& b : boxes) {
        reduce(frameWith(0, 100, 100, b.w, b.h), &changed);
        EXPECT_EQ(scroll::ShowsTheSameView(plain, changed), b.rest) << b.w << " x " << b.h;
    }
    // The same caret on a blank view: nothing else tells that it is at rest.
    std::vector<unsigned char> blank(rowBytes * kFrame, 255);
    scroll::FrameView blankView;
    scroll::ReduceFrame(blank.data(), kWidth, 0, 0, kWidth, kFrame, &blankView);
    for (int row = 100; row < 118; ++row)
        std::fill_n(blank.begin() + static_cast<std::ptrdiff_t>(row * rowBytes + 200 * 4), 4, 0);
    for (std::size_t i = 3; i < blank.size(); i += 4)
        blank[i] = 255;
    scroll::ReduceFrame(blank.data(), kWidth, 0, 0, kWidth, kFrame, &changed);
    EXPECT_FALSE(scroll::ShowsTheSameView(blankView, changed));
}

// A picture that loads after its row scrolled in: the first frame to show
// the row shows a grey card, a later one the picture. Once the page rests
// where a frame shows the picture, those rows take the place of the grey
// ones, and the tall image is the page itself. A moving frame takes no rows
// again; rows that keep changing at rest are taken again a bounded number
// of times.
TEST(ScrollStitcher, RowsDrawnAnewAtRestTakeThePlaceOfThoseStitchedBefore)
{
    constexpr int kWidth = 480;
    constexpr int kFrame = 400;
    const Page page(kWidth, 2000, 21);
    const std::size_t rowBytes = static_cast<std::size_t>(kWidth) * 4;
    // The frame at `top`, with a grey card over page rows [cardFrom, cardTo)
    // when cardTo > cardFrom.
    const auto frameAt = [&](int top, int cardFrom = 0, int cardTo = 0) {
        std::vector<unsigned char> frame(page.at(top), page.at(top) + rowBytes * kFrame);
        for (int row = std::max(cardFrom, top); row < std::min(cardTo, top + kFrame); ++row)
            for (int x = 100; x < 340; ++x)
                std::fill_n(
                    frame.begin() + static_cast<std::ptrdiff_t>((row - top) * rowBytes + x * 4), 3, 128);
        return frame;
    };
    struct Shot {
        int top;
        int cardFrom = 0;
        int cardTo = 0;
        bool retakes = false; // its result takes rows stitched before again
    };
    struct Case {
        const char* name;
        std::vector<Shot> shots;
    };
    const Case cases[] = {
        { "the picture loads at rest", { { 150, 450, 550 }, { 150, 0, 0, true }, { 150 } } },
        { "the picture loads as the page moves on, which then rests",
            { { 150, 450, 550 }, { 200 }, { 200, 0, 0, true }, { 200 } } },
        { "two rows of cards, each loading at its rest",
            { { 150, 450, 550 }, { 150, 0, 0, true }, { 300, 620, 700 }, { 300, 0, 0, true } } },
        { "scrolled back up over the card", { { 150, 450, 550 }, { 100 }, { 100, 0, 0, true } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll::Stitcher stitcher;
        std::vector<std::vector<unsigned char>> frames { frameAt(0) };
        std::vector<scroll::FrameResult> results;
        ASSERT_EQ(stitcher.Init(frames.front().data(), kWidth, kFrame, 0, 0, kWidth, kFrame), kFrame);
        for (const Shot& shot : c.shots) {
            SCOPED_TRACE(shot.top);
            frames.push_back(frameAt(shot.top, shot.cardFrom, shot.cardTo));
            results.push_back(stitcher.AddFrame(frames.back().data()));
            EXPECT_GE(results.back().status, 0);
            EXPECT_EQ(results.back().delta, shot.top);
            EXPECT_EQ(results.back().rowsRefreshed > 0, shot.retakes);
        }
        ASSERT_EQ(stitcher.canvas.top, 0);
        const std::vector<unsigned char> tall = composeFrames(stitcher, frames, results, kWidth, kFrame);
        ASSERT_EQ(tall.size(), rowBytes * static_cast<std::size_t>(stitcher.canvas.rows));
        int wrongRows = 0;
        for (int row = 0; row < stitcher.canvas.rows; ++row)
            wrongRows
                += std::equal(page.at(row), page.at(row) + rowBytes, tall.data() + row * rowBytes) ? 0 : 1;
        EXPECT_EQ(wrongRows, 0);
    }

    // A picture at rest that keeps changing (a video): rows are taken again
    // up to twice the rows stitched, then no more.
    scroll::Stitcher stitcher;
    const std::vector<unsigned char> first = frameAt(0);
    ASSERT_EQ(stitcher.Init(first.data(), kWidth, kFrame, 0, 0, kWidth, kFrame), kFrame);
    long long retaken = 0;
    for (int i = 0; i < 30; ++i) {
        std::vector<unsigned char> frame = frameAt(0);
        for (int row = 150; row < 230; ++row)
            for (int x = 100; x < 340; ++x)
                std::fill_n(frame.begin() + static_cast<std::ptrdiff_t>(row * rowBytes + x * 4), 3,
                    static_cast<unsigned char>(i % 2 == 0 ? 20 : 230));
        const scroll::FrameResult r = stitcher.AddFrame(frame.data());
        EXPECT_GE(r.status, 0) << i;
        EXPECT_EQ(r.delta, 0) << i;
        retaken += r.rowsRefreshed;
    }
    EXPECT_GT(retaken, 0);
    EXPECT_LE(retaken, 2LL * kFrame);
    EXPECT_EQ(stitcher.canvas.rows, kFrame);
}

// A page of alike tiles under a heading: a frame matches the canvas just as
// well a whole number of tile rows away from its true place. Once the
// scrolling has a step, such a tie is taken where that step leads or where
// the page rests; any other offset is refused (the frame may lie past the
// canvas, as after a jump further than the frame), and a later frame where
// the step leads is placed again.
TEST(ScrollStitcher, AMatchAlikeAtSeveralOffsetsIsPlacedOnlyWhereTheScrollingLeads)
{
    constexpr int kWidth = 480;
    constexpr int kFrame = 400;
    constexpr int kRefused = -1000000;
    const std::vector<unsigned char> tiles = repeatingPage(kWidth, 80, 120, 31);
    const std::size_t rowBytes = static_cast<std::size_t>(kWidth) * 4;
    const auto at = [&](int row) { return tiles.data() + static_cast<std::size_t>(row) * rowBytes; };
    struct Case {
        const char* name;
        std::vector<int> tops;
        std::vector<int> placed; // the delta of each frame, or kRefused
        int canvasRows;
    };
    const Case cases[] = {
        { "steady steps", { 100, 200, 300, 400 }, { 100, 200, 300, 400 }, 800 },
        { "steps with rests between", { 100, 100, 200, 200, 300 }, { 100, 100, 200, 200, 300 }, 700 },
        { "a jump further than the frame", { 100, 200, 720 }, { 100, 200, kRefused }, 600 },
        { "a jump, then a frame where the step leads", { 100, 200, 720, 300 }, { 100, 200, kRefused, 300 },
            700 },
        { "a step of another length onto the pattern", { 100, 200, 250 }, { 100, 200, kRefused }, 600 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll::Stitcher stitcher;
        ASSERT_EQ(stitcher.Init(at(0), kWidth, kFrame, 0, 0, kWidth, kFrame), kFrame);
        ASSERT_EQ(c.tops.size(), c.placed.size());
        for (std::size_t i = 0; i < c.tops.size(); ++i) {
            SCOPED_TRACE(c.tops[i]);
            const int rowsBefore = stitcher.canvas.rows;
            const scroll::FrameResult r = stitcher.AddFrame(at(c.tops[i]));
            if (c.placed[i] == kRefused) {
                EXPECT_EQ(r.status, -1);
                EXPECT_TRUE(r.ambiguous);
                EXPECT_EQ(stitcher.canvas.rows, rowsBefore);
            } else {
                EXPECT_GE(r.status, 0);
                EXPECT_FALSE(r.ambiguous);
                EXPECT_EQ(r.delta, c.placed[i]);
            }
        }
        EXPECT_EQ(stitcher.canvas.top, 0);
        EXPECT_EQ(stitcher.canvas.rows, c.canvasRows);
    }
}
