#include "history/ImageShrink.h"

#include "annotate/LargeImage.h"
#include "annotate/ParallelBands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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
    QImage out = newLargeImage(size, QImage::Format_ARGB32_Premultiplied);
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
                const std::uint32_t weight = row.weights[k];
                const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(row.first + int(k)));
                std::uint32_t* sum = line.data();
                for (std::size_t x = 0; x < sourceWidth; ++x, sum += 4) {
                    const QRgb pixel = from[x] | opaque;
                    sum[0] += (pixel & 0xffu) * weight;
                    sum[1] += ((pixel >> 8) & 0xffu) * weight;
                    sum[2] += ((pixel >> 16) & 0xffu) * weight;
                    sum[3] += (pixel >> 24) * weight;
                }
            }
            auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                const ShrinkSpan& column = columns[std::size_t(x)];
                std::uint32_t channel[4] = { 0, 0, 0, 0 };
                const std::uint32_t* sum = line.data() + std::size_t(column.first) * 4;
                for (std::size_t k = 0; k < column.weights.size(); ++k, sum += 4) {
                    for (int c = 0; c < 4; ++c)
                        channel[c] += sum[c] * column.weights[k];
                }
                // Back from both weights with rounding; premultiplied
                // colours stay at or below their alpha, as the sums do.
                constexpr std::uint32_t half = kShrinkWeightOne * kShrinkWeightOne / 2;
                const auto value
                    = [&](int c) { return (channel[c] + half) / (kShrinkWeightOne * kShrinkWeightOne); };
                to[x] = (value(3) << 24) | (value(2) << 16) | (value(1) << 8) | value(0);
            }
        }
    });
    out.setDevicePixelRatio(image.devicePixelRatio());
    return out;
}

} // namespace kivrel
