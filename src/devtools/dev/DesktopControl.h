#pragma once

#include <QString>

// What the application-level probes read of and ask from the desktop beside
// the window queries: who holds the keyboard, another program's window
// brought to the front, and a switch of the EWMH desktop.
namespace kivrel::dev {

// The application of a window: this process's desktop
// file name (Kivrel's identifier) for its windows,
// else the program of the window's (or an ancestor's) _NET_WM_PID, else its
// WM_CLASS class; empty for none.
QString applicationOfWindow(quint64 windowId);

// The application that holds the X input focus: this process's desktop
// file name when the focus is on one of its windows (override-redirect overlays
// included, which no window manager lists as active), the program of the
// focused window's client otherwise (its _NET_WM_PID's executable, else its
// WM_CLASS class); empty when the focus is None or follows the pointer.
QString focusedAppId();

// Activates, through a _NET_ACTIVE_WINDOW message to the window manager, the
// first managed window (_NET_CLIENT_LIST) of another process that is shown
// on this desktop and is no panel or desktop, and returns
// that program's name; empty, with nothing sent, when there is none.
QString activateOtherApplication();

// The number of EWMH desktops (_NET_NUMBER_OF_DESKTOPS); 0 without a
// window manager that reports it.
int desktopCount();

// Asks the window manager to show the desktop `delta` places from the
// current one. False, with nothing sent, when no such desktop exists.
bool switchDesktopBy(int delta);

// Whether the window is the topmost viewable child of the root window:
// nothing of another client is stacked above it.
bool isTopmostOnRoot(quint64 windowId);

} // namespace kivrel::dev
