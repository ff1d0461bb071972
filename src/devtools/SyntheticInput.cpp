#include "devtools/SyntheticInput.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

namespace kivrel::dev {
namespace {

struct Connection {
    xcb_connection_t* conn = nullptr;
    xcb_window_t root = XCB_NONE;

    Connection()
    {
        if (!std::getenv("DISPLAY"))
            return;
        int screenNumber = 0;
        conn = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(conn)) {
            xcb_disconnect(conn);
            conn = nullptr;
            return;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn));
        for (int i = 0; i < screenNumber && it.rem; ++i)
            xcb_screen_next(&it);
        root = it.data ? it.data->root : XCB_NONE;
    }
    ~Connection()
    {
        if (conn)
            xcb_disconnect(conn);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

} // namespace

void releaseAllModifiers()
{
    Connection x;
    if (!x.conn)
        return;
    Reply<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(x.conn, xcb_get_modifier_mapping(x.conn), nullptr), &std::free);
    Reply<xcb_query_keymap_reply_t> keymap(
        xcb_query_keymap_reply(x.conn, xcb_query_keymap(x.conn), nullptr), &std::free);
    if (!mapping || !keymap)
        return;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int count = xcb_get_modifier_mapping_keycodes_length(mapping.get());
    for (int i = 0; i < count; ++i) {
        const xcb_keycode_t code = codes[i];
        if (code == 0)
            continue;
        const bool held = keymap->keys[code / 8] & (1 << (code % 8));
        if (held)
            xcb_test_fake_input(x.conn, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    // A round trip makes sure the server has taken the releases.
    std::free(xcb_get_input_focus_reply(x.conn, xcb_get_input_focus(x.conn), nullptr));
}

std::optional<unsigned> heldModifierMask()
{
    Connection x;
    if (!x.conn || x.root == XCB_NONE)
        return std::nullopt;
    Reply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(x.conn, xcb_query_pointer(x.conn, x.root), nullptr), &std::free);
    if (!pointer)
        return std::nullopt;
    // Shift, Control, Mod1 (Alt), Mod4 (Super) and Mod5; not the pointer
    // buttons and not the locks (CapsLock, NumLock), which stay on by design.
    constexpr unsigned kHeldKeys
        = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;
    return pointer->mask & kHeldKeys;
}

} // namespace kivrel::dev
