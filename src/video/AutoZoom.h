#pragma once

// Zoom segments proposed from recorded clicks, and the zoom track: the crop
// rectangle of the source video sampled every few tens of milliseconds,
// with spring-smoothed zoom and a focus that follows the recorded cursor.
// Times are source milliseconds; positions and sizes video pixels.

#include "video/VideoEffects.h"

#include <QList>
#include <QPointF>
#include <QRectF>

namespace kivrel::record {
struct InputStore;
}

namespace kivrel::video {

struct AutoZoomOptions {
    bool enabled = false;
    double level = 0.67; // fraction of the frame a zoom shows
    double focusMs = 1200; // length of one click's zoom
    double mergeGapMs = 300;
    double spanStartMs = 0; // the kept span
    double spanEndMs = 0;
    double videoWidth = 0;
    double videoHeight = 0;
};

struct ZoomState {
    double zoom = 1; // magnification now
    double focusX = 0; // cursor-derived focus
    double focusY = 0;
    double strength = 0; // 0 to 1
    double targetZoom = 1; // full magnification of the chosen segment
    double centerX = 0; // centre of the chosen segment's rectangle
    double centerY = 0;
    double segmentStartMs = 0; // identity of the chosen segment
};

// Sample i is the crop (xs[i], ys[i], widths[i], heights[i]) at times[i];
// times never decrease. Empty means no zoom.
struct ZoomTrack {
    QList<double> times;
    QList<double> xs;
    QList<double> ys;
    QList<double> widths;
    QList<double> heights;

    QRectF rectAt(double timeMs, double videoWidth, double videoHeight) const;

    bool operator==(const ZoomTrack&) const = default;
};

struct AutoZoom {
    // The steps and ease times the editor and export build tracks with.
    static constexpr double kInMs = 1520;
    static constexpr double kOutMs = 1015;
    static constexpr double kStepMs = 33;
    // A track never holds more samples than this: a longer span is sampled
    // with a wider step (about 19 hours at the usual step).
    static constexpr qsizetype kMaxSamples = 2 * 1024 * 1024;

    static QList<ZoomSegment> detect(const record::InputStore& input, const AutoZoomOptions& options);
    static bool mousePosAt(const record::InputStore& input, double timeMs, QPointF* pos);
    static bool zoomState(const QList<ZoomSegment>& segments, double timeMs, double inMs, double outMs,
        double videoWidth, double videoHeight, const record::InputStore* input, ZoomState* state);
    static ZoomTrack buildTrack(const QList<ZoomSegment>& segments, const record::InputStore* input,
        double videoWidth, double videoHeight, double spanStartMs, double spanEndMs, double inMs,
        double outMs, double smoothness, double stepMs);
};

// Sorts the mouse and key events by time, keeping the order of equal times.
// Files made elsewhere need not be in time order, and every lookup by time
// searches them by halves: call it once where a store is loaded.
void sortEventsByTime(record::InputStore& input);

} // namespace kivrel::video
