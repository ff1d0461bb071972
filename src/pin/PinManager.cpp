#include "pin/PinManager.h"

#include "history/ClipboardRender.h"
#include "pin/PinWindow.h"
#include "platform/WindowController.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

PinManager::PinManager(platform::IWindowController* windowController, QObject* parent)
    : QObject(parent)
    , m_windowController(windowController)
{ }

void PinManager::setConfig(const SettingsConfig& config)
{
    m_config = config;
    // The system theme is asked of the desktop (a session-bus call to its
    // settings portal, which may still be starting at log-in): only when
    // there are pins to give it, not at every start before the tray.
    const QList<PinWindow*> pins = livePins();
    if (pins.isEmpty())
        return;
    const Theme theme = Theme::fromMode(config.theme);
    for (PinWindow* pin : pins)
        pin->theme = theme;
}

PinWindow* PinManager::pin(const QImage& image, const QRect& globalRect)
{
    if (image.isNull())
        return nullptr;
    prune();
    auto* window = new PinWindow(image, globalRect, m_config.pinInitialOpacity, m_config.pinClickThrough);
    window->theme = Theme::fromMode(m_config.theme);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &PinWindow::closeRequested, window, &QWidget::close);
    connect(window, &PinWindow::copyRequested, this, &PinManager::copyRequested);
    const QPointer<PinWindow> guard(window);
    connect(window, &PinWindow::saveRequested, this,
        [this, guard](const QImage& pinned) { Q_EMIT saveRequested(guard.data(), pinned); });
    // The pin stays: the editor works on a copy, and closing the editor
    // without saving must not lose the pinned picture.
    connect(window, &PinWindow::editRequested, this, &PinManager::editRequested);
    connect(window, &PinWindow::cloudRequested, this,
        [this, guard](const QImage& pinned) { Q_EMIT cloudRequested(guard.data(), pinned); });
    connect(window, &PinWindow::extractTextRequested, this,
        [this, guard](const QImage& pinned) { Q_EMIT extractTextRequested(guard.data(), pinned); });
    window->setOcrAvailable(m_ocrAvailable);
    window->show();
    if (m_windowController) {
        // The native window exists once shown.
        m_windowController->configure(window->windowHandle(), platform::IWindowController::Pin);
        platform::IWindowController* controller = m_windowController;
        window->clickThroughHook
            = [controller](QWindow* native, bool on) { controller->setClickThrough(native, on); };
        if (m_config.pinClickThrough)
            controller->setClickThrough(window->windowHandle(), true);
    } else if (m_config.pinClickThrough && window->windowHandle()) {
        window->windowHandle()->setFlag(Qt::WindowTransparentForInput, true);
    }
    m_pins.append(guard);
    connect(window, &PinWindow::clickThroughChanged, this, &PinManager::pinsChanged);
    // Told once the pin is gone from the list, not from inside its end.
    connect(window, &QObject::destroyed, this, &PinManager::pinsChanged, Qt::QueuedConnection);
    Q_EMIT pinsChanged();
    return window;
}

ClipboardPlacement placeClipboardImage(const QSizeF& logicalSize, const QRect& area)
{
    double w = logicalSize.width();
    double h = logicalSize.height();
    ClipboardPlacement placement;
    if (w <= 0 || h <= 0)
        return placement;
    const double f = std::min({ 1.0, area.width() * PinManager::kClipboardAreaShare / w,
        area.height() * PinManager::kClipboardAreaShare / h });
    if (f < 1) {
        placement.scale = f;
        w *= f;
        h *= f;
    }
    const QPoint centre = area.center();
    placement.rect = QRect(centre.x() - int(std::trunc(w / 2)), centre.y() - int(std::trunc(h / 2)),
        int(std::lround(w)), int(std::lround(h)));
    return placement;
}

PinWindow* PinManager::pinFromClipboard()
{
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const double dpr = screen ? screen->devicePixelRatio() : 1.0;
    const clipboard::RenderResult rendered = clipboard::renderMimeData(
        QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard), dpr, kClipboardMaxWidth);
    QImage image = rendered.image;
    if (image.isNull())
        return nullptr;
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    const ClipboardPlacement placement
        = placeClipboardImage(QSizeF(image.width() / ratio, image.height() / ratio), area);
    if (placement.scale < 1)
        image.setDevicePixelRatio(ratio / placement.scale);
    return pin(image, placement.rect);
}

void PinManager::hideAll()
{
    prune();
    for (const QPointer<PinWindow>& pin : std::as_const(m_pins)) {
        if (pin && pin->isVisible() && !m_hiddenPins.contains(pin)) {
            pin->hide();
            m_hiddenPins.append(pin);
        }
    }
}

void PinManager::restoreAll()
{
    for (const QPointer<PinWindow>& pin : std::as_const(m_hiddenPins)) {
        if (pin)
            pin->show();
    }
    m_hiddenPins.clear();
}

void PinManager::closeAll()
{
    prune();
    const QList<QPointer<PinWindow>> pins = m_pins;
    for (const QPointer<PinWindow>& pin : pins) {
        if (pin)
            pin->close();
    }
    m_pins.clear();
    m_hiddenPins.clear();
}

void PinManager::disableAllClickThrough()
{
    prune();
    for (PinWindow* pin : livePins())
        pin->setClickThrough(false);
}

int PinManager::count() const
{
    return int(std::count_if(
        m_pins.cbegin(), m_pins.cend(), [](const QPointer<PinWindow>& p) { return !p.isNull(); }));
}

void PinManager::prune()
{
    m_pins.removeIf([](const QPointer<PinWindow>& p) { return p.isNull(); });
    m_hiddenPins.removeIf([](const QPointer<PinWindow>& p) { return p.isNull(); });
}

QList<PinWindow*> PinManager::livePins() const
{
    QList<PinWindow*> live;
    for (const QPointer<PinWindow>& pin : m_pins) {
        if (pin)
            live.append(pin.data());
    }
    return live;
}

} // namespace kivrel::ui
