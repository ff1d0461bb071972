#pragma once

#include <functional>

class QObject;

namespace kivrel::platform {

// The kind of desktop session Kivrel runs in. X11: an X server is reachable
// and the session is not Wayland. Wayland: a Wayland session, where Kivrel,
// through XWayland, reaches XWayland windows only and hears no global input.
// None: no display at all.
enum class DisplaySession { X11, Wayland, None };
DisplaySession displaySession();

// True when a compositing manager runs, so translucent top-level windows show
// what lies beneath them. GUI thread.
bool compositorRunning();

// The colour scheme the desktop asks applications for, where it states one.
enum class ColorScheme { NoPreference, Dark, Light };
ColorScheme desktopColorScheme();
// Runs `changed` on the GUI thread each time the desktop's colour scheme
// changes, for as long as `context` lives. GUI thread.
void watchColorScheme(QObject* context, std::function<void()> changed);

// Runs `changed` on the GUI thread, once the event is handled, each time a
// system tray may have come or gone, for as long as `context` lives. False
// where the display reports no such change (no X server, or one without
// XFixes): the caller then has to look again from time to time. GUI
// thread.
bool watchSystemTray(QObject* context, std::function<void()> changed);

} // namespace kivrel::platform
