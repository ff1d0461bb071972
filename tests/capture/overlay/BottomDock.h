#pragma once

#include "support/XAtom.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace kivrel::test {

// A dock window along the bottom of the whole X screen, as a desktop panel
// reserves its place: openbox then shrinks the work area.
class BottomDock {
public:
    explicit BottomDock(int height)
        : m_conn(xcb_connect(nullptr, nullptr))
    {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data;
        m_window = xcb_generate_id(m_conn);
        const int w = screen->width_in_pixels;
        const int top = screen->height_in_pixels - height;
        xcb_create_window(m_conn, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, int16_t(top), uint16_t(w),
            uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const xcb_atom_t dock = internAtom(m_conn, "_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, m_window,
            internAtom(m_conn, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
        // left, right, top, bottom, then start and end of each edge.
        const uint32_t strut[12] = { 0, 0, 0, uint32_t(height), 0, 0, 0, 0, 0, 0, 0, uint32_t(w - 1) };
        xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, m_window,
            internAtom(m_conn, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12, strut);
        // On every workspace, as panels are: the window manager would put it
        // on the current one only, and reserve its edge there alone.
        const uint32_t everyDesktop = 0xFFFFFFFFu;
        xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, m_window, internAtom(m_conn, "_NET_WM_DESKTOP"),
            XCB_ATOM_CARDINAL, 32, 1, &everyDesktop);
        xcb_map_window(m_conn, m_window);
        xcb_flush(m_conn);
    }
    // The first work area the window manager publishes, as "x,y wxh".
    std::string workArea() const
    {
        const std::vector<uint32_t> v = rootCardinals("_NET_WORKAREA", 4);
        if (v.size() < 4)
            return "none";
        return std::to_string(v[0]) + "," + std::to_string(v[1]) + " " + std::to_string(v[2]) + "x"
            + std::to_string(v[3]);
    }
    // Up to `count` values of a CARDINAL property of the root window.
    std::vector<uint32_t> rootCardinals(const char* name, uint32_t count) const
    {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data;
        const xcb_atom_t atom = internAtom(m_conn, name);
        auto* reply = xcb_get_property_reply(
            m_conn, xcb_get_property(m_conn, 0, screen->root, atom, XCB_ATOM_CARDINAL, 0, count), nullptr);
        std::vector<uint32_t> values;
        if (reply && reply->format == 32) {
            const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            values.assign(v, v + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
        return values;
    }

    ~BottomDock()
    {
        xcb_destroy_window(m_conn, m_window);
        xcb_flush(m_conn);
        xcb_disconnect(m_conn);
    }

private:
    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_window = 0;
};

} // namespace kivrel::test
