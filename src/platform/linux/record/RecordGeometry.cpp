#include "platform/linux/record/RecordGeometry.h"

#include <algorithm>
#include <cmath>

namespace kivrel::platform {

namespace {

int evenAtLeast16(double pixels)
{
    const int value = static_cast<int>(std::floor(pixels)) & ~1;
    return std::max(16, value);
}

} // namespace

RecordGeometry recordGeometry(
    const QSize& displayPoints, const QRect& monitorPixels, double scale, const QRect& region)
{
    RecordGeometry out;
    const QRect display(QPoint(0, 0), displayPoints);
    out.sourcePoints = (region.width() >= 1 && region.height() >= 1) ? region.intersected(display) : display;
    out.outSize = QSize(
        evenAtLeast16(out.sourcePoints.width() * scale), evenAtLeast16(out.sourcePoints.height() * scale));
    if (out.sourcePoints.isEmpty())
        return out;
    const int left = static_cast<int>(std::floor(out.sourcePoints.x() * scale));
    const int top = static_cast<int>(std::floor(out.sourcePoints.y() * scale));
    const int right = static_cast<int>(std::floor((out.sourcePoints.x() + out.sourcePoints.width()) * scale));
    const int bottom
        = static_cast<int>(std::floor((out.sourcePoints.y() + out.sourcePoints.height()) * scale));
    out.grabPixels = QRect(QPoint(left, top) + monitorPixels.topLeft(), QSize(right - left, bottom - top))
                         .intersected(monitorPixels);
    // An odd last column or row is left out rather than the picture scaled.
    out.grabPixels.setWidth(std::min(out.grabPixels.width(), out.outSize.width()));
    out.grabPixels.setHeight(std::min(out.grabPixels.height(), out.outSize.height()));
    return out;
}

} // namespace kivrel::platform
