#pragma once

// Images with known text, rendered with QPainter, for the recognition tests
// and the recognition benchmark, and the character error rate they are
// scored by.

#include <QImage>
#include <QString>

#include <vector>

namespace kivrel::ocr::fixtures {

struct OcrFixture
{
    QString name;
    QImage image;
    QString truth;      // the text in reading order, one row a line
    QString tesseract;  // Tesseract languages for the same image
};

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

// The fixtures every engine is scored on in the tests and the benchmark.
std::vector<OcrFixture> scoredFixtures();

// Whitespace runs become one space; spaces next to a non-ASCII character
// (CJK text has none between characters) are dropped.
QString normalizedForScoring(const QString& text);
// Edit distance between the normalised texts (in code points) divided by
// the length of the normalised truth.
double characterErrorRate(const QString& truth, const QString& recognised);

} // namespace kivrel::ocr::fixtures
