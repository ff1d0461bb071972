#pragma once

// A second X client for tests: it holds key grabs of its own and can change
// the keyboard mapping, as another application or a layout switch would.
// Tests that use it link xcb-keysyms.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace kivrel::test {

class OtherClient {
public:
    OtherClient()
        : m_conn(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
    }
    ~OtherClient() { xcb_disconnect(m_conn); }

    bool grab(xcb_keysym_t keysym, uint16_t modifiers)
    {
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(m_conn);
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym);
        const xcb_keycode_t code = codes ? codes[0] : 0;
        std::free(codes);
        xcb_key_symbols_free(symbols);
        xcb_generic_error_t* err = xcb_request_check(m_conn,
            xcb_grab_key_checked(
                m_conn, 1, m_root, modifiers, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        std::free(err);
        return code && !err;
    }

    // Moves `keysym` from its key to a key without symbols, as a keyboard
    // layout change would; restore() puts it back.
    bool moveKeysym(xcb_keysym_t keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(m_conn);
        m_first = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* r = xcb_get_keyboard_mapping_reply(
            m_conn, xcb_get_keyboard_mapping(m_conn, m_first, uint8_t(count)), nullptr);
        if (!r)
            return false;
        m_perCode = r->keysyms_per_keycode;
        m_saved.assign(
            xcb_get_keyboard_mapping_keysyms(r), xcb_get_keyboard_mapping_keysyms(r) + count * m_perCode);
        std::free(r);
        int from = -1, to = -1;
        for (int code = 0; code < count; ++code) {
            const auto begin = m_saved.begin() + code * m_perCode;
            if (from < 0 && std::find(begin, begin + m_perCode, keysym) != begin + m_perCode)
                from = code;
            if (to < 0 && std::all_of(begin, begin + m_perCode, [](xcb_keysym_t s) { return s == 0; }))
                to = code;
        }
        if (from < 0 || to < 0)
            return false;
        std::vector<xcb_keysym_t> changed = m_saved;
        std::copy_n(m_saved.begin() + from * m_perCode, m_perCode, changed.begin() + to * m_perCode);
        std::fill_n(changed.begin() + from * m_perCode, m_perCode, 0);
        return apply(changed);
    }

    void restore()
    {
        if (!m_saved.empty())
            apply(m_saved);
    }

private:
    bool apply(const std::vector<xcb_keysym_t>& syms)
    {
        const int count = int(syms.size()) / m_perCode;
        xcb_generic_error_t* err = xcb_request_check(m_conn,
            xcb_change_keyboard_mapping_checked(
                m_conn, uint8_t(count), m_first, uint8_t(m_perCode), syms.data()));
        std::free(err);
        return !err;
    }

    xcb_keycode_t m_first = 8;
    int m_perCode = 0;
    std::vector<xcb_keysym_t> m_saved;
    xcb_connection_t* m_conn;
    xcb_window_t m_root = XCB_NONE;
};

} // namespace kivrel::test
