#include "capture/scroll/ScrollAligner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace scroll {

KIVREL_SCROLL_CLONES void FftInPlace(std::vector<float>& re, std::vector<float>& im, bool inverse)
{
    const std::size_t n = re.size();
    if (n < 2 || im.size() != n)
        return;
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
    }
    // The twiddle factors of each pass come from the same recurrence for every
    // block, so they are computed once a pass; the butterflies then run over
    // plain arrays.
    thread_local std::vector<double> twiddleRe;
    thread_local std::vector<double> twiddleIm;
    twiddleRe.resize(n / 2);
    twiddleIm.resize(n / 2);
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = (inverse ? 2.0 : -2.0) * std::numbers::pi / static_cast<double>(len);
        const double stepRe = std::cos(angle);
        const double stepIm = std::sin(angle);
        const std::size_t half = len / 2;
        double wRe = 1.0;
        double wIm = 0.0;
        for (std::size_t j = 0; j < half; ++j) {
            twiddleRe[j] = wRe;
            twiddleIm[j] = wIm;
            const double nextRe = wRe * stepRe - wIm * stepIm;
            wIm = wRe * stepIm + wIm * stepRe;
            wRe = nextRe;
        }
        const double* tw0 = twiddleRe.data();
        const double* tw1 = twiddleIm.data();
        for (std::size_t block = 0; block < n; block += len) {
            float* aRe = re.data() + block;
            float* aIm = im.data() + block;
            float* bRe = aRe + half;
            float* bIm = aIm + half;
            for (std::size_t j = 0; j < half; ++j) {
                const double tRe = bRe[j] * tw0[j] - bIm[j] * tw1[j];
                const double tIm = bRe[j] * tw1[j] + bIm[j] * tw0[j];
                const double xRe = aRe[j];
                const double xIm = aIm[j];
                bRe[j] = static_cast<float>(xRe - tRe);
                bIm[j] = static_cast<float>(xIm - tIm);
                aRe[j] = static_cast<float>(xRe + tRe);
                aIm[j] = static_cast<float>(xIm + tIm);
            }
        }
    }
    if (inverse) {
        const float scale = 1.0f / static_cast<float>(n);
        for (std::size_t i = 0; i < n; ++i) {
            re[i] *= scale;
            im[i] *= scale;
        }
    }
}

void Aligner::Reset()
{
    y0 = 0;
    y1 = 0;
    cols = 0;
    lastStep = 0;
    hasLastStep = false;
    pool = 1;
    prefix.clear();
    costs.clear();
}

KIVREL_SCROLL_CLONES bool Aligner::BuildPrefix(const Canvas& canvas, int from, int to)
{
    if (canvas.width < 1 || to <= from || canvas.rows < 1)
        return false;
    pool = 4;
    cols = (canvas.width + 3) / 4;
    y0 = from;
    y1 = to;
    const std::size_t c = static_cast<std::size_t>(cols);
    // Every row of the table is written below: no zero fill first.
    prefix.resize((static_cast<std::size_t>(to - from) + 1) * c);
    std::int32_t* table = prefix.data();
    std::fill_n(table, c, 0);
    std::vector<int>& pooled = poolScratch_;
    pooled.resize(c);
    const int validFrom = std::max(from, canvas.top);
    const int validTo = std::min(to, canvas.top + canvas.rows);
    for (int y = from; y < to; ++y) {
        const std::int32_t* previous = table + static_cast<std::size_t>(y - from) * c;
        std::int32_t* next = table + static_cast<std::size_t>(y - from + 1) * c;
        if (y >= validFrom && y < validTo && canvas.written[static_cast<std::size_t>(y - canvas.top)]) {
            PoolColumns(canvas.Row(y), canvas.width, cols, 4, pooled.data());
            for (std::size_t k = 0; k < c; ++k)
                next[k] = previous[k] + pooled[k];
        } else {
            std::copy_n(previous, c, next);
        }
    }
    return true;
}

void Aligner::FrameBandPool(const FrameView& frame, int row0, int rows, int* out) const
{
    if (cols < 1 || !out)
        return;
    std::fill_n(out, cols, 0);
    if (rows < 1)
        return;
    for (int r = row0; r < row0 + rows; ++r) {
        const unsigned char* row
            = frame.luma.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(frame.width);
        for (int k = 0; k < cols; ++k) {
            const int begin = k * pool;
            const int end = std::min((k + 1) * pool, frame.width);
            for (int x = begin; x < end; ++x)
                out[k] += row[x];
        }
    }
}

int Aligner::ChooseBand(const FrameView& frame, int lo, int hi, int band) const
{
    const int s0 = std::max(lo, 0);
    const int last = std::min(frame.height, hi) - band;
    if (last < s0 || band < 1)
        return -1;
    const std::int64_t* tp = frame.texturePrefix.data();
    int best = -1;
    std::int64_t bestTexture = -1;
    for (int s = s0; s <= last; ++s) {
        const std::int64_t texture = tp[s + band] - tp[s];
        if (texture > bestTexture) {
            bestTexture = texture;
            best = s;
        }
    }
    const double perSample
        = static_cast<double>(bestTexture) / (static_cast<double>(band) * std::max(frame.width, 1));
    return perSample < 3.0 ? -1 : best;
}

KIVREL_SCROLL_CLONES float Aligner::BandMaeFull(
    const Canvas& canvas, const FrameView& frame, int frameRow0, int canvasY0, int rows, int minRows) const
{
    if (rows < 1 || frame.width < 1)
        return -1.0f;
    const int i0 = std::max(canvas.top - canvasY0, 0);
    const int i1 = std::min(canvas.top + canvas.rows - canvasY0, rows);
    if (i1 - i0 < minRows || !canvas.RangeWritten(canvasY0 + i0, canvasY0 + i1))
        return -1.0f;
    if (i1 <= i0 || frameRow0 + i0 < 0 || frameRow0 + i1 > frame.height || frame.width > canvas.width)
        return -1.0f;
    const int w = frame.width;
    // Row errors are kept in fractions of a level: on smooth content the
    // neighbouring offsets differ by less than one level a row.
    std::vector<float>& errors = rowErrors_;
    errors.clear();
    for (int i = i0; i < i1; ++i) {
        const unsigned char* f
            = frame.luma.data() + static_cast<std::size_t>(frameRow0 + i) * static_cast<std::size_t>(w);
        const unsigned char* c = canvas.Row(canvasY0 + i);
        errors.push_back(static_cast<float>(SumAbsDiff(f, c, w)) / static_cast<float>(w));
    }
    const int n = i1 - i0;
    const int k = std::max(1, (2 * n) / 3);
    std::nth_element(errors.begin(), errors.begin() + (k - 1), errors.end());
    double sum = 0.0;
    for (int i = 0; i < k; ++i)
        sum += errors[static_cast<std::size_t>(i)];
    return static_cast<float>(sum / k);
}

double Aligner::PhaseShift1D(const std::vector<float>& a, const std::vector<float>& b) const
{
    const std::size_t n = a.size();
    if (n < 32 || b.size() != n)
        return 0.0;
    std::size_t size = 1;
    while (size < 2 * n)
        size <<= 1;
    for (std::vector<float>& buffer : spectra_)
        buffer.assign(size, 0.0f);
    std::vector<float>& aRe = spectra_[0];
    std::vector<float>& aIm = spectra_[1];
    std::vector<float>& bRe = spectra_[2];
    std::vector<float>& bIm = spectra_[3];

    // The Hann window, kept while the length stays the same.
    if (hann_.size() != n) {
        hann_.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            hann_[i] = 0.5
                * (1.0
                    - std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 1)));
    }
    const auto prepare = [this, n](const std::vector<float>& signal, std::vector<float>& out) {
        double mean = 0.0;
        for (float v : signal)
            mean += v;
        mean /= static_cast<double>(n);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = static_cast<float>((signal[i] - mean) * hann_[i]);
    };
    prepare(a, aRe);
    prepare(b, bRe);
    FftInPlace(aRe, aIm, false);
    FftInPlace(bRe, bIm, false);
    for (std::size_t i = 0; i < size; ++i) {
        const float re = aRe[i] * bRe[i] + aIm[i] * bIm[i];
        const float im = aIm[i] * bRe[i] - aRe[i] * bIm[i];
        const float m = std::sqrt(re * re + im * im);
        if (m < 1e-9f) {
            aRe[i] = 0.0f;
            aIm[i] = 0.0f;
        } else {
            aRe[i] = re / m;
            aIm[i] = im / m;
        }
        bRe[i] = 0.0f;
        bIm[i] = 0.0f;
    }
    FftInPlace(aRe, aIm, true);

    const auto magnitude = [&](std::size_t i) { return std::sqrt(aRe[i] * aRe[i] + aIm[i] * aIm[i]); };
    std::size_t peak = 0;
    float best = -1.0f;
    for (std::size_t i = 0; i < size; ++i) {
        const float m = magnitude(i);
        if (m > best) {
            best = m;
            peak = i;
        }
    }
    const double shift
        = peak > size / 2 ? static_cast<double>(peak) - static_cast<double>(size) : static_cast<double>(peak);
    const double yMinus = magnitude((peak + size - 1) % size);
    const double yZero = magnitude(peak);
    const double yPlus = magnitude((peak + 1) % size);
    const double d = yMinus - 2.0 * yZero + yPlus;
    double fraction = 0.0;
    if (std::abs(d) > 1e-9)
        fraction = std::clamp(0.5 * (yMinus - yPlus) / d, -1.0, 1.0);
    return shift + fraction;
}

} // namespace scroll
