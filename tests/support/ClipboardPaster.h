#pragma once

// Another X client that pastes the clipboard, as an image editor would: it
// asks the owner for one target and reads the answer from its own window.
// Qt answers the request from this process's event loop, which the wait
// below keeps turning.

#include "support/TestEnv.h"
#include "support/XAtom.h"

#include <QByteArray>
#include <QImage>

#include <cstdlib>

#include <xcb/xcb.h>

namespace kivrel::test {

class ClipboardPaster {
public:
    ClipboardPaster()
    {
        m_conn = xcb_connect(nullptr, nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data;
        m_window = xcb_generate_id(m_conn);
        xcb_create_window(m_conn, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        m_clipboard = internAtom(m_conn, "CLIPBOARD");
        m_property = internAtom(m_conn, "KIVREL_TEST_PASTE");
        xcb_flush(m_conn);
    }
    ~ClipboardPaster()
    {
        xcb_destroy_window(m_conn, m_window);
        xcb_disconnect(m_conn);
    }
    ClipboardPaster(const ClipboardPaster&) = delete;
    ClipboardPaster& operator=(const ClipboardPaster&) = delete;

    // The clipboard's content in `target` (a MIME type such as image/png);
    // empty when the owner has none.
    QByteArray pasteBytes(const char* target)
    {
        xcb_convert_selection(
            m_conn, m_window, m_clipboard, internAtom(m_conn, target), m_property, XCB_CURRENT_TIME);
        xcb_flush(m_conn);
        bool answered = false;
        bool gotData = false;
        waitUntil([&] {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_conn)) {
                if ((event->response_type & 0x7F) == XCB_SELECTION_NOTIFY) {
                    answered = true;
                    gotData = reinterpret_cast<xcb_selection_notify_event_t*>(event)->property != XCB_NONE;
                }
                std::free(event);
            }
            return answered;
        });
        if (!gotData)
            return {};
        auto* reply = xcb_get_property_reply(
            m_conn, xcb_get_property(m_conn, 1, m_window, m_property, XCB_ATOM_ANY, 0, 1 << 24), nullptr);
        QByteArray bytes;
        if (reply) {
            bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                xcb_get_property_value_length(reply));
            std::free(reply);
        }
        return bytes;
    }

    // The clipboard's image as PNG; null when it holds none.
    QImage paste() { return QImage::fromData(pasteBytes("image/png"), "PNG"); }

private:
    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_window = 0;
    xcb_atom_t m_clipboard = 0;
    xcb_atom_t m_property = 0;
};

} // namespace kivrel::test
