// Scrolling captures of synthetic pages with known offsets: the composed
// image is compared with the page rows it must show.

#include "capture/LongCaptureSession.h"
#include "capture/ScrollFixture.h"
#include "capture/ScrollStitcher.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using kivrel::LongCaptureSession;
using namespace kivrel::test;

namespace {

struct Sequence {
    const char* name;
    PageKind kind;
    std::vector<int> offsets; // page row at the selection's top, per frame
};

// Scroll steps as a wheel and a trackpad give them: small, large, uneven.
const std::vector<int> kDownSteps = {0, 40, 100, 190, 191, 271, 391, 541, 651, 711, 714, 774, 864, 994, 1154, 1294};

class GroundTruthTest : public testing::TestWithParam<Sequence> {};

} // namespace

TEST_P(GroundTruthTest, ComposedImageEqualsThePage)
{
    const Sequence& seq = GetParam();
    FrameLayout layout;
    const QImage page = makePage(seq.kind, layout.selection.width(), 2000, 7);
    LongCaptureSession session;
    ASSERT_TRUE(session.begin(makeFrame(page, seq.offsets.front(), layout), layout.selection));
    int exact = 0;
    for (std::size_t i = 1; i < seq.offsets.size(); ++i) {
        session.addFrame(makeFrame(page, seq.offsets[i], layout));
        const auto& record = session.frames().back();
        EXPECT_TRUE(record.accepted) << "frame " << i;
        exact += record.accepted ? 1 : 0;
    }
    const QImage composed = session.compose();
    const QImage truth = pageRows(page, seq.offsets.front(), seq.offsets.back() + layout.selection.height());
    ASSERT_EQ(composed.size(), truth.size());
    const ImageDiff diff = compareImages(composed, truth);
    EXPECT_EQ(diff.differingPixels, 0) << "mean " << diff.mean << " largest " << diff.largest;
    EXPECT_EQ(session.filledRows(), 0);
    RecordProperty("accepted", exact);
}

INSTANTIATE_TEST_SUITE_P(Pages, GroundTruthTest,
                         testing::Values(Sequence{"Text", PageKind::Text, kDownSteps},
                                         Sequence{"List", PageKind::List, kDownSteps},
                                         Sequence{"Photo", PageKind::Photo, kDownSteps}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Runs a capture over the offsets and returns the composed image.
QImage capture(LongCaptureSession& session, const QImage& page, const std::vector<double>& offsets,
               const FrameLayout& layout, std::vector<bool>* accepted = nullptr)
{
    if (!session.begin(makeFrame(page, offsets.front(), layout), layout.selection))
        return {};
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        session.addFrame(makeFrame(page, offsets[i], layout));
        if (accepted)
            accepted->push_back(session.frames().back().accepted);
    }
    return session.compose();
}

std::vector<double> asOffsets(std::initializer_list<double> list)
{
    return std::vector<double>(list);
}

} // namespace

TEST(LongCaptureGroundTruth, FixedHeaderIsStitchedOnce)
{
    // A light tool bar and a dark title bar full of text, over a text page.
    for (const bool dark : {false, true}) {
        FrameLayout layout;
        layout.header = makeFixedBar(600, dark ? 60 : 32, 21, dark);
        const QImage page = makePage(PageKind::Text, 600, 2000, 23);
        const std::vector<double> offsets = asOffsets({0, 60, 130, 210, 300, 380, 450, 520});
        LongCaptureSession session;
        std::vector<bool> accepted;
        const QImage composed = capture(session, page, offsets, layout, &accepted);
        EXPECT_EQ(std::count(accepted.begin(), accepted.end(), true), 7) << dark;

        // The header once at the top, then the page.
        QImage truth = pageRows(page, 0, 520 + layout.selection.height());
        const QImage header = layout.header.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < header.height(); ++y)
            std::copy_n(header.constScanLine(y), header.bytesPerLine(), truth.scanLine(y));
        ASSERT_EQ(composed.size(), truth.size());
        EXPECT_EQ(compareImages(composed, truth).differingPixels, 0) << dark;
    }
}

TEST(LongCaptureGroundTruth, FixedFooterNeverMisplacesRows)
{
    // A fixed footer has no counterpart in the page: the stitcher may fail to
    // place frames under it, but every row it adds lies at its true offset.
    for (const PageKind kind : {PageKind::Text, PageKind::List}) {
        FrameLayout layout;
        layout.footer = makeFixedBar(600, 24, 22, true);
        const QImage page = makePage(kind, 600, 2000, 23);
        scroll::Stitcher stitcher;
        const auto selected = [&](double offset) {
            return makeFrame(page, offset, layout).copy(layout.selection).convertToFormat(QImage::Format_RGBA8888);
        };
        const QImage first = selected(0);
        ASSERT_GT(stitcher.Init(first.constBits(), 600, 500, 0, 0, 600, 500), 0);
        int placed = 0;
        for (const double offset : {60, 130, 210, 300, 380, 450, 520}) {
            const QImage frame = selected(offset);
            const scroll::FrameResult r = stitcher.AddFrame(frame.constBits());
            if (r.status == 1) {
                EXPECT_EQ(r.delta, offset);
                ++placed;
            }
        }
        EXPECT_GE(placed, 3);
    }
}

TEST(LongCaptureGroundTruth, MovingCursorChangesOnlyItsOwnPixels)
{
    FrameLayout layout;
    const QImage page = makePage(PageKind::List, 600, 2000, 31);
    LongCaptureSession session;
    std::vector<double> offsets;
    for (int i = 0; i < 12; ++i)
        offsets.push_back(i * 75.0);
    ASSERT_TRUE(session.begin(makeFrame(page, 0, layout), layout.selection));
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        // The pointer wanders over the selection, mostly over new rows.
        layout.cursor = layout.selection.topLeft() + QPoint(40 + 37 * int(i), 60 + 33 * int(i));
        session.addFrame(makeFrame(page, offsets[i], layout));
        EXPECT_TRUE(session.frames().back().accepted) << i;
    }
    const QImage composed = session.compose();
    const QImage truth = pageRows(page, 0, int(offsets.back()) + layout.selection.height());
    ASSERT_EQ(composed.size(), truth.size());
    // At most the pointer's own pixels (13 x 21) of each frame differ.
    const ImageDiff diff = compareImages(composed, truth);
    EXPECT_LE(diff.differingPixels, 13 * 21 * 11);
}

TEST(LongCaptureGroundTruth, ScrollingBackUpCutsTheBottomAtTheView)
{
    FrameLayout layout;
    const QImage page = makePage(PageKind::Text, 600, 2000, 41);
    LongCaptureSession session;
    std::vector<bool> accepted;
    const QImage composed =
        capture(session, page, asOffsets({0, 100, 200, 300, 400, 500, 450, 400}), layout, &accepted);
    EXPECT_EQ(std::count(accepted.begin(), accepted.end(), true), 7);
    EXPECT_EQ(session.frames().back().trimmedRows, 100);
    const QImage truth = pageRows(page, 0, 400 + layout.selection.height());
    ASSERT_EQ(composed.size(), truth.size());
    EXPECT_EQ(compareImages(composed, truth).differingPixels, 0);
}

TEST(LongCaptureGroundTruth, ScrollingUpGrowsAboveTheFirstFrame)
{
    FrameLayout layout;
    const QImage page = makePage(PageKind::List, 600, 2000, 42);
    LongCaptureSession session;
    const QImage composed = capture(session, page, asOffsets({1200, 1120, 1040}), layout);
    EXPECT_EQ(session.canvasTop(), -160);
    // The second frame above the first cuts the bottom at its own bottom.
    const QImage truth = pageRows(page, 1040, 1040 + layout.selection.height());
    ASSERT_EQ(composed.size(), truth.size());
    EXPECT_EQ(compareImages(composed, truth).differingPixels, 0);
}

TEST(LongCaptureGroundTruth, FrameWithoutOverlapIsRejected)
{
    FrameLayout layout;
    const QImage page = makePage(PageKind::Photo, 600, 3000, 51);
    LongCaptureSession session;
    std::vector<bool> accepted;
    const QImage composed = capture(session, page, asOffsets({0, 100, 100 + 500 + 300}), layout, &accepted);
    ASSERT_EQ(accepted.size(), 2u);
    EXPECT_TRUE(accepted[0]);
    EXPECT_FALSE(accepted[1]);
    EXPECT_EQ(session.frames().back().mae, -1.0);
    EXPECT_EQ(session.frameCount(), 2);
    const QImage truth = pageRows(page, 0, 600);
    ASSERT_EQ(composed.size(), truth.size());
    EXPECT_EQ(compareImages(composed, truth).differingPixels, 0);
}

TEST(LongCaptureGroundTruth, SubRowShiftsStayCloseToThePage)
{
    FrameLayout layout;
    const QImage page = makePage(PageKind::Photo, 600, 2000, 61);
    LongCaptureSession session;
    std::vector<bool> accepted;
    const std::vector<double> offsets = asOffsets({0, 70.5, 140, 210.5, 281, 350.5, 421, 490.5, 560});
    const QImage composed = capture(session, page, offsets, layout, &accepted);
    EXPECT_EQ(std::count(accepted.begin(), accepted.end(), true), 8);
    // Half-row frames may end the canvas a row short or long.
    const int truthRows = 560 + layout.selection.height();
    ASSERT_NEAR(composed.height(), truthRows, 1);
    const int rows = std::min(composed.height(), truthRows);
    const QImage truth = pageRows(page, 0, rows);
    // Rows from half-row frames are resampled back onto whole rows: they
    // stay within a few levels of the page (its grain is 9 levels).
    const ImageDiff diff = compareImages(composed.copy(0, 0, composed.width(), rows), truth);
    EXPECT_LE(diff.mean, 3.0);
    std::printf("sub-row sequence: mean difference %.2f, largest %d\n", diff.mean, diff.largest);
}
