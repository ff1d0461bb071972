#include "capture/ScrollFrame.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace scroll {

namespace {

constexpr int kMaxReducedColumns = 480;
constexpr int kSpareRows = 2048;

// 77 R + 150 G + 29 B of each RGBA pixel (at most 65280). A plain loop over
// whole pixels, which the compiler vectorises.
void weightedLuma(const unsigned char* rgba, int n, std::uint32_t* out)
{
    for (int i = 0; i < n; ++i) {
        std::uint32_t p;
        std::memcpy(&p, rgba + static_cast<std::size_t>(i) * 4, 4);
        if constexpr (std::endian::native == std::endian::little)
            out[i] = 77u * (p & 0xffu) + 150u * ((p >> 8) & 0xffu) + 29u * ((p >> 16) & 0xffu);
        else
            out[i] = 77u * (p >> 24) + 150u * ((p >> 16) & 0xffu) + 29u * ((p >> 8) & 0xffu);
    }
}

std::uint64_t sumOf(const std::uint32_t* v, int n)
{
    std::uint64_t sum = 0;
    for (int i = 0; i < n; ++i)
        sum += v[i];
    return sum;
}

} // namespace

void ReduceFrame(const unsigned char* rgba, int imageWidth, int x, int y, int w, int h, FrameView* out)
{
    if (!out)
        return;
    out->width = 0;
    out->height = 0;
    out->step = 1;
    out->luma.clear();
    out->rowTexture.clear();
    out->texturePrefix.clear();
    if (h < 1 || !rgba || w < 1 || imageWidth < 1)
        return;

    const int step = (w + kMaxReducedColumns - 1) / kMaxReducedColumns;
    const int width = (w + step - 1) / step;
    out->step = step;
    out->width = width;
    out->height = h;
    out->luma.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(h));

    const std::size_t stride = static_cast<std::size_t>(imageWidth) * 4;
    const int lastGroup = w - step * (width - 1);
    // (sum + 128 n) / (256 n) = ((sum + 128 n) >> 8) / n. The quotient is at
    // most 255, so for groups under 4096 pixels a multiplication by a rounded-up
    // reciprocal gives the exact quotient without a division per sample.
    const auto divider = [](std::uint64_t n) {
        return [n, reciprocal = (std::uint64_t(1) << 32) / n + 1](std::uint64_t sum) {
            const std::uint64_t x = (sum + 128 * n) >> 8;
            return static_cast<unsigned char>(n < 4096 ? (x * reciprocal) >> 32 : x / n);
        };
    };
    const auto fullGroup = divider(static_cast<std::uint64_t>(step));
    const auto lastGroupMean = divider(static_cast<std::uint64_t>(lastGroup));
    std::vector<std::uint32_t> weighted(static_cast<std::size_t>(w));
    for (int r = 0; r < h; ++r) {
        const unsigned char* src = rgba + static_cast<std::size_t>(y + r) * stride + static_cast<std::size_t>(x) * 4;
        unsigned char* dst = out->luma.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width);
        weightedLuma(src, w, weighted.data());
        const std::uint32_t* v = weighted.data();
        if (step == 1) {
            for (int c = 0; c < width; ++c)
                dst[c] = static_cast<unsigned char>((v[c] + 128u) >> 8);
            continue;
        }
        for (int c = 0; c + 1 < width; ++c, v += step)
            dst[c] = fullGroup(sumOf(v, step));
        dst[width - 1] = lastGroupMean(sumOf(v, lastGroup));
    }
    ComputeRowTexture(out);
}

int SumAbsDiff(const unsigned char* a, const unsigned char* b, int n)
{
    // Kept as a plain loop over bytes: the compiler turns it into SAD
    // instructions.
    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
    return sum;
}

void ComputeRowTexture(FrameView* view)
{
    if (!view)
        return;
    const int h = std::max(view->height, 0);
    view->rowTexture.assign(static_cast<std::size_t>(h), 0);
    view->texturePrefix.assign(static_cast<std::size_t>(h) + 1, 0);
    if (view->width < 1 || view->height < 1)
        return;
    const int w = view->width;
    if (h >= 2) {
        for (int i = 1; i < h; ++i) {
            const unsigned char* row = view->luma.data() + static_cast<std::size_t>(i) * w;
            view->rowTexture[static_cast<std::size_t>(i)] = SumAbsDiff(row, row - w, w);
        }
        view->rowTexture[0] = view->rowTexture[1];
    }
    for (int i = 0; i < h; ++i)
        view->texturePrefix[static_cast<std::size_t>(i) + 1] = view->texturePrefix[static_cast<std::size_t>(i)] + view->rowTexture[static_cast<std::size_t>(i)];
}

void PoolColumns(const unsigned char* row, int width, int count, int pool, int* out)
{
    if (count < 1 || !out)
        return;
    const int p = std::max(pool, 1);
    for (int k = 0; k < count; ++k) {
        const int begin = k * p;
        const int end = std::min(begin + p, width);
        int sum = 0;
        for (int x = begin; x < end; ++x)
            sum += row[x];
        out[k] = sum;
    }
}

void Canvas::Reset()
{
    width = 0;
    origin = 0;
    capacity = 0;
    top = 0;
    rows = 0;
    pixels.clear();
    written.clear();
    writtenPrefix.clear();
    prefixDirty = true;
}

void Canvas::InitFrom(const unsigned char* data, int dataWidth, int dataRows)
{
    Reset();
    if (dataRows < 1 || dataWidth < 1 || !data)
        return;
    width = dataWidth;
    capacity = dataRows + 2 * kSpareRows;
    origin = -kSpareRows;
    top = 0;
    rows = dataRows;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(capacity), 0);
    std::memcpy(pixels.data() + static_cast<std::size_t>(kSpareRows) * width, data,
                static_cast<std::size_t>(width) * static_cast<std::size_t>(dataRows));
    written.assign(static_cast<std::size_t>(dataRows), 1);
    prefixDirty = true;
}

void Canvas::EnsureCapacityAbove(int need)
{
    const int freeRows = top - origin;
    if (need <= freeRows)
        return;
    const int shift = need - freeRows + kSpareRows;
    std::vector<unsigned char> grown(static_cast<std::size_t>(capacity + shift) * static_cast<std::size_t>(width), 0);
    if (rows > 0) {
        const std::size_t from = static_cast<std::size_t>(top - origin) * width;
        std::memcpy(grown.data() + from + static_cast<std::size_t>(shift) * width, pixels.data() + from,
                    static_cast<std::size_t>(rows) * width);
    }
    pixels.swap(grown);
    origin -= shift;
    capacity += shift;
}

void Canvas::EnsureCapacityBelow(int need)
{
    const int freeRows = origin + capacity - (top + rows);
    if (freeRows >= need)
        return;
    capacity += need - freeRows + kSpareRows;
    pixels.resize(static_cast<std::size_t>(capacity) * static_cast<std::size_t>(width), 0);
}

bool Canvas::EnsureRange(int y0, int y1)
{
    if (y0 >= y1 || width < 1)
        return width > 0;
    const int above = std::max(top - y0, 0);
    const int below = std::max(y1 - (top + rows), 0);
    EnsureCapacityAbove(above);
    EnsureCapacityBelow(below);
    if (y0 < top) {
        written.insert(written.begin(), static_cast<std::size_t>(top - y0), 0);
        rows += top - y0;
        top = y0;
        prefixDirty = true;
    }
    if (y1 > top + rows) {
        written.resize(static_cast<std::size_t>(y1 - top), 0);
        rows = y1 - top;
        prefixDirty = true;
    }
    return true;
}

bool Canvas::IsWritten(int y) const
{
    if (y < top || y >= top + rows)
        return false;
    return written[static_cast<std::size_t>(y - top)] != 0;
}

void Canvas::RebuildWrittenPrefix() const
{
    writtenPrefix.resize(static_cast<std::size_t>(rows) + 1);
    writtenPrefix[0] = 0;
    for (int i = 0; i < rows; ++i)
        writtenPrefix[static_cast<std::size_t>(i) + 1] = writtenPrefix[static_cast<std::size_t>(i)] + (written[static_cast<std::size_t>(i)] ? 1 : 0);
    prefixDirty = false;
}

bool Canvas::RangeWritten(int y0, int y1) const
{
    if (y0 >= y1)
        return true;
    if (y0 < top || y1 > top + rows)
        return false;
    if (prefixDirty)
        RebuildWrittenPrefix();
    return writtenPrefix[static_cast<std::size_t>(y1 - top)] - writtenPrefix[static_cast<std::size_t>(y0 - top)] == y1 - y0;
}

void Canvas::WriteRows(const unsigned char* src, int r0, int r1, int y)
{
    if (r1 <= r0 || !src || width <= 0 || y < top || y + (r1 - r0) > top + rows)
        return;
    const int n = r1 - r0;
    std::memcpy(pixels.data() + static_cast<std::size_t>(y - origin) * width, src + static_cast<std::size_t>(r0) * width,
                static_cast<std::size_t>(n) * width);
    std::fill_n(written.begin() + (y - top), n, 1);
    prefixDirty = true;
}

void Canvas::MarkWritten(int y0, int y1, bool value)
{
    const int from = std::max(y0, top);
    const int to = std::min(y1, top + rows);
    for (int y = from; y < to; ++y)
        written[static_cast<std::size_t>(y - top)] = value ? 1 : 0;
    prefixDirty = true;
}

void Canvas::TrimBottom(int y)
{
    if (top + rows <= y)
        return;
    rows = y <= top ? 0 : y - top;
    written.resize(static_cast<std::size_t>(rows));
    prefixDirty = true;
}

} // namespace scroll
