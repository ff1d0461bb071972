#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace kivrel::ui {

// Where a top-level window of `size` (its client area) goes inside `area`,
// with `frame` the window manager's decoration around it: the client size
// shrunk until the decorated window fits, no smaller than `minimum` unless
// the area itself is smaller, and the decorated window centred in the area.
// The result is the client rectangle.
QRect placedClientRect(const QSize& size, const QSize& minimum, const QMargins& frame, const QRect& area);

// The work area of the monitor under the pointer (the desktop's work area
// clipped to that monitor), else of the primary monitor.
QRect pointerWorkArea();
QScreen* pointerScreen();

// Keeps a top-level window on screen where the user is. From now on, each
// time the window is shown from hidden it opens on the monitor under the
// pointer, centred in that monitor's work area and shrunk to fit it with its
// decoration, unless it already lies wholly inside that work area (a window
// the user moved there keeps its place). Once the window manager has framed
// the window, a decoration larger than foreseen is corrected for. Called for
// a window already shown (also again), it brings the window to the pointer's
// monitor at once unless it lies wholly inside that monitor's work area: a
// window asked for again comes where the user is.
void keepOnPointerScreen(QWidget* window);

// Keeps `window` on screen as keepOnPointerScreen does and, for a hidden
// window about to be shown, puts it now where its show will, so that a
// native window made before the show is made there at its size. Moving or
// resizing a window once it has a native one costs the window system's
// answers after the show, and a window made on another monitor repaints
// once more when it changes monitors.
void placeOnPointerScreenBeforeShow(QWidget* window);

} // namespace kivrel::ui
