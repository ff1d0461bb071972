#pragma once

#include "ocr/OcrResult.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace kivrel {

// One part of a history image that is recognised on its own. Lines whose
// box centre lies in [keepTop, keepBottom) (rows of the whole image) belong
// to it; the rest of its rows overlap a neighbour, which keeps those lines.
struct OcrBand {
    QRect rect;
    int keepTop = 0;
    int keepBottom = 0;
    friend bool operator==(const OcrBand&, const OcrBand&) = default;
};

// The parts a history image of `size` pixels is recognised in. A page of
// ordinary proportions is one part; a tall one (a scrolling capture) is cut
// into overlapping bands, each small enough that the recognition neither
// shrinks its text out of reach nor runs out of lines.
QList<OcrBand> historyOcrBands(const QSize& size);

// The texts of the lines of a band's result that the band keeps, in order.
QStringList keptBandLines(const OcrBand& band, const ocr::OcrResult& result);

} // namespace kivrel
