#pragma once

#include "annotate/erase/PixelBuffer.h"

namespace kivrel::erase {

struct SubjectStats {
    bool ok = false; // accepted: the subject covers 0.005..0.97 of the region
    double fraction = 0.0; // share of the region in the subject mask
    int iterations = 0; // graph cuts performed
    int downsample = 1; // cell size of the grid in pixels
};

// Separates what stands out in `region` from the background around it by
// colour models and an iterated graph cut on a grid of at most 112 x 112
// cells. Returns the subject mask, or the whole clipped region when the
// segmentation cannot be trusted.
Mask segmentSubject(const PixelBuffer& buffer, const QRect& region, SubjectStats* stats);

} // namespace kivrel::erase
