#pragma once

#include <QCursor>

namespace kivrel::platform {

enum class SystemCursor {
    OpenHand = 0,
    ClosedHand = 1,
    ResizeNWSE = 2,
    ResizeNESW = 3,
    ResizeLeftRight = 4,
    ResizeUpDown = 5,
};

// The desktop's cursor for `kind`, made once per process; a value outside the
// enumeration gives the arrow. GUI thread only.
QCursor createSystemCursor(SystemCursor kind);

// Restricts the focused text input to Latin input (on) or lifts it (off).
// Does nothing when no text input has the focus.
void setLatinInputOnly(bool on);

// Keeps the quit shortcut (the primary modifier with Q, nothing else held)
// from reaching the application, once per process. Does nothing when
// KIVREL_ALLOW_QUIT_SHORTCUT is set.
void blockQuitShortcut();

} // namespace kivrel::platform
