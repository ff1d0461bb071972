#pragma once

class QNativeGestureEvent;
class QWheelEvent;

// Wheel and pinch input measured in notches: one click of a classic mouse
// wheel is one notch. Everything here runs on the GUI thread.
namespace kivrel::input {

// Vertical notches, no direction rules; 0 for a mostly horizontal movement
// and for inertial scrolling after the fingers left the trackpad.
double notchesOf(const QWheelEvent& event);
// The notches to zoom by (positive enlarges): vertical notches turned round
// under natural scrolling and again when the user reversed the zoom
// direction.
double zoomNotchesOf(const QWheelEvent& event);
// Like zoomNotchesOf, on whichever axis moved more (a tie goes to vertical).
double zoomNotchesAnyAxisOf(const QWheelEvent& event);
// The raw vertical delta (angle delta, else pixel delta) with both direction
// rules, not converted to notches; inertial scrolling counts.
double zoomDeltaOf(const QWheelEvent& event);
// Notches of a pinch: a magnification change of 0.03 is one notch. No
// direction rules apply; other gestures give 0.
double notchesOf(const QNativeGestureEvent& event);

// The process-wide zoom direction preference (SettingsConfig::wheelZoomReversed).
void setZoomReversed(bool reversed);
bool zoomReversed();

// Turns fractional notches into whole steps, carrying the fraction over.
// Each input surface keeps its own.
struct StepAccumulator {
    double remainder = 0.0;

    // The whole steps reached; a change of direction drops the old fraction.
    int add(double delta);
};

} // namespace kivrel::input
