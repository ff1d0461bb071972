#pragma once

// Presses on Kivrel's own windows while a recording runs (its record
// toolbar, the camera bubble, any other window of the application) drive
// Kivrel and are no part of the user's work on screen: they and their
// releases stay out of the recording's mouse file, so they make no click
// ring and no zoom.

#include "platform/InputMonitor.h"

#include <QList>
#include <QObject>
#include <QPointF>

namespace kivrel::record {

// Whether a global point lies on a visible window of this application that
// takes mouse input (windows that let clicks through, and the parts a
// window's shape leaves out, do not count).
bool ownWindowAt(const QPointF& globalPos);

// Notes the presses on own windows two ways, so that neither a window that
// changes under the click (a toolbar that turns into its paused look) nor
// a late delivery loses one: as the input monitor's press is heard on the
// GUI thread (where it lies then), and as the application's own windows
// receive a press.
class OwnClicks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~OwnClicks() override;

    // Forgets what was noted and watches the application's windows until
    // stop().
    void start();
    void stop();
    // Judges a press as it is heard (on the GUI thread): one on an own
    // window is noted. Other events are passed over.
    void hear(const platform::InputEventRecord& event);
    // A press an own window received, at `hostMs` on hostNowMs()'s clock.
    void sawOwnPress(const QPointF& globalPos, qint32 button, double hostMs);
    // Removes from `events` every press that matches a noted one (same
    // button, the same point within a pixel, within a second) and the next
    // release of its button after it; every other event stays, in order.
    void drop(QList<platform::InputEventRecord>& events) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Press {
        double hostMs;
        QPointF pos;
        qint32 button;
    };
    QList<Press> m_presses;
    bool m_watching = false;
};

} // namespace kivrel::record
