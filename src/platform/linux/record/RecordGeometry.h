#pragma once

#include <QRect>
#include <QSize>

namespace kivrel::platform {

// Where a screen recording reads and how large its video is.
struct RecordGeometry {
    QRect sourcePoints; // in points, relative to the display
    QRect grabPixels; // in root-window pixels
    QSize outSize; // even, at least 16 x 16
};

// `displayPoints` is the display's size in points, `monitorPixels` its
// rectangle on the root window, `scale` its pixels per point. A region
// without a positive width and height means the whole display; one reaching
// past the display is clipped to it.
RecordGeometry recordGeometry(
    const QSize& displayPoints, const QRect& monitorPixels, double scale, const QRect& region);

} // namespace kivrel::platform
