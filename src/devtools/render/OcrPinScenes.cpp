#include "devtools/render/OcrPinScenes.h"

#include "capture/overlay/CaptureOverlay.h"
#include "devtools/render/Clip.h"
#include "devtools/render/DemoDesktop.h"
#include "devtools/render/DemoScripts.h"
#include "devtools/render/OverlaySession.h"
#include "devtools/render/RenderFrame.h"
#include "pin/PinWindow.h"

#include <QElapsedTimer>
#include <QPainter>

#include <memory>

namespace kivrel::render {
namespace {

// The longest wait for the recognised text: 60 polls of a 100 ms frame.
constexpr int kOcrPolls = 60;
constexpr int kOcrOutcomeWaitMs = 60000;

// The pin's zoom: each factor reached by one pinch about (40, 40), one frame
// after each; it ends back at the pin's own size.
constexpr double kPinZoom[] = { 1.0, 0.9, 0.8, 0.7, 0.62, 0.7, 0.85, 1.0, 1.15, 1.3, 1.45, 1.3, 1.1, 1.0 };
constexpr int kFadeSteps = 10;

// The desktop under a light veil with the pin window's own rendering at its
// place, drawn as translucent as the window is.
void composePinFrame(const QImage& desktop, ui::PinWindow& pin, Clip& clip, int durationMs)
{
    WindowFrameLook look;
    look.veilAlpha = 40;
    look.opacity = pin.pinOpacity();
    addWindowFrame(clip, desktop, pin, look, durationMs);
}

} // namespace

PinSource demoPinSource(const QImage& desktop, const DesktopLayout& layout, double ratio)
{
    PinSource source;
    source.origin = layout.toDesktop(224, 92);
    source.size = QSizeF(852, 348) * layout.scale;
    source.image = desktop.copy(qRound(ratio * source.origin.x()), qRound(ratio * source.origin.y()),
        int(ratio * source.size.width()), int(ratio * source.size.height()));
    source.image.setDevicePixelRatio(ratio);
    return source;
}

void sceneOcr(const QString& outDir, const SettingsConfig& config, int* failedWrites)
{
    Clip clip(outDir, QStringLiteral("ocr"));
    bool shown = false;
    {
        OverlaySession s(config, false);
        QWidget* w = s.overlay.get();
        clip.grab(w, 400, 120);
        recordDrag(w, clip, 18, s.app(236, 472), s.app(1076, 656));
        clip.grab(w, 400, 100);
        startOverlayOcr(*s.overlay);
        for (int poll = 0; poll < kOcrPolls && !shown; ++poll) {
            clip.grab(w, 100, 50);
            shown = overlayOcrTextShown(*s.overlay);
        }
        // A busy machine may still be recognising after the last of those
        // frames: the scene waits for the outcome without adding frames, so
        // whether it ends on the text depends on the models, not on speed.
        QElapsedTimer waited;
        waited.start();
        while (!shown && s.overlay->ocrRecognising() && waited.elapsed() < kOcrOutcomeWaitMs) {
            pumpEvents(50);
            shown = overlayOcrTextShown(*s.overlay);
        }
        clip.grab(w, 1600, 150);
        s.overlay->close();
    }
    demoOut() << "ocr shown=" << (shown ? 1 : 0) << '\n';
    reportClipFailures(clip, failedWrites);
}

void scenePin(const QString& outDir, const SettingsConfig& config, int* failedWrites)
{
    Q_UNUSED(config);
    Clip clip(outDir, QStringLiteral("pin"));
    const double dpr = primaryScreenRatio();
    DesktopLayout layout;
    const QImage desktop = paintDemoDesktop(dpr, &layout);
    const PinSource source = demoPinSource(desktop, layout, dpr);
    const QRect place(int(source.origin.x() - 40), int(source.origin.y() - 20),
        int(0.58 * source.size.width()), int(0.58 * source.size.height()));
    auto pin = std::make_unique<ui::PinWindow>(source.image, place, 1.0, false);
    pin->show();
    pumpEvents(250);

    composePinFrame(desktop, *pin, clip, 700);
    const QPointF anchor(40, 40);
    for (const double factor : kPinZoom) {
        // The pinch that takes the pin from its present scale to `factor`.
        sendDemoPinch(pin.get(), anchor, factor / pin->scale() - 1);
        composePinFrame(desktop, *pin, clip, 80);
    }
    for (int i = 0; i <= kFadeSteps; ++i) {
        pin->setPinOpacity(1 - 0.5 * easeStep(double(i) / kFadeSteps));
        composePinFrame(desktop, *pin, clip, 80);
    }
    composePinFrame(desktop, *pin, clip, 600);
    for (int i = 0; i <= kFadeSteps; ++i) {
        pin->setPinOpacity(0.5 + 0.5 * easeStep(double(i) / kFadeSteps));
        composePinFrame(desktop, *pin, clip, 80);
    }
    composePinFrame(desktop, *pin, clip, 900);
    pin->close();
    pin.reset();
    reportClipFailures(clip, failedWrites);
}

} // namespace kivrel::render
