#pragma once

// Images with known text, rendered with QPainter, for the recognition tests
// and the recognition benchmark, and the character error rate they are
// scored by.

#include <QFont>
#include <QImage>
#include <QString>

#include <vector>

namespace kivrel::ocr::fixtures {

struct OcrFixture {
    QString name;
    QImage image;
    QString truth; // the text in reading order, one row a line
    QString tesseract; // Tesseract languages for the same image
};

// A font of the given pixel size, unhinted, as screens in the fixtures use.
QFont renderFont(const char* family, int pixelSize, bool bold = false);

OcrFixture englishParagraph();
OcrFixture chineseParagraph();
OcrFixture uiDialog();
OcrFixture whiteOnDark();
// Two columns of lines side by side: reading order goes row by row.
OcrFixture twoColumns();
// count short tokens "K11", "K12", ... in a grid of 7 columns, widely spaced.
OcrFixture tokenGrid(int count);
// Full-screen (1920 x 1080) screenshots: an article page and an application UI.
OcrFixture textPage1080();
OcrFixture uiScreen1080();

// Screens at a device pixel ratio of 1 or 2; the truth is in reading order:
// blocks set apart by wide gutters (columns, a sidebar) one after another,
// rows of a table or a menu across.
OcrFixture twoColumnArticle(int ratio);
OcrFixture sidebarPage(int ratio);
OcrFixture logLine(int ratio); // one 2400-pixel line of about 290 characters
OcrFixture doubledLettersPage(int ratio); // 1920 x 1080, 14 px text
OcrFixture smallUiText(int ratio); // 11 to 13 px
OcrFixture darkMenu(int ratio);
OcrFixture settingsDialog(int ratio);
OcrFixture dataTable(int ratio);
OcrFixture codeListing(int ratio);
OcrFixture noisyBackground(int ratio);
// 1920 x 1080, 13 px Liberation Sans at a 20 px line pitch (hinted, as
// browsers draw it): detection's boxes reach into the neighbouring lines.
OcrFixture denseTextPage(int ratio);
// A 2400 x 20 strip holding one log line, as selected tightly in a terminal.
OcrFixture thinLogLine(int ratio);
// Two columns of 16 px text whose longest lines are 24 px apart.
OcrFixture narrowGutterArticle(int ratio);
// A navigation sidebar whose entries sit on the content's baselines.
OcrFixture alignedSidebarPage(int ratio);
// Each of the above at ratios 1 and 2.
std::vector<OcrFixture> screenFixtures();

// The fixtures every engine is scored on in the tests and the benchmark.
std::vector<OcrFixture> scoredFixtures();

// Whitespace runs become one space; an ellipsis becomes three full stops;
// spaces next to a non-ASCII character (CJK text has none between
// characters) are dropped.
QString normalizedForScoring(const QString& text);
// Edit distance between the normalised texts, in code points.
int characterErrors(const QString& truth, const QString& recognised);
// The length of the normalised text in code points.
int scoredLength(const QString& truth);
// The truth's lines (of four characters or more) that cannot be found in the
// recognised text after the line before them, with at most a quarter of
// their characters wrong: lines missing or read out of order.
int linesOutOfOrder(const QString& truth, const QString& recognised);
// characterErrors divided by the length of the normalised truth.
double characterErrorRate(const QString& truth, const QString& recognised);

} // namespace kivrel::ocr::fixtures
