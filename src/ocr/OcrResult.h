#pragma once

#include <QList>
#include <QRect>
#include <QString>

namespace kivrel::ocr {

// One recognised line: its rectangle in pixels of the recognised image, the
// mean probability of its characters and its text (never empty in a result).
struct OcrLine {
    QRect box;
    float confidence = 0.0f;
    QString text;
};

// The answer to one recognition request.
struct OcrResult {
    bool ok = false; // detection and every line finished
    QString error; // failure text; empty when ok
    QList<OcrLine> lines; // reading order: rows top to bottom, left to right within a row;
                          // columns set apart by a gutter one after another
    double detMs = 0.0; // detection inference only
    double recMs = 0.0; // all line recognitions; set only when ok
    int boxCount = 0; // boxes detection kept before merging and ordering
    bool wholeImageFallback = false; // nothing detected: the whole image was read as one line

    // The line texts in order, joined with "\n".
    QString text() const;
};

} // namespace kivrel::ocr
