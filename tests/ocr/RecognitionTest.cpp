// Real recognition with the PP-OCR models on images rendered in the test.

#include "OcrFixtures.h"
#include "OcrTestSupport.h"

#include <gtest/gtest.h>

namespace kivrel::ocr {
namespace {

using namespace fixtures;

struct CerCase
{
    OcrFixture (*make)();
    double ceiling; // highest character error rate accepted for this fixture
};

void PrintTo(const CerCase& c, std::ostream* os)
{
    *os << "CER ceiling " << c.ceiling;
}

const char* cerCaseName(std::size_t index)
{
    static const char* const names[] = {"English", "Chinese", "UiDialog", "WhiteOnDark", "Page1080", "Ui1080"};
    return names[index];
}

class FixtureCer : public ::testing::TestWithParam<CerCase>
{};

TEST_P(FixtureCer, RecognisedTextMatchesTruth)
{
    const OcrFixture fixture = GetParam().make();
    const OcrResult result = testing::loadedEngine().recognize(fixture.image);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const double cer = characterErrorRate(fixture.truth, result.text());
    EXPECT_LE(cer, GetParam().ceiling) << "truth:\n"
                                       << fixture.truth.toStdString() << "\nrecognised:\n"
                                       << result.text().toStdString();
}

// Measured: 0 on every fixture but the 1080p page (0.0015, one letter).
// The small fixtures are detected on an enlarged copy, whose boxes hug the
// glyphs (spaces between English words were lost before their reading rows
// were widened); the 1080p ones on a reduced copy, whose boxes are loose;
// the UI's short cells lost letters to black padding.
INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureCer,
                         ::testing::Values(CerCase{englishParagraph, 0.02}, CerCase{chineseParagraph, 0.03},
                                           CerCase{uiDialog, 0.03}, CerCase{whiteOnDark, 0.02},
                                           CerCase{textPage1080, 0.01}, CerCase{uiScreen1080, 0.01}),
                         [](const auto& info) { return std::string(cerCaseName(info.index)); });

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

    for (const QSize size : {QSize(5, 100), QSize(100, 5), QSize(0, 0)}) {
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
