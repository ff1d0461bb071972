#pragma once

#include "platform/linux/x11/X11Connection.h"

namespace kivrel::dev {

// The test tools' own connection to the X server, made on first use and
// kept for the process (made again when the server dropped it); null
// without an X11 display. GUI thread only.
platform::x11::OwnConnection* display();

} // namespace kivrel::dev
