#include "config/ZoomInput.h"

#include <QWheelEvent>

#include <cmath>
#include <limits>

namespace kivrel::input {

namespace {

bool g_zoomReversed = false;

constexpr double kPixelsPerNotch = 30.0;
constexpr double kAnglePerNotch = 120.0; // eighths of a degree
constexpr double kMagnificationPerNotch = 0.03;

enum class Axis { Vertical, Larger };

double wheelNotches(const QWheelEvent& event, Axis axis)
{
    if (event.phase() == Qt::ScrollMomentum)
        return 0.0;
    const bool pixels = !event.pixelDelta().isNull();
    const QPoint delta = pixels ? event.pixelDelta() : event.angleDelta();
    const double divisor = pixels ? kPixelsPerNotch : kAnglePerNotch;
    const bool mostlyHorizontal = std::abs(delta.x()) > std::abs(delta.y());
    if (!mostlyHorizontal)
        return delta.y() / divisor;
    return axis == Axis::Larger ? delta.x() / divisor : 0.0;
}

double withDirectionRules(const QWheelEvent& event, double value)
{
    if (event.inverted())
        value = -value;
    if (g_zoomReversed)
        value = -value;
    return value;
}

} // namespace

double notchesOf(const QWheelEvent& event)
{
    return wheelNotches(event, Axis::Vertical);
}

double zoomNotchesOf(const QWheelEvent& event)
{
    return withDirectionRules(event, wheelNotches(event, Axis::Vertical));
}

double zoomNotchesAnyAxisOf(const QWheelEvent& event)
{
    return withDirectionRules(event, wheelNotches(event, Axis::Larger));
}

double zoomDeltaOf(const QWheelEvent& event)
{
    const int angle = event.angleDelta().y();
    return withDirectionRules(event, angle != 0 ? angle : event.pixelDelta().y());
}

double notchesOf(const QNativeGestureEvent& event)
{
    if (event.gestureType() != Qt::ZoomNativeGesture)
        return 0.0;
    return event.value() / kMagnificationPerNotch;
}

void setZoomReversed(bool reversed)
{
    g_zoomReversed = reversed;
}

bool zoomReversed()
{
    return g_zoomReversed;
}

int StepAccumulator::add(double delta)
{
    if (delta == 0.0 || !std::isfinite(delta))
        return 0;
    if (remainder != 0.0 && (remainder > 0.0) != (delta > 0.0))
        remainder = 0.0;
    const double sum = remainder + delta;
    const double whole = std::trunc(sum);
    if (std::abs(whole) > std::numeric_limits<int>::max()) {
        remainder = 0.0;
        return whole > 0 ? std::numeric_limits<int>::max() : -std::numeric_limits<int>::max();
    }
    remainder = sum - whole;
    return static_cast<int>(whole);
}

} // namespace kivrel::input
