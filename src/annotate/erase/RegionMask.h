#pragma once

#include "annotate/erase/PixelBuffer.h"

namespace kivrel::erase {

// What the region mask and the erase source found out about one region.
struct RegionMaskStats {
    bool whole = false; // the mask covers the whole region grown by its margin
    double bandDeviation = 0.0; // median distance of the ring to its edge colours
    int threshold = 0; // foreground threshold, 12 to 96
    int foregroundPixels = 0; // region pixels farther than the threshold from the background
    int maskPixels = 0; // set pixels of the mask
    bool textureBranch = false; // filled from patches
    double subjectFraction = 0.0;
};

// Decides which pixels of `region` (buffer coordinates) must be filled: the
// marked content that stands out from the background estimated from a ring
// around the region, or the whole region when the content covers it. Fills
// `stats`, `cleaned` (the buffer with stray marks outside the mask replaced
// by the background estimate) and `background` (the estimate) when given.
Mask buildRegionMask(const PixelBuffer& buffer, const QRect& region, RegionMaskStats* stats,
    PixelBuffer* cleaned = nullptr, PixelBuffer* background = nullptr);

// Sets every mask pixel of `rect` where `image` and `predicted` differ by
// more than `tolerance` in some channel.
void addResidualToMask(
    const PixelBuffer& image, const PixelBuffer& predicted, Mask& mask, const QRect& rect, int tolerance);

} // namespace kivrel::erase
