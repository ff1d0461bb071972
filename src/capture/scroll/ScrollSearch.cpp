#include "capture/scroll/ScrollSearch.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace scroll {

namespace {

constexpr double kNoError = std::numeric_limits<double>::infinity();
constexpr int kChunkRows = 16; // coarse rows summed between looks at the bound

const unsigned char* frameRow(const FrameView& frame, int r)
{
    return frame.luma.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(frame.width);
}

// Two rows hold the same samples, up to a stray level here and there.
bool sameRow(const unsigned char* a, const unsigned char* b, int width)
{
    return static_cast<long long>(SumAbsDiff(a, b, width)) * 8 <= width;
}

bool uniformRow(const unsigned char* row, int width)
{
    const auto [low, high] = std::minmax_element(row, row + width);
    return *high - *low <= 2;
}

// Coarse minima (error, offset) in the order they are kept: the lower error
// first, on equal errors the offset nearer the prediction, then the upper one.
bool minimumBefore(const std::pair<double, int>& a, const std::pair<double, int>& b, int predicted)
{
    if (a.first != b.first)
        return a.first < b.first;
    const long long da = std::llabs(static_cast<long long>(a.second) - predicted);
    const long long db = std::llabs(static_cast<long long>(b.second) - predicted);
    if (da != db)
        return da < db;
    return a.second < b.second;
}

} // namespace

// The mean of each group of four samples, rounded; the last group may be
// narrower.
KIVREL_SCROLL_CLONES void PoolMeans(
    const unsigned char* row, int width, std::size_t count, unsigned char* out)
{
    const std::size_t whole = std::min(count, static_cast<std::size_t>(width / 4));
    for (std::size_t k = 0; k < whole; ++k)
        out[k] = static_cast<unsigned char>(
            (row[4 * k] + row[4 * k + 1] + row[4 * k + 2] + row[4 * k + 3] + 2) >> 2);
    for (std::size_t k = whole; k < count; ++k) {
        const int begin = static_cast<int>(4 * k);
        const int end = std::min(begin + 4, width);
        int sum = 0;
        for (int x = begin; x < end; ++x)
            sum += row[x];
        out[k] = end > begin ? static_cast<unsigned char>((sum + (end - begin) / 2) / (end - begin)) : 0;
    }
}

void SumColumnBlocks(const unsigned char* row, int width, int blocks, std::uint16_t* out)
{
    static_assert(kBoundBlockColumns == 16);
    const int whole = std::min(blocks, width / kBoundBlockColumns);
    const __m128i zero = _mm_setzero_si128();
    for (int k = 0; k < whole; ++k) {
        // Two sums of eight bytes each.
        const __m128i sums = _mm_sad_epu8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k * kBoundBlockColumns)), zero);
        out[k] = static_cast<std::uint16_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
    }
    for (int k = whole; k < blocks; ++k) {
        int sum = 0;
        for (int x = k * kBoundBlockColumns; x < std::min(width, (k + 1) * kBoundBlockColumns); ++x)
            sum += row[x];
        out[k] = static_cast<std::uint16_t>(sum);
    }
}

KIVREL_SCROLL_CLONES void BlockRowErrors(
    const std::uint16_t* a, const std::uint16_t* b, int stride, int rows, int width, float* out)
{
    const float samples = static_cast<float>(width);
    const std::size_t n = static_cast<std::size_t>(stride);
    for (int r = 0; r < rows; ++r, a += n, b += n) {
        int sum = 0;
        // Rows are padded to whole groups of 16 with zeros: fixed-size
        // groups vectorise without a tail.
        for (std::size_t k = 0; k < n; k += kBoundRowGroup) {
            for (std::size_t j = 0; j < kBoundRowGroup; ++j)
                sum += std::abs(static_cast<int>(a[k + j]) - static_cast<int>(b[k + j]));
        }
        out[r] = static_cast<float>(sum) / samples;
    }
}

FixedRows FindFixedRows(const FrameView& previous, const FrameView& current)
{
    FixedRows fixed;
    const int H = current.height;
    const int W = current.width;
    if (H < 2 || W < 1 || previous.height != H || previous.width != W)
        return fixed;
    std::vector<unsigned char> still(static_cast<std::size_t>(H));
    bool moved = false;
    for (int r = 0; r < H; ++r) {
        still[static_cast<std::size_t>(r)] = sameRow(frameRow(previous, r), frameRow(current, r), W) ? 1 : 0;
        moved = moved || !still[static_cast<std::size_t>(r)];
    }
    fixed.moved = moved;
    if (!moved)
        return fixed;
    int top = 0;
    while (top < H && still[static_cast<std::size_t>(top)])
        ++top;
    int bottom = H;
    while (bottom > 0 && still[static_cast<std::size_t>(bottom - 1)])
        --bottom;

    // Blank page rows next to the moving rows match in both frames whenever
    // the page is blank over more than the step. They have the colour of the
    // moving row next to them in one of the frames; a bar's own rows do not.
    const auto pageBackground = [&](int r, int neighbour) {
        const unsigned char* row = frameRow(current, r);
        return uniformRow(row, W)
            && (sameRow(row, frameRow(current, neighbour), W)
                || sameRow(row, frameRow(previous, neighbour), W));
    };
    if (top < H) {
        const int neighbour = top;
        while (top > 0 && pageBackground(top - 1, neighbour))
            --top;
    }
    if (bottom > 0) {
        const int neighbour = bottom - 1;
        while (bottom < H && pageBackground(bottom, neighbour))
            ++bottom;
    }
    // Blank rows alone tell nothing: a band counts only with some detail in it.
    const auto detailed = [&](int from, int to) {
        for (int r = from; r < to; ++r) {
            if (!uniformRow(frameRow(current, r), W))
                return true;
        }
        return false;
    };
    fixed.top = detailed(0, top) ? top : 0;
    fixed.bottom = detailed(bottom, H) ? H - bottom : 0;
    return fixed;
}

bool ShowsTheSameView(const FrameView& previous, const FrameView& current)
{
    const int H = current.height;
    const int W = current.width;
    if (H < 1 || W < 1 || previous.height != H || previous.width != W)
        return false;
    int row0 = -1;
    int row1 = -1;
    int column0 = W;
    int column1 = -1;
    for (int r = 0; r < H; ++r) {
        const unsigned char* a = frameRow(previous, r);
        const unsigned char* b = frameRow(current, r);
        if (sameRow(a, b, W))
            continue;
        if (row0 < 0)
            row0 = r;
        row1 = r;
        if (row1 - row0 >= kCaretRows)
            return false;
        for (int x = 0; x < W; ++x) {
            if (std::abs(static_cast<int>(a[x]) - static_cast<int>(b[x])) > 2) {
                column0 = std::min(column0, x);
                column1 = std::max(column1, x);
            }
        }
        if (column1 - column0 >= kCaretColumns)
            return false;
    }
    if (row0 < 0)
        return true;
    // A small change on a blank view may as well be a short mark scrolled
    // by a row: rest needs detail that stayed put.
    for (int r = 0; r < H; ++r) {
        if ((r < row0 || r > row1) && !uniformRow(frameRow(current, r), W))
            return true;
    }
    return false;
}

bool HasOwnDetail(const FrameView& frame, int row0, int row1, int moving0, int moving1)
{
    const int W = frame.width;
    row0 = std::max(row0, 0);
    row1 = std::min(row1, frame.height);
    moving0 = std::max(moving0, 0);
    moving1 = std::min(moving1, frame.height);
    if (W < 1 || row1 <= row0)
        return false;
    // Rows whose sums differ by more than the tolerance of sameRow cannot be
    // the same row: the sums sorted make the comparisons few.
    std::vector<std::pair<long long, int>> sums;
    sums.reserve(static_cast<std::size_t>(std::max(moving1 - moving0, 0)));
    const auto rowSum = [&](int r) {
        const unsigned char* row = frameRow(frame, r);
        long long sum = 0;
        for (int x = 0; x < W; ++x)
            sum += row[x];
        return sum;
    };
    for (int r = moving0; r < moving1; ++r)
        sums.emplace_back(rowSum(r), r);
    std::sort(sums.begin(), sums.end());
    const long long tolerance = W / 8;
    for (int r = row0; r < row1; ++r) {
        const unsigned char* row = frameRow(frame, r);
        if (uniformRow(row, W))
            continue;
        const long long sum = rowSum(r);
        bool seen = false;
        for (auto it = std::lower_bound(sums.begin(), sums.end(), std::make_pair(sum - tolerance, -1));
             it != sums.end() && it->first <= sum + tolerance && !seen; ++it)
            seen = sameRow(row, frameRow(frame, it->second), W);
        if (!seen)
            return true;
    }
    return false;
}

OverlapScore ShiftSearch::Score(
    const FrameView& frame, const Canvas& canvas, int row0, int row1, int delta, int minRows) const
{
    OverlapScore score;
    score.delta = delta;
    const int W = frame.width;
    if (W < 1 || W != canvas.width)
        return score;
    const int from = std::max(row0, canvas.top - delta);
    const int to = std::min(row1, canvas.top + canvas.rows - delta);
    rowErrors_.clear();
    double textureSum = 0.0;
    for (int r = from; r < to; ++r) {
        if (!canvas.IsWritten(delta + r))
            continue;
        rowErrors_.push_back(static_cast<float>(SumAbsDiff(frameRow(frame, r), canvas.Row(delta + r), W))
            / static_cast<float>(W));
        textureSum += frame.rowTexture[static_cast<std::size_t>(r)];
    }
    const int n = static_cast<int>(rowErrors_.size());
    score.rows = n;
    if (n < std::max(minRows, 1))
        return score;
    double all = 0.0;
    for (float e : rowErrors_)
        all += e;
    const int k = std::max(1, (2 * n) / 3);
    std::nth_element(rowErrors_.begin(), rowErrors_.begin() + (k - 1), rowErrors_.end());
    double best = 0.0;
    for (int i = 0; i < k; ++i)
        best += rowErrors_[static_cast<std::size_t>(i)];
    score.trimmed = best / k;
    score.mean = all / n;
    score.texture = textureSum / (static_cast<double>(n) * W);
    return score;
}

bool ShiftSearch::SameError(double a, double b)
{
    return std::abs(a - b) <= std::max(0.05, 0.05 * std::min(a, b));
}

bool ShiftSearch::SameRank(double a, double b)
{
    return std::abs(a - b) <= std::max(0.01, 0.05 * std::min(a, b));
}

bool ShiftSearch::ClearlyBetter(const OverlapScore& a, const OverlapScore& b)
{
    if (a.trimmed < 0 || b.trimmed < 0)
        return a.trimmed >= 0;
    if (!SameError(a.trimmed, b.trimmed))
        return a.trimmed < b.trimmed;
    return !SameError(a.mean, b.mean) && a.mean < b.mean;
}

namespace {

bool alikeDetail(const OverlapScore& a, const OverlapScore& b)
{
    return a.texture <= 1.25 * b.texture + 0.01 && b.texture <= 1.25 * a.texture + 0.01;
}

} // namespace

bool ShiftSearch::Tied(const OverlapScore& a, const OverlapScore& b)
{
    return a.trimmed >= 0 && b.trimmed >= 0 && SameRank(a.trimmed, b.trimmed) && SameRank(a.mean, b.mean)
        && alikeDetail(a, b);
}

bool ShiftSearch::Better(const OverlapScore& a, const OverlapScore& b, int predicted)
{
    if (b.trimmed < 0)
        return a.trimmed >= 0;
    if (a.trimmed < 0)
        return false;
    if (!SameRank(a.trimmed, b.trimmed))
        return a.trimmed < b.trimmed;
    if (!SameRank(a.mean, b.mean))
        return a.mean < b.mean;
    // Equal errors: the overlap that compared more detail is the better
    // evidence (a blank sliver of overlap matches anywhere).
    if (!alikeDetail(a, b))
        return a.texture > b.texture;
    const long long da = std::llabs(static_cast<long long>(a.delta) - predicted);
    const long long db = std::llabs(static_cast<long long>(b.delta) - predicted);
    if (da != db)
        return da < db;
    return a.delta < b.delta;
}

void ShiftSearch::buildCoarse(
    const FrameView& frame, const Canvas& canvas, int row0, int row1, int lo, int hi)
{
    const int W = frame.width;
    step_ = std::clamp((row1 - row0) / 240, 2, 8);
    pooledWidth_ = (W + 3) / 4;
    row0_ = row0;
    coarseRows_ = (row1 - row0 + step_ - 1) / step_;
    const std::size_t pw = static_cast<std::size_t>(pooledWidth_);
    const auto pool = [W, pw](const unsigned char* row, unsigned char* out) { PoolMeans(row, W, pw, out); };
    frameCoarse_.resize(static_cast<std::size_t>(coarseRows_) * pw);
    for (int i = 0; i < coarseRows_; ++i)
        pool(frameRow(frame, row0 + i * step_), frameCoarse_.data() + static_cast<std::size_t>(i) * pw);
    // Chunks of coarse rows, the most detailed first: a wrong offset gathers
    // most of its error there.
    const int chunks = (coarseRows_ + kChunkRows - 1) / kChunkRows;
    std::vector<std::pair<long long, int>> detail(static_cast<std::size_t>(chunks));
    for (int k = 0; k < chunks; ++k) {
        long long texture = 0;
        for (int i = k * kChunkRows; i < std::min(coarseRows_, (k + 1) * kChunkRows); ++i)
            texture += frame.rowTexture[static_cast<std::size_t>(row0 + i * step_)];
        detail[static_cast<std::size_t>(k)] = { -texture, k };
    }
    std::sort(detail.begin(), detail.end());
    chunkOrder_.resize(detail.size());
    for (std::size_t k = 0; k < detail.size(); ++k)
        chunkOrder_[k] = detail[k].second;

    canvasFrom_ = std::max(canvas.top, lo + row0);
    const int canvasTo = std::min(canvas.top + canvas.rows, hi + row1);
    canvasRows_ = std::max(0, canvasTo - canvasFrom_);
    canvasCoarse_.resize(static_cast<std::size_t>(canvasRows_) * pw);
    writtenPrefix_.assign(static_cast<std::size_t>(canvasRows_) + 1, 0);
    phaseStart_.assign(static_cast<std::size_t>(step_) + 1, 0);
    // Rows of one phase (canvas row - canvasFrom_ = phase + j * step) lie
    // one after another, so the rows an offset compares are one block.
    int k = 0;
    for (int p = 0; p < step_; ++p) {
        phaseStart_[static_cast<std::size_t>(p)] = k;
        for (int q = p; q < canvasRows_; q += step_, ++k) {
            const int y = canvasFrom_ + q;
            const bool written = canvas.IsWritten(y);
            writtenPrefix_[static_cast<std::size_t>(k) + 1]
                = writtenPrefix_[static_cast<std::size_t>(k)] + (written ? 1 : 0);
            unsigned char* out = canvasCoarse_.data() + static_cast<std::size_t>(k) * pw;
            if (written)
                pool(canvas.Row(y), out);
            else
                std::fill_n(out, pw, 0);
        }
    }
    phaseStart_[static_cast<std::size_t>(step_)] = k;
}

void ShiftSearch::advance(int i, double bound)
{
    const std::size_t at = static_cast<std::size_t>(i);
    int done = rowsDone_[at];
    if (done < 0)
        return;
    const int delta = lo_ + i;
    const int q0 = delta + row0_ - canvasFrom_;
    const int phase = ((q0 % step_) + step_) % step_;
    const int j0 = (q0 - phase) / step_; // canvas copy row of coarse row 0 within the phase
    const int phaseRows = (canvasRows_ - phase + step_ - 1) / step_;
    const int i0 = std::max(0, -j0);
    const int i1 = std::min(coarseRows_, phaseRows - j0);
    rowsDone_[at] = -1;
    coarse_[at] = kNoError;
    if (i1 - i0 < 1 || (i1 - i0) * step_ < minRows_)
        return;
    const std::size_t pw = static_cast<std::size_t>(pooledWidth_);
    const int first = phaseStart_[static_cast<std::size_t>(phase)] + j0 + i0;
    const int count = i1 - i0;
    const unsigned char* f = frameCoarse_.data() + static_cast<std::size_t>(i0) * pw;
    const unsigned char* c = canvasCoarse_.data() + static_cast<std::size_t>(first) * pw;
    const int written = writtenPrefix_[static_cast<std::size_t>(first + count)]
        - writtenPrefix_[static_cast<std::size_t>(first)];
    long long sum = partial_[at];
    int rows = 0;
    if (written == count) {
        // One block, summed a chunk of rows at a time (an int sum cannot
        // overflow), the most detailed chunks first; a sum past the bound
        // ends it, as the error of the whole overlap is no lower.
        const double limit = bound * static_cast<double>(count) * pooledWidth_ + 1.0;
        const int chunks = static_cast<int>(chunkOrder_.size());
        while (done < chunks) {
            const int chunk = chunkOrder_[static_cast<std::size_t>(done)];
            const int a = std::max(chunk * kChunkRows, i0) - i0;
            const int b = std::min(chunk * kChunkRows + kChunkRows, i1) - i0;
            ++done;
            if (b <= a)
                continue;
            sum += SumAbsDiff(f + static_cast<std::size_t>(a) * pw, c + static_cast<std::size_t>(a) * pw,
                (b - a) * pooledWidth_);
            coarseRowsCompared += b - a;
            const bool past = static_cast<double>(sum) > limit;
            if (past && done < chunks) {
                partial_[at] = sum;
                rowsDone_[at] = done;
                lowestCut_ = std::min(lowestCut_, bound);
                return;
            }
        }
        rows = count;
    } else {
        for (int r = 0; r < count; ++r) {
            const int k = first + r;
            if (writtenPrefix_[static_cast<std::size_t>(k) + 1]
                == writtenPrefix_[static_cast<std::size_t>(k)])
                continue;
            sum += SumAbsDiff(
                f + static_cast<std::size_t>(r) * pw, c + static_cast<std::size_t>(r) * pw, pooledWidth_);
            ++rows;
        }
        coarseRowsCompared += count;
    }
    if (rows < 1 || rows * step_ < minRows_)
        return;
    coarse_[at] = static_cast<double>(sum) / (static_cast<double>(rows) * pooledWidth_);
}

void ShiftSearch::Prepare(const FrameView& frame, const Canvas& canvas, int row0, int row1, int lo, int hi,
    int minRows, int predicted, int keep, const std::vector<int>& seeds)
{
    coarseOffsets = 0;
    refinedOffsets = 0;
    coarseRowsCompared = 0;
    minima_.clear();
    coarse_.clear();
    row0_ = row0;
    row1_ = row1;
    minRows_ = minRows;
    predicted_ = predicted;
    step_ = 1;
    exactMinima_ = std::numeric_limits<int>::max();
    if (frame.width < 1 || frame.width != canvas.width || canvas.rows < 1 || row1 - row0 < 1 || hi < lo)
        return;
    // Only offsets that overlap the canvas by minRows rows can match.
    lo = std::max(lo, canvas.top - row1 + minRows);
    hi = std::min(hi, canvas.top + canvas.rows - row0 - minRows);
    if (lo > hi)
        return;
    buildCoarse(frame, canvas, row0, row1, lo, hi);
    const int count = hi - lo + 1;
    lo_ = lo;
    coarse_.assign(static_cast<std::size_t>(count), kNoError);
    partial_.assign(static_cast<std::size_t>(count), 0);
    rowsDone_.assign(static_cast<std::size_t>(count), 0);
    seeds_ = seeds;
    coarseOffsets = count;
    scan(keep);
}

void ShiftSearch::Widen(int keep)
{
    if (keep <= exactMinima_ && keep > 0)
        return;
    scan(keep);
}

void ShiftSearch::scan(int keep)
{
    const int count = static_cast<int>(coarse_.size());
    lowestCut_ = kNoError;
    candidates_.clear();
    double bound = kNoError;
    const int predicted = predicted_;
    const auto ranksBefore
        = [predicted](const auto& a, const auto& b) { return minimumBefore(a, b, predicted); };
    // The bound: the keep-th best of the minima found so far, picked as
    // collectMinima picks them.
    const auto consider = [&](int i) {
        if (keep < 1 || i < 0 || i >= count)
            return;
        const double e = coarse_[static_cast<std::size_t>(i)];
        if (!std::isfinite(e) || e > bound)
            return;
        const double before = i > 0 ? coarse_[static_cast<std::size_t>(i) - 1] : kNoError;
        const double after = i + 1 < count ? coarse_[static_cast<std::size_t>(i) + 1] : kNoError;
        if (e > before || e > after)
            return;
        const std::pair<double, int> entry(e, lo_ + i);
        if (std::find(candidates_.begin(), candidates_.end(), entry) != candidates_.end())
            return;
        candidates_.push_back(entry);
        std::sort(candidates_.begin(), candidates_.end(), ranksBefore);
        int kept = 0;
        std::vector<int> picked;
        for (const auto& m : candidates_) {
            const bool near = std::any_of(
                picked.begin(), picked.end(), [&](int p) { return std::abs(p - m.second) <= step_ + 1; });
            if (near)
                continue;
            picked.push_back(m.second);
            if (++kept == keep) {
                bound = m.first;
                break;
            }
        }
        std::erase_if(candidates_, [bound](const auto& m) { return m.first > bound; });
    };
    // Around the seeds first: a minimum there sets a low bound at once.
    const int reach = step_ + 2;
    for (int seed : seeds_) {
        const long long centre = static_cast<long long>(seed) - lo_;
        const int from = static_cast<int>(std::clamp<long long>(centre - reach, 0, count));
        const int to = static_cast<int>(std::clamp<long long>(centre + reach + 1, 0, count));
        for (int i = from; i < to; ++i)
            advance(i, bound);
        for (int i = from + 1; i + 1 < to; ++i)
            consider(i);
    }
    for (int i = 0; i < count; ++i) {
        advance(i, bound);
        consider(i - 1);
    }
    consider(count - 1);
    collectMinima();
    if (minimaExact(keep)) {
        exactMinima_ = std::isfinite(lowestCut_) ? keep : std::numeric_limits<int>::max();
        return;
    }
    // Not shown exact: every unfinished offset is finished.
    for (int i = 0; i < count; ++i)
        advance(i, kNoError);
    collectMinima();
    exactMinima_ = std::numeric_limits<int>::max();
}

// An unfinished offset's error exceeds the bound it was left at, so it can be
// no minimum at or under the lowest such bound, nor the lower neighbour that
// makes an offset no minimum. Minima up to that bound are therefore those of
// the whole pass.
bool ShiftSearch::minimaExact(int keep) const
{
    if (!std::isfinite(lowestCut_))
        return true;
    if (keep < 1 || static_cast<int>(minima_.size()) < keep)
        return false;
    const int last = minima_[static_cast<std::size_t>(keep) - 1];
    return coarse_[static_cast<std::size_t>(last - lo_)] <= lowestCut_;
}

void ShiftSearch::collectMinima()
{
    minima_.clear();
    const int count = static_cast<int>(coarse_.size());
    std::vector<std::pair<double, int>> minima;
    for (int i = 0; i < count; ++i) {
        const double e = coarse_[static_cast<std::size_t>(i)];
        if (!std::isfinite(e))
            continue;
        const double before = i > 0 ? coarse_[static_cast<std::size_t>(i) - 1] : kNoError;
        const double after = i + 1 < count ? coarse_[static_cast<std::size_t>(i) + 1] : kNoError;
        if (e <= before && e <= after)
            minima.emplace_back(e, lo_ + i);
    }
    const int predicted = predicted_;
    std::sort(minima.begin(), minima.end(),
        [predicted](const auto& a, const auto& b) { return minimumBefore(a, b, predicted); });
    for (const auto& m : minima) {
        if (minima_.size() == 16)
            break;
        const bool near = std::any_of(
            minima_.begin(), minima_.end(), [&](int c) { return std::abs(c - m.second) <= step_ + 1; });
        if (!near)
            minima_.push_back(m.second);
    }
}

std::vector<OverlapScore> ShiftSearch::Refine(const FrameView& frame, const Canvas& canvas,
    const std::vector<int>& seeds, int maxCandidates, int predicted, bool skipHopeless)
{
    std::vector<OverlapScore> scores;
    std::vector<int> centres(minima_.begin(),
        minima_.begin()
            + std::min<std::ptrdiff_t>(
                std::max(maxCandidates, 0), static_cast<std::ptrdiff_t>(minima_.size())));
    centres.insert(centres.end(), seeds.begin(), seeds.end());
    const int row0 = row0_;
    const int row1 = row1_;
    const int minRows = minRows_;
    const int radius = std::max(step_, 1);
    std::vector<int> offsets;
    for (int c : centres) {
        for (int d = c - radius; d <= c + radius; ++d)
            offsets.push_back(d);
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    // Offsets all within reach of one another leave no runner-up to bound
    // the others by, and the bounds pay for themselves only over the
    // neighbourhoods of more than a few centres: otherwise all are scored.
    const bool spread = !offsets.empty() && offsets.back() - offsets.front() > 2 * (radius + 1);
    const bool many = offsets.size() > static_cast<std::size_t>(4 * (2 * radius + 1));
    if (skipHopeless && spread && many && frame.width == canvas.width && frame.width > 0) {
        scoreLikely(frame, canvas, offsets, radius, &scores);
    } else {
        for (int d : offsets) {
            const OverlapScore s = Score(frame, canvas, row0, row1, d, minRows);
            ++refinedOffsets;
            if (s.trimmed >= 0)
                scores.push_back(s);
        }
    }
    if (scores.empty())
        return scores;
    // The best first, then the best of the offsets clearly apart from it.
    std::vector<std::size_t> all(scores.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    const std::size_t best = BestOf(scores, all, predicted);
    std::swap(scores[0], scores[best]);
    std::vector<std::size_t> apart;
    for (std::size_t i = 1; i < scores.size(); ++i) {
        if (std::abs(scores[i].delta - scores[0].delta) > radius + 1)
            apart.push_back(i);
    }
    if (apart.empty()) {
        scores.resize(1);
        return scores;
    }
    std::swap(scores[1], scores[BestOf(scores, apart, predicted)]);
    return scores;
}

// The error of a row is at least that of its sums over blocks of columns
// (|a - b| summed is at least |sum a - sum b|), so the mean of the smallest
// two thirds of those block errors is a lower bound of the offset's trimmed
// error. The answers of Refine are the best offset and the best one apart
// from it; any two scored offsets further apart than twice that reach hold
// one offset apart from whichever is best, so the larger of their two errors
// bounds the runner-up's. An offset whose lower bound lies past that, with
// the tolerance of SameRank, can be neither answer nor change either: the
// offsets are scored from the lowest bound up until the rest lie past it.
void ShiftSearch::scoreLikely(const FrameView& frame, const Canvas& canvas, const std::vector<int>& offsets,
    int radius, std::vector<OverlapScore>* scores)
{
    const int W = frame.width;
    const int blocks = (W + kBoundBlockColumns - 1) / kBoundBlockColumns;
    const int stride = (blocks + static_cast<int>(kBoundRowGroup) - 1) / static_cast<int>(kBoundRowGroup)
        * static_cast<int>(kBoundRowGroup);
    const std::size_t b = static_cast<std::size_t>(stride);
    const int row0 = row0_;
    const int row1 = row1_;
    frameBlocks_.assign(static_cast<std::size_t>(std::max(row1 - row0, 0)) * b, 0);
    for (int r = row0; r < row1; ++r)
        SumColumnBlocks(
            frameRow(frame, r), W, blocks, frameBlocks_.data() + static_cast<std::size_t>(r - row0) * b);
    const int yFrom = std::max(canvas.top, offsets.front() + row0);
    const int yTo = std::min(canvas.top + canvas.rows, offsets.back() + row1);
    canvasBlocks_.assign(static_cast<std::size_t>(std::max(yTo - yFrom, 0)) * b, 0);
    for (int y = yFrom; y < yTo; ++y) {
        if (canvas.IsWritten(y))
            SumColumnBlocks(
                canvas.Row(y), W, blocks, canvasBlocks_.data() + static_cast<std::size_t>(y - yFrom) * b);
    }

    // Lower bounds, computed over the rows Score compares.
    std::vector<std::pair<double, int>> bounds;
    bounds.reserve(offsets.size());
    for (int d : offsets) {
        const int from = std::max(row0, canvas.top - d);
        const int to = std::min(row1, canvas.top + canvas.rows - d);
        // Runs of written canvas rows, each one block of both tables.
        boundErrors_.resize(static_cast<std::size_t>(std::max(to - from, 0)));
        int n = 0;
        for (int r = from; r < to;) {
            if (!canvas.IsWritten(d + r)) {
                ++r;
                continue;
            }
            int end = r + 1;
            while (end < to && canvas.IsWritten(d + end))
                ++end;
            BlockRowErrors(frameBlocks_.data() + static_cast<std::size_t>(r - row0) * b,
                canvasBlocks_.data() + static_cast<std::size_t>(d + r - yFrom) * b, stride, end - r, W,
                boundErrors_.data() + n);
            n += end - r;
            r = end;
        }
        boundErrors_.resize(static_cast<std::size_t>(n));
        if (n < std::max(minRows_, 1))
            continue; // Score leaves it uncompared
        const int k = std::max(1, (2 * n) / 3);
        std::nth_element(boundErrors_.begin(), boundErrors_.begin() + (k - 1), boundErrors_.end());
        double sum = 0.0;
        for (int i = 0; i < k; ++i)
            sum += boundErrors_[static_cast<std::size_t>(i)];
        bounds.emplace_back(sum / k, d);
    }
    std::sort(bounds.begin(), bounds.end());

    double runnerUpBound = kNoError;
    for (const auto& [bound, d] : bounds) {
        // A small allowance covers the rounding of the two sums.
        if (std::isfinite(runnerUpBound)
            && bound > runnerUpBound + std::max(0.01, 0.05 * runnerUpBound) + 1e-6)
            break;
        const OverlapScore s = Score(frame, canvas, row0, row1, d, minRows_);
        ++refinedOffsets;
        if (s.trimmed < 0)
            continue;
        for (const OverlapScore& other : *scores) {
            if (std::abs(other.delta - s.delta) > 2 * (radius + 1))
                runnerUpBound = std::min(runnerUpBound, std::max(other.trimmed, s.trimmed));
        }
        scores->push_back(s);
    }
}

// The same order as Better, but every tolerance is measured from the best
// value of the pool: pairwise tolerances chain, and a run of offsets whose
// neighbours differ by less than the tolerance would drift towards the
// prediction away from the one that matches.
std::size_t ShiftSearch::BestOf(
    const std::vector<OverlapScore>& scores, std::vector<std::size_t> pool, int predicted)
{
    if (pool.empty())
        return 0;
    const auto keepLowest = [&](auto value) {
        double lowest = value(scores[pool.front()]);
        for (std::size_t i : pool)
            lowest = std::min(lowest, value(scores[i]));
        std::erase_if(pool, [&](std::size_t i) { return !SameRank(value(scores[i]), lowest); });
    };
    keepLowest([](const OverlapScore& s) { return s.trimmed; });
    keepLowest([](const OverlapScore& s) { return s.mean; });
    // Equal errors: the overlap that compared more detail is the better
    // evidence (a blank sliver of overlap matches anywhere).
    double most = 0.0;
    for (std::size_t i : pool)
        most = std::max(most, scores[i].texture);
    std::erase_if(pool, [&](std::size_t i) { return most > 1.25 * scores[i].texture + 0.01; });
    return *std::min_element(pool.begin(), pool.end(), [&](std::size_t a, std::size_t b) {
        const long long da = std::llabs(static_cast<long long>(scores[a].delta) - predicted);
        const long long db = std::llabs(static_cast<long long>(scores[b].delta) - predicted);
        if (da != db)
            return da < db;
        return scores[a].delta < scores[b].delta;
    });
}

} // namespace scroll
