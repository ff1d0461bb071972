// Real recognition with the PP-OCR models on images rendered in the test.

#include "OcrFixtures.h"
#include "OcrTestSupport.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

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

// Measured at both ratios: 0 on most fixtures; 0.0006 and 0.0012 on the
// dense 13 px page, which lost 0.0035 at ratio 1 before small lines read at
// too few time steps a character were read again wider ("little" as
// "litle"), and 0.0012 before the wider read took the spaces and doubled
// letters of a read framed tighter ("small files" as "smallfiles"; the
// narrow-gutter article then lost 0.0042, now 0.0028); up to 0.012 on the menu,
// 0.027 on the noisy background and 0.014 on the code listing at ratio 1
// (lone braces read as "1", one empty line's number not found). Before lone
// glyphs beside a line joined its box, the code listing lost 0.025 (the
// detector finds no box for some single-digit line numbers and lone
// braces); before look-alike letters were read again from the model's
// scores, light text on dark lost 0.018 (a zero read as a theta). Before each
// line's crop was widened through the glyphs its box cuts, with blank
// columns kept beside them, lone braces came back as "[" or "1" (code
// listing at ratio 2: 1.8 % against 1.1 %) and the dense 13 px page lost
// 0.64 % against 0.35 %.
// With the line's band filling 0.8 of its crop, the code listing lost 5.2 %
// (spaces around operators dropped). Before boxes were read around their ink, the
// doubled-letter page lost 8 % of its characters; before each line was read
// from its own rows only (the rows beside it in its background colour), the
// dense 13 px page lost 28 % (neighbours' glyphs in a loose box shrank the
// line: doubled letters merged, words ran together); before detection saw
// a margin around the image, the 20-pixel log line lost 85 %; before the
// detection input kept a million pixels, the 48-pixel log line lost 81 %;
// reading across columns cost 59 % and 25 % on the article and the sidebar
// page. With greedy decoding (each step's winner only), the 1080p UI
// screen lost 0.0073: spaces whose steps each lean to the blank were
// dropped; decoded over the paths, 0.0018. Before lone glyphs were read
// again framed tighter, the code listing lost 0.011 at ratio 1 and 0.0023
// at ratio 2 (lone closing braces read as "1").
const CerCase kOriginalCases[] = {
    { unscaled<englishParagraph>, 0.02, "English" },
    { unscaled<chineseParagraph>, 0.03, "Chinese" },
    { unscaled<uiDialog>, 0.03, "UiDialog" },
    { unscaled<whiteOnDark>, 0.01, "WhiteOnDark" },
    { unscaled<textPage1080>, 0.01, "Page1080" },
    { unscaled<uiScreen1080>, 0.005, "Ui1080" },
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
    { codeListing, 0.01, "CodeListing" },
    { noisyBackground, 0.08, "NoisyBackground" },
    { denseTextPage, 0.003, "DenseText1080" },
    { thinLogLine, 0.02, "ThinLogLine" },
    { narrowGutterArticle, 0.02, "NarrowGutterArticle" },
    { alignedSidebarPage, 0.02, "AlignedSidebarPage" },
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

// Small screens whose lines must come back in a known order: columns a
// narrow gutter apart are read one after the other, a sidebar whose entries
// sit on the content's baselines before the content, while rows of a table,
// code with wide spaces and a log line stay rows. Where wholeLines is set,
// every truth line is one recognised line: nothing split and nothing joined
// (detection itself keeps words apart whose space is nearly a line high).
struct LayoutCase {
    const char* name;
    QSize size;
    struct Text {
        int x = 0;
        int y = 0;
        const char* font = "DejaVu Sans";
        int pixelSize = 14;
        QString text;
    };
    std::vector<Text> texts;
    QStringList truth;
    bool wholeLines = false;
    double ceiling = 0.05; // character error rate
};

QImage drawLayout(const LayoutCase& c)
{
    QImage image(c.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(0x20, 0x20, 0x20));
    for (const LayoutCase::Text& t : c.texts) {
        QFont font = renderFont(t.font, t.pixelSize);
        font.setHintingPreference(QFont::PreferDefaultHinting);
        p.setFont(font);
        p.drawText(QPoint(t.x, t.y + QFontMetrics(font).ascent()), t.text);
    }
    return image;
}

TEST(Recognition, LinesComeInLayoutOrder)
{
    const QFont body = renderFont("Liberation Sans", 16);
    const QStringList left { QStringLiteral("The first column starts here and"),
        QStringLiteral("goes on down the page until it"), QStringLiteral("reaches its own last line.") };
    const QStringList right { QStringLiteral("Only then does the second one"),
        QStringLiteral("begin, a narrow gutter away from"), QStringLiteral("the first, and end below it.") };
    QFont hinted = body;
    hinted.setHintingPreference(QFont::PreferDefaultHinting);
    int leftWidth = 0;
    for (const QString& l : left)
        leftWidth = std::max(leftWidth, QFontMetrics(hinted).horizontalAdvance(l));
    const int rightX = 20 + leftWidth + 24;

    const QStringList nav { QStringLiteral("Overview"), QStringLiteral("Downloads"),
        QStringLiteral("Support") };
    const QStringList content {
        QStringLiteral("Every capture is kept in the history with the text that was read from it,"),
        QStringLiteral("so the search box finds a screenshot by any word it shows. Old captures are"),
        QStringLiteral("removed after the number of days set in the preferences, favourites never."),
    };
    const QStringList rows { QStringLiteral("Berlin 1204 Rome 877 Oslo 312"),
        QStringLiteral("Madrid 993 Paris 1530 Vienna 451"),
        QStringLiteral("Lisbon 618 Prague 702 Dublin 389") };
    const QStringList code { QStringLiteral("for (int i = 0; i < count; ++i) {"),
        QStringLiteral("    total += weights[i] * values[i];"),
        QStringLiteral("    if (total > limit)    break;"), QStringLiteral("    counted = i + 1;") };
    const QString log = QStringLiteral(
        "2026-12-15 09:12:07  WARN   history   job 4411 retried after 250 ms   queue 12   worker 4/8");

    std::vector<LayoutCase> cases;
    {
        LayoutCase c { "two columns 24 px apart", QSize(rightX + leftWidth + 40, 110), {}, {}, true };
        for (int i = 0; i < 3; ++i) {
            c.texts.push_back({ 20, 16 + 28 * i, "Liberation Sans", 16, left.at(i) });
            c.texts.push_back({ rightX, 16 + 28 * i, "Liberation Sans", 16, right.at(i) });
        }
        c.truth << left << right;
        cases.push_back(c);
    }
    {
        LayoutCase c { "sidebar on the content's baselines", QSize(760, 110), {}, {}, true };
        for (int i = 0; i < 3; ++i) {
            c.texts.push_back({ 16, 16 + 26 * i, "DejaVu Sans", 13, nav.at(i) });
            c.texts.push_back({ 150, 16 + 26 * i, "DejaVu Sans", 13, content.at(i) });
        }
        c.truth << nav << content;
        cases.push_back(c);
    }
    {
        LayoutCase c { "table cells a gutter apart", QSize(560, 110), {}, {}, false };
        const int cols[] = { 16, 96, 176, 256, 336, 416 };
        for (int r = 0; r < rows.size(); ++r) {
            const QStringList cells = rows.at(r).split(QLatin1Char(' '));
            for (int k = 0; k < cells.size(); ++k)
                c.texts.push_back({ cols[k], 16 + 26 * r, "DejaVu Sans", 14, cells.at(k) });
        }
        c.truth << rows;
        cases.push_back(c);
    }
    {
        LayoutCase c { "code with wide spaces", QSize(520, 140), {}, {}, false, 0.1 };
        for (int i = 0; i < code.size(); ++i)
            c.texts.push_back({ 16, 12 + 24 * i, "DejaVu Sans Mono", 14, code.at(i) });
        for (const QString& line : code)
            c.truth << line.trimmed();
        cases.push_back(c);
    }
    {
        LayoutCase c { "log line with wide spaces", QSize(900, 40), {}, {}, false };
        c.texts.push_back({ 8, 12, "DejaVu Sans Mono", 13, log });
        c.truth << log;
        cases.push_back(c);
    }

    // A log viewer's table: every message is longer than its column and cut
    // there with an ellipsis, so the messages end at one width like the
    // lines of a wrapped paragraph, beside narrow columns of times and levels.
    const QStringList times { QStringLiteral("09:12:07.553"), QStringLiteral("09:12:07.561"),
        QStringLiteral("09:12:08.004"), QStringLiteral("09:12:08.120"), QStringLiteral("09:12:09.377"),
        QStringLiteral("09:12:11.902") };
    const QStringList levels { QStringLiteral("INFO"), QStringLiteral("WARN"), QStringLiteral("INFO"),
        QStringLiteral("ERROR"), QStringLiteral("INFO"), QStringLiteral("DEBUG") };
    const QStringList messages {
        QStringLiteral("history index opened with 18211 captures in 412 ms, thumbnails cached on disk"),
        QStringLiteral("job 4411 retried after 250 ms because the database was busy with a checkpoint"),
        QStringLiteral("capture of monitor 2 saved as Kivrel_2026-12-15_091208.png in the pictures folder"),
        QStringLiteral("upload to the sharing service failed: connection reset by peer after 3 attempts"),
        QStringLiteral("text recognition finished for 6 captures queued while the laptop was asleep"),
        QStringLiteral("settings file written atomically, 14 keys changed since the previous version"),
    };
    for (const bool withLevels : { true, false }) {
        LayoutCase c { withLevels ? "log viewer: times, levels, messages cut at one width"
                                  : "log viewer: times and messages cut at one width",
            QSize(660, 170), {}, {}, false };
        QFont font = renderFont("DejaVu Sans", 13);
        font.setHintingPreference(QFont::PreferDefaultHinting);
        const int messageX = withLevels ? 200 : 130;
        for (int i = 0; i < times.size(); ++i) {
            const QString message
                = QFontMetrics(font).elidedText(messages.at(i), Qt::ElideRight, 640 - messageX);
            const int y = 12 + 25 * i;
            c.texts.push_back({ 16, y, "DejaVu Sans", 13, times.at(i) });
            if (withLevels)
                c.texts.push_back({ 128, y, "DejaVu Sans", 13, levels.at(i) });
            c.texts.push_back({ messageX, y, "DejaVu Sans", 13, message });
            c.truth << (withLevels ? QStringList { times.at(i), levels.at(i), message }
                                   : QStringList { times.at(i), message })
                           .join(QLatin1Char(' '));
        }
        cases.push_back(c);
    }

    for (const LayoutCase& c : cases) {
        const OcrResult result = testing::loadedEngine().recognize(drawLayout(c));
        ASSERT_TRUE(result.ok) << c.name << ": " << result.error.toStdString();
        const QString truth = c.truth.join(QLatin1Char('\n'));
        const QString text = result.text();
        EXPECT_EQ(linesOutOfOrder(truth, text), 0) << c.name << ", read:\n" << text.toStdString();
        EXPECT_LE(characterErrorRate(truth, text), c.ceiling) << c.name << ", read:\n" << text.toStdString();
        if (c.wholeLines) {
            EXPECT_EQ(result.lines.size(), c.truth.size()) << c.name << ", read:\n" << text.toStdString();
        }
    }
}

// CJK prose in Noto Sans CJK: full-width punctuation (a colon before an
// opening quote, a closing quote before a comma) leaves a blank of about a
// character in the line, where detection may break its box. Each line must
// come back whole and in its place, also when the line below it is short
// enough to end before that blank, and whichever script's forms the font
// draws.
TEST(Recognition, CjkProseLinesBrokenAtFullWidthPunctuationStayWhole)
{
    const struct {
        const char* name;
        const char* font;
        double ceiling; // character error rate: the model reads simplified forms best
        QStringList lines;
    } pages[] = {
        { "simplified", "Noto Sans CJK SC", 0.03,
            { QStringLiteral("他在会上说：“截图以后可以直接识别其中的文字。”大家都很赞同，"),
                QStringLiteral("决定照办。"), QStringLiteral("她回答道：“历史记录里的每一张图都能搜索，"),
                QStringLiteral("包括钉在桌面上的图片。”随后又补充：“还要能复制。”"),
                QStringLiteral("会议在下午五点结束。"),
                QStringLiteral("大家讨论了很久，最后组长总结说：“先把识别的顺序修好，再做别的。”"),
                QStringLiteral("会议到此结束。") } },
        { "traditional", "Noto Sans CJK TC", 0.15,
            { QStringLiteral("使用者提到：「長截圖的預覽應該更寬一些。」其他人表示同意，"),
                QStringLiteral("也要加上捲動的提示。"),
                QStringLiteral("工程師說：“錄影結束後，檔案會自動存入歷史紀錄。”"),
                QStringLiteral("這樣就不會遺失。") } },
    };
    // Where detection breaks a line depends on the text's size: at 14, 22
    // and 24 px these pages have lines broken at the blank, at 22 and 24 px
    // one whose second half came after the short line below it.
    for (const int px : { 14, 18, 22, 24 }) {
        for (const auto& page : pages) {
            const QFont font = renderFont(page.font, px);
            int width = 0;
            for (const QString& line : page.lines)
                width = std::max(width, QFontMetrics(font).horizontalAdvance(line));
            QImage image(width + 48, 24 + px * 17 / 10 * int(page.lines.size()) + 24, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                QPainter p(&image);
                p.setRenderHint(QPainter::TextAntialiasing);
                p.setFont(font);
                p.setPen(QColor(0x20, 0x20, 0x20));
                for (int i = 0; i < page.lines.size(); ++i)
                    p.drawText(
                        QPoint(24, 24 + px * 17 / 10 * i + QFontMetrics(font).ascent()), page.lines.at(i));
            }
            const OcrResult result = testing::loadedEngine().recognize(image);
            ASSERT_TRUE(result.ok) << page.name << " " << px << " px: " << result.error.toStdString();
            const QString truth = page.lines.join(QLatin1Char('\n'));
            const QString text = result.text();
            EXPECT_EQ(result.lines.size(), page.lines.size()) << page.name << " " << px << " px, read:\n"
                                                              << text.toStdString();
            EXPECT_EQ(linesOutOfOrder(truth, text), 0) << page.name << " " << px << " px, read:\n"
                                                       << text.toStdString();
            EXPECT_LE(characterErrorRate(truth, text), page.ceiling)
                << page.name << " " << px << " px, read:\n"
                << text.toStdString();
            // Line by line: the i-th line read is the i-th line drawn (half a
            // line read alone is wrong by half its characters or more).
            for (int i = 0; i < std::min(int(result.lines.size()), int(page.lines.size())); ++i)
                EXPECT_LE(
                    characterErrorRate(page.lines.at(i), result.lines.at(i).text), 2 * page.ceiling + 0.05)
                    << page.name << " " << px << " px, line " << i << ": "
                    << result.lines.at(i).text.toStdString();
        }
    }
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

// A page of many short lines comes back whole, every line in reading order:
// cutting it after some count loses the user's text without a word.
TEST(Recognition, ManyBoxesAllComeBackInReadingOrder)
{
    const OcrFixture fixture = tokenGrid(150);
    const OcrResult result = testing::loadedEngine().recognize(fixture.image);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_GE(result.boxCount, 150);
    const QStringList truth = fixture.truth.split(QLatin1Char('\n'));
    ASSERT_EQ(result.lines.size(), truth.size()) << result.text().toStdString();
    int exact = 0;
    for (int i = 0; i < truth.size(); ++i)
        exact += result.lines.at(i).text == truth.at(i) ? 1 : 0;
    EXPECT_GE(exact, truth.size() - 6) << result.text().toStdString();
    EXPECT_EQ(result.lines.last().text, truth.last());
    // Rows of seven, left to right.
    EXPECT_LT(result.lines.at(140).box.left(), result.lines.at(141).box.left());
}

} // namespace
} // namespace kivrel::ocr
