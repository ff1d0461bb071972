#pragma once

// The windows of a kivrel under test as the X server sees them, found by
// their class below the root (through the window manager's frames).

#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QByteArray>
#include <QList>
#include <QRect>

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

    // Kivrel's icon inside trayer's panel.
    std::optional<Window> embeddedIcon() const
    {
        return find("kivrel", "panel", true, [](const Window& w) { return w.rect.width() < 64; });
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

// A rectangle as a report gives it: "x,y wxh".
inline QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Rows of the tray's popup: a 6 px margin, 30 px rows and 11 px separators.
inline QPoint trayPopupRow(const QRect& popup, int rowsAbove, int separatorsAbove)
{
    return popup.topLeft() + QPoint(80, 6 + 30 * rowsAbove + 11 * separatorsAbove + 15);
}

// A click on the icon opens the popup. A click that lands while the overlay
// of a capture just closed is still letting go of the pointer is lost, as it
// would be for a user: click again then. Each click goes to the icon where
// the server has it at that moment (the tray lays out an icon it has just
// taken in, so a point worked out before may lie beside it). Nullopt when
// no popup came; `seen` then says where the icon was and what lay under it.
inline std::optional<XTree::Window> openTrayPopup(
    const XTree& tree, XTestInput& input, const XTree::Window& icon, QString* seen = nullptr)
{
    std::optional<XTree::Window> popup;
    XTree::Window now = icon;
    for (int attempt = 0; attempt < 10 && !popup; ++attempt) {
        now = tree.embeddedIcon().value_or(now);
        input.clickInWindow(now.id, QPoint(now.rect.width() / 2, now.rect.height() / 2));
        waitUntil([&] { return bool(popup = tree.popupMenu()); }, 3000);
    }
    if (!popup && seen) {
        *seen = QStringLiteral("the icon %1 at %2, first seen at %3; under its middle window %4")
                    .arg(now.id)
                    .arg(rectText(now.rect), rectText(icon.rect))
                    .arg(input.windowAt(now.rect.center()));
    }
    return popup;
}

} // namespace kivrel::test
