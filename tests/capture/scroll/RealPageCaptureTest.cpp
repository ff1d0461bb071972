// Scrolling captures of pages drawn with real fonts, scrolled the ways people
// scroll them: every composed image must equal the page rows the frames
// showed, with no row missing, repeated or out of place, and every frame
// lies where the page put it (the exhaustive search's placement is printed
// beside it). A frame whose overlap with the previous one is entirely blank
// cannot be placed by any match: a sequence with such a frame is skipped.

#include "capture/scroll/LongCaptureSession.h"
#include "capture/scroll/ScrollFixture.h"
#include "capture/scroll/ScrollPages.h"
#include "capture/scroll/ScrollReference.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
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

// Whether page rows [from, to) hold anything but rows of one colour.
bool hasDetail(const QImage& page, int from, int to)
{
    for (int y = std::max(from, 0); y < std::min(to, page.height()); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        if (std::any_of(row + 1, row + page.width(), [&](QRgb p) { return p != row[0]; }))
            return true;
    }
    return false;
}

// Every kind of page scrolled every way, with other contents than the cases
// above (the same drawing, other seeds).
std::vector<Capture> otherPages()
{
    struct Variant {
        const char* name;
        RealPage page;
        ScrollPattern pattern;
        int width = 800;
        int height = 600;
        double ratio = 1.0;
        int footerRows = 0;
    };
    static const Variant variants[] = { { "CodeFling", RealPage::Code, ScrollPattern::Fling },
        { "CodeWheel", RealPage::Code, ScrollPattern::Wheel },
        { "CodeDownThenUp", RealPage::Code, ScrollPattern::DownThenUp },
        { "CodeTrackpad", RealPage::Code, ScrollPattern::Trackpad },
        { "CodeKineticAfterRest", RealPage::Code, ScrollPattern::KineticAfterRest },
        { "ArticleWheel", RealPage::Article, ScrollPattern::Wheel },
        { "ArticleTrackpad", RealPage::Article, ScrollPattern::Trackpad },
        { "ArticleKineticAfterRest", RealPage::Article, ScrollPattern::KineticAfterRest },
        { "ArticleFling", RealPage::Article, ScrollPattern::Fling },
        { "ArticleDownThenUp", RealPage::Article, ScrollPattern::DownThenUp },
        { "SheetWheel", RealPage::Sheet, ScrollPattern::Wheel },
        { "SheetFling", RealPage::Sheet, ScrollPattern::Fling },
        { "SheetTrackpad", RealPage::Sheet, ScrollPattern::Trackpad },
        { "SheetKineticAfterRest", RealPage::Sheet, ScrollPattern::KineticAfterRest },
        { "BottomBarArticleWheel", RealPage::Article, ScrollPattern::Wheel, 800, 600, 1.0, 40 },
        { "BottomBarCodeFling", RealPage::Code, ScrollPattern::Fling, 800, 600, 1.0, 40 },
        { "BottomBarChineseTrackpad", RealPage::Chinese, ScrollPattern::Trackpad, 800, 600, 1.0, 40 },
        { "ChineseRatio2Fling", RealPage::Chinese, ScrollPattern::Fling, 1000, 1000, 2.0 },
        { "ChineseRatio2KineticAfterRest", RealPage::Chinese, ScrollPattern::KineticAfterRest, 1000, 1000,
            2.0 },
        { "ChineseRatio2Wheel", RealPage::Chinese, ScrollPattern::Wheel, 1000, 1000, 2.0 },
        { "ChineseRatio2DownThenUp", RealPage::Chinese, ScrollPattern::DownThenUp, 1000, 1000, 2.0 },
        { "SmoothPhotosTrackpad", RealPage::SmoothPhoto, ScrollPattern::Trackpad },
        { "SmoothPhotosWheel", RealPage::SmoothPhoto, ScrollPattern::Wheel },
        { "SmoothPhotosFling", RealPage::SmoothPhoto, ScrollPattern::Fling },
        { "SmoothPhotosKineticAfterRest", RealPage::SmoothPhoto, ScrollPattern::KineticAfterRest },
        { "SmoothPhotosDownThenUp", RealPage::SmoothPhoto, ScrollPattern::DownThenUp },
        { "DarkChatDownThenUp", RealPage::DarkChat, ScrollPattern::DownThenUp },
        { "DarkChatTrackpad", RealPage::DarkChat, ScrollPattern::Trackpad },
        { "DarkChatFling", RealPage::DarkChat, ScrollPattern::Fling },
        { "DarkChatKineticAfterRest", RealPage::DarkChat, ScrollPattern::KineticAfterRest } };
    static std::vector<std::string> names;
    std::vector<Capture> captures;
    names.reserve(std::size(variants) * 2);
    for (std::uint32_t seed : { 2u, 6u }) {
        for (const Variant& v : variants) {
            names.push_back(std::string(v.name) + "Seed" + std::to_string(seed));
            captures.push_back(Capture {
                names.back().c_str(), v.page, v.pattern, v.width, v.height, v.ratio, v.footerRows, seed });
        }
    }
    return captures;
}

} // namespace

TEST_P(RealPageCaptureTest, ComposedImageEqualsThePage)
{
    const Capture& c = GetParam();
    const int pageHeight = 8 * c.height;
    const std::vector<int> offsets = scrollOffsets(c.pattern, c.height, pageHeight, c.seed);
    const QImage page = makeRealPage(c.page, c.width, pageHeight, c.ratio, c.seed);
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        const int from = std::max(offsets[i], offsets[i - 1]);
        const int to = std::min(offsets[i], offsets[i - 1]) + c.height - c.footerRows;
        if (offsets[i] != offsets[i - 1] && !hasDetail(page, from, to))
            GTEST_SKIP() << "frame " << i << " shares only blank rows with the frame before";
    }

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

    std::vector<QImage> frames;
    for (int offset : offsets)
        frames.push_back(frameAt(offset));
    // Every frame lies where the exhaustive search and the page put it.
    const std::vector<int> reference = exhaustivePlacements(frames, layout.selection);
    LongCaptureSession session;
    ASSERT_TRUE(session.begin(frames.front(), logicalSelection));
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        session.addFrame(frames[i]);
        const LongCaptureSession::FrameRecord& record = session.frames().back();
        const int truth = offsets[i] - offsets.front();
        EXPECT_TRUE(record.accepted && record.delta == truth)
            << "frame " << i << " at page row " << offsets[i] << ": placed " << record.accepted << " at "
            << record.delta << ", truth " << truth << ", exhaustive search " << reference[i];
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

INSTANTIATE_TEST_SUITE_P(OtherPages, RealPageCaptureTest, testing::ValuesIn(otherPages()),
    [](const auto& info) { return std::string(info.param.name); });
