#pragma once

#include <QIcon>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class QWindow;

namespace kivrel::platform {

// One row of a popup menu.
struct PopupMenuItem {
    QString title;
    QString shortcut; // shown at the right edge, not a key binding
    QIcon icon;
    bool separator = false;
    bool enabled = true;
    bool checked = false; // shown when the row has no icon
    std::function<void()> trigger; // runs after the menu has closed
    std::function<QList<PopupMenuItem>()> submenu; // asked each time the submenu opens
};

// Native window behaviour that Qt does not express: window roles, activation,
// click-through and popup menus. Every operation ignores a null window or one
// without a native window.
class IWindowController {
public:
    enum Role : int {
        Overlay = 0,
        Pin = 1,
        Document = 2,
        Panel = 3,
    };

    virtual ~IWindowController() = default;

    virtual void configure(QWindow* window, Role role) = 0;
    virtual void activateApplication(QWindow* window) = 0;
    virtual bool applicationIsActive() const = 0;
    virtual void sendNormalWindowsToBack() = 0;
    virtual void setDockVisible(bool visible) = 0;
    virtual void placeOnDisplaySpace(QWindow* window, const QRect& rect) = 0;
    virtual void yieldToPreviousApp() = 0;
    virtual void setClickThrough(QWindow* window, bool on) = 0;
    virtual void setYieldLevel(QWindow* window, bool yield) = 0;
    virtual void setTitlebarHeight(QWindow* window, int height) = 0;
    virtual bool shareFiles(QWindow* window, const QRect& anchor, const QList<QString>& paths) = 0;
    virtual bool canShareFiles() { return true; }
    virtual bool popUpMenu(const QList<PopupMenuItem>& items, const QRect& anchor) = 0;
};

std::unique_ptr<IWindowController> createWindowController();

} // namespace kivrel::platform
