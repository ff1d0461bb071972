// Real recognition with the PP-OCR models on images rendered in the test.

#include "OcrFixtures.h"
#include "OcrTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace kivrel::ocr {
namespace {

using namespace fixtures;

struct CerCase {
    OcrFixture (*make)(int ratio);
    double ceiling; // highest character error rate accepted for this fixture
    const char* name;
    int misplacedLines = 0; // truth lines allowed missing or out of order
};

void PrintTo(const CerCase& c, std::ostream* os)
{
    *os << c.name << ", CER ceiling " << c.ceiling;
}

template <OcrFixture (*Make)()> OcrFixture unscaled(int)
{
    return Make();
}

// The fixture at the ratio of the test's second parameter; every line of the
// truth must come back, in order, and the text with few errors.
class FixtureCer : public ::testing::TestWithParam<std::tuple<CerCase, int>> { };

TEST_P(FixtureCer, RecognisedTextMatchesTruthInReadingOrder)
{
    const auto& [c, ratio] = GetParam();
    const OcrFixture fixture = c.make(ratio);
    const OcrResult result = testing::loadedEngine().recognize(fixture.image);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QString text = result.text();
    EXPECT_LE(characterErrorRate(fixture.truth, text), c.ceiling)
        << "truth:\n"
        << fixture.truth.toStdString() << "\nrecognised:\n"
        << text.toStdString();
    EXPECT_LE(linesOutOfOrder(fixture.truth, text), c.misplacedLines)
        << "truth:\n"
        << fixture.truth.toStdString() << "\nrecognised:\n"
        << text.toStdString();
}

// Measured at both ratios: 0 on most fixtures; up to 0.012 on the menu,
// 0.036 on the noisy background and 0.052 on the code listing at ratio 1
// (single-digit line numbers and the lone braces are not found or misread,
// spaces around operators are dropped). Before boxes were read around their ink, the
// doubled-letter page lost 8 % of its characters; before each line was read
// from its own rows only (the rows beside it in its background colour), the
// dense 13 px page lost 28 % (neighbours' glyphs in a loose box shrank the
// line: doubled letters merged, words ran together); before detection saw
// a margin around the image, the 20-pixel log line lost 85 %; before the
// detection input kept a million pixels, the 48-pixel log line lost 81 %;
// reading across columns cost 59 % and 25 % on the article and the sidebar
// page.
const CerCase kOriginalCases[] = {
    { unscaled<englishParagraph>, 0.02, "English" },
    { unscaled<chineseParagraph>, 0.03, "Chinese" },
    { unscaled<uiDialog>, 0.03, "UiDialog" },
    { unscaled<whiteOnDark>, 0.02, "WhiteOnDark" },
    { unscaled<textPage1080>, 0.01, "Page1080" },
    { unscaled<uiScreen1080>, 0.01, "Ui1080" },
};
const CerCase kScreenCases[] = {
    { twoColumnArticle, 0.02, "TwoColumnArticle" },
    { sidebarPage, 0.02, "SidebarPage" },
    { logLine, 0.02, "LogLine2400" },
    { doubledLettersPage, 0.01, "DoubledLetters1080" },
    { smallUiText, 0.02, "SmallUiText" },
    { darkMenu, 0.04, "DarkMenu" },
    { settingsDialog, 0.02, "SettingsDialog" },
    { dataTable, 0.01, "Table" },
    // The lone closing brace of line 13 is not found at one of the ratios.
    { codeListing, 0.06, "CodeListing", 1 },
    { noisyBackground, 0.08, "NoisyBackground" },
    { denseTextPage, 0.01, "DenseText1080" },
    { thinLogLine, 0.02, "ThinLogLine" },
};

std::string cerCaseName(const ::testing::TestParamInfo<std::tuple<CerCase, int>>& info)
{
    return std::string(std::get<0>(info.param).name) + "At" + std::to_string(std::get<1>(info.param)) + "x";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureCer,
    ::testing::Combine(::testing::ValuesIn(kOriginalCases), ::testing::Values(1)), cerCaseName);
INSTANTIATE_TEST_SUITE_P(Screens, FixtureCer,
    ::testing::Combine(::testing::ValuesIn(kScreenCases), ::testing::Values(1, 2)), cerCaseName);

} // namespace
} // namespace kivrel::ocr

namespace kivrel::ocr {
namespace {

using namespace fixtures;

TEST(Recognition, TwoColumnsComeRowByRowLeftToRight)
{
    const OcrFixture fixture = twoColumns();
    const OcrResult result = testing::loadedEngine().recognize(fixture.image);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_EQ(result.lines.size(), 6) << result.text().toStdString();
    const QStringList truth = fixture.truth.split(QLatin1Char('\n'));
    for (int i = 0; i < 6; ++i) {
        EXPECT_LE(characterErrorRate(truth.at(i), result.lines.at(i).text), 0.2)
            << i << ": " << result.lines.at(i).text.toStdString();
        EXPECT_TRUE(fixture.image.rect().contains(result.lines.at(i).box));
        EXPECT_GT(result.lines.at(i).confidence, 0.5f);
        EXPECT_LE(result.lines.at(i).confidence, 1.0f);
    }
    // Left boxes start left of the right column; rows go down.
    EXPECT_LT(result.lines.at(0).box.left(), result.lines.at(1).box.left());
    EXPECT_LT(result.lines.at(1).box.top(), result.lines.at(2).box.top());
    EXPECT_GT(result.detMs, 0.0);
    EXPECT_GT(result.recMs, 0.0);
    EXPECT_GE(result.boxCount, 6);
    EXPECT_FALSE(result.wholeImageFallback);
}

TEST(Recognition, SmallestAcceptedAndTooSmallImages)
{
    PpOcrEngine& engine = testing::loadedEngine();
    QImage tiny(6, 6, QImage::Format_RGB32);
    tiny.fill(Qt::white);
    const OcrResult accepted = engine.recognize(tiny);
    EXPECT_TRUE(accepted.ok) << accepted.error.toStdString();

    for (const QSize size : { QSize(5, 100), QSize(100, 5), QSize(0, 0) }) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        const OcrResult result = engine.recognize(image);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, QStringLiteral("图像太小")) << size.width() << "x" << size.height();
        EXPECT_TRUE(result.lines.isEmpty());
    }
    EXPECT_EQ(engine.recognize(QImage()).error, QStringLiteral("图像太小"));
}

TEST(Recognition, ImageWithoutTextIsReadWhole)
{
    QImage blank(400, 200, QImage::Format_ARGB32);
    blank.fill(QColor(0x40, 0x80, 0xc0));
    const OcrResult result = testing::loadedEngine().recognize(blank);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.wholeImageFallback);
    EXPECT_EQ(result.boxCount, 0);
    EXPECT_TRUE(result.lines.isEmpty()) << result.text().toStdString();
    EXPECT_EQ(result.text(), QString());
}

TEST(Recognition, SeventyBoxesGiveTheFirstSixtyFourLines)
{
    const OcrFixture fixture = tokenGrid(70);
    const OcrResult result = testing::loadedEngine().recognize(fixture.image);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_GE(result.boxCount, 70);
    ASSERT_EQ(result.lines.size(), 64) << result.text().toStdString();
    // The first 64 in reading order: rows of seven, the last one K74.
    const QStringList truth = fixture.truth.split(QLatin1Char('\n'));
    int exact = 0;
    for (int i = 0; i < 64; ++i)
        exact += result.lines.at(i).text == truth.at(i) ? 1 : 0;
    EXPECT_GE(exact, 60) << result.text().toStdString();
    EXPECT_EQ(result.lines.last().text, QStringLiteral("K74"));
    EXPECT_LT(result.lines.at(56).box.left(), result.lines.at(57).box.left());
}

} // namespace
} // namespace kivrel::ocr
