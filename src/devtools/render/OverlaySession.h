#pragma once

// The real capture overlay over the painted desktop, as if that desktop had
// just been captured: the scenes drive it with synthetic input and grab it.

#include "config/SettingsConfig.h"
#include "devtools/render/DemoDesktop.h"
#include "platform/ScreenCapturer.h"

#include <QPixmap>
#include <QRectF>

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

// The display "demo" of the painted desktop at `ratio`, without its image.
platform::CapturedDisplay demoDisplay(double ratio);
// The real overlay of `display`, shown over it with the demo settings.
std::unique_ptr<ui::CaptureOverlay> showDemoOverlay(
    const platform::CapturedDisplay& display, const SettingsConfig& config);
// The application window without its title bar, where its page scrolls.
QRectF windowContent(const DesktopLayout& layout);
// The desktop with the feature page in `content`, scrolled by `offset`.
QImage desktopWithPage(double ratio, const QImage& page, const QRectF& content, double offset);

// What a frame of a scrolling capture shows besides its desktop.
struct LongFrameInputs {
    QRectF selection; // desktop coordinates
    QPixmap toolbar; // the scrolling tool bar's grab; null for none
    double ratio = 1;
    // How much taller than the selection the preview card may grow.
    double cardHeightAllowance = 40;
};
// The desktop `base` dimmed outside the selection, its frame, the stitched
// `preview` in a card right of it (none when null) and the tool bar below.
QImage composeLongFrame(const LongFrameInputs& inputs, const QImage& base, const QImage& preview);
// The overlay's scrolling tool bar at its preferred size; null without one.
QPixmap grabLongCaptureToolbar(ui::CaptureOverlay& overlay);

// The start of a scrolling capture over the painted desktop: the feature
// page unscrolled in the application window, the real overlay shown over it
// with a selection 600 wide, 40 in from the content's left edge, from its
// top to `bottomTrim` above its bottom.
struct DemoLongCapture {
    DemoLongCapture(const SettingsConfig& config, double bottomTrim);
    ~DemoLongCapture();
    DemoLongCapture(const DemoLongCapture&) = delete;
    DemoLongCapture& operator=(const DemoLongCapture&) = delete;

    // The page scrolled by `offset` becomes the display's picture and is
    // handed to the overlay.
    void scrollTo(double offset);

    double ratio = 1;
    QRectF content;
    QImage page;
    platform::CapturedDisplay display;
    std::unique_ptr<ui::CaptureOverlay> overlay;
    LongFrameInputs inputs;
};

} // namespace kivrel::render
