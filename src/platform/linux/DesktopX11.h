#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// Small helpers over a private xcb connection, shared by the desktop services
// (input monitor, live frames, element detector, wallpaper). Each service
// keeps a connection of its own, so none of them touches Qt's connection off
// the GUI thread.
namespace kivrel::platform::xdesk {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* raw)
{
    return Reply<T>(raw, &std::free);
}

// One RandR monitor in root-window pixels.
struct Monitor {
    quint32 id = 0; // the monitor's name atom
    QString name;
    QRect pixelRect;
    bool primary = false;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isValid() const { return m_conn && !xcb_connection_has_error(m_conn); }
    xcb_connection_t* get() const { return m_conn; }
    xcb_screen_t* screen() const { return m_screen; }
    xcb_window_t root() const { return m_screen ? m_screen->root : XCB_NONE; }

    xcb_atom_t atom(const char* name);
    // The raw bytes of a property (any type), at most maxBytes; empty when
    // missing.
    QByteArray property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                        quint32 maxBytes = 1 << 20, bool* exists = nullptr);
    QList<quint32> cardinals(xcb_window_t window, const char* property, xcb_atom_t type);
    QString text(xcb_window_t window, const char* property);

    // Active monitors; the whole root window when RandR lists none.
    QList<Monitor> monitors();
    void sync();

private:
    xcb_connection_t* m_conn = nullptr;
    xcb_screen_t* m_screen = nullptr;
    QList<QPair<QByteArray, xcb_atom_t>> m_atoms;
};

// The monitor named `name`, else the primary one, else the first; null when
// the list is empty.
const Monitor* chooseMonitor(const QList<Monitor>& monitors, const QString& name);

} // namespace kivrel::platform::xdesk
