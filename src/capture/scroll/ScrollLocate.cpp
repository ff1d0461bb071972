// Where a new frame lies on the canvas: coarse band matching over a bounded
// window of offsets, robust row errors, three voting band searches, per-strip
// offsets, the step memory and the sub-row shift.

#include "capture/scroll/ScrollAligner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace scroll {

namespace {

constexpr std::int64_t kNoCost = std::int64_t(1) << 60;
constexpr int kStripRows = 48;
constexpr int kMinFrameRows = 192;
constexpr int kMaxWindowRows = 24000;
constexpr int kMaxPicks = 32;
constexpr int kPickSpacing = 24;
constexpr float kMaxBandError = 25.0f;
constexpr float kMaxVerifyError = 8.0f;
constexpr double kMinTexturePerSample = 3.0;
constexpr float kStripTexture = 4.0f;
constexpr float kStripConfidence = 0.35f;
constexpr int kAgreeRows = 3; // a strip this close to the frame's offset agrees with it

double variance(const std::vector<float>& v)
{
    double mean = 0.0;
    for (float x : v)
        mean += x;
    mean /= static_cast<double>(v.size());
    double sum = 0.0;
    for (float x : v)
        sum += (x - mean) * (x - mean);
    return sum / static_cast<double>(v.size());
}

} // namespace

KIVREL_SCROLL_CLONES void Aligner::buildBandPrefix(const FrameView& frame, int row0, int rows)
{
    const std::size_t c = static_cast<std::size_t>(cols);
    bandPrefix.resize((static_cast<std::size_t>(rows) + 1) * c);
    std::fill_n(bandPrefix.begin(), c, 0);
    poolScratch_.resize(c);
    for (int i = 0; i < rows; ++i) {
        PoolColumns(
            frame.luma.data() + static_cast<std::size_t>(row0 + i) * static_cast<std::size_t>(frame.width),
            frame.width, cols, pool, poolScratch_.data());
        const std::int32_t* prev = bandPrefix.data() + static_cast<std::size_t>(i) * c;
        std::int32_t* next = bandPrefix.data() + (static_cast<std::size_t>(i) + 1) * c;
        for (std::size_t k = 0; k < c; ++k)
            next[k] = prev[k] + poolScratch_[k];
    }
}

// Sum over pooled columns of |band rows [r0, r1) - canvas rows [y0, y1)|,
// both taken from their prefix tables.
KIVREL_SCROLL_CLONES std::int64_t Aligner::pooledDistance(
    int bandRow0, int bandRow1, int canvasRow0, int canvasRow1) const
{
    const std::size_t c = static_cast<std::size_t>(cols);
    const std::int32_t* b0 = bandPrefix.data() + static_cast<std::size_t>(bandRow0) * c;
    const std::int32_t* b1 = bandPrefix.data() + static_cast<std::size_t>(bandRow1) * c;
    const std::int32_t* p0 = prefix.data() + static_cast<std::size_t>(canvasRow0 - y0) * c;
    const std::int32_t* p1 = prefix.data() + static_cast<std::size_t>(canvasRow1 - y0) * c;
    std::int64_t sum = 0;
    for (std::size_t k = 0; k < c; ++k)
        sum += std::llabs(
            static_cast<std::int64_t>(b1[k] - b0[k]) - static_cast<std::int64_t>(p1[k] - p0[k]));
    return sum;
}

BandCandidate Aligner::searchBand(const FrameView& frame, const Canvas& canvas, int regionBegin,
    int regionEnd, int bandHeight, int lo, int hi, const BandCandidate* const* earlier, int earlierCount)
{
    BandCandidate none;
    const int H = frame.height;
    const int h = std::min(bandHeight, H);
    if (h < 32)
        return none;

    // Band.
    if (regionEnd - regionBegin < h) {
        regionBegin = 0;
        regionEnd = H;
    }
    const int s = ChooseBand(frame, regionBegin, regionEnd, h);
    if (s < 0 || s + h > H)
        return none;
    for (int i = 0; i < earlierCount; ++i) {
        if (earlier[i]->found && earlier[i]->start == s && earlier[i]->height == h)
            return none;
    }

    // Coarse costs over the window of offsets.
    buildBandPrefix(frame, s, h);
    const int windowTop = lo - 48;
    const int windowBottom = H + hi + 49;
    const int canvasEnd = canvas.top + canvas.rows;
    std::int64_t smallest = kNoCost;
    bool evaluated = false;
    for (int d = lo; d <= hi; ++d) {
        const int Y = s + d;
        const int r0 = std::max(canvas.top - Y, 0);
        const int r1 = std::min(canvasEnd - Y, h);
        if (r1 - r0 < 32 || Y + r0 < windowTop || Y + r1 > windowBottom
            || !canvas.RangeWritten(Y + r0, Y + r1))
            continue;
        const std::int64_t cost = pooledDistance(r0, r1, Y + r0, Y + r1) * h / (r1 - r0);
        costs[static_cast<std::size_t>(d - lo)] = cost;
        smallest = std::min(smallest, cost);
        evaluated = true;
    }
    if (!evaluated)
        return none;

    // Candidates: local minima of the cost table, picked greedily.
    const int count = static_cast<int>(costs.size());
    costOrder_.clear();
    for (int i = 0; i < count; ++i) {
        const std::int64_t cost = costs[static_cast<std::size_t>(i)];
        if (cost >= kNoCost)
            continue;
        const std::int64_t next = i + 1 < count ? costs[static_cast<std::size_t>(i) + 1] : kNoCost;
        const bool minimum = i == 0 ? (count == 1 || cost <= next)
                                    : cost <= costs[static_cast<std::size_t>(i) - 1] && cost <= next;
        if (minimum)
            costOrder_.emplace_back(cost, i);
    }
    if (costOrder_.empty()) {
        const auto best = std::find(costs.begin(), costs.end(), smallest);
        costOrder_.emplace_back(smallest, static_cast<int>(best - costs.begin()));
    }
    std::sort(costOrder_.begin(), costOrder_.end());
    int picks[kMaxPicks];
    int pickCount = 0;
    for (const auto& entry : costOrder_) {
        if (pickCount == kMaxPicks)
            break;
        bool near = false;
        for (int p = 0; p < pickCount && !near; ++p)
            near = std::abs(entry.second - picks[p]) <= kPickSpacing;
        if (!near)
            picks[pickCount++] = entry.second;
    }

    // Error ranking.
    const auto inWindow = [&](int Y) { return Y <= windowBottom && Y + h >= windowTop; };
    // The errors of the offsets measured so far: refinement ranges overlap
    // the ranked picks and each other.
    constexpr float kUnmeasured = -3.0f;
    const int cacheBase = s + lo - 4;
    bandErrorCache_.assign(static_cast<std::size_t>(count) + 8, kUnmeasured);
    const auto bandError = [&](int Y) {
        const long long at = static_cast<long long>(Y) - cacheBase;
        if (at < 0 || at >= static_cast<long long>(bandErrorCache_.size()))
            return BandMaeFull(canvas, frame, s, Y, h, 32);
        float& cached = bandErrorCache_[static_cast<std::size_t>(at)];
        if (cached == kUnmeasured)
            cached = BandMaeFull(canvas, frame, s, Y, h, 32);
        return cached;
    };
    bandErrors_.clear();
    for (int p = 0; p < pickCount; ++p) {
        const int Y = s + lo + picks[p];
        if (!inWindow(Y))
            continue;
        const float e = bandError(Y);
        if (e >= 0.0f)
            bandErrors_.emplace_back(e, Y);
    }
    if (bandErrors_.empty())
        return none;
    std::sort(bandErrors_.begin(), bandErrors_.end());

    // Refinement around the four best. Where the band reaches past the
    // canvas, neighbouring offsets can share one coarse cost (blank rows move
    // in and out of the overlap); the greedy pick takes the first of such a
    // run, so the whole run is refined as well as four rows on either side.
    float bestError = -1.0f;
    int bestRow = 0;
    const std::size_t refine = std::min<std::size_t>(4, bandErrors_.size());
    for (std::size_t i = 0; i < refine; ++i) {
        const int Y = bandErrors_[i].second;
        const int index = Y - s - lo;
        int first = index;
        int last = index;
        if (index >= 0 && index < count) {
            const std::int64_t cost = costs[static_cast<std::size_t>(index)];
            while (first > 0 && costs[static_cast<std::size_t>(first) - 1] == cost)
                --first;
            while (last + 1 < count && costs[static_cast<std::size_t>(last) + 1] == cost)
                ++last;
        }
        const int from = std::min(-4, first - index - 4);
        const int to = std::max(4, last - index + 4);
        for (int dy = from; dy <= to; ++dy) {
            if (!inWindow(Y + dy))
                continue;
            const float e = bandError(Y + dy);
            if (e >= 0.0f && (bestError < 0.0f || e < bestError)) {
                bestError = e;
                bestRow = Y + dy;
            }
        }
    }
    if (bestError < 0.0f || bestError > kMaxBandError)
        return none;

    // Distinctness against the best match elsewhere.
    double margin = 1.0;
    for (const auto& entry : bandErrors_) {
        if (std::abs(entry.second - bestRow) > kPickSpacing) {
            // Two matches without any error are as ambiguous as it gets: the
            // difference is taken before the error is kept off zero.
            const double e2 = entry.first;
            margin = (e2 - bestError) / std::max(e2, 1e-6);
            if (margin < static_cast<double>(0.1f) || (bestError > 5.0f && margin < 0.5))
                return none;
            break;
        }
    }

    // Verification with a second band of the overlap.
    const int dStar = bestRow - s;
    const int v0 = std::max(canvas.top - dStar, 0);
    const int v1 = std::min(canvasEnd - dStar, H);
    if (v1 - v0 >= 48) {
        const int v = std::min(v1 - v0, 96);
        const int ranges[3][2] = { { s + h, v1 - v }, { v0, s - v }, { v0, v1 - v } };
        std::vector<int> starts;
        for (const auto& range : ranges) {
            const int a = std::max(range[0], v0);
            const int b = std::min(range[1], v1 - v);
            if (a > b)
                continue;
            starts.push_back(a);
            starts.push_back(b);
            const int textured = ChooseBand(frame, a, b + v, v);
            if (textured >= 0)
                starts.push_back(textured);
        }
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        bool passed = false;
        for (int t : starts) {
            if (t < v0 || t + v > v1 || !canvas.RangeWritten(t + dStar, t + dStar + v))
                continue;
            const float e = BandMaeFull(canvas, frame, t, t + dStar, v, 32);
            if (e >= 0.0f && e <= kMaxVerifyError) {
                passed = true;
                break;
            }
        }
        if (!passed)
            return none;
    }

    BandCandidate found;
    found.found = true;
    found.delta = dStar;
    found.start = s;
    found.height = h;
    found.mae = bestError;
    found.margin = margin;
    found.quality = std::max(0.0, 1.0 - bestError / 64.0);
    found.confidence = std::max(0.05, std::max(0.0, 1.0 - bestError / 5.0)) * std::max(0.05, margin);
    return found;
}

LocateResult Aligner::Locate(const FrameView& frame, const Canvas& canvas, int hint, int misses)
{
    LocateResult result;
    const int H = frame.height;
    const int W = frame.width;
    if (canvas.width < 1 || canvas.rows < 1 || H < kMinFrameRows || W != canvas.width)
        return result;

    // Window of candidate offsets.
    const int factor = misses < 1 ? 1 : misses == 1 ? 2 : misses == 2 ? 4 : 8;
    const int radius = factor * (H - 96);
    int lo = hint - radius;
    int hi = hint + radius;
    if (static_cast<std::int64_t>(H) + (static_cast<std::int64_t>(hi) - lo) + 98 > kMaxWindowRows) {
        if (H > 23708)
            return result;
        const int half = (23902 - H) / 2;
        lo = hint - half;
        hi = hint + half;
    }

    if (!BuildPrefix(canvas, lo - 48, H + hi + 49))
        return result;
    costs.assign(static_cast<std::size_t>(hi - lo) + 1, kNoCost);

    // Three band searches.
    const int regions[3][2] = { { 0, H }, { 0, H >= 387 ? H / 3 : H }, { (2 * H) / 3, H } };
    BandCandidate candidates[3];
    for (int region = 0; region < 3; ++region) {
        const BandCandidate* earlier[2] = { &candidates[0], &candidates[1] };
        for (int height : { 128, 96, 64 }) {
            candidates[region] = searchBand(
                frame, canvas, regions[region][0], regions[region][1], height, lo, hi, earlier, region);
            if (candidates[region].found)
                break;
        }
    }

    // Vote.
    int winner = -1;
    double bestSupport = -1.0;
    for (int i = 0; i < 3; ++i) {
        if (!candidates[i].found)
            continue;
        double support = 0.0;
        for (const BandCandidate& other : candidates) {
            if (other.found && std::abs(other.delta - candidates[i].delta) <= 3)
                support += other.confidence;
        }
        if (support > bestSupport) {
            bestSupport = support;
            winner = i;
        }
    }
    if (winner < 0)
        return result;
    std::vector<int> agreeing;
    double errorSum = 0.0;
    for (const BandCandidate& c : candidates) {
        if (!c.found || std::abs(c.delta - candidates[winner].delta) > 3)
            continue;
        agreeing.push_back(c.delta);
        errorSum += c.mae;
        result.margin = std::max(result.margin, c.margin);
        result.quality = std::max(result.quality, c.quality);
    }
    result.votes = static_cast<int>(agreeing.size());
    result.mae = errorSum / result.votes;
    std::sort(agreeing.begin(), agreeing.end());
    const int m = agreeing[agreeing.size() / 2];

    // Strips.
    const int canvasEnd = canvas.top + canvas.rows;
    const std::size_t c = static_cast<std::size_t>(cols);
    for (int r = 0; r < H; r += kStripRows) {
        const int n = std::min(kStripRows, H - r);
        StripEstimate strip;
        strip.row0 = r;
        strip.rows = n;
        strip.texture = static_cast<float>(frame.texturePrefix[static_cast<std::size_t>(r + n)]
                            - frame.texturePrefix[static_cast<std::size_t>(r)])
            / static_cast<float>(std::max(W * n, 1));
        buildBandPrefix(frame, r, n);
        bool measured = false;
        const int a = std::max(canvas.top - m, r);
        const int b = std::min(canvasEnd - m, r + n);
        if (b - a >= 16) {
            const int overlap = std::max(16, (3 * (b - a)) / 4);
            stripCosts_.clear();
            for (int delta = m - 48; delta <= m + 48; ++delta) {
                const int a2 = std::max(canvas.top - delta, r);
                const int b2 = std::min(canvasEnd - delta, r + n);
                if (b2 - a2 < overlap || !canvas.RangeWritten(a2 + delta, b2 + delta))
                    continue;
                // The table covers only the search window.
                if (a2 + delta < y0 || b2 + delta > y1)
                    continue;
                const std::int64_t sum = pooledDistance(a2 - r, b2 - r, a2 + delta, b2 + delta);
                const float cost
                    = static_cast<float>(sum) / static_cast<float>(c * static_cast<std::size_t>(b2 - a2));
                stripCosts_.emplace_back(cost, delta);
            }
            std::sort(stripCosts_.begin(), stripCosts_.end());
            if (stripCosts_.size() > 8)
                stripCosts_.resize(8);
            if (std::none_of(
                    stripCosts_.begin(), stripCosts_.end(), [m](const auto& e) { return e.second == m; }))
                stripCosts_.emplace_back(1e9f, m);
            // The frame's own offset wins a tie with an offset up to 3 rows
            // away: a strip that overlaps the canvas by a few rows, mostly
            // blank, matches a row away just as well, and as an agreeing
            // strip it would write its new rows a row off.
            float bestError = -1.0f;
            int bestDelta = m;
            for (const auto& entry : stripCosts_) {
                const float e = BandMaeFull(canvas, frame, r, r + entry.second, n, 16);
                const bool tieToFrame
                    = e == bestError && entry.second == m && std::abs(bestDelta - m) <= kAgreeRows;
                if (e >= 0.0f && (bestError < 0.0f || e < bestError || tieToFrame)) {
                    bestError = e;
                    bestDelta = entry.second;
                }
            }
            if (bestError >= 0.0f) {
                measured = true;
                strip.delta = bestDelta;
                strip.mae = bestError;
                strip.confidence = std::clamp(1.0f - bestError / 32.0f, 0.0f, 1.0f);
                strip.status = 0;
                strip.fromGlobal = false;
            }
        }
        if (!measured) {
            strip.delta = m;
            strip.mae = -2.0f;
            strip.confidence = static_cast<float>(result.quality);
            strip.status = 1;
            strip.fromGlobal = true;
        }
        result.strips.push_back(strip);
    }

    // Final offset: weighted vote of the textured, confident strips.
    std::vector<std::pair<int, float>> votes;
    for (const StripEstimate& strip : result.strips) {
        if (strip.texture >= kStripTexture && strip.confidence >= kStripConfidence)
            votes.emplace_back(strip.delta, strip.confidence);
    }
    std::sort(votes.begin(), votes.end());
    // Neighbouring offsets share support through the one-row window; on equal
    // support the offset with more weight of its own wins, not merely the
    // lower one (which would move a frame a row up for one stray strip).
    int D = m;
    double best = -1.0;
    double bestOwn = -1.0;
    for (const auto& vote : votes) {
        double support = 0.0;
        double own = 0.0;
        for (const auto& other : votes) {
            if (std::abs(other.first - vote.first) <= 1)
                support += other.second;
            if (other.first == vote.first)
                own += other.second;
        }
        if (support > best + 1e-9 || (support > best - 1e-9 && own > bestOwn + 1e-9)) {
            best = std::max(best, support);
            bestOwn = own;
            D = vote.first;
        }
    }

    // Strip status.
    for (StripEstimate& strip : result.strips) {
        if (strip.fromGlobal) {
            strip.delta = D;
            strip.status = 1;
        } else if (strip.mae < 0.0f) {
            strip.status = 3;
        } else if (strip.texture >= kStripTexture) {
            if (strip.confidence < kStripConfidence)
                strip.status = 3;
            else
                strip.status = std::abs(strip.delta - D) <= kAgreeRows ? 1 : 2;
        } else {
            strip.status = 0;
        }
    }

    // Step memory: a small step back right after a forward step is jitter.
    const auto smallStepBack = [hint](int delta) { return hint - delta >= 1 && hint - delta <= 4; };
    if (lastStep > 0 && smallStepBack(D)) {
        D = hint;
        for (StripEstimate& strip : result.strips) {
            if ((strip.status == 1 || strip.fromGlobal) && smallStepBack(strip.delta))
                strip.delta = hint;
        }
    }
    if (hasLastStep
        && std::abs(static_cast<std::int64_t>(D) - (static_cast<std::int64_t>(hint) + lastStep))
            > 3 * static_cast<std::int64_t>(std::max(32, std::abs(lastStep))))
        result.consistent = false;
    if (D != hint) {
        lastStep = D - hint;
        hasLastStep = true;
    }
    result.delta = D;
    for (const StripEstimate& strip : result.strips) {
        switch (strip.status) {
        case 0:
            ++result.stripsFlat;
            break;
        case 1:
            ++result.stripsAgree;
            break;
        case 2:
            ++result.stripsDisagree;
            break;
        default:
            ++result.stripsUnreliable;
            break;
        }
    }

    // Sub-row shift from the longest run of agreeing strips.
    int runStart = 0;
    int runLength = 0;
    for (std::size_t i = 0; i < result.strips.size();) {
        if (result.strips[i].status != 1) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < result.strips.size() && result.strips[j + 1].status == 1)
            ++j;
        const int length = result.strips[j].row0 + result.strips[j].rows - result.strips[i].row0;
        if (length > runLength) {
            runLength = length;
            runStart = result.strips[i].row0;
        }
        i = j + 1;
    }
    if (runLength >= 32) {
        const int L = std::min(runLength, 192);
        const int u = runStart;
        // Rows that come back sample for sample at the whole-row offset
        // (content scrolled by whole pixels) have no shift to measure.
        bool identical = canvas.RangeWritten(D + u, D + u + L);
        for (int i = 0; i < L && identical; ++i)
            identical = std::memcmp(
                            frame.luma.data() + static_cast<std::size_t>(u + i) * static_cast<std::size_t>(W),
                            canvas.Row(D + u + i), static_cast<std::size_t>(W))
                == 0;
        if (!identical && canvas.RangeWritten(D + u, D + u + L)) {
            std::vector<double> shifts;
            std::vector<float> a(static_cast<std::size_t>(L));
            std::vector<float> b(static_cast<std::size_t>(L));
            for (int col = 0; col < W && shifts.size() < 96; col += 16) {
                for (int i = 0; i < L; ++i) {
                    a[static_cast<std::size_t>(i)]
                        = frame.luma[static_cast<std::size_t>(u + i) * static_cast<std::size_t>(W)
                            + static_cast<std::size_t>(col)];
                    b[static_cast<std::size_t>(i)] = canvas.Row(D + u + i)[col];
                }
                if (variance(a) < 40.0)
                    continue;
                const double shift = PhaseShift1D(a, b);
                if (std::abs(shift) < 1.0)
                    shifts.push_back(shift);
            }
            if (shifts.size() >= 8) {
                std::sort(shifts.begin(), shifts.end());
                const double median = shifts[shifts.size() / 2];
                std::vector<double> deviations;
                for (double s : shifts)
                    deviations.push_back(std::abs(s - median));
                std::sort(deviations.begin(), deviations.end());
                if (deviations[deviations.size() / 2] <= static_cast<double>(0.6f))
                    result.subRow = median;
            }
        }
    }

    result.found = true;
    result.stripCount = static_cast<int>(result.strips.size());
    return result;
}

} // namespace scroll
