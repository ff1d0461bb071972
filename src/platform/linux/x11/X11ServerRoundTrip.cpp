#include "platform/ServerRoundTrip.h"

#include "platform/linux/x11/X11Connection.h"

#include <xcb/xcbext.h>

#include <cstdlib>

namespace kivrel::platform {

ServerRoundTrip::~ServerRoundTrip()
{
    forget();
}

bool ServerRoundTrip::ask()
{
    forget();
    xcb_connection_t* conn = x11::qtConnection();
    if (!conn)
        return false;
    m_question = xcb_get_input_focus(conn).sequence;
    xcb_flush(conn);
    return true;
}

bool ServerRoundTrip::answered()
{
    xcb_connection_t* conn = x11::qtConnection();
    if (m_question == 0 || !conn)
        return false;
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    // Declared for the extension libraries; a plain part of libxcb's API.
    const int answered = xcb_poll_for_reply(conn, m_question, &reply, &error);
    std::free(reply);
    std::free(error);
    if (answered)
        m_question = 0;
    return answered != 0;
}

void ServerRoundTrip::forget()
{
    if (m_question == 0)
        return;
    if (xcb_connection_t* conn = x11::qtConnection())
        xcb_discard_reply(conn, m_question);
    m_question = 0;
}

} // namespace kivrel::platform
