#pragma once

// The windows of a kivrel under test as the X server sees them, found by
// their class below the root (through the window manager's frames).

#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <optional>

namespace kivrel::test {

// What the test reads of the X server's window tree.
class XTree {
public:
    XTree()
        : m_conn(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
    }
    ~XTree() { xcb_disconnect(m_conn); }

    xcb_connection_t* connection() const { return m_conn; }

    struct Window {
        xcb_window_t id = 0;
        QRect rect; // root coordinates
    };

    // The first window of class `instance` below a window of class
    // `ancestorInstance` (empty: anywhere), depth first.
    std::optional<Window> find(const QByteArray& instance, const QByteArray& ancestorInstance, bool viewable,
        const std::function<bool(const Window&)>& accept = {}) const
    {
        return search(m_root, instance, ancestorInstance, ancestorInstance.isEmpty(), viewable, accept);
    }

    // Kivrel's icon inside trayer's panel, once the panel has given it its
    // place: the icon shows first where it was before it was embedded
    // (partly outside the panel) and is moved in a moment later.
    std::optional<Window> embeddedIcon() const
    {
        const std::optional<Window> panel = find("panel", {}, true);
        if (!panel)
            return std::nullopt;
        return find("kivrel", "panel", true,
            [&](const Window& w) { return w.rect.width() < 64 && panel->rect.contains(w.rect); });
    }

    // A mapped popup menu of kivrel: a top-level override-redirect window
    // narrower than a display.
    std::optional<Window> popupMenu() const
    {
        for (xcb_window_t child : children(m_root)) {
            auto* attributes
                = xcb_get_window_attributes_reply(m_conn, xcb_get_window_attributes(m_conn, child), nullptr);
            const bool candidate = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE
                && attributes->override_redirect;
            free(attributes);
            if (!candidate)
                continue;
            const QByteArray cls = property(child, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
            const Window window { child, rectOf(child) };
            if (cls.startsWith(QByteArrayLiteral("kivrel\0")) && window.rect.width() < 1000
                && window.rect.height() > 200)
                return window;
        }
        return std::nullopt;
    }

    // Whether a press at `point` goes to `window` now, as the server picks
    // the window for a press: no client holds the pointer (a grab, or a
    // button held down over another window, takes the press wherever it
    // is), and `window` is the deepest mapped window there, input shapes
    // counted (nothing lies over it: an overlay still mapped after it was
    // asked to close, a window of another client). Not merely shown there:
    // `window` holding a child at `point` is not enough.
    bool pressGoesTo(xcb_window_t window, const QPoint& point) const
    {
        return windowAt(point) == window && !pointerHeld();
    }

    // The deepest mapped window at `point` (the root when none is there).
    xcb_window_t windowAt(const QPoint& point) const
    {
        xcb_window_t at = m_root;
        for (;;) {
            auto* reply = xcb_translate_coordinates_reply(m_conn,
                xcb_translate_coordinates(m_conn, m_root, at, int16_t(point.x()), int16_t(point.y())),
                nullptr);
            const xcb_window_t child = reply ? reply->child : xcb_window_t(XCB_NONE);
            free(reply);
            if (child == XCB_NONE)
                return at;
            at = child;
        }
    }

    // Whether another client holds the pointer: this one cannot take it
    // then. When it can, it lets go at once.
    bool pointerHeld() const
    {
        auto* reply = xcb_grab_pointer_reply(m_conn,
            xcb_grab_pointer(m_conn, 0, m_root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                XCB_NONE, XCB_CURRENT_TIME),
            nullptr);
        const bool taken = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
        free(reply);
        if (taken) {
            xcb_ungrab_pointer(m_conn, XCB_CURRENT_TIME);
            free(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr));
        }
        return !taken;
    }

    // Where `window` is now, in root coordinates (empty when it is gone).
    QRect geometry(xcb_window_t window) const { return rectOf(window); }

    // Whether `window` is what shows at `point`: it is, or lies inside, the
    // top-level window (a window manager's frame, an override-redirect
    // window) highest in the stacking order of those mapped there.
    bool showsAt(xcb_window_t window, const QPoint& point) const
    {
        const QList<xcb_window_t> topLevel = children(m_root); // bottom to top
        for (auto it = topLevel.crbegin(); it != topLevel.crend(); ++it) {
            if (isViewable(*it) && rectOf(*it).contains(point))
                return *it == window || holds(*it, window);
        }
        return false;
    }

private:
    bool holds(xcb_window_t ancestor, xcb_window_t window) const
    {
        for (xcb_window_t child : children(ancestor)) {
            if (child == window || holds(child, window))
                return true;
        }
        return false;
    }

    std::optional<Window> search(xcb_window_t window, const QByteArray& instance, const QByteArray& ancestor,
        bool underAncestor, bool viewable, const std::function<bool(const Window&)>& accept) const
    {
        const QByteArray cls = property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
        const QByteArray own = cls.left(cls.indexOf('\0'));
        if (underAncestor && own == instance && (!viewable || isViewable(window))) {
            const Window found { window, rectOf(window) };
            if (!accept || accept(found))
                return found;
        }
        const bool below = underAncestor || (!ancestor.isEmpty() && own == ancestor);
        for (xcb_window_t child : children(window)) {
            if (auto found = search(child, instance, ancestor, below, viewable, accept))
                return found;
        }
        return std::nullopt;
    }

    QList<xcb_window_t> children(xcb_window_t window) const
    {
        QList<xcb_window_t> list;
        auto* reply = xcb_query_tree_reply(m_conn, xcb_query_tree(m_conn, window), nullptr);
        if (!reply)
            return list;
        const xcb_window_t* ids = xcb_query_tree_children(reply);
        for (int i = 0; i < xcb_query_tree_children_length(reply); ++i)
            list.append(ids[i]);
        free(reply);
        return list;
    }

    bool isViewable(xcb_window_t window) const
    {
        auto* reply
            = xcb_get_window_attributes_reply(m_conn, xcb_get_window_attributes(m_conn, window), nullptr);
        const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        free(reply);
        return viewable;
    }

    QRect rectOf(xcb_window_t window) const
    {
        auto* geometry = xcb_get_geometry_reply(m_conn, xcb_get_geometry(m_conn, window), nullptr);
        auto* origin = xcb_translate_coordinates_reply(
            m_conn, xcb_translate_coordinates(m_conn, window, m_root, 0, 0), nullptr);
        QRect rect;
        if (geometry && origin)
            rect = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        free(geometry);
        free(origin);
        return rect;
    }

    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const
    {
        auto* reply = xcb_get_property_reply(
            m_conn, xcb_get_property(m_conn, 0, window, name, type, 0, 256), nullptr);
        QByteArray value;
        if (reply)
            value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                xcb_get_property_value_length(reply));
        free(reply);
        return value;
    }

    xcb_connection_t* m_conn;
    xcb_window_t m_root = 0;
};

// Rows of the tray's popup: a 6 px margin, 30 px rows and 11 px separators.
inline QPoint trayPopupRow(const QRect& popup, int rowsAbove, int separatorsAbove)
{
    return popup.topLeft() + QPoint(80, 6 + 30 * rowsAbove + 11 * separatorsAbove + 15);
}

// A click on the icon opens the popup. The click is sent once a press at
// the icon's centre goes to the icon's window (an overlay of a capture just
// closed can still lie over it, or a popup closing still hold the pointer)
// and only once: a busy Kivrel reads it late, and a second click would close
// the popup the first opens. Nullopt when no popup came, with the reason in
// `failure` when given.
inline std::optional<XTree::Window> openTrayPopup(
    const XTree& tree, XTestInput& input, const XTree::Window& icon, QString* failure = nullptr)
{
    QPoint at;
    const bool reaches = waitUntil([&] {
        at = tree.geometry(icon.id).center();
        return tree.pressGoesTo(icon.id, at);
    });
    if (!reaches) {
        if (failure)
            *failure
                = QStringLiteral("a press at the tray icon's centre (%1, %2) would not reach it: window 0x%3 "
                                 "is there, the pointer %4")
                      .arg(at.x())
                      .arg(at.y())
                      .arg(tree.windowAt(at), 0, 16)
                      .arg(tree.pointerHeld() ? QStringLiteral("held by a client") : QStringLiteral("free"));
        return std::nullopt;
    }
    input.click(at);
    std::optional<XTree::Window> popup;
    if (!waitUntil([&] { return bool(popup = tree.popupMenu()); }) && failure)
        *failure = QStringLiteral("the tray icon was clicked and no popup came");
    return popup;
}

} // namespace kivrel::test
