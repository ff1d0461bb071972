#include "ocr/TensorFill.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KIVREL_OCR_X86 1
#endif

namespace kivrel::ocr {

namespace {

// Source columns and weight of one destination column, computed once per call.
struct ColumnTaps {
    std::vector<int> x0;
    std::vector<int> x1;
    std::vector<float> fx;
};

ColumnTaps columnTaps(const TensorFillArgs& a)
{
    ColumnTaps taps;
    taps.x0.resize(a.dstW);
    taps.x1.resize(a.dstW);
    taps.fx.resize(a.dstW);
    const float ratio = float(a.srcW) / float(a.dstW);
    const float maxX = float(a.srcW - 1);
    for (int k = 0; k < a.dstW; ++k) {
        const float sx = std::clamp((float(k) + 0.5f) * ratio - 0.5f, 0.0f, maxX);
        const int x0 = int(std::floor(sx));
        taps.x0[k] = a.x + x0;
        taps.x1[k] = a.x + std::min(x0 + 1, a.srcW - 1);
        taps.fx[k] = sx - float(x0);
    }
    return taps;
}

struct RowTaps {
    const quint32* row0 = nullptr;
    const quint32* row1 = nullptr;
    float fy = 0.0f;
};

RowTaps rowTaps(const TensorFillArgs& a, int r)
{
    const float ratio = float(a.srcH) / float(a.dstH);
    const float sy = std::clamp((float(r) + 0.5f) * ratio - 0.5f, 0.0f, float(a.srcH - 1));
    const int y0 = int(std::floor(sy));
    const int y1 = std::min(y0 + 1, a.srcH - 1);
    return { a.pixels + std::ptrdiff_t(a.y + y0) * a.stride, a.pixels + std::ptrdiff_t(a.y + y1) * a.stride,
        sy - float(y0) };
}

struct Normalisation {
    float scale[3] = {};
    float offset[3] = {};
};

Normalisation normalisation(const TensorFillArgs& a)
{
    Normalisation n;
    for (int c = 0; c < 3; ++c) {
        n.scale[c] = 1.0f / (255.0f * a.std[c]);
        n.offset[c] = a.mean[c] / a.std[c];
    }
    return n;
}

inline float channel(quint32 pixel, int c)
{
    return float((pixel >> (8 * c)) & 0xffu);
}

// One destination pixel, all three channels; the reference arithmetic.
inline void fillPixel(const TensorFillArgs& a, const Normalisation& n, const RowTaps& row, int x0, int x1,
    float fx, int r, int k)
{
    const quint32 p00 = row.row0[x0];
    const quint32 p01 = row.row0[x1];
    const quint32 p10 = row.row1[x0];
    const quint32 p11 = row.row1[x1];
    const float wx = 1.0f - fx;
    const float wy = 1.0f - row.fy;
    for (int c = 0; c < 3; ++c) {
        const float v = (channel(p00, c) * wx + channel(p01, c) * fx) * wy
            + (channel(p10, c) * wx + channel(p11, c) * fx) * row.fy;
        a.out[std::size_t(c) * a.planeSize + std::size_t(r) * a.rowStride + k]
            = std::round(v) * n.scale[c] - n.offset[c];
    }
}

bool emptyTarget(const TensorFillArgs& a)
{
    return a.dstW <= 0 || a.dstH <= 0 || a.srcW <= 0 || a.srcH <= 0;
}

} // namespace

void fillImageTensorScalar(const TensorFillArgs& a)
{
    if (emptyTarget(a))
        return;
    const ColumnTaps cols = columnTaps(a);
    const Normalisation n = normalisation(a);
    for (int r = 0; r < a.dstH; ++r) {
        const RowTaps row = rowTaps(a, r);
        for (int k = 0; k < a.dstW; ++k)
            fillPixel(a, n, row, cols.x0[k], cols.x1[k], cols.fx[k], r, k);
    }
}

#ifdef KIVREL_OCR_X86

namespace {

__attribute__((target("sse4.1"))) inline __m128 channel4(__m128i pixels, int c)
{
    const __m128i shifted = _mm_srl_epi32(pixels, _mm_cvtsi32_si128(8 * c));
    return _mm_cvtepi32_ps(_mm_and_si128(shifted, _mm_set1_epi32(0xff)));
}

// Rounds to the nearest whole number, halves away from zero, like std::round.
__attribute__((target("sse4.1"))) inline __m128 roundHalfAway4(__m128 v)
{
    const __m128 signMask = _mm_set1_ps(-0.0f);
    const __m128 sign = _mm_and_ps(v, signMask);
    const __m128 magnitude = _mm_andnot_ps(signMask, v);
    const __m128 whole = _mm_round_ps(magnitude, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    const __m128 up = _mm_cmpge_ps(_mm_sub_ps(magnitude, whole), _mm_set1_ps(0.5f));
    return _mm_or_ps(_mm_add_ps(whole, _mm_and_ps(up, _mm_set1_ps(1.0f))), sign);
}

__attribute__((target("sse4.1"))) inline __m128i gather4(const quint32* row, const int* idx)
{
    return _mm_set_epi32(int(row[idx[3]]), int(row[idx[2]]), int(row[idx[1]]), int(row[idx[0]]));
}

} // namespace

__attribute__((target("sse4.1"))) void fillImageTensorSse41(const TensorFillArgs& a)
{
    if (emptyTarget(a))
        return;
    const ColumnTaps cols = columnTaps(a);
    const Normalisation n = normalisation(a);
    const __m128 one = _mm_set1_ps(1.0f);
    const int blocks = a.dstW & ~3;
    for (int r = 0; r < a.dstH; ++r) {
        const RowTaps row = rowTaps(a, r);
        const __m128 fy = _mm_set1_ps(row.fy);
        const __m128 wy = _mm_sub_ps(one, fy);
        for (int k = 0; k < blocks; k += 4) {
            const __m128i p00 = gather4(row.row0, &cols.x0[k]);
            const __m128i p01 = gather4(row.row0, &cols.x1[k]);
            const __m128i p10 = gather4(row.row1, &cols.x0[k]);
            const __m128i p11 = gather4(row.row1, &cols.x1[k]);
            const __m128 fx = _mm_loadu_ps(&cols.fx[k]);
            const __m128 wx = _mm_sub_ps(one, fx);
            for (int c = 0; c < 3; ++c) {
                const __m128 top
                    = _mm_add_ps(_mm_mul_ps(channel4(p00, c), wx), _mm_mul_ps(channel4(p01, c), fx));
                const __m128 bottom
                    = _mm_add_ps(_mm_mul_ps(channel4(p10, c), wx), _mm_mul_ps(channel4(p11, c), fx));
                const __m128 v = _mm_add_ps(_mm_mul_ps(top, wy), _mm_mul_ps(bottom, fy));
                const __m128 value = _mm_sub_ps(
                    _mm_mul_ps(roundHalfAway4(v), _mm_set1_ps(n.scale[c])), _mm_set1_ps(n.offset[c]));
                _mm_storeu_ps(a.out + std::size_t(c) * a.planeSize + std::size_t(r) * a.rowStride + k, value);
            }
        }
        for (int k = blocks; k < a.dstW; ++k)
            fillPixel(a, n, row, cols.x0[k], cols.x1[k], cols.fx[k], r, k);
    }
}

bool hasSse41()
{
    static const bool has = __builtin_cpu_supports("sse4.1");
    return has;
}

#else

void fillImageTensorSse41(const TensorFillArgs& a)
{
    fillImageTensorScalar(a);
}

bool hasSse41()
{
    return false;
}

#endif

void fillImageTensor(const TensorFillArgs& args)
{
    if (hasSse41())
        fillImageTensorSse41(args);
    else
        fillImageTensorScalar(args);
}

quint32 edgeColour(const quint32* pixels, int stride, int x, int y, int w, int h)
{
    std::vector<quint32> edge;
    edge.reserve(2 * std::size_t(w) + 2 * std::size_t(h));
    const auto at = [&](int c, int row) { return pixels[std::ptrdiff_t(row) * stride + c]; };
    for (int c = x; c < x + w; ++c) {
        edge.push_back(at(c, y));
        edge.push_back(at(c, y + h - 1));
    }
    for (int row = y; row < y + h; ++row) {
        edge.push_back(at(x, row));
        edge.push_back(at(x + w - 1, row));
    }
    quint32 colour = 0xff000000u;
    std::vector<quint32> channel(edge.size());
    for (int k = 0; k < 3; ++k) {
        for (std::size_t i = 0; i < edge.size(); ++i)
            channel[i] = (edge[i] >> (8 * k)) & 0xffu;
        const auto middle = channel.begin() + std::ptrdiff_t(channel.size() / 2);
        std::nth_element(channel.begin(), middle, channel.end());
        colour |= *middle << (8 * k);
    }
    return colour;
}

} // namespace kivrel::ocr
