#pragma once

// Presses on Kivrel's own windows while a recording runs (its record
// toolbar, the camera bubble, any other window of the application) drive
// Kivrel and are no part of the user's work on screen: they and their
// releases stay out of the recording's mouse file, so they make no click
// ring and no zoom.

#include "platform/InputMonitor.h"

#include <QList>
#include <QPointF>

namespace kivrel::record {

// Whether a global point lies on a visible window of this application that
// takes mouse input (windows that let clicks through, and the parts a
// window's shape leaves out, do not count).
bool ownWindowAt(const QPointF& globalPos);

class OwnClicks {
public:
    void clear() { m_presses.clear(); }
    // Judges a press as it is heard (on the GUI thread): one on an own
    // window is noted. Other events are passed over.
    void hear(const platform::InputEventRecord& event);
    // Removes from `events` every noted press and the next release of its
    // button after it; every other event stays, in its order.
    void drop(QList<platform::InputEventRecord>& events) const;
    bool isEmpty() const { return m_presses.isEmpty(); }

private:
    struct Press {
        double hostMs;
        QPointF pos;
        qint32 button;
    };
    QList<Press> m_presses;
};

} // namespace kivrel::record
