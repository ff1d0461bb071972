#include "history/ImageShrink.h"

#include "annotate/ParallelBands.h"
#include "platform/KeptPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kivrel {

namespace {

// Weights are fixed point: the parts of one target pixel sum to this.
constexpr std::uint32_t kShrinkWeightOne = 256;
// Target lines made as one piece of work.
constexpr int kShrinkBandLines = 16;

// The source pixels one target pixel of an axis covers, with their shares.
struct ShrinkSpan {
    int first = 0;
    std::vector<std::uint32_t> weights;
};

// For each of `target` pixels, the span of the `source` pixels under it:
// whole ones weigh their width, the cut ones at either end their covered
// part. Shares are rounded on the running total, so that each span's sum to
// exactly kShrinkWeightOne and none falls below 0 however wide it is.
std::vector<ShrinkSpan> shrinkSpans(int source, int target)
{
    std::vector<ShrinkSpan> spans(static_cast<std::size_t>(target));
    const double step = double(source) / double(target);
    for (int i = 0; i < target; ++i) {
        const double begin = i * step;
        const double end = i == target - 1 ? double(source) : (i + 1) * step;
        ShrinkSpan& span = spans[std::size_t(i)];
        span.first = std::min(source - 1, int(std::floor(begin)));
        const int last = std::max(span.first, std::min(source - 1, int(std::ceil(end)) - 1));
        const auto upTo = [&](double at) {
            return std::lround(std::clamp((at - begin) / (end - begin), 0.0, 1.0) * kShrinkWeightOne);
        };
        for (int s = span.first; s <= last; ++s)
            span.weights.push_back(std::uint32_t(upTo(s == last ? end : s + 1.0) - upTo(double(s))));
    }
    return spans;
}

// Adds `weight` times each channel of `width` pixels to `sum` (four
// channels a pixel). A pixel's channel times a weight fits 16 bits.
void addWeightedLine(
    std::uint32_t* sum, const QRgb* from, std::size_t width, std::uint32_t weight, std::uint32_t opaque)
{
    std::size_t x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = _mm_set1_epi16(static_cast<short>(weight));
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(opaque));
    for (; x + 4 <= width; x += 4, sum += 16) {
        const __m128i pixels
            = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)), alpha);
        const __m128i low = _mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), factor);
        const __m128i high = _mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), factor);
        const __m128i parts[4] = { _mm_unpacklo_epi16(low, zero), _mm_unpackhi_epi16(low, zero),
            _mm_unpacklo_epi16(high, zero), _mm_unpackhi_epi16(high, zero) };
        for (int i = 0; i < 4; ++i) {
            auto* at = reinterpret_cast<__m128i*>(sum + 4 * i);
            _mm_storeu_si128(at, _mm_add_epi32(_mm_loadu_si128(at), parts[i]));
        }
    }
#endif
    for (; x < width; ++x, sum += 4) {
        const QRgb pixel = from[x] | opaque;
        sum[0] += (pixel & 0xffu) * weight;
        sum[1] += ((pixel >> 8) & 0xffu) * weight;
        sum[2] += ((pixel >> 16) & 0xffu) * weight;
        sum[3] += (pixel >> 24) * weight;
    }
}

// One target pixel from the summed line: its column's source pixels by
// their shares, then back from both weights with rounding. Premultiplied
// colours stay at or below their alpha, as the sums do.
QRgb collapseSpan(const std::uint32_t* line, const ShrinkSpan& column)
{
    constexpr std::uint32_t kBothWeights = kShrinkWeightOne * kShrinkWeightOne;
    const std::uint32_t* sum = line + std::size_t(column.first) * 4;
#if defined(__SSE2__)
    // A summed channel is at most 255 * 256 and the total below 2^24, so
    // single-precision sums of these whole numbers are exact.
    __m128 total = _mm_setzero_ps();
    for (std::size_t k = 0; k < column.weights.size(); ++k, sum += 4) {
        const __m128 channels = _mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sum)));
        total = _mm_add_ps(total, _mm_mul_ps(channels, _mm_set1_ps(float(column.weights[k]))));
    }
    const __m128i rounded
        = _mm_srli_epi32(_mm_add_epi32(_mm_cvttps_epi32(total), _mm_set1_epi32(int(kBothWeights / 2))), 16);
    static_assert(kBothWeights == 1u << 16);
    const __m128i words = _mm_packs_epi32(rounded, rounded);
    return QRgb(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
#else
    std::uint32_t channel[4] = { 0, 0, 0, 0 };
    for (std::size_t k = 0; k < column.weights.size(); ++k, sum += 4) {
        for (int c = 0; c < 4; ++c)
            channel[c] += sum[c] * column.weights[k];
    }
    const auto value = [&](int c) { return (channel[c] + kBothWeights / 2) / kBothWeights; };
    return (value(3) << 24) | (value(2) << 16) | (value(1) << 8) | value(0);
#endif
}

} // namespace

QImage shrinkImage(const QImage& image, const QSize& size)
{
    const QImage::Format format = image.format();
    const bool plain = format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32;
    if (image.isNull() || size.isEmpty())
        return {};
    if (!plain || size.width() > image.width() || size.height() > image.height())
        return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out = platform::newLargeImage(size, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return {};
    const std::vector<ShrinkSpan> columns = shrinkSpans(image.width(), size.width());
    const std::vector<ShrinkSpan> rows = shrinkSpans(image.height(), size.height());
    const std::uint32_t opaque = format == QImage::Format_RGB32 ? 0xff000000u : 0u;
    const auto sourceWidth = std::size_t(image.width());
    forEachBand(size.height(), 0, kShrinkBandLines, [&](int top, int bottom) {
        // One target line's source lines summed, channel by channel.
        std::vector<std::uint32_t> line(sourceWidth * 4);
        for (int y = top; y < bottom; ++y) {
            std::fill(line.begin(), line.end(), 0u);
            const ShrinkSpan& row = rows[std::size_t(y)];
            for (std::size_t k = 0; k < row.weights.size(); ++k) {
                const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(row.first + int(k)));
                addWeightedLine(line.data(), from, sourceWidth, row.weights[k], opaque);
            }
            auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                to[x] = collapseSpan(line.data(), columns[std::size_t(x)]);
        }
    });
    out.setDevicePixelRatio(image.devicePixelRatio());
    return out;
}

} // namespace kivrel
