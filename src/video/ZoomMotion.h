#pragma once

// How zoom moves: cubic-bezier easing, the strength of one zoom segment over
// time, damped springs stepped in fixed steps, and the focus that follows
// the cursor inside the zoomed view. Pure and deterministic; nothing here
// allocates. Times are milliseconds, positions source video pixels.

#include <QPointF>

namespace kivrel::video {

struct SpringState {
    double value = 0;
    double velocity = 0; // value units per second
    bool started = false;
};

struct SpringConfig {
    double stiffness = 0;
    double damping = 0;
    double mass = 1;
    double restDisplacement = 0;
    double restVelocity = 0;
};

struct ZoomSmootherValues {
    double zoom = 1;
    double x = 0;
    double y = 0;
};

struct ZoomSmoother {
    SpringState zoom;
    SpringState x;
    SpringState y;

    // The next step starts each spring on its target.
    void initWith(double zoomValue, double xValue, double yValue);
    ZoomSmootherValues step(
        double zoomTarget, double xTarget, double yTarget, double dtMs, double smoothness);
};

struct FollowCameraState {
    bool active = false;
    double lastTimeMs = 0;
    double focusX = 0; // the focus last returned
    double focusY = 0;
    bool engaged = false;
    bool reachedFull = false;
    double heldX = 0; // kept while the zoom eases out
    double heldY = 0;
    double segmentKey = 0; // the owner sets -1 for a fresh state
    double fromX = 0; // glide between segments
    double fromY = 0;
    double toX = 0;
    double toY = 0;
    double glideStartMs = 0;
    bool gliding = false;
    double cursorX = 0; // jitter-filtered cursor
    double cursorY = 0;
    bool hasCursor = false;
};

double clamp01(double x);
double cubicBezier(double x1, double y1, double x2, double y2, double t);
double easeOutZoom(double t);
// Strength 0 to 1 of a zoom segment [startMs, endMs] at timeMs.
double computeZoomStrength(double startMs, double endMs, double timeMs, double inMs, double outMs);
double stepSpringValue(SpringState& state, double target, double dtMs, const SpringConfig& config);
SpringConfig zoomSpringConfig(double smoothness);
SpringConfig centerFollowConfig();
QPointF computeFollowFocus(FollowCameraState& state, double cursorX, double cursorY, double zoom,
    double strength, double centerX, double centerY, double videoWidth, double videoHeight, double timeMs,
    double segmentKey, double margin);
QPointF clampCenterToCursor(double centerX, double centerY, double cursorX, double cursorY, double videoWidth,
    double videoHeight, double zoom, double margin);

} // namespace kivrel::video
