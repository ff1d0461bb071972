#pragma once

// Locating a reduced frame on the reduced canvas: column-pooled prefix sums,
// textured bands, a robust row error, phase correlation and the decision
// that combines them (Locate).

#include "capture/scroll/ScrollFrame.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace scroll {

// Iterative radix-2 transform of re.size() points (a power of two); the
// inverse is scaled by 1/n. Nothing happens for fewer than two points.
void FftInPlace(std::vector<float>& re, std::vector<float>& im, bool inverse);

// One 48-row strip of a located frame.
struct StripEstimate {
    int row0 = 0;
    int rows = 0;
    int delta = 0;
    float mae = -2.0f;
    float confidence = 0.0f;
    float texture = 0.0f;
    int status = 0; // 0 flat, 1 agrees with the offset, 2 disagrees, 3 unreliable
    bool fromGlobal = false;
};

struct LocateResult {
    bool found = false;
    int delta = 0; // canvas row of the frame's row 0
    double mae = -1.0;
    double margin = 0.0;
    double quality = 0.0;
    int votes = 0;
    bool consistent = true;
    double subRow = 0.0;
    int stripCount = 0;
    int stripsAgree = 0;
    int stripsFlat = 0;
    int stripsDisagree = 0;
    int stripsUnreliable = 0;
    std::vector<StripEstimate> strips;
};

// The result of one band search.
struct BandCandidate {
    bool found = false;
    int delta = 0;
    int start = -1;
    int height = 0;
    float mae = 0.0f;
    double margin = 0.0;
    double quality = 0.0;
    double confidence = 0.0;
};

class Aligner {
public:
    void Reset();

    // Cumulative pooled sums of the written canvas rows [y0, y1).
    bool BuildPrefix(const Canvas& canvas, int y0, int y1);
    void FrameBandPool(const FrameView& frame, int row0, int rows, int* out) const;
    // The most textured start of a band of `band` rows in [lo, hi), or -1.
    int ChooseBand(const FrameView& frame, int lo, int hi, int band) const;
    // Mean of the best two thirds of the per-row errors between frame rows
    // and canvas rows, or -1 when they cannot be compared.
    float BandMaeFull(const Canvas& canvas, const FrameView& frame, int frameRow0, int canvasY0, int rows,
        int minRows) const;
    // Sub-sample shift s such that a[i + s] lines up with b[i].
    double PhaseShift1D(const std::vector<float>& a, const std::vector<float>& b) const;

    LocateResult Locate(const FrameView& frame, const Canvas& canvas, int hint, int misses);

    int y0 = 0;
    int y1 = 0;
    int cols = 0;
    int lastStep = 0;
    bool hasLastStep = false;
    int pool = 1;
    std::vector<std::int32_t> prefix;
    std::vector<std::int64_t> costs;
    std::vector<std::int32_t> bandPrefix;

private:
    BandCandidate searchBand(const FrameView& frame, const Canvas& canvas, int regionBegin, int regionEnd,
        int bandHeight, int lo, int hi, const BandCandidate* const* earlier, int earlierCount);
    void buildBandPrefix(const FrameView& frame, int row0, int rows);
    std::int64_t pooledDistance(int bandRow0, int bandRow1, int canvasRow0, int canvasRow1) const;

    // Scratch lists; their contents never outlive one call.
    mutable std::vector<std::pair<float, int>> bandErrors_;
    mutable std::vector<std::pair<float, int>> stripCosts_;
    mutable std::vector<std::pair<std::int64_t, int>> costOrder_;
    mutable std::vector<int> poolScratch_;
    mutable std::vector<float> rowErrors_;
    mutable std::vector<float> bandErrorCache_; // one band search's errors by offset
    mutable std::vector<double> hann_;
    mutable std::vector<float> spectra_[4]; // PhaseShift1D's buffers, kept between calls
};

} // namespace scroll
