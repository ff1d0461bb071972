#include "app/HistoryOcrBands.h"

#include <algorithm>

namespace kivrel {

namespace {

// Pixels of one recognition pass without shrinking (the detection input's
// area limit), a band's least and greatest height, and how much two
// neighbouring bands share: more than any line of text is tall.
constexpr int kBandArea = 1'000'000;
constexpr int kMinBandHeight = 600;
constexpr int kMaxBandHeight = 1400;
constexpr int kOverlap = 120;
// Up to this height, or one and a half times the width, an image is one part.
constexpr int kSinglePassHeight = 1600;

} // namespace

QList<OcrBand> historyOcrBands(const QSize& size)
{
    const int w = size.width(), h = size.height();
    if (w <= 0 || h <= 0)
        return {};
    if (h <= std::max(kSinglePassHeight, w + w / 2))
        return { OcrBand { QRect(0, 0, w, h), 0, h } };
    const int band = std::clamp(kBandArea / w, kMinBandHeight, kMaxBandHeight);
    QList<OcrBand> bands;
    int top = 0;
    for (;;) {
        const int bottom = std::min(top + band, h);
        bands.append(OcrBand { QRect(0, top, w, bottom - top), top, bottom });
        if (bottom >= h)
            break;
        top = bottom - kOverlap;
    }
    for (qsizetype i = 0; i + 1 < bands.size(); ++i) {
        const int middle = (bands[i].rect.bottom() + 1 + bands[i + 1].rect.top()) / 2;
        bands[i].keepBottom = middle;
        bands[i + 1].keepTop = middle;
    }
    return bands;
}

QStringList keptBandLines(const OcrBand& band, const ocr::OcrResult& result)
{
    QStringList lines;
    for (const ocr::OcrLine& line : result.lines) {
        const int centre = band.rect.top() + line.box.top() + line.box.height() / 2;
        if (centre >= band.keepTop && centre < band.keepBottom)
            lines.append(line.text);
    }
    return lines;
}

} // namespace kivrel
