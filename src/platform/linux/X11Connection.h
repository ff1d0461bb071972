#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace kivrel::platform::x11 {

// Owns an xcb reply (or any malloc'ed block xcb hands out).
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* raw)
{
    return Reply<T>(raw, &std::free);
}

// True when the application runs on an X11 display (not Wayland, not
// offscreen).
bool isX11Session();

// Qt's own connection and root window; null / XCB_NONE off X11. GUI thread.
xcb_connection_t* qtConnection();
xcb_window_t qtRootWindow();

// The atom of `name` on `conn`, interned once per name and connection kind.
xcb_atom_t atom(xcb_connection_t* conn, const char* name);

// A connection of its own (for worker threads), closed on destruction.
class OwnConnection {
public:
    OwnConnection();
    ~OwnConnection();
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;

    bool isValid() const { return m_conn != nullptr; }
    xcb_connection_t* get() const { return m_conn; }
    xcb_screen_t* screen() const { return m_screen; }
    xcb_window_t root() const { return m_screen ? m_screen->root : XCB_NONE; }

private:
    xcb_connection_t* m_conn = nullptr;
    xcb_screen_t* m_screen = nullptr;
};

} // namespace kivrel::platform::x11
