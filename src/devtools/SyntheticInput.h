#pragma once

#include <optional>

namespace kivrel::dev {

// Releases, through the XTest extension, every modifier key that the X server
// reports as held, so that no modifier stays down after synthetic input.
// Does nothing without an X11 display.
void releaseAllModifiers();

// The X server's current modifier mask (Shift, Lock, Control, Mod1..Mod5);
// nullopt without an X11 display.
std::optional<unsigned> heldModifierMask();

} // namespace kivrel::dev
