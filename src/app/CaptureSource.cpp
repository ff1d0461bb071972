#include "app/CaptureSource.h"

namespace kivrel {

std::optional<CaptureDisplayArea> displayCoveredBy(
    const QRect& selection, const QList<CaptureDisplayArea>& displays)
{
    if (selection.isEmpty())
        return std::nullopt;
    // A drag from corner to corner stops with the pointer on the last
    // pixel, which the selection then leaves out: a pixel short on any edge
    // still covers the display.
    const QRect reach = selection.adjusted(-1, -1, 1, 1);
    for (const CaptureDisplayArea& display : displays) {
        if (!display.geometry.isEmpty() && reach.contains(display.geometry))
            return display;
    }
    return std::nullopt;
}

std::optional<platform::WindowInfo> windowShownBy(const QRect& selection,
    const QList<platform::WindowInfo>& windows, const QList<CaptureDisplayArea>& displays)
{
    if (selection.isEmpty() || displayCoveredBy(selection, displays))
        return std::nullopt;
    const QPointF centre = QRectF(selection).center();
    for (const platform::WindowInfo& window : windows) {
        if (window.bounds.contains(centre))
            return window;
    }
    return std::nullopt;
}

FilenameContext captureSourceContext(const QRect& selection, const QList<platform::WindowInfo>& windows,
    const QList<CaptureDisplayArea>& displays)
{
    FilenameContext context;
    if (const auto display = displayCoveredBy(selection, displays)) {
        context.appName = display->name;
        context.windowTitle = display->name;
    } else if (const auto window = windowShownBy(selection, windows, displays)) {
        context.windowTitle = window->title.isEmpty() ? window->appName : window->title;
        context.appName = window->appName;
    }
    return context;
}

} // namespace kivrel
