#include "annotate/erase/PatchFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace kivrel::erase {
namespace {

constexpr int kRadius = 3; // 7x7 patches

struct Level {
    PixelBuffer image;
    Mask mask;
    std::vector<int> nnfX;
    std::vector<int> nnfY;

    int w() const { return image.width; }
    int h() const { return image.height; }
    size_t index(int x, int y) const { return static_cast<size_t>(y) * image.width + x; }
};

class XorShift {
public:
    uint32_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }

private:
    uint32_t m_state = 2654435769u;
};

int patchDistance(const Level& level, int tx, int ty, int sx, int sy, int bound)
{
    int sum = 0;
    for (int dy = -kRadius; dy <= kRadius; ++dy) {
        const uint8_t* t = level.image.pixel(tx - kRadius, ty + dy);
        const uint8_t* s = level.image.pixel(sx - kRadius, sy + dy);
        for (int i = 0; i < (2 * kRadius + 1) * 3; ++i) {
            const int d = int(t[i]) - int(s[i]);
            sum += d * d;
        }
        if (sum >= bound)
            return sum;
    }
    return sum;
}

Level downsample(const Level& fine)
{
    Level coarse;
    const int cw = (fine.w() + 1) / 2;
    const int ch = (fine.h() + 1) / 2;
    coarse.image = PixelBuffer(cw, ch);
    coarse.mask = Mask(cw, ch);
    for (int j = 0; j < ch; ++j) {
        for (int i = 0; i < cw; ++i) {
            int known[3] = { 0, 0, 0 };
            int all[3] = { 0, 0, 0 };
            int knownCount = 0;
            bool anyMasked = false;
            for (int k = 0; k < 4; ++k) {
                const int x = std::min(2 * i + (k & 1), fine.w() - 1);
                const int y = std::min(2 * j + (k >> 1), fine.h() - 1);
                const uint8_t* p = fine.image.pixel(x, y);
                for (int c = 0; c < 3; ++c)
                    all[c] += p[c];
                if (fine.mask.isSet(x, y)) {
                    anyMasked = true;
                } else {
                    for (int c = 0; c < 3; ++c)
                        known[c] += p[c];
                    ++knownCount;
                }
            }
            uint8_t* out = coarse.image.pixel(i, j);
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<uint8_t>(knownCount > 0 ? known[c] / knownCount : all[c] / 4);
            if (anyMasked)
                coarse.mask.at(i, j) = 255;
        }
    }
    return coarse;
}

// Brings the coarser level's colours and matches up to `level`.
void upsample(Level& level, const Level& coarse)
{
    const int cw = coarse.w();
    const int ch = coarse.h();
    for (int y = 0; y < level.h(); ++y) {
        for (int x = 0; x < level.w(); ++x) {
            if (!level.mask.isSet(x, y))
                continue;
            const double sx = (x + 0.5) * 0.5 - 0.5;
            const double sy = (y + 0.5) * 0.5 - 0.5;
            const int x0 = std::clamp(static_cast<int>(std::floor(sx)), 0, cw - 1);
            const int y0 = std::clamp(static_cast<int>(std::floor(sy)), 0, ch - 1);
            const int x1 = std::min(x0 + 1, cw - 1);
            const int y1 = std::min(y0 + 1, ch - 1);
            const double fx = std::clamp(sx - x0, 0.0, 1.0);
            const double fy = std::clamp(sy - y0, 0.0, 1.0);
            uint8_t* out = level.image.pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                const double top
                    = (1 - fx) * coarse.image.pixel(x0, y0)[c] + fx * coarse.image.pixel(x1, y0)[c];
                const double bottom
                    = (1 - fx) * coarse.image.pixel(x0, y1)[c] + fx * coarse.image.pixel(x1, y1)[c];
                out[c]
                    = static_cast<uint8_t>(std::clamp(roundHalfAway(top * (1 - fy) + bottom * fy), 0, 255));
            }
        }
    }
    level.nnfX.assign(static_cast<size_t>(level.w()) * level.h(), -1);
    level.nnfY.assign(level.nnfX.size(), -1);
    if (coarse.nnfX.empty()) // the coarser level had no room for a search
        return;
    for (int y = 0; y < level.h(); ++y) {
        for (int x = 0; x < level.w(); ++x) {
            const size_t parent = coarse.index(std::min(x / 2, cw - 1), std::min(y / 2, ch - 1));
            if (coarse.nnfX[parent] < 0)
                continue;
            level.nnfX[level.index(x, y)] = 2 * coarse.nnfX[parent] + x % 2;
            level.nnfY[level.index(x, y)] = 2 * coarse.nnfY[parent] + y % 2;
        }
    }
}

void searchLevel(Level& level, int iterations, XorShift& random)
{
    const int w = level.w();
    const int h = level.h();
    if (w < 9 || h < 9)
        return;

    // Integral image of the mask: masked pixels of any patch in four lookups.
    std::vector<int> integral(static_cast<size_t>(w + 1) * (h + 1), 0);
    for (int y = 0; y < h; ++y) {
        int row = 0;
        for (int x = 0; x < w; ++x) {
            row += level.mask.isSet(x, y) ? 1 : 0;
            integral[static_cast<size_t>(y + 1) * (w + 1) + x + 1]
                = integral[static_cast<size_t>(y) * (w + 1) + x + 1] + row;
        }
    }
    const auto maskedInPatch = [&](int cx, int cy) {
        const int x0 = cx - kRadius, y0 = cy - kRadius, x1 = cx + kRadius + 1, y1 = cy + kRadius + 1;
        const auto at = [&](int x, int y) { return integral[static_cast<size_t>(y) * (w + 1) + x]; };
        return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
    };
    const auto inCentreRange
        = [&](int x, int y) { return x >= kRadius && x < w - kRadius && y >= kRadius && y < h - kRadius; };

    std::vector<int> sources; // indices
    std::vector<int> targets;
    std::vector<uint8_t> isTarget(static_cast<size_t>(w) * h, 0);
    for (int y = kRadius; y < h - kRadius; ++y) {
        for (int x = kRadius; x < w - kRadius; ++x) {
            const int idx = static_cast<int>(level.index(x, y));
            if (maskedInPatch(x, y) == 0) {
                sources.push_back(idx);
            } else {
                targets.push_back(idx);
                isTarget[static_cast<size_t>(idx)] = 1;
            }
        }
    }
    if (sources.empty() || targets.empty())
        return;
    const auto isSource = [&](int x, int y) { return inCentreRange(x, y) && maskedInPatch(x, y) == 0; };

    if (level.nnfX.empty()) {
        level.nnfX.assign(static_cast<size_t>(w) * h, -1);
        level.nnfY.assign(level.nnfX.size(), -1);
    }
    constexpr int kUnbounded = 1 << 30;
    std::vector<int> best(targets.size(), kUnbounded);
    for (size_t t = 0; t < targets.size(); ++t) {
        const auto ti = static_cast<size_t>(targets[t]);
        const int sx = level.nnfX[ti];
        const int sy = level.nnfY[ti];
        if (sx < 0 || sy < 0 || !isSource(sx, sy)) {
            const int s = sources[random.next() % sources.size()];
            level.nnfX[ti] = s % w;
            level.nnfY[ti] = s / w;
        }
    }
    const auto recomputeBest = [&] {
        for (size_t t = 0; t < targets.size(); ++t) {
            const auto ti = static_cast<size_t>(targets[t]);
            best[t] = patchDistance(
                level, targets[t] % w, targets[t] / w, level.nnfX[ti], level.nnfY[ti], kUnbounded);
        }
    };
    recomputeBest();

    std::vector<int> sums(static_cast<size_t>(w) * h * 3);
    std::vector<int> counts(static_cast<size_t>(w) * h);
    for (int it = 0; it < iterations; ++it) {
        const bool forward = it % 2 == 0;
        const int d = forward ? -1 : 1;
        const size_t n = targets.size();
        for (size_t k = 0; k < n; ++k) {
            const size_t t = forward ? k : n - 1 - k;
            const int x = targets[t] % w;
            const int y = targets[t] / w;
            const auto ti = static_cast<size_t>(targets[t]);
            const auto tryCandidate = [&](int cx, int cy) {
                if (!isSource(cx, cy))
                    return;
                if (cx == level.nnfX[ti] && cy == level.nnfY[ti])
                    return;
                const int dist = patchDistance(level, x, y, cx, cy, best[t]);
                if (dist < best[t]) {
                    best[t] = dist;
                    level.nnfX[ti] = cx;
                    level.nnfY[ti] = cy;
                }
            };
            // Propagation from the neighbours visited just before.
            if (x + d >= 0 && x + d < w && isTarget[level.index(x + d, y)]) {
                const size_t ni = level.index(x + d, y);
                tryCandidate(level.nnfX[ni] - d, level.nnfY[ni]);
            }
            if (y + d >= 0 && y + d < h && isTarget[level.index(x, y + d)]) {
                const size_t ni = level.index(x, y + d);
                tryCandidate(level.nnfX[ni], level.nnfY[ni] - d);
            }
            // Random search in shrinking windows around the current best.
            int radius = std::max(w, h);
            while (radius >= 2) {
                const int half = radius / 2;
                const uint32_t u1 = random.next();
                const uint32_t u2 = random.next();
                const auto span = static_cast<uint32_t>(radius | 1);
                const int bx = level.nnfX[ti];
                const int by = level.nnfY[ti];
                tryCandidate(
                    bx - half + static_cast<int>(u1 % span), by - half + static_cast<int>(u2 % span));
                if (radius < 4)
                    break;
                radius = half;
            }
        }

        // Every matched patch votes for the hole pixels it covers.
        std::fill(sums.begin(), sums.end(), 0);
        std::fill(counts.begin(), counts.end(), 0);
        for (const int target : targets) {
            const int tx = target % w;
            const int ty = target / w;
            const int sx = level.nnfX[static_cast<size_t>(target)];
            const int sy = level.nnfY[static_cast<size_t>(target)];
            for (int dy = -kRadius; dy <= kRadius; ++dy) {
                for (int dx = -kRadius; dx <= kRadius; ++dx) {
                    const int px = tx + dx;
                    const int py = ty + dy;
                    if (px < 0 || py < 0 || px >= w || py >= h || !level.mask.isSet(px, py))
                        continue;
                    const size_t pi = level.index(px, py);
                    const uint8_t* src = level.image.pixel(sx + dx, sy + dy);
                    sums[pi * 3] += src[0];
                    sums[pi * 3 + 1] += src[1];
                    sums[pi * 3 + 2] += src[2];
                    ++counts[pi];
                }
            }
        }
        for (size_t pi = 0; pi < counts.size(); ++pi) {
            const int c = counts[pi];
            if (c == 0)
                continue;
            uint8_t* out = level.image.data.data() + pi * 3;
            for (size_t ch = 0; ch < 3; ++ch)
                out[ch] = static_cast<uint8_t>((sums[pi * 3 + ch] + c / 2) / c);
        }
        recomputeBest();
    }
}

} // namespace

void patchFill(PixelBuffer& buffer, const Mask& mask)
{
    if (buffer.isEmpty() || mask.width < 1 || mask.height < 1)
        return;
    if (mask.width != buffer.width || mask.height != buffer.height)
        return;
    const QRect holeBounds = mask.bounds();
    if (holeBounds.isNull())
        return;

    const int a = std::min(buffer.width, buffer.height);
    const int e = std::min(holeBounds.width(), holeBounds.height());
    int levelCount = 1;
    for (const int step : { 28, 56, 112, 224 }) {
        if (e >= step && a >= 2 * step)
            ++levelCount;
        else
            break;
    }

    std::vector<Level> levels(static_cast<size_t>(levelCount));
    levels[0].image = buffer;
    levels[0].mask = mask;
    for (size_t k = 1; k < levels.size(); ++k)
        levels[k] = downsample(levels[k - 1]);

    Level& coarsest = levels.back();
    harmonicFill(coarsest.image, coarsest.mask, 8);

    XorShift random;
    for (int k = levelCount - 1; k >= 0; --k) {
        Level& level = levels[static_cast<size_t>(k)];
        if (k < levelCount - 1)
            upsample(level, levels[static_cast<size_t>(k + 1)]);
        int iterations = k == levelCount - 1 ? 6 : (k == 0 ? 2 : 4);
        if (k == 0 && level.mask.count() > 120000)
            iterations = 1;
        searchLevel(level, iterations, random);
    }

    const Level& finest = levels.front();
    for (int y = 0; y < buffer.height; ++y) {
        for (int x = 0; x < buffer.width; ++x) {
            if (mask.isSet(x, y))
                std::copy_n(finest.image.pixel(x, y), 3, buffer.pixel(x, y));
        }
    }
}

} // namespace kivrel::erase
