#include "capture/scroll/ScrollStitcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>

namespace scroll {

void Stitcher::Reset()
{
    canvas.Reset();
    aligner.Reset();
    ReduceFrame(nullptr, 0, 0, 0, 0, 0, &frame);
    imageWidth = imageHeight = 0;
    selX = selY = selW = selH = 0;
    lastDelta = 0;
    missCount = 0;
    bottomPending = false;
    pendingBottom = 0;
    trimming = false;
    rowsAddedLast = 0;
    totalRows = 0;
    fixedTop = 0;
    fixedBottom = 0;
    topBand = BandTrack();
    bottomBand = BandTrack();
    firstRows = 0;
    refreshedRows = 0;
    ReduceFrame(nullptr, 0, 0, 0, 0, 0, &previous);
    previousPlaced = false;
}

int Stitcher::Init(const unsigned char* rgba, int width, int height, int x, int y, int w, int h)
{
    Reset();
    imageWidth = width;
    imageHeight = height;
    selX = x;
    selY = y;
    selW = w;
    selH = h;
    if (h < 1 || w < 1 || height < 1 || width < 1 || !rgba)
        return 0;
    // The selection must lie inside the frame: everything below reads it.
    if (x < 0 || y < 0 || x > width - w || y > height - h)
        return 0;
    ReduceFrame(rgba, imageWidth, selX, selY, selW, selH, &frame);
    return startCanvas();
}

int Stitcher::InitReduced(int w, int h)
{
    FrameView first = std::move(frame);
    Reset();
    frame = std::move(first);
    imageWidth = selW = w;
    imageHeight = selH = h;
    if (frame.height != h || w < 1)
        return 0;
    return startCanvas();
}

int Stitcher::startCanvas()
{
    if (frame.width < 1 || frame.height < 1)
        return 0;
    canvas.InitFrom(frame.luma.data(), frame.width, frame.height);
    lastDelta = 0;
    missCount = 0;
    rowsAddedLast = totalRows = selH;
    firstRows = selH;
    previous = frame;
    previousPlaced = true;
    return canvas.rows;
}

std::vector<Segment> CollectSegments(const LocateResult& location, const Canvas& canvas)
{
    constexpr std::size_t kMaxSegments = 64;
    std::vector<Segment> segments;
    Segment run;
    const auto close = [&]() {
        if (run.rows > 0)
            segments.push_back(run);
        run.rows = 0;
    };
    for (const StripEstimate& strip : location.strips) {
        if (strip.status == 2 || strip.status == 3) {
            close();
            continue;
        }
        const int offset = strip.status == 0 ? location.delta : strip.delta;
        for (int r = strip.row0; r < strip.row0 + strip.rows; ++r) {
            const int y = offset + r;
            if (canvas.IsWritten(y)) {
                close();
            } else if (run.rows > 0 && r == run.srcRow + run.rows && y == run.canvasY + run.rows) {
                ++run.rows;
            } else {
                close();
                run.srcRow = r;
                run.canvasY = y;
                run.rows = 1;
                run.shift = location.subRow;
            }
        }
    }
    close();
    if (segments.size() > kMaxSegments) {
        std::stable_sort(segments.begin(), segments.end(),
            [](const Segment& a, const Segment& b) { return a.rows > b.rows; });
        segments.resize(kMaxSegments);
        std::sort(segments.begin(), segments.end(),
            [](const Segment& a, const Segment& b) { return a.canvasY < b.canvasY; });
    }
    return segments;
}

// Follows the view back up: once two frames in a row end above the canvas
// bottom, the bottom is cut at the frame's bottom (above any fixed rows), but
// never into the first frame (canvas rows up to firstRows), so a capture scrolled upward from where it
// began keeps everything it passed. Returns the rows cut.
int Stitcher::trimBottom(int delta)
{
    const int visibleRows = frame.height - (bottomBand.confirmed ? fixedBottom : 0);
    const int bottom = delta + visibleRows;
    const int end = canvas.top + canvas.rows;
    if (bottom >= end - 4) {
        bottomPending = false;
        trimming = false;
        return 0;
    }
    if (trimming || (bottomPending && bottom <= pendingBottom + 8)) {
        trimming = true;
        bottomPending = false;
        const int t = std::min({ end - bottom, canvas.rows - visibleRows, end - firstRows });
        if (t > 0) {
            canvas.TrimBottom(end - t);
            return t;
        }
        return 0;
    }
    bottomPending = true;
    pendingBottom = bottom;
    return 0;
}

FrameResult Stitcher::AddFrame(const unsigned char* rgba)
{
    if (!rgba || canvas.width < 1 || canvas.rows < 1) {
        rowsAddedLast = 0;
        FrameResult result;
        result.top = canvas.top;
        result.rows = canvas.rows;
        return result;
    }
    ReduceFrame(rgba, imageWidth, selX, selY, selW, selH, &frame);
    return AddReducedFrame();
}

// Rows at the selection's edges that did not move since the previous frame
// while others did: a fixed header or footer, or page rows that repeat. A
// footer found now was stitched with the last placed frame when that frame
// ended the canvas; those rows are held (no longer marked written), so that
// this frame's page rows take their place.
void Stitcher::updateFixedRows()
{
    const FixedRows fixed = FindFixedRows(previous, frame);
    const int H = frame.height;
    if (!fixed.moved || fixed.top + fixed.bottom > H / 2)
        return;
    if (fixed.bottom > 0) {
        const int end = canvas.top + canvas.rows;
        const int from = lastDelta + H - fixed.bottom;
        if (end > from && end <= lastDelta + H)
            canvas.MarkWritten(std::max(from, canvas.top), end, false);
    }
    fixedTop = fixed.top;
    fixedBottom = fixed.bottom;
}

// Follows each band over the placed frames: a band confirms once it stayed
// put over two pairs while the page scrolled by more than its height (and 24
// rows), which page rows that merely repeat do not survive.
void Stitcher::trackBands(int scrolledRows)
{
    const int H = frame.height;
    const auto track = [&](BandTrack& band, int rows, int row0) {
        if (rows < 1) {
            band = BandTrack();
            return;
        }
        if (band.confirmed)
            return;
        // A band that holds nothing but rows the page shows elsewhere is no
        // evidence of a bar.
        if (!HasOwnDetail(frame, row0, row0 + rows, fixedTop, H - fixedBottom))
            return;
        ++band.pairs;
        band.movedRows += scrolledRows;
        band.confirmed = band.pairs >= 2 && band.movedRows >= std::max(24, rows);
    };
    track(topBand, fixedTop, 0);
    track(bottomBand, fixedBottom, H - fixedBottom);
    if (bottomBand.confirmed)
        firstRows = std::min(firstRows, selH - fixedBottom);
}

// The aligner's offset is taken when the whole overlap confirms it: no offset
// in the search range matches clearly better, and the best other one clearly
// worse. Otherwise every offset of the range is searched, coarse to fine.
Stitcher::Placement Stitcher::place(const LocateResult& location, int predicted, bool stepKnown)
{
    constexpr double kExactError = 1.0; // grey levels: a match of still content
    constexpr double kMaxError = 16.0; // beyond this nothing is a match
    Placement placement;
    const int H = frame.height;
    const int row0 = fixedTop;
    const int row1 = H - fixedBottom;
    if (H < 192 || row1 - row0 < 64)
        return placement;
    const int minRows = std::max(32, (row1 - row0) / 8);
    const int factor = missCount < 1 ? 1 : missCount == 1 ? 2 : missCount == 2 ? 4 : 8;
    const long long radius = std::min<long long>(static_cast<long long>(factor) * (H - 96), 24000);
    const int lo
        = static_cast<int>(std::max<long long>(static_cast<long long>(lastDelta) - radius, -(1LL << 30)));
    const int hi
        = static_cast<int>(std::min<long long>(static_cast<long long>(lastDelta) + radius, 1LL << 30));
    // The offset to confirm: the aligner's, or where the remembered step
    // leads when the aligner found nothing (pages of thin light text fail its
    // texture test). Confirming takes the two best coarse minima, the search
    // of the whole range eight.
    constexpr int kConfirmCandidates = 2;
    constexpr int kSearchCandidates = 8;
    const bool stepped = !location.found && predicted != lastDelta;
    const bool confirming = location.found || stepped;
    const int candidate = location.found ? location.delta : predicted;
    search.Prepare(frame, canvas, row0, row1, lo, hi, minRows, predicted,
        confirming ? kConfirmCandidates : kSearchCandidates,
        location.found ? std::vector<int> { location.delta, predicted }
                       : std::vector<int> { predicted, lastDelta });

    const auto confident = [&](const std::vector<OverlapScore>& scores) {
        if (scores.empty() || scores[0].trimmed > kMaxError)
            return false;
        if (scores[0].trimmed <= kExactError || scores.size() == 1)
            return true;
        return scores[1].trimmed >= 1.5 * scores[0].trimmed + 1.0;
    };
    if (confirming) {
        const std::vector<OverlapScore> scores
            = search.Refine(frame, canvas, { candidate }, kConfirmCandidates, predicted);
        if (!scores.empty() && scores[0].delta == candidate && confident(scores)
            && (scores.size() == 1 || ShiftSearch::ClearlyBetter(scores[0], scores[1]))) {
            placement.found = true;
            placement.delta = candidate;
            placement.error = scores[0].trimmed;
            placement.subRow = location.found ? location.subRow : 0.0;
            return placement;
        }
    }
    placement.searched = true;
    // The predicted offset and the last one are always among the candidates:
    // on a page with long blank stretches many offsets match equally, and
    // the tie must be able to go to the step the scrolling is taking.
    search.Widen(kSearchCandidates);
    const std::vector<OverlapScore> scores
        = search.Refine(frame, canvas, { predicted, lastDelta }, kSearchCandidates, predicted);
    if (!confident(scores))
        return placement;
    // An exact match that an offset clearly apart matches just as well, over
    // alike detail (a pattern of alike tiles or rows), says nothing of where
    // the frame lies:
    // the frame may as well have left the canvas, its true place beyond the
    // rows stitched so far. Once the scrolling has a step, such a tie is
    // taken only where that step leads or where the page rests; any other
    // offset would be a guess, and a wrong one misplaces every row after it.
    // The first move has no step to go by and takes the least move, as a
    // list of alike rows scrolled by a wheel needs.
    if (stepKnown && scores.size() > 1 && ShiftSearch::Tied(scores[0], scores[1])
        && scores[0].delta != predicted && scores[0].delta != lastDelta) {
        placement.ambiguous = true;
        return placement;
    }
    placement.found = true;
    placement.delta = scores[0].delta;
    placement.error = scores[0].trimmed;
    placement.subRow = location.found && location.delta == placement.delta ? location.subRow : 0.0;
    return placement;
}

std::vector<Segment> ChangedRows(
    const FrameView& frame, const Canvas& canvas, int delta, int row0, int row1, double shift)
{
    // A row differs when a few of its samples differ by more than noise: one
    // tile of a row of tiles drawn anew is enough.
    constexpr int kSampleChange = 16;
    constexpr int kJoinGap = 4; // runs this close are one run
    const int w = frame.width;
    const int minSamples = std::max(2, w / 100);
    std::vector<Segment> runs;
    Segment run;
    run.shift = shift;
    int lastChanged = -1;
    for (int r = std::max(row0, 0); r < std::min(row1, frame.height); ++r) {
        const int y = delta + r;
        if (!canvas.IsWritten(y) || y < canvas.origin || y >= canvas.origin + canvas.capacity)
            continue;
        const unsigned char* a = frame.luma.data() + static_cast<std::size_t>(r) * w;
        const unsigned char* b = canvas.Row(y);
        // A row at rest is ruled out by one sum over it.
        if (SumAbsDiff(a, b, w) <= kSampleChange * minSamples)
            continue;
        int differing = 0;
        for (int x = 0; x < w && differing < minSamples; ++x)
            differing += std::abs(int(a[x]) - int(b[x])) > kSampleChange ? 1 : 0;
        if (differing < minSamples)
            continue;
        // Rows between two changed ones are taken along when they lie on
        // written rows at the same offset: they are the same as before.
        if (run.rows > 0 && r - lastChanged <= kJoinGap && canvas.RangeWritten(run.canvasY, y + 1)) {
            run.rows = r - run.srcRow + 1;
        } else {
            if (run.rows > 0)
                runs.push_back(run);
            run.srcRow = r;
            run.canvasY = y;
            run.rows = 1;
        }
        lastChanged = r;
    }
    if (run.rows > 0)
        runs.push_back(run);
    return runs;
}

std::vector<Segment> NewRows(
    const FrameView& frame, const Canvas& canvas, int delta, int row0, int row1, double shift)
{
    std::vector<Segment> segments;
    Segment run;
    run.shift = shift;
    for (int r = std::max(row0, 0); r < std::min(row1, frame.height); ++r) {
        const int y = delta + r;
        if (canvas.IsWritten(y)) {
            if (run.rows > 0)
                segments.push_back(run);
            run.rows = 0;
        } else if (run.rows > 0) {
            ++run.rows;
        } else {
            run.srcRow = r;
            run.canvasY = y;
            run.rows = 1;
        }
    }
    if (run.rows > 0)
        segments.push_back(run);
    return segments;
}

FrameResult Stitcher::AddReducedFrame()
{
    FrameResult result;
    rowsAddedLast = 0;
    const auto finish = [&]() {
        result.top = canvas.top;
        result.rows = canvas.rows;
        result.fixedTop = fixedTop;
        result.fixedBottom = fixedBottom;
        return result;
    };
    if (canvas.width < 1 || canvas.rows < 1 || frame.width != canvas.width || frame.height < 1)
        return finish();

    // The step memory changes only with a placed frame.
    const int savedStep = aligner.lastStep;
    const bool savedHasStep = aligner.hasLastStep;
    const int predicted = lastDelta + (savedHasStep ? savedStep : 0);
    // A frame that shows just what the placed frame before it showed is the
    // page at rest: it lies where that one lay. On a page that repeats itself
    // (a list of alike rows) the offsets a whole number of rows away match it
    // as well, and the step the scrolling took last would carry every frame
    // taken at rest further down the page. A caret blinking on the page
    // leaves it at rest too.
    const bool atRest = previousPlaced && ShowsTheSameView(previous, frame);
    const bool previousHere = previousPlaced; // the frame before lies at lastDelta
    const LocateResult location
        = atRest ? LocateResult() : aligner.Locate(frame, canvas, lastDelta, missCount);
    result.margin = location.margin;
    result.quality = location.quality;
    result.votes = location.votes;
    result.stripCount = location.stripCount;
    result.stripsAgree = location.stripsAgree;
    result.stripsFlat = location.stripsFlat;
    result.stripsDisagree = location.stripsDisagree;
    result.stripsUnreliable = location.stripsUnreliable;

    // Rows around a blinking caret hold still but are no bar.
    if (!atRest && previous.height == frame.height && previous.width == frame.width)
        updateFixedRows();
    Placement placement;
    if (atRest) {
        placement.found = true;
        placement.delta = lastDelta;
        placement.error = 0.0;
    } else {
        placement = place(location, predicted, savedHasStep);
    }
    previous = frame; // keeps the buffers' storage
    previousPlaced = placement.found;
    result.searched = placement.searched;
    result.ambiguous = placement.ambiguous;
    aligner.lastStep = savedStep;
    aligner.hasLastStep = savedHasStep;
    if (!placement.found) {
        if (missCount < 3)
            ++missCount;
        result.delta = lastDelta;
        return finish();
    }
    if (placement.delta != lastDelta) {
        aligner.lastStep = placement.delta - lastDelta;
        aligner.hasLastStep = true;
    }
    missCount = 0;
    const bool unmoved = previousHere && placement.delta == lastDelta;
    trackBands(std::abs(placement.delta - lastDelta));
    lastDelta = placement.delta;
    result.delta = placement.delta;
    result.subRow = placement.subRow;
    result.mae = placement.error;

    const int H = frame.height;
    std::vector<Segment> segments
        = NewRows(frame, canvas, placement.delta, fixedTop, H - fixedBottom, placement.subRow);
    const std::size_t solidCount = segments.size();
    const auto hold = [&](int row0, int row1) {
        const std::vector<Segment> held
            = NewRows(frame, canvas, placement.delta, row0, row1, placement.subRow);
        segments.insert(segments.end(), held.begin(), held.end());
    };
    if (!topBand.confirmed)
        hold(0, fixedTop);
    if (!bottomBand.confirmed)
        hold(H - fixedBottom, H);
    // Rows that differ from those stitched before while the page stays where
    // the frame before showed it (a picture that loaded after its row
    // scrolled in, or was drawn anew while the page moved): the rows the
    // page shows at rest take the place of those stitched before. Rows of a
    // moving frame are not taken again, as a bar not yet found or the
    // highlight under the pointer would be copied into the page. A thin
    // caret changes too few samples to count, and rows taken again are
    // bounded by twice the rows stitched, so content that keeps moving at
    // rest (a video) costs a bounded amount of memory.
    std::vector<Segment> changed;
    if (unmoved)
        changed = ChangedRows(frame, canvas, placement.delta, fixedTop, H - fixedBottom, placement.subRow);
    int added = 0;
    if (!segments.empty()) {
        int from = segments.front().canvasY;
        int to = from;
        for (const Segment& s : segments) {
            from = std::min(from, s.canvasY);
            to = std::max(to, s.canvasY + s.rows);
        }
        canvas.EnsureRange(from, to);
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const Segment& s = segments[i];
            if (i < solidCount)
                canvas.WriteRows(frame.luma.data(), s.srcRow, s.srcRow + s.rows, s.canvasY);
            added += s.rows;
        }
        rowsAddedLast = added;
        totalRows += added;
    }
    int refreshed = 0;
    for (const Segment& s : changed) {
        if (refreshedRows + s.rows > 2LL * totalRows)
            break;
        canvas.WriteRows(frame.luma.data(), s.srcRow, s.srcRow + s.rows, s.canvasY);
        segments.push_back(s);
        refreshed += s.rows;
        refreshedRows += s.rows;
    }
    // Held rows left at the canvas's ends by a band now confirmed as a bar.
    if (bottomBand.confirmed) {
        int end = canvas.top + canvas.rows;
        while (end > canvas.top + 1 && !canvas.IsWritten(end - 1))
            --end;
        canvas.TrimBottom(end);
    }
    if (topBand.confirmed) {
        int first = canvas.top;
        while (first < canvas.top + canvas.rows - 1 && !canvas.IsWritten(first))
            ++first;
        canvas.TrimTop(first);
    }
    result.trimmedRows = trimBottom(placement.delta);
    result.segments = std::move(segments);
    result.rowsAdded = added;
    result.rowsRefreshed = refreshed;
    result.status = added > 0 ? 1 : 0;
    return finish();
}

void Stitcher::ReadSegment(const unsigned char* rgba, int srcRow, int rows, unsigned char* out) const
{
    if (rows < 1 || !rgba || !out || selW < 1)
        return;
    const std::size_t stride = static_cast<std::size_t>(imageWidth) * 4;
    CopyRowsAsBgra(
        rgba + static_cast<std::size_t>(selY + srcRow) * stride + static_cast<std::size_t>(selX) * 4, stride,
        selW, rows, PixelOrder::Rgba, out);
}

void CopyRowsAsBgra(
    const unsigned char* src, std::size_t stride, int w, int rows, PixelOrder order, unsigned char* out)
{
    if (rows < 1 || w < 1 || !src || !out)
        return;
    const std::size_t outStride = static_cast<std::size_t>(w) * 4;
    for (int i = 0; i < rows; ++i) {
        const unsigned char* s = src + static_cast<std::size_t>(i) * stride;
        unsigned char* dst = out + static_cast<std::size_t>(i) * outStride;
        if (order == PixelOrder::Bgra) {
            std::memcpy(dst, s, outStride);
            continue;
        }
        for (int x = 0; x < w; ++x, s += 4, dst += 4) {
            dst[0] = s[2];
            dst[1] = s[1];
            dst[2] = s[0];
            dst[3] = s[3];
        }
    }
}

namespace {

unsigned char clampByte(double v)
{
    const int i = static_cast<int>(v + 0.5);
    return static_cast<unsigned char>(std::clamp(i, 0, 255));
}

// Catmull-Rom resampling of n source rows shifted by a fraction of a row;
// each row holds `stride` bytes of pixels, source rows lie srcStride apart.
void resampleRows(const unsigned char* src, std::size_t srcStride, int n, int m, double shift,
    std::size_t stride, unsigned char* dst)
{
    for (int j = 0; j < m; ++j) {
        const double t = j + shift;
        const double k = std::floor(t);
        const double f = t - k;
        const int ki = static_cast<int>(k);
        const double weights[4] = { ((-0.5 * f + 1.0) * f - 0.5) * f, (1.5 * f - 2.5) * f * f + 1.0,
            ((-1.5 * f + 2.0) * f + 0.5) * f, (0.5 * f - 0.5) * f * f };
        const unsigned char* rows[4];
        for (int i = 0; i < 4; ++i)
            rows[i] = src + static_cast<std::size_t>(std::clamp(ki - 1 + i, 0, n - 1)) * srcStride;
        unsigned char* out = dst + static_cast<std::size_t>(j) * stride;
        for (std::size_t x = 0; x < stride; x += 4) {
            for (std::size_t ch = 0; ch < 3; ++ch) {
                const double sum = weights[0] * rows[0][x + ch] + weights[1] * rows[1][x + ch]
                    + weights[2] * rows[2][x + ch] + weights[3] * rows[3][x + ch];
                out[x + ch] = clampByte(sum);
            }
            out[x + 3] = rows[1][x + 3];
        }
    }
}

} // namespace

int Stitcher::Compose(const unsigned char* const* segments, const int* canvasYs, const int* rowCounts,
    const double* shifts, int count, int top, int canvasRows, int width, unsigned char* out, bool useShifts,
    int* filled, const std::size_t* strides)
{
    if (filled)
        *filled = 0;
    if (width < 1 || canvasRows < 1 || !out)
        return 0;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    const auto row = [&](int r) { return out + static_cast<std::size_t>(r) * stride; };
    std::vector<unsigned char> covered(static_cast<std::size_t>(canvasRows), 0);
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned char* src = segments ? segments[i] : nullptr;
        const int n = rowCounts ? rowCounts[i] : 0;
        const long long y = canvasYs ? static_cast<long long>(canvasYs[i]) - top : -1;
        if (!src || n < 1 || y < 0 || y >= canvasRows)
            continue;
        const int yi = static_cast<int>(y);
        const int m = std::min(n, canvasRows - yi);
        if (m < 1)
            continue;
        const double shift = (shifts && useShifts) ? shifts[i] : 0.0;
        const std::size_t srcStride = strides ? strides[i] : stride;
        if (std::abs(static_cast<float>(shift)) >= 0.05f)
            resampleRows(src, srcStride, n, m, shift, stride, row(yi));
        else if (srcStride == stride)
            std::memcpy(row(yi), src, static_cast<std::size_t>(m) * stride);
        else
            for (int r = 0; r < m; ++r)
                std::memcpy(row(yi + r), src + static_cast<std::size_t>(r) * srcStride, stride);
        std::fill_n(covered.begin() + yi, m, 1);
        written += m;
    }

    int fill = 0;
    if (!covered[0]) {
        if (canvasRows == 1)
            return written;
        std::memcpy(row(0), row(1), stride);
        ++fill;
    }
    for (int r = 1; r < canvasRows; ++r) {
        if (!covered[static_cast<std::size_t>(r)]) {
            std::memcpy(row(r), row(r - 1), stride);
            ++fill;
        }
    }
    if (filled)
        *filled = fill;
    return written;
}

} // namespace scroll
