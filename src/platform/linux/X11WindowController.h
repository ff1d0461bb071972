#pragma once

#include "platform/WindowController.h"

namespace kivrel::platform {

// Window roles through Qt's window flags and EWMH properties; activation
// handed back to the window that was active before ours, tracked from
// _NET_ACTIVE_WINDOW on the root window.
//
// Overlay: frameless, above everything, outside the window manager
// (override-redirect), activated with the keyboard grabbed. Pin: frameless,
// stays on top (_NET_WM_STATE_ABOVE), a tool window. Panel: as a pin, on
// every desktop (_NET_WM_DESKTOP 0xFFFFFFFF). Document: an ordinary window.
// The desktop has no Dock, no per-display spaces, no title bar to adjust and
// no system sharing picker; those operations do nothing.
class X11WindowController final : public IWindowController {
public:
    X11WindowController();

    void configure(QWindow* window, Role role) override;
    void activateApplication(QWindow* window) override;
    bool applicationIsActive() const override;
    void sendNormalWindowsToBack() override;
    void setDockVisible(bool visible) override;
    void placeOnDisplaySpace(QWindow* window, const QRect& rect) override;
    void yieldToPreviousApp() override;
    void setClickThrough(QWindow* window, bool on) override;
    void setYieldLevel(QWindow* window, bool yield) override;
    void setTitlebarHeight(QWindow* window, int height) override;
    bool shareFiles(QWindow* window, const QRect& anchor, const QList<QString>& paths) override;
    bool canShareFiles() override;
    bool popUpMenu(const QList<PopupMenuItem>& items, const QRect& anchor) override;

    // The last active top-level window of another client, 0 when none.
    static quint32 previousActiveWindow();
};

} // namespace kivrel::platform
