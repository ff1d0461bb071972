#pragma once

// The atom of an X11 name, and a round trip to the server, for tests that
// speak to the X server directly.

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace kivrel::test {

inline xcb_atom_t internAtom(xcb_connection_t* conn, const char* name)
{
    auto* reply
        = xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Returns once the server has carried out everything `conn` asked of it.
inline void roundTrip(xcb_connection_t* conn)
{
    std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
}

} // namespace kivrel::test
