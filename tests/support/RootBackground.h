#pragma once

#include "support/XAtom.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace kivrel::test {

// Sets a root background pixmap, red on the left monitor and blue on the
// right one, the way wallpaper setters do; removes it again at the end.
class RootBackground {
public:
    RootBackground()
    {
        m_conn = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_conn))
            return;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data;
        m_root = screen->root;
        m_pixmap = xcb_generate_id(m_conn);
        xcb_create_pixmap(m_conn, screen->root_depth, m_pixmap, m_root, 5760, 2160);
        const xcb_gcontext_t gc = xcb_generate_id(m_conn);
        uint32_t red = 0xff0000;
        xcb_create_gc(m_conn, gc, m_pixmap, XCB_GC_FOREGROUND, &red);
        const xcb_rectangle_t left { 0, 0, 1920, 2160 };
        xcb_poly_fill_rectangle(m_conn, m_pixmap, gc, 1, &left);
        uint32_t blue = 0x0000ff;
        xcb_change_gc(m_conn, gc, XCB_GC_FOREGROUND, &blue);
        const xcb_rectangle_t right { 1920, 0, 3840, 2160 };
        xcb_poly_fill_rectangle(m_conn, m_pixmap, gc, 1, &right);
        xcb_free_gc(m_conn, gc);
        m_property = atom("_XROOTPMAP_ID");
        xcb_change_property(
            m_conn, XCB_PROP_MODE_REPLACE, m_root, m_property, XCB_ATOM_PIXMAP, 32, 1, &m_pixmap);
        roundTrip(m_conn);
    }

    ~RootBackground()
    {
        if (m_pixmap) {
            xcb_delete_property(m_conn, m_root, m_property);
            xcb_free_pixmap(m_conn, m_pixmap);
            roundTrip(m_conn);
        }
        xcb_disconnect(m_conn);
    }

    bool isValid() const { return m_pixmap != 0; }

private:
    xcb_atom_t atom(const char* name)
    {
        auto* r = xcb_intern_atom_reply(
            m_conn, xcb_intern_atom(m_conn, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_NONE;
        std::free(r);
        return a;
    }

    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_root = 0;
    xcb_pixmap_t m_pixmap = 0;
    xcb_atom_t m_property = 0;
};

} // namespace kivrel::test
