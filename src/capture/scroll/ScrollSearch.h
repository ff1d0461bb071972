#pragma once

// Whole-frame checks of where a frame lies on the canvas: rows that do not
// move between two frames, the error of a whole overlap in fractions of a
// grey level, and a coarse-to-fine search of every vertical shift in a range.

#include "capture/scroll/ScrollFrame.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace scroll {

// Rows at the top and bottom of the selection that hold the same samples in
// two frames while the rows between them moved: fixed headers, footers and
// bars. Blank page rows that happen to match are not counted.
struct FixedRows {
    int top = 0;
    int bottom = 0;
    bool moved = false; // some rows differ between the two frames
};
FixedRows FindFixedRows(const FrameView& previous, const FrameView& current);
// Whether `current` shows the page just where `previous` showed it: every
// row the same, or the samples that differ all inside one box the size of a
// text caret (a caret blinking on a page at rest), with rows of detail
// outside the box that held still.
bool ShowsTheSameView(const FrameView& previous, const FrameView& current);
// The largest box of differing samples ShowsTheSameView lets pass: reduced
// columns and rows.
constexpr int kCaretColumns = 4;
constexpr int kCaretRows = 64;
// Whether some row of frame rows [row0, row1) that is not blank shows
// nowhere in the moving rows [moving0, moving1): what a bar shows, and page
// rows that merely repeat (grid padding, glyph stems) do not.
bool HasOwnDetail(const FrameView& frame, int row0, int row1, int moving0, int moving1);

// Columns summed into one block by SumColumnBlocks.
constexpr int kBoundBlockColumns = 16;
// out[k] = the sum of row[16k .. min(16k + 16, width)), for k < blocks.
void SumColumnBlocks(const unsigned char* row, int width, int blocks, std::uint16_t* out);
// For each of `rows` rows of block sums, `stride` (a multiple of
// kBoundRowGroup, padded with zeros) apart: the sum of |a[k] - b[k]| over
// the row, divided by the samples of a row (`width`).
constexpr std::size_t kBoundRowGroup = 16;
void BlockRowErrors(
    const std::uint16_t* a, const std::uint16_t* b, int stride, int rows, int width, float* out);

// out[k] = the rounded mean of row[4k .. min(4k + 4, width)), for k < count.
void PoolMeans(const unsigned char* row, int width, std::size_t count, unsigned char* out);

// How well frame rows [row0, row1) match the canvas at one offset, over the
// rows that fall on written canvas rows.
struct OverlapScore {
    int delta = 0;
    int rows = 0; // rows compared
    double trimmed = -1; // mean of the best two thirds of the row errors; -1 not compared
    double mean = -1; // mean of all row errors
    double texture = 0; // row texture of the compared frame rows, per sample
};

class ShiftSearch {
public:
    // Scores offset `delta` at full resolution; rows < minRows leaves the
    // score uncompared.
    OverlapScore Score(
        const FrameView& frame, const Canvas& canvas, int row0, int row1, int delta, int minRows) const;

    // Coarse errors of every offset in [lo, hi] from every few rows and
    // pooled columns; keeps their local minima, best first. Only the first
    // `keep` minima are wanted (0: all of them): an offset whose error is
    // bound to exceed the keep-th best minimum found so far is left
    // unfinished. The kept minima come out as the whole pass gives them; when
    // that cannot be shown, the unfinished offsets are finished. `seeds` are
    // scored first, so that the bound is low from the start.
    void Prepare(const FrameView& frame, const Canvas& canvas, int row0, int row1, int lo, int hi,
        int minRows, int predicted, int keep = 0, const std::vector<int>& seeds = {});
    // Makes the first `keep` minima of the last Prepare exact as well.
    void Widen(int keep);
    // The coarse local minima, best first.
    const std::vector<int>& Minima() const { return minima_; }
    // Refines at full resolution the `maxCandidates` best coarse minima and
    // the `seeds`, each with its neighbours. Returns the best score first,
    // then the best one clearly apart from it (the runner-up) when there is
    // one; empty when no offset overlaps minRows written rows. With
    // `skipHopeless`, an offset whose error is bound to lie past what both
    // answers can be is not scored (a bound from column-block sums, which
    // costs a fraction of a score); the answers are the same.
    std::vector<OverlapScore> Refine(const FrameView& frame, const Canvas& canvas,
        const std::vector<int>& seeds, int maxCandidates, int predicted, bool skipHopeless = true);

    // Whether a is the better match: a clearly lower error (trimmed, then over
    // all rows), else clearly more texture matched, else the offset nearer to
    // `predicted`.
    static bool Better(const OverlapScore& a, const OverlapScore& b, int predicted);
    // The best of scores[pool] by the order of Better, every tolerance taken
    // from the pool's best value.
    static std::size_t BestOf(
        const std::vector<OverlapScore>& scores, std::vector<std::size_t> pool, int predicted);
    // Whether two errors are the same for accepting a match (SameError) and
    // for ranking offsets (SameRank). Screen rows of still content come back
    // exact, so a misplaced heading that adds a few hundredths of a level
    // over a blank overlap ranks below the offset that matches it.
    static bool SameError(double a, double b);
    static bool SameRank(double a, double b);
    // a is better than b by its error alone, not by a tie rule.
    static bool ClearlyBetter(const OverlapScore& a, const OverlapScore& b);
    // Nothing but nearness to the predicted offset tells a from b: the same
    // errors over alike detail.
    static bool Tied(const OverlapScore& a, const OverlapScore& b);

    int coarseOffsets = 0; // offsets the last Search scored coarsely
    int refinedOffsets = 0; // offsets the last Refine scored
    long long coarseRowsCompared = 0; // coarse rows the last Prepare and Widen compared

private:
    void buildCoarse(const FrameView& frame, const Canvas& canvas, int row0, int row1, int lo, int hi);
    // Continues the coarse error of offset index i; leaves it unfinished once
    // it must exceed `bound`.
    void advance(int i, double bound);
    // Brings every offset to a final value or an unfinished one, keeping the
    // first `keep` minima exact, then collects the minima.
    void scan(int keep);
    void collectMinima();
    // Refine's scoring of `offsets` (sorted), leaving out those that cannot
    // be either answer.
    void scoreLikely(const FrameView& frame, const Canvas& canvas, const std::vector<int>& offsets,
        int radius, std::vector<OverlapScore>* scores);
    bool minimaExact(int keep) const;

    int row1_ = 0;
    int minRows_ = 0;
    std::vector<int> minima_; // coarse local minima, best first
    int step_ = 1; // frame rows between coarse rows
    int pooledWidth_ = 0;
    int row0_ = 0;
    int coarseRows_ = 0;
    int canvasFrom_ = 0; // first canvas row of the coarse canvas copy
    int canvasRows_ = 0;
    std::vector<unsigned char> frameCoarse_; // coarseRows_ x pooledWidth_
    std::vector<unsigned char> canvasCoarse_; // per phase, rows of that phase, pooledWidth_ each
    std::vector<int> phaseStart_; // index of each phase's first row in canvasCoarse_
    std::vector<unsigned char> canvasWritten_; // per canvas row of the copy
    std::vector<int> writtenPrefix_;
    std::vector<double> coarse_; // per offset of [lo_, lo_ + count); infinite while unfinished
    std::vector<long long> partial_; // the sum of an unfinished offset so far
    std::vector<int> rowsDone_; // chunks summed of an unfinished offset; -1 once final
    std::vector<int> chunkOrder_; // chunks of coarse rows, the most detailed first
    std::vector<int> seeds_;
    std::vector<std::pair<double, int>> candidates_;
    int lo_ = 0;
    int predicted_ = 0;
    int exactMinima_ = 0; // minima known to be exact; past every minimum once all offsets are final
    double lowestCut_ = 0.0; // the lowest bound an offset was left unfinished at
    mutable std::vector<float> rowErrors_;
    // Refine's bounds: sums of column blocks of the frame's rows and of the
    // canvas rows the offsets reach.
    std::vector<std::uint16_t> frameBlocks_;
    std::vector<std::uint16_t> canvasBlocks_;
    std::vector<float> boundErrors_;
};

} // namespace scroll
