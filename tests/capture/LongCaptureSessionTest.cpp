// Scrolling captures of synthetic pages with known offsets: the composed
// image is compared with the page rows it must show.

#include "capture/LongCaptureSession.h"
#include "capture/ScrollFixture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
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
