#pragma once

#include <QPointF>
#include <QString>

#include <optional>

class QWindow;

// Real input for the self-tests, probes and QA suites: every event goes
// through the X server's XTest extension, so it reaches whatever window lies
// under the pointer or holds the keyboard focus, exactly as a user's would.
// Points are Qt global coordinates (logical pixels of the root window).
// None of the functions waits for the application to react; each returns
// once the server has taken its events. GUI thread only.
namespace kivrel::dev {

enum class NativeMouse { Move, Press, Drag, Release };

// Modifier bits as modifierFlagsState() reports them and as the key
// functions take them.
inline constexpr quint64 kFlagCapsLock = 0x10000;
inline constexpr quint64 kFlagShift = 0x20000;
inline constexpr quint64 kFlagControl = 0x40000;
inline constexpr quint64 kFlagOption = 0x80000;
inline constexpr quint64 kFlagCommand = 0x100000;

// A left-button event at `localPoint` of `window`, which need not be
// focused: the pointer moves to that point first. False (and nothing sent)
// for a null window or one without a native window.
bool postNativeMouse(QWindow* window, NativeMouse kind, const QPointF& localPoint);

QPointF globalCursorPosition();
// Moves the pointer without a motion event of its own.
void warpCursor(const QPointF& globalPoint);

bool postGlobalMouseMove(const QPointF& globalPoint);
// Left button press (`down`) or release at the point.
bool postGlobalMouseButton(const QPointF& globalPoint, bool down);
// The X server keeps no click count: windows count clicks by their timing,
// so this is postGlobalMouseButton whatever `clickCount` says.
bool postGlobalMouseButtonClicks(const QPointF& globalPoint, bool down, int clickCount);
// Two left clicks at the point, the second 90 ms after the first (the
// server waits, so a busy machine cannot stretch the gap).
bool postGlobalDoubleClick(const QPointF& globalPoint);
// Moves the pointer to the point, then |lines| clicks of button 4 (lines > 0,
// upwards) or 5 (downwards).
bool postGlobalScroll(const QPointF& globalPoint, int lines);

// The X keysym of a key code of the ANSI keyboard layout (51 BackSpace, 117
// Delete, 123..126 arrows; 63 Function has none); 0 when unknown.
quint32 keysymForKeyCode(int keyCode);
// The first keycode of the current keyboard mapping that carries `keysym`;
// 0 when none does or without an X11 display.
quint8 keycodeForKeysym(quint32 keysym);
// A key press or release with Control_L held around it when `command`.
bool postGlobalKey(int keyCode, bool down, bool command);
// A key press or release with the modifiers held around it: Command as
// Control_L, Control as Super_L, Option as Alt_L, Shift as Shift_L. After a
// release that carried a modifier (arrow keys always count), every modifier
// is released. False, and nothing sent, for a code without keysym or
// without keycode on this keyboard.
bool postGlobalKeyWithModifiers(int keyCode, bool down, bool command, bool control, bool option, bool shift);

// Releases every modifier key that the X server reports as held.
void releaseAllModifiers();
// The held modifiers as kFlag* bits (Control as Command, Super as Control,
// Alt as Option; Caps Lock when it is on).
quint64 modifierFlagsState();
// The X server's current modifier mask (Shift, Lock, Control, Mod1..Mod5)
// without the locks; nullopt without an X11 display.
std::optional<unsigned> heldModifierMask();

// True when the X server offers XTEST and the session is no Wayland one.
bool accessibilityTrusted();
// Nothing to ask for on X11: the same answer as accessibilityTrusted().
bool requestAccessibility();
// The application of the active window (_NET_ACTIVE_WINDOW): this
// application's desktop file name for its own windows, else the program name
// of the window's process (_NET_WM_PID), else the window's WM_CLASS class;
// empty without an active window.
QString frontmostAppBundleId();

} // namespace kivrel::dev
