#include "annotate/erase/PixelBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace kivrel::erase {

PixelBuffer PixelBuffer::fromImage(const QImage& image, const QRect& rect)
{
    if (image.isNull() || rect.right() < rect.left() || rect.bottom() < rect.top() || image.depth() != 32)
        return {};
    PixelBuffer buffer(rect.width(), rect.height());
    const int maxX = image.width() - 1;
    const int maxY = image.height() - 1;
    for (int y = 0; y < buffer.height; ++y) {
        const int sy = std::clamp(rect.top() + y, 0, maxY);
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(sy));
        uint8_t* out = buffer.pixel(0, y);
        for (int x = 0; x < buffer.width; ++x) {
            const QRgb word = line[std::clamp(rect.left() + x, 0, maxX)];
            *out++ = static_cast<uint8_t>((word >> 16) & 0xff);
            *out++ = static_cast<uint8_t>((word >> 8) & 0xff);
            *out++ = static_cast<uint8_t>(word & 0xff);
        }
    }
    return buffer;
}

int Mask::count() const
{
    return static_cast<int>(std::count_if(data.begin(), data.end(), [](uint8_t v) { return v != 0; }));
}

void Mask::clear()
{
    std::fill(data.begin(), data.end(), 0);
}

void Mask::fillRect(const QRect& rect)
{
    const QRect area = rect.intersected(QRect(0, 0, width, height));
    if (area.isEmpty())
        return;
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::fill_n(data.begin() + static_cast<ptrdiff_t>(y) * width + area.left(), area.width(), 255);
}

QRect Mask::bounds() const
{
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = data.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            if (row[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void dilate(Mask& mask, int radius)
{
    if (radius < 1 || mask.width < 1 || mask.height < 1)
        return;
    if (std::none_of(mask.data.begin(), mask.data.end(), [](uint8_t v) { return v != 0; }))
        return;
    const int w = mask.width;
    const int h = mask.height;
    std::vector<uint8_t> rows(mask.data.size(), 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = mask.data.data() + static_cast<size_t>(y) * w;
        uint8_t* out = rows.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const int end = std::min(x + radius, w - 1);
            for (int i = std::max(x - radius, 0); i <= end; ++i) {
                if (in[i]) {
                    out[x] = in[i];
                    break;
                }
            }
        }
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            uint8_t value = 0;
            const int end = std::min(y + radius, h - 1);
            for (int j = std::max(y - radius, 0); j <= end; ++j) {
                const uint8_t v = rows[static_cast<size_t>(j) * w + x];
                if (v) {
                    value = v;
                    break;
                }
            }
            mask.data[static_cast<size_t>(y) * w + x] = value;
        }
    }
}

void growMaskOutward(
    Mask& mask, const QSize& size, const QRect& limit, const std::function<bool(int x, int y)>& predicate)
{
    if (mask.width < 1 || mask.height < 1 || size != mask.size())
        return;
    const QRect lim = limit.intersected(QRect(0, 0, mask.width, mask.height));
    if (lim.isEmpty())
        return;
    const int w = mask.width;
    std::vector<uint8_t> visited(mask.data.size(), 0);
    std::deque<int> queue;
    const auto push = [&](int x, int y) {
        if (!lim.contains(x, y))
            return;
        const size_t index = static_cast<size_t>(y) * w + x;
        if (mask.data[index] || visited[index])
            return;
        visited[index] = 1;
        queue.push_back(static_cast<int>(index));
    };
    const auto pushNeighbours = [&](int x, int y) {
        push(x - 1, y);
        push(x + 1, y);
        push(x, y - 1);
        push(x, y + 1);
    };
    for (int y = lim.top(); y <= lim.bottom(); ++y) {
        for (int x = lim.left(); x <= lim.right(); ++x) {
            if (mask.isSet(x, y))
                pushNeighbours(x, y);
        }
    }
    while (!queue.empty()) {
        const int index = queue.front();
        queue.pop_front();
        if (mask.data[static_cast<size_t>(index)])
            continue;
        const int x = index % w;
        const int y = index / w;
        if (predicate(x, y)) {
            mask.data[static_cast<size_t>(index)] = 255;
            pushNeighbours(x, y);
        }
    }
}

int regionMargin(const QRect& rect)
{
    const int s = std::min(rect.width(), rect.height());
    return std::clamp(static_cast<int>(std::lround(0.12 * s)), 3, 16);
}

int regionBand(const QRect& rect)
{
    const int s = std::min(rect.width(), rect.height());
    return std::clamp(static_cast<int>(std::lround(0.08 * s)), 2, 8);
}

int regionGrowCap(const QRect& rect)
{
    return regionMargin(rect) + 32;
}

QRect regionWorkRect(const QRect& rect)
{
    const int grow = 34 + regionMargin(rect) + regionBand(rect);
    return rect.adjusted(-grow, -grow, grow, grow);
}

Mask wholeRegionMask(const QSize& size, const QRect& rect)
{
    Mask mask(size.width(), size.height());
    const int m = regionMargin(rect);
    mask.fillRect(rect.adjusted(-m, -m, m, m));
    return mask;
}

namespace {

using Colour = std::array<float, 3>;

// One pyramid level of the harmonic solve: colours as floats and its mask.
struct Level {
    int w = 0;
    int h = 0;
    std::vector<float> px; // 3 per pixel
    std::vector<uint8_t> mask;

    float* at(int x, int y) { return px.data() + (static_cast<size_t>(y) * w + x) * 3; }
    bool masked(int x, int y) const { return mask[static_cast<size_t>(y) * w + x] != 0; }
};

void relaxMasked(Level& level, int sweeps)
{
    const int w = level.w;
    const int h = level.h;
    for (int s = 0; s < sweeps; ++s) {
        for (int parity = 0; parity < 2; ++parity) {
            for (int y = 0; y < h; ++y) {
                for (int x = (y + parity) & 1; x < w; x += 2) {
                    if (!level.masked(x, y))
                        continue;
                    float sum[3] = { 0, 0, 0 };
                    int n = 0;
                    const auto add = [&](int nx, int ny) {
                        const float* p = level.at(nx, ny);
                        sum[0] += p[0];
                        sum[1] += p[1];
                        sum[2] += p[2];
                        ++n;
                    };
                    if (x > 0)
                        add(x - 1, y);
                    if (x + 1 < w)
                        add(x + 1, y);
                    if (y > 0)
                        add(x, y - 1);
                    if (y + 1 < h)
                        add(x, y + 1);
                    if (n == 0)
                        continue;
                    float* p = level.at(x, y);
                    p[0] = sum[0] / static_cast<float>(n);
                    p[1] = sum[1] / static_cast<float>(n);
                    p[2] = sum[2] / static_cast<float>(n);
                }
            }
        }
    }
}

void solveLevel(Level& level, int iterations, const Colour& fallback)
{
    const int w = level.w;
    const int h = level.h;
    double sum[3] = { 0, 0, 0 };
    size_t known = 0;
    size_t holes = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (level.masked(x, y)) {
                ++holes;
                continue;
            }
            const float* p = level.at(x, y);
            sum[0] += p[0];
            sum[1] += p[1];
            sum[2] += p[2];
            ++known;
        }
    }
    Colour mean = fallback;
    if (known > 0) {
        for (int c = 0; c < 3; ++c)
            mean[static_cast<size_t>(c)] = static_cast<float>(sum[c] / static_cast<double>(known));
    }
    if (holes == 0)
        return;

    const auto fillMean = [&] {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (level.masked(x, y))
                    std::copy(mean.begin(), mean.end(), level.at(x, y));
            }
        }
    };
    if (w < 5 || h < 5 || known == 0) {
        fillMean();
        relaxMasked(level, std::max(20 * iterations, 160));
        return;
    }

    Level coarse;
    coarse.w = (w + 1) / 2;
    coarse.h = (h + 1) / 2;
    coarse.px.assign(static_cast<size_t>(coarse.w) * coarse.h * 3, 0.f);
    coarse.mask.assign(static_cast<size_t>(coarse.w) * coarse.h, 0);
    for (int j = 0; j < coarse.h; ++j) {
        for (int i = 0; i < coarse.w; ++i) {
            float acc[3] = { 0, 0, 0 };
            int n = 0;
            bool anyMasked = false;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const int x = 2 * i + dx;
                    const int y = 2 * j + dy;
                    if (x >= w || y >= h)
                        continue;
                    if (level.masked(x, y)) {
                        anyMasked = true;
                        continue;
                    }
                    const float* p = level.at(x, y);
                    acc[0] += p[0];
                    acc[1] += p[1];
                    acc[2] += p[2];
                    ++n;
                }
            }
            float* out = coarse.at(i, j);
            if (anyMasked) {
                coarse.mask[static_cast<size_t>(j) * coarse.w + i] = 255;
                std::copy(mean.begin(), mean.end(), out);
            } else {
                out[0] = acc[0] / static_cast<float>(n);
                out[1] = acc[1] / static_cast<float>(n);
                out[2] = acc[2] / static_cast<float>(n);
            }
        }
    }
    solveLevel(coarse, iterations, mean);

    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!level.masked(x, y))
                continue;
            const double sx = std::clamp((x + 0.5) * 0.5 - 0.5, 0.0, double(coarse.w - 1));
            const double sy = std::clamp((y + 0.5) * 0.5 - 0.5, 0.0, double(coarse.h - 1));
            const int x0 = static_cast<int>(sx);
            const int y0 = static_cast<int>(sy);
            const int x1 = std::min(x0 + 1, coarse.w - 1);
            const int y1 = std::min(y0 + 1, coarse.h - 1);
            const double fx = sx - x0;
            const double fy = sy - y0;
            const float* c00 = coarse.at(x0, y0);
            const float* c10 = coarse.at(x1, y0);
            const float* c01 = coarse.at(x0, y1);
            const float* c11 = coarse.at(x1, y1);
            float* p = level.at(x, y);
            for (int c = 0; c < 3; ++c) {
                const double top = (1 - fx) * c00[c] + fx * c10[c];
                const double bottom = (1 - fx) * c01[c] + fx * c11[c];
                p[c] = static_cast<float>(top * (1 - fy) + bottom * fy);
            }
        }
    }
    relaxMasked(level, iterations);
}

} // namespace

void harmonicFill(PixelBuffer& buffer, const Mask& mask, int iterations)
{
    if (buffer.isEmpty() || mask.width < 1 || mask.height < 1)
        return;
    if (mask.width != buffer.width || mask.height != buffer.height)
        return;
    const int holes = mask.count();
    if (holes == 0 || holes == mask.width * mask.height)
        return;

    Level level;
    level.w = buffer.width;
    level.h = buffer.height;
    level.px.resize(buffer.data.size());
    std::transform(buffer.data.begin(), buffer.data.end(), level.px.begin(),
        [](uint8_t v) { return static_cast<float>(v); });
    level.mask = mask.data;
    solveLevel(level, std::max(iterations, 1), Colour { 0, 0, 0 });

    for (size_t i = 0; i < level.mask.size(); ++i) {
        if (!level.mask[i])
            continue;
        for (size_t c = 0; c < 3; ++c)
            buffer.data[i * 3 + c]
                = static_cast<uint8_t>(std::clamp(roundHalfAway(level.px[i * 3 + c]), 0, 255));
    }
}

} // namespace kivrel::erase
