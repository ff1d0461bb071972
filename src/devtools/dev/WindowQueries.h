#pragma once

#include <QList>
#include <QMargins>
#include <QPointF>
#include <QString>

// What the X server and the window manager (EWMH) say about windows and
// desktops, for the self-tests and probes. Read only; GUI thread.
//
// A window id is the X window of a top-level widget (QWidget::winId()); a
// window number is the id of an X client window (the one with WM_STATE, or
// an override-redirect window), 0 for none. Desktop ("space") ids are the
// EWMH desktop index + 1, so that 0 means none.
namespace kivrel::dev {

inline constexpr int kLevelNormal = 0;
inline constexpr int kLevelAbove = 3; // _NET_WM_STATE_ABOVE
inline constexpr int kLevelOverride = 1000; // outside the window manager

inline constexpr quint64 kCanJoinAllSpaces = 1;

struct NativeWindowInfo {
    int level = 0;
    quint64 collectionBehavior = 0;
    bool ignoresMouseEvents = false; // empty input shape
    bool visible = false; // mapped and viewable
    bool canJoinAllSpaces = false; // _NET_WM_DESKTOP 0xFFFFFFFF
    bool fullScreenAuxiliary = false; // no such notion on X11: always false
};

// False, and `out` untouched, for id 0, a window the server does not know
// or a null record.
bool nativeWindowInfo(quint64 windowId, NativeWindowInfo* out);
// The client that would take a button press at the point: the topmost root
// child holding the point in its input shape, down to its client window.
int windowNumberAtPoint(const QPointF& globalPoint);
int windowNumberOf(quint64 windowId);
// X11 windows take clicks by their input shape, never by pixel alpha.
bool windowHitsByAlpha(quint64 windowId);
// One line per viewable root child whose rectangle holds the point, topmost
// first: "    #<client> <class> layer=<level> alpha=1 pid=<pid> "<title>" x,y wxh".
QString windowsAtPoint(const QPointF& globalPoint);

// Asks the window manager to activate the first client of _NET_CLIENT_LIST
// whose WM_CLASS class is `windowClass` (case-insensitive), as a pager
// would (_NET_ACTIVE_WINDOW); the client's number, 0 when none has it.
// Returns once the request went out, before the manager acted on it.
int activateWindowOfClass(const QString& windowClass);

// Whether a window manager runs: the root's _NET_SUPPORTING_WM_CHECK names
// a window that names itself the same way (EWMH); false without X11.
bool windowManagerRunning();

// _NET_CURRENT_DESKTOP + 1; 0 without a window manager that reports it.
int activeSpaceId();
// The current desktop once per screen (EWMH desktops span every monitor).
QList<int> displayCurrentSpaces();
// The desktops the window is on: every one for a sticky window, else its
// own; empty for an unknown window or one without _NET_WM_DESKTOP.
QList<int> spacesOfWindow(quint64 windowId);

// The frame the window manager puts around the window (_NET_FRAME_EXTENTS:
// left, right, top, bottom); no margins for an unknown window or one the
// manager gave no frame (a frameless or never mapped window).
QMargins frameExtentsOf(quint64 windowId);

} // namespace kivrel::dev
