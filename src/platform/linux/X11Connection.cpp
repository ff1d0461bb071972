#include "platform/linux/X11Connection.h"

#include <QGuiApplication>

namespace kivrel::platform::x11 {

bool isX11Session()
{
    return qGuiApp && QGuiApplication::platformName() == QLatin1String("xcb") && qtConnection();
}

xcb_connection_t* qtConnection()
{
    if (!qGuiApp)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t qtRootWindow()
{
    xcb_connection_t* conn = qtConnection();
    if (!conn)
        return XCB_NONE;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn));
    return it.rem ? it.data->root : XCB_NONE;
}

xcb_atom_t atom(xcb_connection_t* conn, const char* name)
{
    if (!conn)
        return XCB_NONE;
    auto r = reply(xcb_intern_atom_reply(
        conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr));
    return r ? r->atom : XCB_NONE;
}

OwnConnection::OwnConnection()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    int screenNumber = 0;
    m_conn = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_conn)) {
        xcb_disconnect(m_conn);
        m_conn = nullptr;
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_conn));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    m_screen = it.rem ? it.data : nullptr;
}

OwnConnection::~OwnConnection()
{
    if (m_conn)
        xcb_disconnect(m_conn);
}

} // namespace kivrel::platform::x11
