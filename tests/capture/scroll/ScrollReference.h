#pragma once

// The reference every scrolling capture is held to: a plain exhaustive
// search of the vertical shift between two consecutive frames over the whole
// frame, with no shortcut, no band and no memory beyond the last shift.

#include <QImage>
#include <QRect>

#include <vector>

namespace scroll {
struct FrameView;
}

namespace kivrel::test {

// The shift v such that the frame's row r shows what the previous frame's
// row r + v showed: the least mean of the best two thirds of the per-row grey
// mean absolute differences (kept in fractions of a level) over an overlap of
// at least max(32, H / 8) rows. Equal errors go to the shift nearest
// `lastShift`.
int exhaustiveShift(const scroll::FrameView& previous, const scroll::FrameView& frame, int lastShift);

// Where the exhaustive search puts each frame's top row, frame after frame,
// relative to the first frame's (so the first entry is 0). The frames are
// reduced over `selection` as the stitcher reduces them.
std::vector<int> exhaustivePlacements(const std::vector<QImage>& frames, const QRect& selection);

} // namespace kivrel::test
