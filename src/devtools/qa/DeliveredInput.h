#pragma once

#include <QPointF>

class QWindow;

namespace kivrel {

// A left-button release at `localPoint` of `window` through the X server,
// after which events are processed until the window has received it (at
// most 10 s). The server delivers real input when it gets to it: on a busy
// machine later than any fixed wait.
void releaseAndWait(QWindow* window, const QPointF& localPoint);

} // namespace kivrel
