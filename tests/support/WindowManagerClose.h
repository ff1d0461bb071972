#pragma once

// Asks the window manager to close a window, as its title bar, a task bar
// or a pager would (_NET_CLOSE_WINDOW); the manager sends the window its
// WM_DELETE_WINDOW.

#include "support/XAtom.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace kivrel::test {

inline bool closeThroughWindowManager(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t closeWindow = internAtom(connection, "_NET_CLOSE_WINDOW");
    if (closeWindow == XCB_ATOM_NONE)
        return false;
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = closeWindow;
    event.data.data32[0] = XCB_CURRENT_TIME;
    event.data.data32[1] = 2; // from a pager or task bar, like a user action
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    return true;
}

inline bool closeThroughWindowManager(QWidget* window)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && closeThroughWindowManager(x11->connection(), xcb_window_t(window->winId()));
}

} // namespace kivrel::test
