#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QRect>
#include <QString>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// The low-level X11 pieces every Linux platform service shares: owned xcb
// replies, Qt's own connection, private connections for worker threads and
// the RandR monitor list.
namespace kivrel::platform::x11 {

// Owns an xcb reply (or any malloc'ed block xcb hands out).
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> reply(T* raw)
{
    return Reply<T>(raw, &std::free);
}

// True when the application's GUI runs on an X server (Qt's xcb platform
// with a live connection; offscreen and Wayland platforms have none).
bool hasQtConnection();

// Qt's own connection and root window; null / XCB_NONE off X11. GUI thread.
xcb_connection_t* qtConnection();
xcb_window_t qtRootWindow();
// Waits until the server has handled every request sent so far on `conn`.
void sync(xcb_connection_t* conn);

// The atom of `name` on `conn`: interned once per name on Qt's connection,
// asked for at each call on another. GUI thread (it looks at Qt's
// connection); a worker's own connection has OwnConnection::atom.
xcb_atom_t atom(xcb_connection_t* conn, const char* name);

// Asks XFixes to report each change of the owner of `selection` (a new
// owner, its window destroyed, its client gone) as an event on `conn`, on
// `root`. The event's response type, or 0 where the server has no XFixes.
int selectSelectionOwnerEvents(xcb_connection_t* conn, xcb_window_t root, xcb_atom_t selection);
// The window owning `selection` now (a round trip); XCB_NONE when none.
xcb_window_t selectionOwner(xcb_connection_t* conn, xcb_atom_t selection);

// One RandR monitor, in root-window pixels.
struct Monitor {
    quint32 id = 0; // the monitor's name atom, stable while the server runs
    QString name;
    QRect pixelRect;
    bool primary = false;
};

// The monitor named `name`, else the primary one, else the first; null when
// the list is empty.
const Monitor* chooseMonitor(const QList<Monitor>& monitors, const QString& name);

// The value of a GetProperty reply: its raw bytes (empty when the property
// is missing or the reply null), those bytes as 32-bit values, or as text
// without trailing NULs.
QByteArray propertyBytes(const xcb_get_property_reply_t* reply, bool* exists = nullptr);
QList<quint32> cardinalsOf(const QByteArray& bytes);
QString textOf(QByteArray bytes);

// A connection of its own (for worker threads), closed on destruction. Each
// service keeps one, so none of them touches Qt's connection off the GUI
// thread.
class OwnConnection {
public:
    OwnConnection();
    ~OwnConnection();
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;

    // False once the server went away: the owner then makes a new one.
    bool isValid() const { return m_conn && !xcb_connection_has_error(m_conn); }
    xcb_connection_t* get() const { return m_conn; }
    xcb_screen_t* screen() const { return m_screen; }
    xcb_window_t root() const { return m_screen ? m_screen->root : XCB_NONE; }

    // Interned once per name on this connection.
    xcb_atom_t atom(const char* name);
    // The raw bytes of a property (any type), at most maxBytes; empty when
    // missing.
    QByteArray property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, quint32 maxBytes = 1 << 20,
        bool* exists = nullptr);
    QList<quint32> cardinals(xcb_window_t window, const char* property, xcb_atom_t type);
    QString text(xcb_window_t window, const char* property);

    // The active monitors (RandR 1.5); the whole root window when RandR
    // lists none. Empty without a connection.
    QList<Monitor> monitors();
    // Waits until the server has handled every request sent so far.
    void sync();

private:
    xcb_connection_t* m_conn = nullptr;
    xcb_screen_t* m_screen = nullptr;
    QList<QPair<QByteArray, xcb_atom_t>> m_atoms;
    int m_randr = -1; // RandR 1.5 present: unknown (-1), no (0), yes (1)
};

} // namespace kivrel::platform::x11
