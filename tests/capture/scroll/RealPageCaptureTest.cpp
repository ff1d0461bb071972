// Scrolling captures of pages drawn with real fonts, scrolled the ways people
// scroll them: every composed image must equal the page rows the frames
// showed, with no row missing, repeated or out of place. (A fling whose
// overlap with the previous frame is entirely blank cannot be placed by any
// match; such sequences are left out.)

#include "capture/scroll/LongCaptureSession.h"
#include "capture/scroll/ScrollFixture.h"
#include "capture/scroll/ScrollPages.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using kivrel::LongCaptureSession;
using namespace kivrel::test;

namespace {

struct Capture {
    const char* name;
    RealPage page;
    ScrollPattern pattern;
    int width = 800; // selection, physical pixels
    int height = 600;
    double ratio = 1.0;
    int footerRows = 0; // a fixed bar over the selection's bottom rows
    std::uint32_t seed = 1;
};

class RealPageCaptureTest : public testing::TestWithParam<Capture> { };

} // namespace

TEST_P(RealPageCaptureTest, ComposedImageEqualsThePage)
{
    const Capture& c = GetParam();
    const int pageHeight = 8 * c.height;
    const std::vector<int> offsets = scrollOffsets(c.pattern, c.height, pageHeight, c.seed);
    const QImage page = makeRealPage(c.page, c.width, pageHeight, c.ratio, c.seed);

    FrameLayout layout;
    layout.frameSize = QSize(c.width + 80, c.height + 60);
    layout.selection = QRect(40, 30, c.width, c.height);
    if (c.footerRows > 0)
        layout.footer = makeFixedBar(c.width, c.footerRows, c.seed + 5, true);
    const auto frameAt = [&](int offset) {
        QImage frame = makeFrame(page, offset, layout);
        frame.setDevicePixelRatio(c.ratio);
        return frame;
    };
    const QRectF logicalSelection(layout.selection.x() / c.ratio, layout.selection.y() / c.ratio,
        c.width / c.ratio, c.height / c.ratio);

    LongCaptureSession session;
    ASSERT_TRUE(session.begin(frameAt(offsets.front()), logicalSelection));
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        session.addFrame(frameAt(offsets[i]));
        EXPECT_TRUE(session.frames().back().accepted) << "frame " << i << " at page row " << offsets[i];
    }

    // The capture ends at its lowest view; it reaches from the highest one.
    // A fixed bottom bar is left out of the result.
    ASSERT_EQ(offsets.back(), *std::max_element(offsets.begin(), offsets.end()));
    const int first = *std::min_element(offsets.begin(), offsets.end());
    const QImage truth = pageRows(page, first, offsets.back() + c.height - c.footerRows);
    const QImage composed = session.compose();
    EXPECT_EQ(composed.height() - truth.height(), 0) << "rows missing (< 0) or extra (> 0)";
    ASSERT_EQ(composed.width(), truth.width());
    const int common = std::min(composed.height(), truth.height());
    const ImageDiff diff
        = compareImages(composed.copy(0, 0, c.width, common), truth.copy(0, 0, c.width, common));
    EXPECT_EQ(diff.differingPixels, 0) << "mean " << diff.mean << " largest " << diff.largest;
    EXPECT_EQ(session.filledRows(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, RealPageCaptureTest,
    testing::Values(Capture { "LightCodeFlingUnder30PercentOverlap", RealPage::Code, ScrollPattern::Fling },
        Capture { "LightCodeWheel", RealPage::Code, ScrollPattern::Wheel },
        Capture { "CodeDownThenUp", RealPage::Code, ScrollPattern::DownThenUp },
        Capture { "ArticleFlatSectionsWheel", RealPage::Article, ScrollPattern::Wheel },
        Capture { "ArticleFlatSectionsTrackpad", RealPage::Article, ScrollPattern::Trackpad },
        Capture { "ArticleKineticFlingAfterRest", RealPage::Article, ScrollPattern::KineticAfterRest },
        Capture { "SheetOfRepeatedCellsWheel", RealPage::Sheet, ScrollPattern::Wheel },
        Capture { "SheetOfRepeatedCellsFling", RealPage::Sheet, ScrollPattern::Fling },
        Capture { "FixedBottomBarInsideTheSelection", RealPage::Article, ScrollPattern::Wheel, 800, 600, 1.0,
            40, 2 },
        Capture { "ChineseAtRatio2Fling", RealPage::Chinese, ScrollPattern::Fling, 1000, 1000, 2.0 },
        Capture { "ChineseAtRatio2KineticAfterRest", RealPage::Chinese, ScrollPattern::KineticAfterRest, 1000,
            1000, 2.0 },
        Capture { "SmoothPhotosTrackpad", RealPage::SmoothPhoto, ScrollPattern::Trackpad },
        Capture { "SmoothPhotosWheel", RealPage::SmoothPhoto, ScrollPattern::Wheel },
        Capture { "DarkChatDownThenUp", RealPage::DarkChat, ScrollPattern::DownThenUp },
        Capture { "DarkChatTrackpad", RealPage::DarkChat, ScrollPattern::Trackpad }),
    [](const auto& info) { return std::string(info.param.name); });
