#pragma once

#include <QSize>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace Ort {
struct RunOptions;
struct Session;
} // namespace Ort

namespace kivrel::ocr {

struct ImagePixels;

// A text rectangle (right and bottom exclusive) with its mean probability and
// its pixel count.
struct TextBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    float score = 0.0f;
    int pixelCount = 0;
};

// The detection model's input size for a w x h image, both sides multiples
// of 32: about a million pixels at most, the long side at most 4,096; small
// images grow to a long side of 960 (at most 32-fold), others at most
// twofold.
QSize detectionInputSize(int w, int h);

// The margin of the image's edge colour around it in the detection input of
// that size (in input pixels on every side): a strip no taller than its one
// line is only found whole with some background around it.
int detectionMargin(QSize input);

// Turns the top-left inputW x inputH part of a probability map (row stride
// mapStride), the image with margin input pixels on every side, into line
// boxes in pixels of the w x h image, in reading order. boxCount receives the
// number of boxes kept in the map's own space. Given the image, lines are
// split at the ink-free gutters between columns that detection joined.
void boxesFromProbabilityMap(const float* map, int mapStride, int inputW, int inputH, int w, int h,
    std::vector<TextBox>& boxes, int& boxCount, int margin = 0, const ImagePixels* image = nullptr);

// Joins the pieces of one line that detection broke apart at a blank about
// a character wide (CJK prose at a pair of full-width punctuation marks):
// boxes of one height on one baseline, nothing between them, whose blank
// does not go on as a gutter between boxes of the line above or below.
// The result is sorted by left edge.
std::vector<TextBox> joinLinePieces(std::vector<TextBox> boxes);

struct DetectionOutput {
    std::vector<TextBox> boxes;
    double detMs = 0.0;
    int boxCount = 0;
};

// Runs the detection model over the whole image (0xffRRGGBB pixels, row
// stride in pixels). On failure returns false with the reason in error;
// boxes and boxCount are then left untouched (detMs may already be set).
// `runOptions` may end the run from another thread (see PpOcrEngine::stop).
bool detectTextBoxes(Ort::Session& session, const Ort::RunOptions& runOptions, const char* inputName,
    const char* outputName, const quint32* pixels, int stride, int w, int h, DetectionOutput& output,
    QString& error);

} // namespace kivrel::ocr
