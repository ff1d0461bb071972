#pragma once

#include <cstdlib>

namespace kivrel::platform::xdesk {

// libatspi attaches its bus connections, and every connection it opens to
// an application later, to GLib's default main context, whoever runs it;
// Qt's GLib event dispatcher runs that context on the GUI thread. The GUI
// thread then dispatched the library's connections while the accessibility
// thread used them, and the two met inside the library (a crash in
// `g_main_context_wakeup` from libdbus, among others). So Qt takes its own
// event dispatcher, and the default context is left to the accessibility
// thread alone (AtspiThread). Set before the application object exists.
inline void leaveGlibDefaultContextToAtspi()
{
    ::setenv("QT_NO_GLIB", "1", 1);
}

} // namespace kivrel::platform::xdesk
