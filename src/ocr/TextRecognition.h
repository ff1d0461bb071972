#pragma once

#include "ocr/LineInk.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdint>
#include <vector>

namespace Ort {
struct RunOptions;
struct Session;
} // namespace Ort

namespace kivrel::ocr {

// One character decoded from the recognition model's output.
struct DecodedChar {
    int index = 0; // dictionary index
    float probability = 0; // winning class value of its time step
    float position = 0; // centre of its time step in pixels of the 48-row model input
    int firstStep = 0; // the time steps [firstStep, lastStep] it won
    int lastStep = 0;
};

// Greedy CTC decoding of T time steps of C class values (row-major) from a
// model input tensorWidth columns wide. Blanks (class 0), repeats and classes
// at or beyond dictionarySize add nothing.
std::vector<DecodedChar> decodeGreedy(
    const float* scores, int steps, int classes, int tensorWidth, int dictionarySize);

// CTC decoding that keeps more than the best path where the model is unsure:
// the likeliest label sequence of a small prefix beam search over the class
// values (probabilities, as the model gives them), each character at the
// steps it wins on that sequence's likeliest alignment. Where every step is
// sure, or the search agrees with it, the same as decodeGreedy.
std::vector<DecodedChar> decodeBeam(
    const float* scores, int steps, int classes, int tensorWidth, int dictionarySize);

// What a dictionary class is, for telling the characters of Latin text from
// their look-alikes.
enum class ClassScript : std::uint8_t {
    Neutral, // punctuation, symbols, strings of several characters
    Space,
    Zero,
    Digit, // the other digits
    Latin, // Latin letters that are not capitals, accented or not
    LatinCapital,
    Greek,
    Other, // letters of any other script (CJK, Cyrillic, ...)
};

struct LatinClasses {
    std::vector<ClassScript> scripts; // of each dictionary class
    std::vector<int> capitals; // each Latin small letter's capital class, else -1
};

LatinClasses latinClasses(const QStringList& dictionary);

// In a line of Latin text (two Latin letters or more, no letters of other
// scripts), characters of a look-alike class are read again as the class of
// the kind wanted that scores highest over the time steps they won:
// - a lone Greek letter (a zero in light monospaced text on a dark
//   background comes back as a theta) as anything but Greek or a space;
//   Greek words (two Greek letters in a row) stay;
// - a zero between two letters, or ending a word of two or more capitals
//   ("INF0"), in a word with no other digit, as a Latin letter; after a
//   capital with no small letter next, as that letter's capital.
// scores holds the T x C class values chars were decoded from.
void readLatinLookalikes(
    const float* scores, int classes, const LatinClasses& latin, std::vector<DecodedChar>& chars);

// A horizontal slice of a long line: offset and width in source pixels, and
// the range [lo, hi) of positions (from the window's left edge) whose
// characters it contributes.
struct LineWindow {
    int offset = 0;
    int width = 0;
    float lo = 0.0f;
    float hi = 0.0f; // infinity for the last window
};

// How a line box of bw x bh pixels is read, its columns stretched by
// stretch: one window when it resizes to at most 3,200 columns, otherwise
// overlapping windows split at the middle of each overlap.
std::vector<LineWindow> lineWindows(int bw, int bh, double stretch = 1.0);

// The model input width for a window of w x h source pixels, its columns
// stretched by stretch.
int recognitionTargetWidth(int w, int h, double stretch = 1.0);

// Rows [top, bottom) of an image imageHeight rows high.
struct RowSpan {
    int top = 0;
    int bottom = 0;
};

// How a line box is read: the crop [top, bottom) handed to the recogniser,
// which may reach beyond the box and the image, of which only the line's own
// rows [inkTop, inkBottom) are copied from the image; the other rows are the
// line's background colour.
struct ReadingRows {
    int top = 0;
    int bottom = 0;
    int inkTop = 0;
    int inkBottom = 0;
    quint32 background = 0xffffffffu; // 0xffRRGGBB
};

// The rows to read for the line box (x, y, w, h). The line's band is found
// from the ink of each row: its core (the rows of the x-height, around the
// box's fullest middle row) widened up and down through its ascenders and
// descenders, as far as the first nearly blank row or about one core height.
// Detection's boxes are loose on a dense page (a 14 px line in a 20 px
// pitch reaches into both neighbours), tight on enlarged images, and a
// region selected around one line may be no taller than the line: whatever
// the box, the band is centred in a crop about half as tall again and everything
// outside the band is background, so neighbours' glyphs never shrink the
// line in the recogniser's 48 rows (too few time steps per character drop
// doubled letters and the spaces between words). A box without ink is read
// as it is. lineHeight is the page's typical line box height (0 when not
// known): a box smaller than that is searched for ink as far as a line of
// the page reaches.
ReadingRows lineReadingRows(
    const ImagePixels& image, int imageHeight, int x, int y, int w, int h, int lineHeight = 0);

// Columns [left, right) of an image.
struct ColumnSpan {
    int left = 0;
    int right = 0;
};

// The columns to read for the line box (x, w) of an image imageWidth pixels
// wide, whose band is rows: the box widened through the glyphs its edges
// cut (a lone brace or digit gets a box narrower than its ink), then by up
// to a quarter of the band's height of blank columns on each side, up to
// the first ink beyond. A glyph touching the crop's edge, with no
// background beside it, is read as another glyph or not at all.
ColumnSpan lineReadingColumns(
    const ImagePixels& image, int imageWidth, int x, int w, const ReadingRows& rows);

struct RecognitionModel {
    Ort::Session* session = nullptr;
    // Null: the defaults; else options that may end a run from another thread.
    const Ort::RunOptions* runOptions = nullptr;
    const char* inputName = nullptr;
    const char* outputName = nullptr;
    // Each dictionary class's script; empty leaves decoded lines as read.
    const LatinClasses* latin = nullptr;
};

// A line's crop (x, y, w, h), which may reach beyond the image: rows
// outside [inkTop, inkBottom) are read as the background colour.
struct LineRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int inkTop = 0;
    int inkBottom = 0;
    quint32 background = 0xffffffffu;
    // Model input columns per source column beyond the height's scale.
    double stretch = 1.0;
};

// How much wider than its height's scale a w x h crop read as charCount
// characters is read again: 1 (not again) unless it is small text read
// with too few of the recogniser's time steps per character, where doubled
// letters merge and spaces drop.
double denseLineStretch(int charCount, int w, int h);

// Two reads of one line: base with the spaces and doubled letters that only
// other holds. CTC decoding with too few time steps per character merges a
// repeated letter into one and drops a narrow space, and seldom reads
// either where there is none. Along the cheapest alignment of the two by
// dictionary class, a character other holds and base lacks joins base when
// it is spaceIndex between two non-space characters, or a class equal to a
// neighbour's; nothing else of other is taken. Joined characters take the
// position and time step of the character before them in base.
std::vector<DecodedChar> withMergedLettersOf(
    const std::vector<DecodedChar>& base, const std::vector<DecodedChar>& other, int spaceIndex);

// Whether a w x h crop read as charCount characters is a lone glyph: a
// brace or a digit on a line of its own.
bool isLoneGlyph(int charCount, int w, int h);

// The crop with its rows cut to the band's (inkTop, inkBottom) filling most
// of them, centred: how a lone glyph is read a second time.
LineRect loneGlyphTighterFrame(const LineRect& crop);

// Reads the crop as one window; chars receives the decoded characters
// (cleared first). False with the reason in error on failure.
bool recognizeTextLine(const RecognitionModel& model, int dictionarySize, const ImagePixels& image,
    const LineRect& crop, std::vector<DecodedChar>& chars, QString& error);

struct LineText {
    QString text;
    float confidence = 0.0f;
};

// The last line of a page read dense (denseLineStretch): its crop's height
// and its characters per source column; 0 for none.
struct DenseLines {
    int height = 0;
    double charsPerColumn = 0.0;
};

// Reads one line crop (windowed when long) into its text and confidence.
// With dense, the lines of a page read one after the other: a line about
// as tall as the last dense line, and about as dense at its characters per
// column, skips the read at its height's scale, which only finds it dense
// (a page of small text is read in two model runs a line instead of three);
// one that then holds clearly fewer characters is read as usual. dense is
// updated from what the line holds.
bool recognizeLine(const RecognitionModel& model, const QStringList& dictionary, const ImagePixels& image,
    const LineRect& crop, LineText& line, QString& error, DenseLines* dense = nullptr);

// A line without CJK text holds no full-width forms: the model, trained on
// Chinese text as well, reads a bracket set apart by wide spaces (code,
// monospaced text) as the full-width one now and then. In such a line they
// become their ASCII forms; in CJK text they stay.
void asciiPunctuationInLatinText(QString& text);

// Whether a w x h line fits the narrowest model input (320 columns) whole.
bool isShortLine(int w, int h);

// Reads short lines (isShortLine) in one run: each is resized and padded to
// 320 columns exactly as when read alone, so the batch only saves the
// per-run cost. texts[i] receives the text of lines[i].
bool recognizeShortLines(const RecognitionModel& model, const QStringList& dictionary,
    const ImagePixels& image, const std::vector<LineRect>& lines, std::vector<LineText>& texts,
    QString& error);

} // namespace kivrel::ocr
