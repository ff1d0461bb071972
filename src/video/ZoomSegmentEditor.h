#pragma once

// Rules every zoom edit of the video editor obeys: crop rectangles with even
// pixel sizes inside the video, time ranges on a 10 ms grid inside the kept
// span. And the rectangle a whole frame is drawn into at a zoom.

#include <QRectF>

#include <utility>

namespace kivrel::video {

struct ZoomSegment;

struct ZoomSegmentEditor {
    static constexpr double kMinLevel = 1.01;
    static constexpr double kMaxLevel = 4;
    static constexpr double kMinCropSize = 16;
    static constexpr double kMinAddMs = 300;
    static constexpr double kMinDragMs = 100;

    // value rounded, made even and at least 0; at most `maximum` (lowered to
    // even) unless that is negative (no maximum).
    static double evenClamp(double value, double maximum);
    static double levelOf(const ZoomSegment& segment, double videoWidth);
    static void applyRect(ZoomSegment& segment, double level, double centerX, double centerY,
        double videoWidth, double videoHeight);
    static std::pair<double, double> clampAddRange(
        double timeMs, double lengthMs, double minStartMs, double limitMs, double fallbackLimitMs);
    static std::pair<double, double> clampTapRange(
        double timeMs, double lengthMs, double minStartMs, double limitMs, double fallbackLimitMs);
    static std::pair<double, double> clampDragRange(double aMs, double bMs, double minStartMs, double limitMs,
        double fallbackLimitMs, double minLengthMs);
};

// The rectangle a frame is drawn into so that it is magnified by `zoom` and
// its point (pointX, pointY) (from rect's top-left, in rect's units) lies on
// the centre of rect.
QRectF cameraQuad(const QRectF& rect, double pointX, double pointY, double zoom);

} // namespace kivrel::video
