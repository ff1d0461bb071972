#pragma once

// The real capture overlay over the painted desktop, as if that desktop had
// just been captured: the scenes drive it with synthetic input and grab it.

#include "config/SettingsConfig.h"
#include "devtools/render/DemoDesktop.h"
#include "platform/ScreenCapturer.h"

#include <memory>

namespace kivrel::ui {
class CaptureOverlay;
}

namespace kivrel::render {

// The run's configuration with the overlay's magnifier, colour picker,
// operation tips and first-use tool guide out of the way.
SettingsConfig demoOverlaySettings(const SettingsConfig& config);

class OverlaySession {
public:
    // Shows the overlay full size over the desktop "demo" (1280 x 800 at the
    // primary screen's pixel ratio); with `select` the first selection is
    // dragged around the application window before this returns.
    OverlaySession(const SettingsConfig& config, bool select);
    ~OverlaySession();
    OverlaySession(const OverlaySession&) = delete;
    OverlaySession& operator=(const OverlaySession&) = delete;

    QPointF app(double x, double y) const { return layout.toDesktop(x, y); }

    platform::CapturedDisplay display;
    DesktopLayout layout;
    std::unique_ptr<ui::CaptureOverlay> overlay;
};

// The annotated capture of the promotional still and the welcome card, on a
// session with its selection: a mosaic over the orders' e-mail column, a
// rectangle round the chart's end with an arrow up to it, two numbered
// markers and "Up 24% this month" typed into the chart (nothing typed when
// no inline editor opens). The text tool stays chosen.
void drawDemoAnnotations(OverlaySession& session);

// Starts recognising the text of the overlay's selection, as a click on the
// tool bar's recognition button does.
void startOverlayOcr(ui::CaptureOverlay& overlay);
// Whether recognised text is on screen: a visible text view among the
// overlay's widgets holds some (whitespace counts).
bool overlayOcrTextShown(const ui::CaptureOverlay& overlay);

// A whole scrolling capture over the painted desktop: the application window
// scrolls 15 times by 90 pixels through the feature page while the real
// overlay stitches. raw: the 1280 x 800 composite (dimmed desktop, selection
// frame, the result's preview and the scrolling tool bar); otherwise that
// composite on the promotional poster. Null on failure, after a line saying
// why.
QImage shootLongCapture(const SettingsConfig& config, bool raw);

} // namespace kivrel::render
