#include "edit/ColorBgTheme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ColorBg {

namespace {

struct Cell {
    int r = 0;
    int g = 0;
    int b = 0;
    int count = 0;
};

struct Box {
    size_t first = 0;
    size_t length = 0;
    long long population = 0;
};

struct BoxColour {
    int r = 0;
    int g = 0;
    int b = 0;
    long long population = 0;
};

std::string hexText(int r, int g, int b)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", r & 0xFF, g & 0xFF, b & 0xFF);
    return text;
}

int channelOf(const Cell& cell, int channel)
{
    return channel == 0 ? cell.r : channel == 1 ? cell.g : cell.b;
}

float hueToRgb(float p, float q, float t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0f / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5f)
        return q;
    if (t < 2.0f / 3)
        return p + (q - p) * (2.0f / 3 - t) * 6;
    return p;
}

} // namespace

int ExtractThemeColors(const unsigned char* pixels, int width, int height, int count, int channelOrder,
    std::vector<std::string>* out)
{
    if (count < 1 || count > 8 || width < 1 || height < 1 || !pixels || !out)
        return -1;
    out->clear();
    const int n = int(unsigned(width) * unsigned(height));
    if (n < 1)
        return -1;
    const int step = n > 8192 ? n / 8192 : 1;
    std::vector<int> histogram(32 * 32 * 32, 0);
    const int red = channelOrder == 5 ? 2 : 0;
    const int blue = channelOrder == 5 ? 0 : 2;
    int sampled = 0;
    for (long long index = 0; index < n && sampled < 8192; index += step, ++sampled) {
        const unsigned char* p = pixels + size_t(index) * 4;
        histogram[size_t(((p[red] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[blue] >> 3))] += 1;
    }
    std::vector<Cell> cells;
    for (int k = 0; k < 32 * 32 * 32; ++k) {
        if (histogram[size_t(k)] > 0)
            cells.push_back({ k >> 10, (k >> 5) & 31, k & 31, histogram[size_t(k)] });
    }
    if (cells.empty())
        return -2;

    std::vector<Box> boxes { { 0, cells.size(), sampled } };
    while (count > 1 && int(boxes.size()) < count) {
        int pick = -1;
        for (size_t k = 0; k < boxes.size(); ++k) {
            if (boxes[k].length >= 2 && (pick < 0 || boxes[k].population > boxes[size_t(pick)].population))
                pick = int(k);
        }
        if (pick < 0)
            break;
        Box& box = boxes[size_t(pick)];
        const auto begin = cells.begin() + std::ptrdiff_t(box.first);
        const auto end = begin + std::ptrdiff_t(box.length);
        std::array<int, 3> range {};
        for (int c = 0; c < 3; ++c) {
            const auto [lo, hi] = std::minmax_element(
                begin, end, [c](const Cell& a, const Cell& b) { return channelOf(a, c) < channelOf(b, c); });
            range[size_t(c)] = channelOf(*hi, c) - channelOf(*lo, c);
        }
        const int channel = range[2] > range[0] && range[2] > range[1] ? 2 : range[1] > range[0] ? 1 : 0;
        std::sort(begin, end, [channel](const Cell& a, const Cell& b) {
            return channelOf(a, channel) < channelOf(b, channel);
        });
        const long long half = box.population / 2;
        long long sum = 0;
        size_t split = box.length - 1;
        for (size_t k = 0; k + 1 < box.length; ++k) {
            sum += cells[box.first + k].count;
            if (sum >= half) {
                split = k + 1;
                break;
            }
        }
        if (split == 0 || split >= box.length)
            split = box.length / 2;
        long long left = 0;
        for (size_t k = 0; k < split; ++k)
            left += cells[box.first + k].count;
        const Box tail { box.first + split, box.length - split, box.population - left };
        box.length = split;
        box.population = left;
        boxes.push_back(tail);
    }

    std::vector<BoxColour> colours;
    for (const Box& box : boxes) {
        long long r = 0;
        long long g = 0;
        long long b = 0;
        for (size_t k = 0; k < box.length; ++k) {
            const Cell& cell = cells[box.first + k];
            r += (long long)cell.r * cell.count;
            g += (long long)cell.g * cell.count;
            b += (long long)cell.b * cell.count;
        }
        const long long N = std::max<long long>(1, box.population);
        colours.push_back(
            { int((8 * r + 4) / N), int((8 * g + 4) / N), int((8 * b + 4) / N), box.population });
    }

    struct Candidate {
        BoxColour colour;
        float weight = 0;
    };
    std::vector<Candidate> candidates;
    for (const BoxColour& c : colours) {
        const float r = float(c.r) / 255;
        const float g = float(c.g) / 255;
        const float b = float(c.b) / 255;
        const float mx = std::max({ r, g, b });
        const float mn = std::min({ r, g, b });
        if (mx == mn)
            continue;
        const float L = (mx + mn) / 2;
        if (L < 0.08f || L > 0.94f)
            continue;
        const float S = L > 0.5f ? (mx - mn) / (2 - mx - mn) : (mx - mn) / (mx + mn);
        if (S < 0.12f)
            continue;
        float weight = (0.9f * S + 0.5f) * float(c.population);
        if (!(L >= 0.15f && L <= 0.85f))
            weight *= 0.55f;
        candidates.push_back({ c, weight });
    }
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.weight > b.weight; });

    for (const Candidate& candidate : candidates) {
        if (int(out->size()) >= count)
            break;
        const float r = float(candidate.colour.r) / 255;
        const float g = float(candidate.colour.g) / 255;
        const float b = float(candidate.colour.b) / 255;
        const float mx = std::max({ r, g, b });
        const float mn = std::min({ r, g, b });
        const float d = mx - mn;
        const float L = (mx + mn) / 2;
        float hue = 0;
        float S = 0;
        if (d > 0) {
            S = L > 0.5f ? d / (2 - mx - mn) : d / (mx + mn);
            if (mx == r)
                hue = 60 * ((g - b) / d + (g < b ? 6 : 0));
            else if (mx == g)
                hue = 60 * ((b - r) / d + 2);
            else
                hue = 60 * ((r - g) / d + 4);
        }
        const float s2 = std::min(1.3f * S, 1.0f);
        const float l2 = std::clamp(L, 0.12f, 0.88f);
        float rgb[3] = { l2, l2, l2 };
        if (!(s2 < 0.0001f)) {
            const float q = l2 < 0.5f ? l2 * (1 + s2) : l2 + s2 - l2 * s2;
            const float p = 2 * l2 - q;
            const float h = hue / 360;
            rgb[0] = hueToRgb(p, q, h + 1.0f / 3);
            rgb[1] = hueToRgb(p, q, h);
            rgb[2] = hueToRgb(p, q, h - 1.0f / 3);
        }
        int v[3];
        for (int c = 0; c < 3; ++c)
            v[c] = int(rgb[c] * 255 + 0.5f);
        bool close = false;
        for (const std::string& text : *out) {
            const int o[3] = { int(std::strtol(text.substr(1, 2).c_str(), nullptr, 16)),
                int(std::strtol(text.substr(3, 2).c_str(), nullptr, 16)),
                int(std::strtol(text.substr(5, 2).c_str(), nullptr, 16)) };
            const int dist = (v[0] - o[0]) * (v[0] - o[0]) + (v[1] - o[1]) * (v[1] - o[1])
                + (v[2] - o[2]) * (v[2] - o[2]);
            if (dist < 900) {
                close = true;
                break;
            }
        }
        if (!close)
            out->push_back(hexText(v[0], v[1], v[2]));
    }
    if (candidates.empty()) {
        for (const BoxColour& c : colours) {
            if (int(out->size()) >= count)
                break;
            out->push_back(hexText(c.r, c.g, c.b));
        }
    }
    return out->empty() ? -3 : 0;
}

} // namespace ColorBg
