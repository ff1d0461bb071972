#include "capture/scroll/ScrollFrame.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace scroll {

namespace {

constexpr int kMaxReducedColumns = 480;
constexpr int kSpareRows = 2048;
// Groups of up to this many pixels keep their weighted sums in 32 bits (at
// most 4095 x 65280 < 2^28) and take the vector loops and the reciprocal.
constexpr int kMaxVectorStep = 4095;

// Luma weights of bytes 0, 1 and 2 of a pixel: 77 R + 150 G + 29 B.
struct Weights {
    int b0 = 77;
    int b1 = 150;
    int b2 = 29;
};

Weights weightsFor(PixelOrder order)
{
    return order == PixelOrder::Rgba ? Weights { 77, 150, 29 } : Weights { 29, 150, 77 };
}

// (sum + 128 n) / (256 n) = ((sum + 128 n) >> 8) / n. The quotient is at most
// 255, so for groups under 4096 pixels a multiplication by a rounded-up
// reciprocal gives the exact quotient without a division per sample.
struct GroupMean {
    explicit GroupMean(std::uint64_t pixels)
        : n(pixels)
        , reciprocal((std::uint64_t(1) << 32) / pixels + 1)
    { }
    unsigned char operator()(std::uint64_t sum) const
    {
        const std::uint64_t x = (sum + 128 * n) >> 8;
        return static_cast<unsigned char>(n < 4096 ? (x * reciprocal) >> 32 : x / n);
    }
    std::uint64_t n;
    std::uint64_t reciprocal;
};

// Per-row scratch of the vector loops, kept between frames.
struct RowScratch {
    std::vector<std::uint32_t> luma; // weighted luma of each pixel
    std::vector<std::uint32_t> sums; // weighted sum of each group
};

RowScratch& scratch()
{
    thread_local RowScratch rows;
    return rows;
}

// Weighted luma of pixels [from, to) and the AND of their alpha bytes.
void lumaScalar(const unsigned char* __restrict src, int from, int to, Weights wt,
    std::uint32_t* __restrict out, unsigned* alpha)
{
    unsigned a = 255;
    for (int i = from; i < to; ++i) {
        const unsigned char* p = src + static_cast<std::size_t>(i) * 4;
        out[i] = static_cast<std::uint32_t>(wt.b0 * p[0] + wt.b1 * p[1] + wt.b2 * p[2]);
        a &= p[3];
    }
    *alpha &= a;
}

// Group sums [fromGroup, width) from per-pixel luma.
void groupSums(const std::uint32_t* __restrict luma, int w, int step, int fromGroup, int width,
    std::uint32_t* __restrict sums)
{
    for (int c = fromGroup; c < width; ++c) {
        const int begin = c * step;
        const int end = std::min(begin + step, w);
        std::uint32_t s = 0;
        for (int i = begin; i < end; ++i)
            s += luma[i];
        sums[c] = s;
    }
}

// Groups too large for 32-bit sums: one row straight to samples.
unsigned reduceRowWide(const unsigned char* src, int w, int step, int width, Weights wt, unsigned char* dst)
{
    const GroupMean full(static_cast<std::uint64_t>(step));
    const GroupMean last(static_cast<std::uint64_t>(w - step * (width - 1)));
    unsigned alpha = 255;
    for (int c = 0; c < width; ++c) {
        const int begin = c * step;
        const int end = std::min(begin + step, w);
        std::uint64_t sum = 0;
        for (int i = begin; i < end; ++i) {
            const unsigned char* p = src + static_cast<std::size_t>(i) * 4;
            sum += static_cast<std::uint64_t>(wt.b0 * p[0] + wt.b1 * p[1] + wt.b2 * p[2]);
            alpha &= p[3];
        }
        dst[c] = c + 1 < width ? full(sum) : last(sum);
    }
    return alpha;
}

// What the vector loops of a row leave: the luma of pixels [from, w) one by
// one, the sums of groups [groups, width) from the per-pixel luma, and the
// AND of all alpha bytes (byte 3 in both orders) of the row.
unsigned finishRow(const unsigned char* src, int from, int w, int step, int groups, int width, Weights wt,
    __m128i alphaAcc, std::uint32_t* luma, std::uint32_t* sums)
{
    alignas(16) std::uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), alphaAcc);
    unsigned alpha = (lanes[0] & lanes[1] & lanes[2] & lanes[3]) >> 24;
    lumaScalar(src, from, w, wt, luma, &alpha);
    groupSums(luma, w, step, groups, width, sums);
    return alpha;
}

// SSE4.1: pixels widen to 16 bits and one multiply-add per two pixels gives
// (w0 b0 + w1 b1) and (w2 b2) of each, summed by horizontal adds.
// Four pixels (16 bytes): the partial sums of pixels 0, 1 and of 2, 3.
__attribute__((target("sse4.1"))) inline void partialSse41(
    const unsigned char* p, __m128i weights, __m128i* alpha, __m128i* lo, __m128i* hi)
{
    const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    *alpha = _mm_and_si128(*alpha, q);
    *lo = _mm_madd_epi16(_mm_cvtepu8_epi16(q), weights);
    *hi = _mm_madd_epi16(_mm_cvtepu8_epi16(_mm_srli_si128(q, 8)), weights);
}

// Four partial sums of one group of Step (4 or 8) pixels.
template <int Step>
__attribute__((target("sse4.1"))) inline __m128i groupSse41(
    const unsigned char* p, __m128i weights, __m128i* alpha)
{
    __m128i lo;
    __m128i hi;
    partialSse41(p, weights, alpha, &lo, &hi);
    __m128i v = _mm_add_epi32(lo, hi);
    if constexpr (Step == 8) {
        partialSse41(p + 16, weights, alpha, &lo, &hi);
        v = _mm_add_epi32(v, _mm_add_epi32(lo, hi));
    }
    return v;
}

// Whole groups of Step pixels, four at a time; returns the groups done.
template <int Step>
__attribute__((target("sse4.1"))) int groupsSse41(
    const unsigned char* src, int w, __m128i weights, __m128i* alpha, std::uint32_t* sums)
{
    constexpr std::size_t groupBytes = Step * 4;
    int groups = 0;
    for (; (groups + 4) * Step <= w; groups += 4) {
        const unsigned char* p = src + static_cast<std::size_t>(groups) * groupBytes;
        const __m128i g01 = _mm_hadd_epi32(
            groupSse41<Step>(p, weights, alpha), groupSse41<Step>(p + groupBytes, weights, alpha));
        const __m128i g23 = _mm_hadd_epi32(groupSse41<Step>(p + 2 * groupBytes, weights, alpha),
            groupSse41<Step>(p + 3 * groupBytes, weights, alpha));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + groups), _mm_hadd_epi32(g01, g23));
    }
    return groups;
}

__attribute__((target("sse4.1"))) unsigned reduceRowSse41(const unsigned char* src, int w, int step,
    int width, Weights wt, std::uint32_t* luma, std::uint32_t* sums)
{
    const short w0 = static_cast<short>(wt.b0);
    const short w1 = static_cast<short>(wt.b1);
    const short w2 = static_cast<short>(wt.b2);
    const __m128i weights = _mm_setr_epi16(w0, w1, w2, 0, w0, w1, w2, 0);
    __m128i alphaAcc = _mm_set1_epi32(-1);
    int groups = 0;
    if (step == 4)
        groups = groupsSse41<4>(src, w, weights, &alphaAcc, sums);
    else if (step == 8)
        groups = groupsSse41<8>(src, w, weights, &alphaAcc, sums);
    int i = groups * step;
    for (; i + 4 <= w; i += 4) {
        __m128i lo;
        __m128i hi;
        partialSse41(src + static_cast<std::size_t>(i) * 4, weights, &alphaAcc, &lo, &hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(luma + i), _mm_hadd_epi32(lo, hi));
    }
    return finishRow(src, i, w, step, groups, width, wt, alphaAcc, luma, sums);
}

// AVX2: the same with eight 32-bit sums a register. Four pixels (16 bytes)
// give the partial sums of pixels 0 and 1 in the low lane, 2 and 3 in the
// high lane.
__attribute__((target("avx2"))) inline __m256i partialAvx2(
    const unsigned char* p, __m256i weights, __m128i* alpha)
{
    const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    *alpha = _mm_and_si128(*alpha, q);
    return _mm256_madd_epi16(_mm256_cvtepu8_epi16(q), weights);
}

template <int Step>
__attribute__((target("avx2"))) inline __m256i groupAvx2(
    const unsigned char* p, __m256i weights, __m128i* alpha)
{
    __m256i v = partialAvx2(p, weights, alpha);
    if constexpr (Step == 8)
        v = _mm256_add_epi32(v, partialAvx2(p + 16, weights, alpha));
    return v;
}

template <int Step>
__attribute__((target("avx2"))) int groupsAvx2(
    const unsigned char* src, int w, __m256i weights, __m128i* alpha, std::uint32_t* sums)
{
    constexpr std::size_t groupBytes = Step * 4;
    int groups = 0;
    for (; (groups + 4) * Step <= w; groups += 4) {
        const unsigned char* p = src + static_cast<std::size_t>(groups) * groupBytes;
        const __m256i g01 = _mm256_hadd_epi32(
            groupAvx2<Step>(p, weights, alpha), groupAvx2<Step>(p + groupBytes, weights, alpha));
        const __m256i g23 = _mm256_hadd_epi32(groupAvx2<Step>(p + 2 * groupBytes, weights, alpha),
            groupAvx2<Step>(p + 3 * groupBytes, weights, alpha));
        const __m256i g = _mm256_hadd_epi32(g01, g23); // each lane: its half of groups 0..3
        const __m128i total = _mm_add_epi32(_mm256_castsi256_si128(g), _mm256_extracti128_si256(g, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + groups), total);
    }
    return groups;
}

__attribute__((target("avx2"))) unsigned reduceRowAvx2(const unsigned char* src, int w, int step, int width,
    Weights wt, std::uint32_t* luma, std::uint32_t* sums)
{
    const short w0 = static_cast<short>(wt.b0);
    const short w1 = static_cast<short>(wt.b1);
    const short w2 = static_cast<short>(wt.b2);
    const __m256i weights = _mm256_setr_epi16(w0, w1, w2, 0, w0, w1, w2, 0, w0, w1, w2, 0, w0, w1, w2, 0);
    __m128i alphaAcc = _mm_set1_epi32(-1);
    int groups = 0;
    if (step == 4)
        groups = groupsAvx2<4>(src, w, weights, &alphaAcc, sums);
    else if (step == 8)
        groups = groupsAvx2<8>(src, w, weights, &alphaAcc, sums);
    int i = groups * step;
    for (; i + 8 <= w; i += 8) {
        const unsigned char* p = src + static_cast<std::size_t>(i) * 4;
        // [L0 L1 L4 L5 | L2 L3 L6 L7], put in pixel order.
        const __m256i mixed
            = _mm256_hadd_epi32(partialAvx2(p, weights, &alphaAcc), partialAvx2(p + 16, weights, &alphaAcc));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(luma + i), _mm256_permute4x64_epi64(mixed, 0xD8));
    }
    return finishRow(src, i, w, step, groups, width, wt, alphaAcc, luma, sums);
}

void emptyView(FrameView* out)
{
    out->width = 0;
    out->height = 0;
    out->step = 1;
    out->luma.clear();
    out->rowTexture.clear();
    out->texturePrefix.clear();
}

} // namespace

bool ReduceKernelSupported(ReduceKernel kernel)
{
    switch (kernel) {
    case ReduceKernel::Scalar:
        return true;
    case ReduceKernel::Sse41:
        return __builtin_cpu_supports("sse4.1");
    case ReduceKernel::Avx2:
        return __builtin_cpu_supports("avx2");
    }
    return false;
}

ReduceKernel BestReduceKernel()
{
    static const ReduceKernel best = ReduceKernelSupported(ReduceKernel::Avx2) ? ReduceKernel::Avx2
        : ReduceKernelSupported(ReduceKernel::Sse41)                           ? ReduceKernel::Sse41
                                                                               : ReduceKernel::Scalar;
    return best;
}

int ReducePixels(const unsigned char* pixels, int imageWidth, int x, int y, int w, int h, PixelOrder order,
    ReduceKernel kernel, FrameView* out)
{
    if (!out)
        return 0;
    emptyView(out);
    if (h < 1 || !pixels || w < 1 || imageWidth < 1)
        return 0;

    const int step = (w + kMaxReducedColumns - 1) / kMaxReducedColumns;
    const int width = (w + step - 1) / step;
    out->step = step;
    out->width = width;
    out->height = h;
    out->luma.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(h));

    if (!ReduceKernelSupported(kernel))
        kernel = BestReduceKernel();
    const bool wide = step > kMaxVectorStep; // 64-bit sums, one group at a time
    const Weights wt = weightsFor(order);
    const std::size_t stride = static_cast<std::size_t>(imageWidth) * 4;
    const GroupMean full(static_cast<std::uint64_t>(step));
    const GroupMean last(static_cast<std::uint64_t>(w - step * (width - 1)));
    RowScratch& rows = scratch();
    if (!wide) {
        rows.luma.resize(static_cast<std::size_t>(w));
        rows.sums.resize(static_cast<std::size_t>(width));
    }
    unsigned alpha = 255;
    for (int r = 0; r < h; ++r) {
        const unsigned char* src
            = pixels + static_cast<std::size_t>(y + r) * stride + static_cast<std::size_t>(x) * 4;
        unsigned char* dst = out->luma.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width);
        if (wide) {
            alpha &= reduceRowWide(src, w, step, width, wt, dst);
            continue;
        }
        if (kernel == ReduceKernel::Avx2) {
            alpha &= reduceRowAvx2(src, w, step, width, wt, rows.luma.data(), rows.sums.data());
        } else if (kernel == ReduceKernel::Sse41) {
            alpha &= reduceRowSse41(src, w, step, width, wt, rows.luma.data(), rows.sums.data());
        } else {
            lumaScalar(src, 0, w, wt, rows.luma.data(), &alpha);
            groupSums(rows.luma.data(), w, step, 0, width, rows.sums.data());
        }
        const std::uint32_t* sums = rows.sums.data();
        if (step == 1) {
            for (int c = 0; c < width; ++c)
                dst[c] = static_cast<unsigned char>((sums[c] + 128u) >> 8);
            continue;
        }
        // GroupMean of whole groups in 32-bit lanes (step 2 to 4095: the
        // reciprocal fits in 32 bits), which the compiler vectorises. Groups
        // of a power of two (4 across 1080p and 1440p, 8 across 4K) divide
        // by a shift: the same quotient with no 64-bit product.
        const std::uint32_t bias = static_cast<std::uint32_t>(full.n) * 128u;
        if (std::has_single_bit(static_cast<unsigned>(step))) {
            const int shift = 8 + std::countr_zero(static_cast<unsigned>(step));
            for (int c = 0; c + 1 < width; ++c)
                dst[c] = static_cast<unsigned char>((sums[c] + bias) >> shift);
        } else {
            const auto reciprocal = static_cast<std::uint32_t>(full.reciprocal);
            for (int c = 0; c + 1 < width; ++c)
                dst[c] = static_cast<unsigned char>(
                    (static_cast<std::uint64_t>((sums[c] + bias) >> 8) * reciprocal) >> 32);
        }
        dst[width - 1] = last(sums[width - 1]);
    }
    ComputeRowTexture(out);
    return static_cast<int>(alpha);
}

void ReduceFrame(const unsigned char* rgba, int imageWidth, int x, int y, int w, int h, FrameView* out)
{
    ReducePixels(rgba, imageWidth, x, y, w, h, PixelOrder::Rgba, BestReduceKernel(), out);
}

KIVREL_SCROLL_CLONES int SumAbsDiff(const unsigned char* a, const unsigned char* b, int n)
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
        view->texturePrefix[static_cast<std::size_t>(i) + 1]
            = view->texturePrefix[static_cast<std::size_t>(i)]
            + view->rowTexture[static_cast<std::size_t>(i)];
}

KIVREL_SCROLL_CLONES void PoolColumns(const unsigned char* row, int width, int count, int pool, int* out)
{
    if (count < 1 || !out)
        return;
    const int p = std::max(pool, 1);
    int k = 0;
    if (p == 4) { // the aligner's pool: whole groups in a loop the compiler vectorises
        for (const int whole = std::min(count, width / 4); k < whole; ++k)
            out[k] = row[4 * k] + row[4 * k + 1] + row[4 * k + 2] + row[4 * k + 3];
    }
    for (; k < count; ++k) {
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
    // Grows by half the buffer at least, so that a capture scrolled upward
    // copies what it holds a few times, not once every few screens.
    const int shift = need - freeRows + std::max(kSpareRows, capacity / 2);
    std::vector<unsigned char> grown(
        static_cast<std::size_t>(capacity + shift) * static_cast<std::size_t>(width), 0);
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
    capacity += need - freeRows + std::max(kSpareRows, capacity / 2);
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

void Canvas::RebuildWrittenPrefix() const
{
    writtenPrefix.resize(static_cast<std::size_t>(rows) + 1);
    writtenPrefix[0] = 0;
    for (int i = 0; i < rows; ++i)
        writtenPrefix[static_cast<std::size_t>(i) + 1]
            = writtenPrefix[static_cast<std::size_t>(i)] + (written[static_cast<std::size_t>(i)] ? 1 : 0);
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
    return writtenPrefix[static_cast<std::size_t>(y1 - top)]
        - writtenPrefix[static_cast<std::size_t>(y0 - top)]
        == y1 - y0;
}

void Canvas::WriteRows(const unsigned char* src, int r0, int r1, int y)
{
    if (r1 <= r0 || !src || width <= 0 || y < top || y + (r1 - r0) > top + rows)
        return;
    const int n = r1 - r0;
    std::memcpy(pixels.data() + static_cast<std::size_t>(y - origin) * width,
        src + static_cast<std::size_t>(r0) * width, static_cast<std::size_t>(n) * width);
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

void Canvas::TrimTop(int y)
{
    if (y <= top)
        return;
    const int cut = std::min(y - top, rows);
    written.erase(written.begin(), written.begin() + cut);
    top += cut;
    rows -= cut;
    prefixDirty = true;
}

} // namespace scroll
