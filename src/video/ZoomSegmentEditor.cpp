#include "video/ZoomSegmentEditor.h"

#include "video/VideoEffects.h"
#include "video/VideoRounding.h"

#include <algorithm>
#include <cmath>

namespace kivrel::video {

namespace {

double onGrid(double timeMs)
{
    return roundHalfAway(timeMs / 10) * 10;
}

double rangeLimit(double minStartMs, double limitMs, double fallbackLimitMs)
{
    return minStartMs < limitMs ? limitMs : fallbackLimitMs;
}

std::pair<double, double> placeRange(double gridStart, double length, double minStartMs, double limit)
{
    double start = std::max(minStartMs, gridStart);
    if (limit < start + length)
        start = std::max(limit - length, minStartMs);
    start = std::max(start, 0.0);
    return { start, std::max(start, std::min(limit, start + length)) };
}

} // namespace

double ZoomSegmentEditor::evenClamp(double value, double maximum)
{
    const double r = std::max(lowerToEven(roundHalfAway(value)), 0.0);
    if (maximum >= 0 && r > maximum)
        return std::max(lowerToEven(std::min(maximum, kRoundLimit)), 0.0);
    return r;
}

double ZoomSegmentEditor::levelOf(const ZoomSegment& segment, double videoWidth)
{
    if (videoWidth <= 0 || segment.width <= 0)
        return 1;
    return videoWidth / segment.width;
}

void ZoomSegmentEditor::applyRect(
    ZoomSegment& segment, double level, double centerX, double centerY, double videoWidth, double videoHeight)
{
    if (!(videoWidth > 0) || !(videoHeight > 0))
        return;
    const double lv = std::isnan(level) ? kMinLevel : std::clamp(level, kMinLevel, kMaxLevel);
    const double w = std::max(kMinCropSize, evenClamp(videoWidth / lv, videoWidth));
    const double h = std::max(kMinCropSize, evenClamp(videoHeight / lv, videoHeight));
    segment.x = evenClamp(centerX - w / 2, videoWidth - w);
    segment.y = evenClamp(centerY - h / 2, videoHeight - h);
    segment.width = w;
    segment.height = h;
}

std::pair<double, double> ZoomSegmentEditor::clampAddRange(
    double timeMs, double lengthMs, double minStartMs, double limitMs, double fallbackLimitMs)
{
    const double length = std::max(roundHalfAway(lengthMs), kMinAddMs);
    return placeRange(onGrid(timeMs), length, minStartMs, rangeLimit(minStartMs, limitMs, fallbackLimitMs));
}

std::pair<double, double> ZoomSegmentEditor::clampTapRange(
    double timeMs, double lengthMs, double minStartMs, double limitMs, double fallbackLimitMs)
{
    const double length = std::max(roundHalfAway(lengthMs), kMinAddMs);
    return placeRange(
        onGrid(timeMs - length / 2), length, minStartMs, rangeLimit(minStartMs, limitMs, fallbackLimitMs));
}

std::pair<double, double> ZoomSegmentEditor::clampDragRange(
    double aMs, double bMs, double minStartMs, double limitMs, double fallbackLimitMs, double minLengthMs)
{
    const double minLength = std::max(roundHalfAway(minLengthMs), kMinDragMs);
    const double limit = rangeLimit(minStartMs, limitMs, fallbackLimitMs);
    double start = onGrid(std::min(aMs, bMs));
    double end = onGrid(std::max(aMs, bMs));
    if (start < minStartMs)
        start = minStartMs;
    if (end > limit)
        end = limit;
    if (end - start < minLength) {
        if (start + minLength > limit) {
            start = std::max(limit - minLength, minStartMs);
            end = limit;
        } else {
            end = start + minLength;
        }
    }
    start = std::max(start, 0.0);
    return { start, std::max(start, end) };
}

QRectF cameraQuad(const QRectF& rect, double pointX, double pointY, double zoom)
{
    const double z = zoom > 0 ? zoom : 1.0;
    if (z <= 1.0001)
        return rect;
    const QPointF topLeft = rect.center() - QPointF(z * pointX, z * pointY);
    return QRectF(topLeft, QSizeF(rect.width() * z, rect.height() * z));
}

} // namespace kivrel::video
