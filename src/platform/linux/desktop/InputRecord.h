#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

typedef struct xcb_connection_t xcb_connection_t;

namespace kivrel::platform::x11 {
class OwnConnection;
}

namespace kivrel::platform {

// One key or pointer event as the server processed it, with the pointer's
// place and the state of that moment (root coordinates in device pixels).
struct RecordedInputEvent {
    // In the order of the core events' numbers.
    enum Kind : quint8 { KeyPress, KeyRelease, Press, Release, Motion };
    Kind kind = Motion;
    quint8 detail = 0; // the key code of a key, the X button number of a button
    qint16 rootX = 0;
    qint16 rootY = 0;
    quint16 state = 0; // modifier and button mask before the event
    quint32 serverMs = 0;
};

// Listens to the keyboard and the pointer through the RECORD extension.
// Keys and pointer come in one stream, in the order the server processed
// them, and unlike XInput2's raw events each event carries where the pointer
// was when the server handled it, so a click stays where it happened however
// late the listener reads it. The context is made on the caller's
// connection; the data arrives on a connection of its own that is read
// without blocking.
class InputRecord {
public:
    InputRecord();
    ~InputRecord();
    InputRecord(const InputRecord&) = delete;
    InputRecord& operator=(const InputRecord&) = delete;

    // Buttons always; keys (presses with their repeats, and releases) and
    // moves when asked for. Returns once the server records, so nothing
    // after it is missed; false when the server has no RECORD extension or
    // refuses the context.
    bool open(xcb_connection_t* control, bool withKeys, bool withMotion);
    // Frees the context (when the control connection still works) and
    // drops the data connection.
    void close();
    bool isOpen() const { return m_data != nullptr; }
    // The data connection's descriptor to poll, -1 when closed.
    int fileDescriptor() const;
    // Reads what has arrived without blocking and hands out every key and
    // pointer event in order; false once the data connection broke or the
    // server ended the recording.
    bool drain(const std::function<void(const RecordedInputEvent&)>& handler);
    // Ends the recording and hands out everything the server took before
    // it: the server sends what it still holds and then the end of the data,
    // which this waits for (up to `waitMs` when the server does not answer).
    void finish(const std::function<void(const RecordedInputEvent&)>& handler, int waitMs);

private:
    xcb_connection_t* m_control = nullptr;
    std::unique_ptr<x11::OwnConnection> m_data;
    quint32 m_context = 0;
    quint32 m_sequence = 0;
    bool m_ended = false;
};

} // namespace kivrel::platform
