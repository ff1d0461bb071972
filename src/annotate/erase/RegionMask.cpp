#include "annotate/erase/RegionMask.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kivrel::erase {
namespace {

using Rgb = std::array<uint8_t, 3>;

int distance(const Rgb& a, const Rgb& b)
{
    return colorDistance(a.data(), b.data());
}

Rgb pixelAt(const PixelBuffer& buffer, int x, int y)
{
    const uint8_t* p = buffer.pixel(x, y);
    return { p[0], p[1], p[2] };
}

// The element at index n/2 of the sorted values (the upper middle one).
template <typename T> T upperMedian(std::vector<T> values)
{
    if (values.empty())
        return T {};
    auto middle = values.begin() + static_cast<ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The ring of background samples on one side of the region: one line of
// `band` samples per column (top, bottom) or row (left, right).
struct Side {
    bool used = false;
    std::vector<std::vector<Rgb>> lines;
    std::vector<Rgb> edge;
    std::vector<bool> valid;
};

} // namespace

Mask buildRegionMask(const PixelBuffer& buffer, const QRect& region, RegionMaskStats* stats,
    PixelBuffer* cleaned, PixelBuffer* background)
{
    Mask result(std::max(buffer.width, 0), std::max(buffer.height, 0));
    if (buffer.isEmpty() || region.right() < region.left() || region.bottom() < region.top())
        return result;
    const QRect r = region.intersected(QRect(0, 0, buffer.width, buffer.height));
    if (r.isEmpty())
        return result;

    const int rw = r.width();
    const int rh = r.height();
    const int s = std::min(rw, rh);
    const int m = std::clamp(static_cast<int>(std::lround(0.12 * s)), 3, 16);
    const int b = std::clamp(static_cast<int>(std::lround(0.08 * s)), 2, 8);

    // Sampling, sides in the order top, bottom, left, right.
    Side top, bottom, left, right;
    std::vector<Rgb> all;
    top.used = r.top() - m - b >= 0;
    bottom.used = r.bottom() + m + b < buffer.height;
    left.used = r.left() - m - b >= 0;
    right.used = r.right() + m + b < buffer.width;
    // Each line lists its samples from the outermost inwards (top, left) or
    // from the innermost outwards (bottom, right).
    const auto sample = [&](Side& side, int lines, auto pointOf) {
        if (!side.used)
            return;
        for (int i = 0; i < lines; ++i) {
            std::vector<Rgb> line;
            line.reserve(static_cast<size_t>(b));
            for (int k = 0; k < b; ++k) {
                const QPoint p = pointOf(i, k);
                line.push_back(pixelAt(buffer, p.x(), p.y()));
            }
            all.insert(all.end(), line.begin(), line.end());
            side.lines.push_back(std::move(line));
        }
    };
    sample(top, rw, [&](int i, int k) { return QPoint(r.left() + i, r.top() - m - b + k); });
    sample(bottom, rw, [&](int i, int k) { return QPoint(r.left() + i, r.bottom() + m + 1 + k); });
    sample(left, rh, [&](int i, int k) { return QPoint(r.left() - m - b + k, r.top() + i); });
    sample(right, rh, [&](int i, int k) { return QPoint(r.right() + m + 1 + k, r.top() + i); });

    // Background colour: per-channel median of every sample.
    Rgb g { 0, 0, 0 };
    if (!all.empty()) {
        for (size_t c = 0; c < 3; ++c) {
            std::vector<uint8_t> channel(all.size());
            std::transform(all.begin(), all.end(), channel.begin(), [c](const Rgb& v) { return v[c]; });
            g[c] = upperMedian(std::move(channel));
        }
    }

    // Edge colour of every line: its sample closest to g, unless even that
    // one is far from the background.
    std::vector<int> deviations;
    for (Side* side : { &top, &bottom, &left, &right }) {
        const size_t lines = side->used ? side->lines.size()
                                        : static_cast<size_t>(side == &top || side == &bottom ? rw : rh);
        side->edge.assign(lines, Rgb { 0, 0, 0 });
        side->valid.assign(lines, false);
        if (!side->used)
            continue;
        for (size_t i = 0; i < lines; ++i) {
            const auto& line = side->lines[i];
            Rgb best = line.front();
            int bestDistance = distance(best, g);
            for (const Rgb& sample : line) {
                const int d = distance(sample, g);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = sample;
                }
            }
            side->edge[i] = bestDistance > 48 ? g : best;
            side->valid[i] = true;
            for (const Rgb& sample : line)
                deviations.push_back(distance(sample, side->edge[i]));
        }
    }
    const double bandDeviation = upperMedian(std::move(deviations));
    const int threshold = std::clamp(static_cast<int>(std::lround(2 * bandDeviation)), 12, 96);

    // Background estimate.
    PixelBuffer estimate(buffer.width, buffer.height);
    for (int y = 0; y < buffer.height; ++y) {
        const int cy = std::clamp(y - r.top(), 0, rh - 1);
        for (int x = 0; x < buffer.width; ++x) {
            const int cx = std::clamp(x - r.left(), 0, rw - 1);
            uint8_t* out = estimate.pixel(x, y);
            const uint8_t* own = buffer.pixel(x, y);
            const auto put = [out](const Rgb& c) { std::copy(c.begin(), c.end(), out); };
            const auto cxu = static_cast<size_t>(cx);
            const auto cyu = static_cast<size_t>(cy);
            if (r.contains(x, y)) {
                double acc[3] = { 0, 0, 0 };
                double weights = 0;
                const auto add = [&](const Side& side, size_t index, double weight) {
                    if (!side.valid[index])
                        return;
                    for (size_t c = 0; c < 3; ++c)
                        acc[c] += weight * side.edge[index][c];
                    weights += weight;
                };
                add(top, cxu, 1.0 / (cy + 1));
                add(bottom, cxu, 1.0 / (rh - cy));
                add(left, cyu, 1.0 / (cx + 1));
                add(right, cyu, 1.0 / (rw - cx));
                if (weights > 0) {
                    for (size_t c = 0; c < 3; ++c)
                        out[c] = static_cast<uint8_t>(std::clamp(std::lround(acc[c] / weights), 0L, 255L));
                } else {
                    std::copy(own, own + 3, out);
                }
                continue;
            }
            if (y < r.top() && top.valid[cxu])
                put(top.edge[cxu]);
            else if (y > r.bottom() && bottom.valid[cxu])
                put(bottom.edge[cxu]);
            else if (x < r.left() && left.valid[cyu])
                put(left.edge[cyu]);
            else if (x > r.right() && right.valid[cyu])
                put(right.edge[cyu]);
            else if (top.valid[cxu])
                put(top.edge[cxu]);
            else if (left.valid[cyu])
                put(left.edge[cyu]);
            else
                std::copy(own, own + 3, out);
        }
    }
    const auto standsOut
        = [&](int x, int y) { return colorDistance(buffer.pixel(x, y), estimate.pixel(x, y)) > threshold; };

    // Foreground.
    Mask foreground(buffer.width, buffer.height);
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (standsOut(x, y)) {
                foreground.at(x, y) = 255;
                ++count;
            }
        }
    }

    // Whole region or sparse strokes.
    const bool whole = count == 0 || static_cast<qint64>(count) * 100 >= static_cast<qint64>(rw) * rh * 35;
    if (whole) {
        result = wholeRegionMask(QSize(buffer.width, buffer.height), r);
    } else {
        result = foreground;
        dilate(result, 2);
    }
    const int grow = m + 32;
    growMaskOutward(
        result, QSize(buffer.width, buffer.height), r.adjusted(-grow, -grow, grow, grow), standsOut);

    if (stats) {
        stats->whole = whole;
        stats->bandDeviation = bandDeviation;
        stats->threshold = threshold;
        stats->foregroundPixels = count;
        stats->maskPixels = result.count();
    }
    if (cleaned) {
        *cleaned = buffer;
        for (int y = 0; y < buffer.height; ++y) {
            for (int x = 0; x < buffer.width; ++x) {
                if (!result.isSet(x, y) && colorDistance(buffer.pixel(x, y), estimate.pixel(x, y)) > 12)
                    std::copy_n(estimate.pixel(x, y), 3, cleaned->pixel(x, y));
            }
        }
    }
    if (background)
        *background = std::move(estimate);
    return result;
}

void addResidualToMask(
    const PixelBuffer& image, const PixelBuffer& predicted, Mask& mask, const QRect& rect, int tolerance)
{
    if (image.isEmpty() || predicted.isEmpty())
        return;
    const QRect area = rect.intersected(QRect(0, 0, image.width, image.height));
    if (area.isEmpty())
        return;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (x >= predicted.width || y >= predicted.height || x >= mask.width || y >= mask.height)
                continue;
            if (colorDistance(image.pixel(x, y), predicted.pixel(x, y)) > tolerance)
                mask.at(x, y) = 255;
        }
    }
}

} // namespace kivrel::erase
