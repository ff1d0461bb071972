#include "devtools/dev/DesktopControl.h"

#include "devtools/dev/XDisplay.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

#include <unistd.h>

#include <xcb/xcb.h>

namespace kivrel::dev {
namespace {

using platform::x11::OwnConnection;
using platform::x11::reply;

// EWMH: a message from a pager, which window managers obey without their
// focus-stealing prevention.
constexpr quint32 kSourcePager = 2;

// This process's name for itself, as the desktop knows it.
QString ownApplicationId()
{
    const QString own = QGuiApplication::desktopFileName();
    return own.isEmpty() ? QCoreApplication::applicationName() : own;
}

bool isOwnWindow(xcb_window_t window)
{
    const QList<QWindow*> windows = QGuiApplication::allWindows();
    return std::any_of(windows.cbegin(), windows.cend(),
        [window](QWindow* w) { return w->handle() && w->winId() == window; });
}

xcb_window_t parentOf(OwnConnection& x, xcb_window_t window)
{
    auto tree = reply(xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), window), nullptr));
    return tree ? tree->parent : XCB_NONE;
}

QString programOfPid(quint32 pid)
{
    if (pid == quint32(::getpid()))
        return ownApplicationId();
    // The program's file names it: a process that re-ran itself through
    // /proc/self/exe (as kivrel does for its heap) has "exe" as its command
    // name. The command name where the link cannot be read.
    const QString program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (!program.isEmpty())
        return QFileInfo(program).fileName();
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(comm.readAll()).trimmed();
    return {};
}

// The application of a window: its own or an ancestor's _NET_WM_PID, else
// the WM_CLASS class found on the way up to the root.
QString applicationOf(OwnConnection& x, xcb_window_t window)
{
    QString wmClass;
    for (xcb_window_t w = window; w != XCB_NONE && w != x.root(); w = parentOf(x, w)) {
        if (isOwnWindow(w))
            return ownApplicationId();
        const QList<quint32> pid = x.cardinals(w, "_NET_WM_PID", XCB_ATOM_CARDINAL);
        if (!pid.isEmpty() && pid.first() != 0) {
            const QString program = programOfPid(pid.first());
            if (!program.isEmpty())
                return program;
        }
        if (wmClass.isEmpty()) {
            const QList<QByteArray> parts
                = x.property(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 1024).split('\0');
            if (parts.size() >= 2)
                wmClass = QString::fromLocal8Bit(parts.at(1));
        }
    }
    return wmClass;
}

void sendRootMessage(OwnConnection& x, xcb_window_t window, const char* type, quint32 d0, quint32 d1)
{
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = x.atom(type);
    event.data.data32[0] = d0;
    event.data.data32[1] = d1;
    xcb_send_event(x.get(), 0, x.root(),
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
    x.sync();
}

} // namespace

QString applicationOfWindow(quint64 windowId)
{
    OwnConnection* x = display();
    if (!x || windowId == XCB_NONE)
        return {};
    return applicationOf(*x, static_cast<xcb_window_t>(windowId));
}

QString focusedAppId()
{
    OwnConnection* x = display();
    if (!x)
        return {};
    auto focus = reply(xcb_get_input_focus_reply(x->get(), xcb_get_input_focus(x->get()), nullptr));
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT
        || focus->focus == x->root())
        return {};
    return applicationOf(*x, focus->focus);
}

QString activateOtherApplication()
{
    OwnConnection* x = display();
    if (!x)
        return {};
    const xcb_atom_t dock = x->atom("_NET_WM_WINDOW_TYPE_DOCK");
    const xcb_atom_t desktop = x->atom("_NET_WM_WINDOW_TYPE_DESKTOP");
    for (const quint32 client : x->cardinals(x->root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
        // A panel or tray takes no focus: it would be no application in
        // front.
        const QList<quint32> types = x->cardinals(client, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM);
        if (types.contains(dock) || types.contains(desktop))
            continue;
        // A window on another desktop, or one whose program just ended and
        // that the list still names, cannot come to the front here.
        auto attributes = reply(
            xcb_get_window_attributes_reply(x->get(), xcb_get_window_attributes(x->get(), client), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const QString program = applicationOf(*x, client);
        if (program.isEmpty() || program == ownApplicationId())
            continue;
        sendRootMessage(*x, client, "_NET_ACTIVE_WINDOW", kSourcePager, XCB_CURRENT_TIME);
        return program;
    }
    return {};
}

int desktopCount()
{
    OwnConnection* x = display();
    if (!x)
        return 0;
    const QList<quint32> count = x->cardinals(x->root(), "_NET_NUMBER_OF_DESKTOPS", XCB_ATOM_CARDINAL);
    return count.isEmpty() ? 0 : int(count.first());
}

bool switchDesktopBy(int delta)
{
    OwnConnection* x = display();
    if (!x)
        return false;
    const QList<quint32> current = x->cardinals(x->root(), "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL);
    if (current.isEmpty())
        return false;
    const qint64 target = qint64(current.first()) + delta;
    if (delta == 0 || target < 0 || target >= desktopCount())
        return false;
    sendRootMessage(*x, x->root(), "_NET_CURRENT_DESKTOP", quint32(target), XCB_CURRENT_TIME);
    return true;
}

bool isTopmostOnRoot(quint64 windowId)
{
    OwnConnection* x = display();
    if (!x)
        return false;
    auto tree = reply(xcb_query_tree_reply(x->get(), xcb_query_tree(x->get(), x->root()), nullptr));
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i) {
        const xcb_window_t child = children[i];
        if (child == windowId)
            return true;
        auto attributes = reply(
            xcb_get_window_attributes_reply(x->get(), xcb_get_window_attributes(x->get(), child), nullptr));
        // Windows of this process above it (its own tool bar, a magnifier)
        // do not cover it for the user's sake.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !isOwnWindow(child))
            return false;
    }
    return false;
}

} // namespace kivrel::dev
