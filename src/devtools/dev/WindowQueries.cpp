#include "devtools/dev/WindowQueries.h"

#include "devtools/dev/XDisplay.h"
#include "platform/linux/x11/ScreenMap.h"

#include <QGuiApplication>
#include <QRect>

#include <algorithm>

#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace kivrel::dev {
namespace {

using platform::x11::OwnConnection;
using platform::x11::reply;

constexpr quint32 kAllDesktops = 0xFFFFFFFF;

bool exists(OwnConnection& x, xcb_window_t window)
{
    return window != XCB_NONE
        && reply(
            xcb_get_window_attributes_reply(x.get(), xcb_get_window_attributes(x.get(), window), nullptr));
}

// The window's rectangle in root pixels; null when it is gone.
QRect rootRect(OwnConnection& x, xcb_window_t window)
{
    auto geometry = reply(xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), window), nullptr));
    auto origin = reply(xcb_translate_coordinates_reply(
        x.get(), xcb_translate_coordinates(x.get(), window, x.root(), 0, 0), nullptr));
    if (!geometry || !origin)
        return {};
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

// A shape of the window (bounding or input) as rectangles in the window's
// own pixels. A window without a shape of its own answers with its whole
// rectangle.
QList<QRect> shapeRects(OwnConnection& x, xcb_window_t window, xcb_shape_kind_t kind)
{
    QList<QRect> rects;
    auto shape = reply(
        xcb_shape_get_rectangles_reply(x.get(), xcb_shape_get_rectangles(x.get(), window, kind), nullptr));
    if (!shape)
        return rects;
    const xcb_rectangle_t* r = xcb_shape_get_rectangles_rectangles(shape.get());
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(shape.get()); ++i)
        rects.append(QRect(r[i].x, r[i].y, r[i].width, r[i].height));
    return rects;
}

bool anyHolds(const QList<QRect>& rects, const QPoint& point)
{
    return std::any_of(rects.cbegin(), rects.cend(), [&point](const QRect& r) { return r.contains(point); });
}

// The server hands a window the input that falls inside both its bounding
// shape (a hole cut there is no part of the window at all) and its input
// shape.
bool shapeHolds(OwnConnection& x, xcb_window_t window, const QPoint& rootPixel)
{
    const QRect rect = rootRect(x, window);
    if (!rect.contains(rootPixel))
        return false;
    const QPoint local = rootPixel - rect.topLeft();
    return anyHolds(shapeRects(x, window, XCB_SHAPE_SK_BOUNDING), local)
        && anyHolds(shapeRects(x, window, XCB_SHAPE_SK_INPUT), local);
}

bool viewable(OwnConnection& x, xcb_window_t window, bool* overrideRedirect = nullptr)
{
    auto attributes = reply(
        xcb_get_window_attributes_reply(x.get(), xcb_get_window_attributes(x.get(), window), nullptr));
    if (!attributes)
        return false;
    if (overrideRedirect)
        *overrideRedirect = attributes->override_redirect;
    return attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

QList<xcb_window_t> childrenBottomUp(OwnConnection& x, xcb_window_t window)
{
    QList<xcb_window_t> children;
    auto tree = reply(xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), window), nullptr));
    if (!tree)
        return children;
    const xcb_window_t* list = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        children.append(list[i]);
    return children;
}

// The client below a root child: the child itself when it carries WM_STATE
// or nothing below it does (override-redirect windows), else the first
// window below it that carries WM_STATE.
xcb_window_t clientOf(OwnConnection& x, xcb_window_t top)
{
    const xcb_atom_t wmState = x.atom("WM_STATE");
    QList<xcb_window_t> queue { top };
    while (!queue.isEmpty()) {
        const xcb_window_t window = queue.takeFirst();
        bool has = false;
        x.property(window, wmState, XCB_ATOM_ANY, 4, &has);
        if (has)
            return window;
        queue += childrenBottomUp(x, window);
    }
    return top;
}

int levelOf(OwnConnection& x, xcb_window_t client)
{
    bool overrideRedirect = false;
    viewable(x, client, &overrideRedirect);
    if (overrideRedirect)
        return kLevelOverride;
    const xcb_atom_t above = x.atom("_NET_WM_STATE_ABOVE");
    for (const quint32 state : x.cardinals(client, "_NET_WM_STATE", XCB_ATOM_ATOM)) {
        if (state == above)
            return kLevelAbove;
    }
    return kLevelNormal;
}

QPoint rootPixelOf(const QPointF& globalPoint)
{
    return platform::x11::ScreenMap::fromQt().toPixels(globalPoint).toPoint();
}

} // namespace

bool nativeWindowInfo(quint64 windowId, NativeWindowInfo* out)
{
    OwnConnection* x = display();
    const auto window = static_cast<xcb_window_t>(windowId);
    if (!x || !out || !exists(*x, window))
        return false;
    NativeWindowInfo info;
    info.level = levelOf(*x, window);
    const QList<quint32> desktop = x->cardinals(window, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL);
    info.canJoinAllSpaces = !desktop.isEmpty() && desktop.first() == kAllDesktops;
    info.collectionBehavior = info.canJoinAllSpaces ? kCanJoinAllSpaces : 0;
    info.ignoresMouseEvents = shapeRects(*x, window, XCB_SHAPE_SK_INPUT).isEmpty();
    info.visible = viewable(*x, window);
    *out = info;
    return true;
}

int windowNumberAtPoint(const QPointF& globalPoint)
{
    OwnConnection* x = display();
    if (!x)
        return 0;
    const QPoint pixel = rootPixelOf(globalPoint);
    const QList<xcb_window_t> stack = childrenBottomUp(*x, x->root());
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        if (!viewable(*x, *it) || !shapeHolds(*x, *it, pixel))
            continue;
        const xcb_window_t client = clientOf(*x, *it);
        // A frame passes a press on to its client where the client lies; a
        // client that lets input through lets it through its frame too.
        if (client != *it && rootRect(*x, client).contains(pixel) && !shapeHolds(*x, client, pixel))
            continue;
        return int(client);
    }
    return 0;
}

int windowNumberOf(quint64 windowId)
{
    OwnConnection* x = display();
    const auto window = static_cast<xcb_window_t>(windowId);
    return x && exists(*x, window) ? int(window) : 0;
}

bool windowHitsByAlpha(quint64 windowId)
{
    Q_UNUSED(windowId)
    return false;
}

QString windowsAtPoint(const QPointF& globalPoint)
{
    OwnConnection* x = display();
    if (!x)
        return {};
    const QPoint pixel = rootPixelOf(globalPoint);
    QString text;
    const QList<xcb_window_t> stack = childrenBottomUp(*x, x->root());
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        const QRect rect = rootRect(*x, *it);
        if (!viewable(*x, *it) || !rect.contains(pixel))
            continue;
        const xcb_window_t client = clientOf(*x, *it);
        const QList<QByteArray> wmClass
            = x->property(client, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 1024).split('\0');
        const QList<quint32> pid = x->cardinals(client, "_NET_WM_PID", XCB_ATOM_CARDINAL);
        text += QStringLiteral("    #%1 %2 layer=%3 alpha=%4 pid=%5 \"%6\" %7,%8 %9x%10\n")
                    .arg(client)
                    .arg(wmClass.size() >= 2 ? QString::fromLocal8Bit(wmClass.at(1)) : QString())
                    .arg(levelOf(*x, client))
                    .arg(1)
                    .arg(pid.isEmpty() ? 0 : int(pid.first()))
                    .arg(x->text(client, "_NET_WM_NAME"))
                    .arg(rect.x())
                    .arg(rect.y())
                    .arg(rect.width())
                    .arg(rect.height());
    }
    return text;
}

int activateWindowOfClass(const QString& windowClass)
{
    OwnConnection* x = display();
    if (!x)
        return 0;
    for (const quint32 client : x->cardinals(x->root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
        const QList<QByteArray> wmClass
            = x->property(client, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 1024).split('\0');
        if (wmClass.size() < 2
            || QString::fromLocal8Bit(wmClass.at(1)).compare(windowClass, Qt::CaseInsensitive) != 0)
            continue;
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = client;
        event.type = x->atom("_NET_ACTIVE_WINDOW");
        event.data.data32[0] = 2; // from a pager: the manager obeys
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(x->get(), 0, x->root(),
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&event));
        x->sync();
        return int(client);
    }
    return 0;
}

bool windowManagerRunning()
{
    OwnConnection* x = display();
    if (!x)
        return false;
    const QList<quint32> check = x->cardinals(x->root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    if (check.isEmpty() || !exists(*x, check.first()))
        return false;
    const QList<quint32> self = x->cardinals(check.first(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    return !self.isEmpty() && self.first() == check.first();
}

int activeSpaceId()
{
    OwnConnection* x = display();
    if (!x)
        return 0;
    const QList<quint32> current = x->cardinals(x->root(), "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL);
    return current.isEmpty() ? 0 : int(current.first()) + 1;
}

QList<int> displayCurrentSpaces()
{
    const int space = activeSpaceId();
    return QList<int>(QGuiApplication::screens().size(), space);
}

QList<int> spacesOfWindow(quint64 windowId)
{
    QList<int> spaces;
    OwnConnection* x = display();
    const auto window = static_cast<xcb_window_t>(windowId);
    if (!x || !exists(*x, window))
        return spaces;
    const QList<quint32> desktop = x->cardinals(window, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL);
    if (desktop.isEmpty())
        return spaces;
    if (desktop.first() != kAllDesktops) {
        spaces.append(int(desktop.first()) + 1);
        return spaces;
    }
    const QList<quint32> count = x->cardinals(x->root(), "_NET_NUMBER_OF_DESKTOPS", XCB_ATOM_CARDINAL);
    for (quint32 i = 0; i < (count.isEmpty() ? 1 : count.first()); ++i)
        spaces.append(int(i) + 1);
    return spaces;
}

QMargins frameExtentsOf(quint64 windowId)
{
    OwnConnection* x = display();
    const auto window = static_cast<xcb_window_t>(windowId);
    if (!x || !exists(*x, window))
        return {};
    const QList<quint32> extents = x->cardinals(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (extents.size() < 4)
        return {};
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

} // namespace kivrel::dev
