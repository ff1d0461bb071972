#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace Ort {
struct Session;
}

namespace kivrel::ocr {

// One character decoded from the recognition model's output.
struct DecodedChar {
    int index = 0; // dictionary index
    float probability = 0; // winning class value of its time step
    float position = 0; // centre of its time step in pixels of the 48-row model input
};

// Greedy CTC decoding of T time steps of C class values (row-major) from a
// model input tensorWidth columns wide. Blanks (class 0), repeats and classes
// at or beyond dictionarySize add nothing.
std::vector<DecodedChar> decodeGreedy(
    const float* scores, int steps, int classes, int tensorWidth, int dictionarySize);

// A horizontal slice of a long line: offset and width in source pixels, and
// the range [lo, hi) of positions (from the window's left edge) whose
// characters it contributes.
struct LineWindow {
    int offset = 0;
    int width = 0;
    float lo = 0.0f;
    float hi = 0.0f; // infinity for the last window
};

// How a line box of bw x bh pixels is read: one window when it resizes to at
// most 3,200 columns, otherwise overlapping windows split at the middle of
// each overlap.
std::vector<LineWindow> lineWindows(int bw, int bh);

// The model input width for a window of w x h source pixels.
int recognitionTargetWidth(int w, int h);

struct ImagePixels {
    const quint32* pixels = nullptr; // 0xffRRGGBB
    int stride = 0; // in pixels
};

// Rows [top, bottom) of an image imageHeight rows high.
struct RowSpan {
    int top = 0;
    int bottom = 0;
};

// The rows to read for the line box (x, y, w, h): the band of rows that
// holds the box's ink, centred in a crop twice its height. Boxes found on a
// reduced image are loose and reach into the neighbouring lines; read as
// they are, the line's glyphs fill too little of the model's 48 rows, too
// few time steps fall on each character, and doubled letters and spaces are
// lost. Boxes found on an enlarged image hug the glyphs, and the recogniser
// drops the spaces between words. A loose box shrinks to the crop; a tight
// one grows up and down through blank rows (never into another line's ink).
// Boxes without ink keep their rows.
RowSpan lineReadingRows(const ImagePixels& image, int imageHeight, int x, int y, int w, int h);

struct RecognitionModel {
    Ort::Session* session = nullptr;
    const char* inputName = nullptr;
    const char* outputName = nullptr;
};

// Reads the rectangle (x, y, w, h) as one window; chars receives the decoded
// characters (cleared first). False with the reason in error on failure.
bool recognizeTextLine(const RecognitionModel& model, int dictionarySize, const ImagePixels& image, int x,
    int y, int w, int h, std::vector<DecodedChar>& chars, QString& error);

struct LineText {
    QString text;
    float confidence = 0.0f;
};

// Reads one line box (windowed when long) into its text and confidence.
bool recognizeLine(const RecognitionModel& model, const QStringList& dictionary, const ImagePixels& image,
    int x, int y, int bw, int bh, LineText& line, QString& error);

struct LineRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Whether a w x h line fits the narrowest model input (320 columns) whole.
bool isShortLine(int w, int h);

// Reads short lines (isShortLine) in one run: each is resized and padded to
// 320 columns exactly as when read alone, so the batch only saves the
// per-run cost. texts[i] receives the text of lines[i].
bool recognizeShortLines(const RecognitionModel& model, const QStringList& dictionary,
    const ImagePixels& image, const std::vector<LineRect>& lines, std::vector<LineText>& texts,
    QString& error);

} // namespace kivrel::ocr
