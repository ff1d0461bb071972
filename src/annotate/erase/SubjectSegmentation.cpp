#include "annotate/erase/SubjectSegmentation.h"

#include "annotate/erase/ColorModel.h"
#include "annotate/erase/FlowGraph.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kivrel::erase {
namespace {

float squaredDistance(const ColorSample& a, const ColorSample& b)
{
    float d = 0;
    for (size_t c = 0; c < 3; ++c)
        d += (a[c] - b[c]) * (a[c] - b[c]);
    return d;
}

ColorSample sampleAt(const PixelBuffer& buffer, int x, int y)
{
    const uint8_t* p = buffer.pixel(x, y);
    return { float(p[0]), float(p[1]), float(p[2]) };
}

// Flips components of `value` smaller than `minArea` pixels (4-connected) to
// the other value, sparing those that touch the border when asked.
void removeSmallComponents(
    std::vector<uint8_t>& mask, int w, int h, uint8_t value, int minArea, bool spareBorder)
{
    std::vector<uint8_t> marked(mask.size(), 0);
    std::vector<int> stack;
    std::vector<int> component;
    for (int start = 0; start < w * h; ++start) {
        if (marked[static_cast<size_t>(start)] || mask[static_cast<size_t>(start)] != value)
            continue;
        component.clear();
        stack.assign(1, start);
        marked[static_cast<size_t>(start)] = 1;
        bool touchesBorder = false;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            component.push_back(i);
            const int x = i % w;
            const int y = i / w;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                touchesBorder = true;
            const auto push = [&](int nx, int ny) {
                if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                    return;
                const auto ni = static_cast<size_t>(ny * w + nx);
                if (marked[ni] || mask[ni] != value)
                    return;
                marked[ni] = 1;
                stack.push_back(static_cast<int>(ni));
            };
            push(x - 1, y);
            push(x + 1, y);
            push(x, y - 1);
            push(x, y + 1);
        }
        if (static_cast<int>(component.size()) >= minArea || (spareBorder && touchesBorder))
            continue;
        const uint8_t other = value == 255 ? 0 : 255;
        for (const int i : component)
            mask[static_cast<size_t>(i)] = other;
    }
}

} // namespace

Mask segmentSubject(const PixelBuffer& buffer, const QRect& region, SubjectStats* stats)
{
    SubjectStats scratch;
    SubjectStats& st = stats ? *stats : scratch;
    st = SubjectStats {};

    Mask result(std::max(buffer.width, 0), std::max(buffer.height, 0));
    const QRect r = region.intersected(QRect(0, 0, buffer.width, buffer.height));
    if (buffer.isEmpty() || r.width() < 8 || r.height() < 8) {
        result.fillRect(r);
        return result;
    }
    const int rw = r.width();
    const int rh = r.height();

    // Cell grid.
    const int s = (std::max(rw, rh) + 111) / 112;
    const int gw = (rw + s - 1) / s;
    const int gh = (rh + s - 1) / s;
    const int n = gw * gh;
    std::vector<ColorSample> cells(static_cast<size_t>(n), ColorSample { 0, 0, 0 });
    for (int cy = 0; cy < gh; ++cy) {
        for (int cx = 0; cx < gw; ++cx) {
            double acc[3] = { 0, 0, 0 };
            int count = 0;
            for (int j = 0; j < s; ++j) {
                for (int i = 0; i < s; ++i) {
                    const int x = r.left() + cx * s + i;
                    const int y = r.top() + cy * s + j;
                    if (!r.contains(x, y))
                        continue;
                    const uint8_t* p = buffer.pixel(x, y);
                    acc[0] += p[0];
                    acc[1] += p[1];
                    acc[2] += p[2];
                    ++count;
                }
            }
            auto& cell = cells[static_cast<size_t>(cy * gw + cx)];
            for (size_t c = 0; c < 3; ++c)
                cell[c] = static_cast<float>(acc[c] / count);
        }
    }

    // Ring of background samples.
    const int m = std::max(rw, rh) >= 113 ? std::min(3 * s, 24) : 4;
    std::vector<ColorSample> ring;
    for (int y = r.top() - m; y <= r.bottom() + m; y += s) {
        for (int x = r.left() - m; x <= r.right() + m; x += s) {
            if (r.contains(x, y) || x < 0 || y < 0 || x >= buffer.width || y >= buffer.height)
                continue;
            ring.push_back(sampleAt(buffer, x, y));
        }
    }
    if (ring.size() < 8) {
        result.fillRect(r);
        return result;
    }

    // Neighbour pairs: right, down, down-right, down-left.
    struct Pair {
        int a;
        int b;
        bool diagonal;
    };
    std::vector<Pair> pairs;
    for (int cy = 0; cy < gh; ++cy) {
        for (int cx = 0; cx < gw; ++cx) {
            const int i = cy * gw + cx;
            if (cx + 1 < gw)
                pairs.push_back({ i, i + 1, false });
            if (cy + 1 < gh)
                pairs.push_back({ i, i + gw, false });
            if (cx + 1 < gw && cy + 1 < gh)
                pairs.push_back({ i, i + gw + 1, true });
            if (cx > 0 && cy + 1 < gh)
                pairs.push_back({ i, i + gw - 1, true });
        }
    }
    double contrast = 0;
    for (const Pair& p : pairs)
        contrast += squaredDistance(cells[static_cast<size_t>(p.a)], cells[static_cast<size_t>(p.b)]);
    const float beta = !pairs.empty() && contrast > 0.001
        ? static_cast<float>(1.0 / (2.0 * contrast / static_cast<double>(pairs.size())))
        : 0.f;

    // Links of the edge cells to the pixels just outside the region.
    struct BorderLink {
        int cell;
        float weight;
    };
    std::vector<BorderLink> borderLinks;
    for (int cy = 0; cy < gh; ++cy) {
        for (int cx = 0; cx < gw; ++cx) {
            const int i = cy * gw + cx;
            const int xc = r.left() + cx * s + s / 2;
            const int yc = r.top() + cy * s + s / 2;
            const auto link = [&](int x, int y) {
                if (x < 0 || y < 0 || x >= buffer.width || y >= buffer.height)
                    return;
                const float d2 = squaredDistance(cells[static_cast<size_t>(i)], sampleAt(buffer, x, y));
                borderLinks.push_back({ i, 50.f * std::exp(-beta * d2) });
            };
            if (cx == 0)
                link(r.left() - 1, yc);
            if (cx == gw - 1)
                link(r.right() + 1, yc);
            if (cy == 0)
                link(xc, r.top() - 1);
            if (cy == gh - 1)
                link(xc, r.bottom() + 1);
        }
    }

    std::vector<float> prior(static_cast<size_t>(n));
    for (int cy = 0; cy < gh; ++cy) {
        for (int cx = 0; cx < gw; ++cx) {
            const double dx = (cx + 0.5) / gw - 0.5;
            const double dy = (cy + 0.5) / gh - 0.5;
            prior[static_cast<size_t>(cy * gw + cx)]
                = static_cast<float>(std::exp(-(dx * dx + dy * dy) / 0.1568));
        }
    }

    std::vector<ColorSample> subjectSamples;
    for (int cy = 0; cy < gh; ++cy) {
        for (int cx = 0; cx < gw; ++cx) {
            if (float(cy) >= 0.2f * float(gh) && float(cy) < 0.8f * float(gh) && float(cx) >= 0.2f * float(gw)
                && float(cx) < 0.8f * float(gw))
                subjectSamples.push_back(cells[static_cast<size_t>(cy * gw + cx)]);
        }
    }
    if (subjectSamples.size() < 12)
        subjectSamples = cells;

    ColorModel subject;
    ColorModel background;
    fitColorModel(subject, subjectSamples);
    fitColorModel(background, ring);

    std::vector<uint8_t> label(static_cast<size_t>(n), 0);
    const int sourceNode = n;
    const int sinkNode = n + 1;
    for (int it = 0; it < 5; ++it) {
        FlowGraph graph(n + 2);
        for (int i = 0; i < n; ++i) {
            const auto& mean = cells[static_cast<size_t>(i)];
            const float p = prior[static_cast<size_t>(i)];
            graph.addEdge(sourceNode, i, std::max(colorCost(background, mean), 0.f) + 3.f * p, 0.f);
            graph.addEdge(i, sinkNode, std::max(colorCost(subject, mean), 0.f) + 3.f * (1.f - p), 0.f);
        }
        for (const BorderLink& link : borderLinks)
            graph.addEdge(link.cell, sinkNode, link.weight, 0.f);
        for (const Pair& p : pairs) {
            const float d2
                = squaredDistance(cells[static_cast<size_t>(p.a)], cells[static_cast<size_t>(p.b)]);
            const float w = (p.diagonal ? 35.355339f : 50.f) * std::exp(-beta * d2);
            graph.addEdge(p.a, p.b, w, w);
        }
        graph.maxFlow(sourceNode, sinkNode);
        const std::vector<uint8_t> side = graph.sourceSide(sourceNode);
        int changes = 0;
        for (int i = 0; i < n; ++i) {
            const uint8_t next = side[static_cast<size_t>(i)] ? 1 : 0;
            if (next != label[static_cast<size_t>(i)])
                ++changes;
            label[static_cast<size_t>(i)] = next;
        }
        st.iterations = it + 1;
        if (it > 0 && changes * 200 < n)
            break;
        std::vector<ColorSample> chosen;
        for (int i = 0; i < n; ++i) {
            if (label[static_cast<size_t>(i)])
                chosen.push_back(cells[static_cast<size_t>(i)]);
        }
        if (chosen.size() < 12)
            break;
        fitColorModel(subject, chosen);
    }

    // Widening by colour: cells the ring hardly ever shows, or that the
    // subject model explains about as well, join the subject.
    std::vector<float> ringCosts(ring.size());
    std::transform(ring.begin(), ring.end(), ringCosts.begin(),
        [&](const ColorSample& c) { return colorCost(background, c); });
    std::sort(ringCosts.begin(), ringCosts.end());
    const size_t rank
        = std::min(static_cast<size_t>(static_cast<double>(ringCosts.size()) * 0.995), ringCosts.size() - 1);
    const float limit = ringCosts[rank];
    std::vector<float> map(static_cast<size_t>(n), 0.f);
    for (int i = 0; i < n; ++i) {
        if (label[static_cast<size_t>(i)]) {
            map[static_cast<size_t>(i)] = 1.f;
            continue;
        }
        const auto& mean = cells[static_cast<size_t>(i)];
        const float bgCost = colorCost(background, mean);
        const float fgCost = colorCost(subject, mean);
        if (bgCost > limit + 1.5f || fgCost - bgCost <= 2.5f)
            map[static_cast<size_t>(i)] = 1.f;
    }

    // Back to pixels.
    std::vector<uint8_t> local(static_cast<size_t>(rw) * rh, 0);
    for (int y = 0; y < rh; ++y) {
        const double gy = (y + 0.5) / s - 0.5;
        const int y0 = std::clamp(static_cast<int>(std::floor(gy)), 0, gh - 1);
        const int y1 = std::min(y0 + 1, gh - 1);
        const double fy = std::clamp(gy - y0, 0.0, 1.0);
        for (int x = 0; x < rw; ++x) {
            const double gx = (x + 0.5) / s - 0.5;
            const int x0 = std::clamp(static_cast<int>(std::floor(gx)), 0, gw - 1);
            const int x1 = std::min(x0 + 1, gw - 1);
            const double fx = std::clamp(gx - x0, 0.0, 1.0);
            const auto at = [&](int cx, int cy) { return double(map[static_cast<size_t>(cy * gw + cx)]); };
            const double v = (1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x1, y0))
                + fy * ((1 - fx) * at(x0, y1) + fx * at(x1, y1));
            local[static_cast<size_t>(y) * rw + x] = v > 0.5 ? 255 : 0;
        }
    }

    const int area = rw * rh;
    removeSmallComponents(local, rw, rh, 255, std::max(area / 400, 16), false);
    removeSmallComponents(local, rw, rh, 0, std::max(area / 300, 16), true);

    const auto subjectPixels = std::count(local.begin(), local.end(), uint8_t(255));
    st.fraction = static_cast<double>(subjectPixels) / area;
    st.downsample = s;
    st.ok = st.fraction >= 0.005 && st.fraction <= 0.97;
    if (!st.ok) {
        result.fillRect(r);
        return result;
    }
    for (int y = 0; y < rh; ++y) {
        for (int x = 0; x < rw; ++x) {
            if (local[static_cast<size_t>(y) * rw + x])
                result.at(r.left() + x, r.top() + y) = 255;
        }
    }
    return result;
}

} // namespace kivrel::erase
