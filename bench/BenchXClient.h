#pragma once

// A second X client for the benchmarks that drive the real display: its own
// connection, XTest keys and pointer moves, atoms, a round trip and small
// reads of the root window.

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <X11/keysym.h>

class BenchXClient {
public:
    BenchXClient()
        : conn(xcb_connect(nullptr, nullptr))
    {
        screen = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
        root = screen->root;
        symbols = xcb_key_symbols_alloc(conn);
    }
    ~BenchXClient()
    {
        xcb_key_symbols_free(symbols);
        xcb_disconnect(conn);
    }
    BenchXClient(const BenchXClient&) = delete;
    BenchXClient& operator=(const BenchXClient&) = delete;

    bool ok() const { return !xcb_connection_has_error(conn); }

    xcb_atom_t atom(const char* name)
    {
        auto* reply
            = xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return a;
    }

    // A round trip: everything sent before has reached the server.
    void sync() { std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr)); }

    void key(xcb_keysym_t keysym, bool press)
    {
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym);
        if (codes)
            xcb_test_fake_input(
                conn, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, codes[0], XCB_CURRENT_TIME, root, 0, 0, 0);
        std::free(codes);
    }

    // A key pressed and released, with Control held around it when asked.
    void tap(xcb_keysym_t keysym, bool withControl)
    {
        if (withControl)
            key(XK_Control_L, true);
        key(keysym, true);
        key(keysym, false);
        if (withControl)
            key(XK_Control_L, false);
        sync();
    }

    void moveTo(int x, int y)
    {
        xcb_test_fake_input(conn, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, int16_t(x), int16_t(y), 0);
        sync();
    }

    // The pixels of a 32 x 32 block of the root window.
    QByteArray sample(int x, int y)
    {
        auto* reply = xcb_get_image_reply(conn,
            xcb_get_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(x), int16_t(y), 32, 32, ~0u),
            nullptr);
        if (!reply)
            return {};
        const QByteArray bytes(
            reinterpret_cast<const char*>(xcb_get_image_data(reply)), xcb_get_image_data_length(reply));
        std::free(reply);
        return bytes;
    }

    xcb_connection_t* conn;
    xcb_screen_t* screen = nullptr;
    xcb_window_t root = 0;
    xcb_key_symbols_t* symbols = nullptr;
};
