#include "devtools/render/OverlaySession.h"

#include "capture/overlay/CaptureOverlay.h"
#include "devtools/render/Clip.h"
#include "devtools/render/RenderFrame.h"

#include <QGuiApplication>
#include <QScreen>

namespace kivrel::render {

SettingsConfig demoOverlaySettings(const SettingsConfig& config)
{
    SettingsConfig settings = config;
    settings.showMagnifier = false;
    settings.showColorPicker = false;
    settings.showOperationTips = false;
    settings.toolGuideShown = true;
    return settings;
}

OverlaySession::OverlaySession(const SettingsConfig& config, bool select)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen ? screen->devicePixelRatio() : 1.0;
    display.displayId = 1;
    display.name = QStringLiteral("demo");
    display.geometry = QRect(QPoint(0, 0), kDemoDesktopSize);
    display.devicePixelRatio = ratio;
    display.primary = true;
    display.image = paintDemoDesktop(ratio, &layout);

    overlay = std::make_unique<ui::CaptureOverlay>(display, demoOverlaySettings(config), nullptr);
    overlay->setGeometry(display.geometry);
    overlay->show();
    pumpEvents(350);
    if (!select)
        return;
    const QPointF start = app(176, 56);
    const QPointF end = app(1092, 672);
    QWidget* widget = overlay.get();
    hoverMove(widget, start);
    pressAt(widget, start);
    dragMove(widget, (start + end) / 2);
    dragMove(widget, end);
    releaseAt(widget, end);
    pumpEvents(350);
}

OverlaySession::~OverlaySession() = default;

} // namespace kivrel::render
