#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointF>
#include <QString>

#include <memory>

namespace kivrel::platform {

// One global mouse or keyboard event.
struct InputEventRecord {
    enum Kind : qint32 {
        Move = 0, // pointer moved or dragged
        Press = 1, // mouse button down
        Release = 2, // mouse button up
        KeyDown = 3, // key down (no auto-repeats), modifier keys included
        KeyUp = 4, // key up
        Scroll = 5, // wheel step (no deltas)
    };

    qint32 kind = Move;
    double hostMs = 0.0; // time on hostNowMs()'s clock
    QPointF pos; // global logical coordinates, filled for every kind
    qint32 button = 0; // Press/Release: 1 left, 2 right, 3 any other
    qint32 keyCode = 0; // KeyDown/KeyUp: the hardware key code
    quint64 flags = 0; // the modifier and button state word at the event
    QString keyLabel; // KeyDown/KeyUp: display label ("⇧", "A", "F5", ...)
    qint32 qtKey = 0; // KeyDown of a non-modifier key: the Qt key code
    quint8 modifiers = 0; // KeyDown of a non-modifier key: 1 Ctrl, 2 Shift, 4 Alt, 8 Super
};

// Listens to the whole desktop's mouse and keyboard without consuming
// anything. eventRecorded() fires on the monitor's thread for every press,
// release, key and scroll; stop() hands over everything heard since start(),
// moves included. Both follow the order in which the desktop took the
// events, keys and pointer alike, also within one millisecond.
class IInputMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool hasPermission() const = 0;
    virtual bool requestPermission() = 0;
    // Only presses and releases (plus key downs with live keys); nothing is
    // buffered. Both take full effect at the next start().
    virtual void setClicksOnly(bool) { }
    virtual void setLiveKeys(bool) { }
    virtual bool start(QString* error = nullptr) = 0;
    virtual QList<InputEventRecord> stop() = 0;
    virtual bool isRunning() const = 0;
    // While running: a copy of what stop() would hand over, from the first
    // event at or after `hostMs` (hostNowMs() clock) on, so that a recording
    // can keep what it heard on disk as it goes. A monitor that keeps
    // nothing answers nothing.
    virtual QList<InputEventRecord> heardSince(double hostMs) const
    {
        Q_UNUSED(hostMs)
        return {};
    }

Q_SIGNALS:
    void eventRecorded(const kivrel::platform::InputEventRecord& event);
};

std::unique_ptr<IInputMonitor> createInputMonitor(QObject* parent = nullptr);

} // namespace kivrel::platform

Q_DECLARE_METATYPE(kivrel::platform::InputEventRecord)
