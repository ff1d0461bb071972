#include "platform/linux/X11WindowController.h"
#include "platform/linux/Backends.h"

#include "platform/InputTransparency.h"
#include "platform/SystemCursor.h"
#include "platform/linux/QtFileDialogs.h"
#include "platform/linux/QtPopupMenu.h"
#include "platform/linux/x11/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace kivrel::platform {
namespace {

constexpr quint32 kAllDesktops = 0xFFFFFFFFu;
// EWMH source indication of a pager: window managers honour it without
// focus-stealing prevention.
constexpr quint32 kSourcePager = 2;

bool isOwnWindow(xcb_window_t id)
{
    if (id == XCB_NONE)
        return false;
    const QList<QWindow*> windows = QGuiApplication::allWindows();
    return std::any_of(
        windows.cbegin(), windows.cend(), [id](QWindow* w) { return w->handle() && w->winId() == id; });
}

xcb_window_t activeWindow(xcb_connection_t* conn, xcb_window_t root)
{
    const xcb_atom_t active = x11::atom(conn, "_NET_ACTIVE_WINDOW");
    auto r = x11::reply(xcb_get_property_reply(
        conn, xcb_get_property(conn, 0, root, active, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!r || xcb_get_property_value_length(r.get()) < 4)
        return XCB_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
}

void sendRootMessage(xcb_connection_t* conn, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
    quint32 d0, quint32 d1, quint32 d2)
{
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    event.data.data32[0] = d0;
    event.data.data32[1] = d1;
    event.data.data32[2] = d2;
    xcb_send_event(conn, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
    xcb_flush(conn);
}

// Gives an overlay (a window outside the window manager) the X input focus
// and the keyboard grab once it is mapped. Qt's own activation uses the last
// event time it saw, which can be older than a focus change another client
// made since (the capture hotkey's press never reaches Qt), and then the
// server ignores it; the keys would go to whichever overlay grabbed last.
// The user asked for the overlay, so it takes the focus at the current time.
//
// Only the overlay asked for last takes the focus when it is mapped: with
// one overlay per display, Qt can hear of another overlay's mapping after
// the asked one took the focus, and a focus taken then would send the keys
// there (Qt hands key events to the window that has the X focus, whichever
// window grabbed them). For the same reason an overlay is never activated
// through Qt before it is mapped: Qt would do it at the map notify, with a
// time that by then can be recent enough for the server to take it.
class OverlayFocus final : public QObject {
public:
    static void take(QWindow* window)
    {
        asked() = window;
        if (window->isExposed()) {
            focusNow(window);
            return;
        }
        if (!window->findChild<OverlayFocus*>(QString(), Qt::FindDirectChildrenOnly))
            new OverlayFocus(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            auto* window = static_cast<QWindow*>(watched);
            if (window->isExposed()) {
                if (asked() == window)
                    focusNow(window);
                deleteLater();
            }
        }
        return false;
    }

private:
    explicit OverlayFocus(QWindow* window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

    static QPointer<QWindow>& asked()
    {
        static QPointer<QWindow> window;
        return window;
    }

    static void focusNow(QWindow* window)
    {
        xcb_connection_t* conn = x11::qtConnection();
        if (!conn || !window->handle() || !window->isVisible())
            return;
        xcb_set_input_focus(
            conn, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window->winId()), XCB_CURRENT_TIME);
        xcb_flush(conn);
        window->setKeyboardGrabEnabled(true);
    }
};

// Follows _NET_ACTIVE_WINDOW and remembers the last window of another client
// that was active. One per process, living until the process ends.
class ActiveWindowTracker final : public QAbstractNativeEventFilter {
public:
    static ActiveWindowTracker& instance()
    {
        static ActiveWindowTracker* tracker = new ActiveWindowTracker;
        return *tracker;
    }

    xcb_window_t previous() const { return m_previous; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
        if (property->window == m_root && property->atom == m_activeAtom)
            update();
        return false;
    }

private:
    ActiveWindowTracker()
    {
        m_conn = x11::qtConnection();
        m_root = x11::qtRootWindow();
        if (!m_conn || m_root == XCB_NONE)
            return;
        m_activeAtom = x11::atom(m_conn, "_NET_ACTIVE_WINDOW");
        // Add property changes to what this client already selects on the root.
        auto attributes = x11::reply(
            xcb_get_window_attributes_reply(m_conn, xcb_get_window_attributes(m_conn, m_root), nullptr));
        const quint32 mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_conn, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_conn);
        QCoreApplication::instance()->installNativeEventFilter(this);
        update();
    }

    void update()
    {
        const xcb_window_t active = activeWindow(m_conn, m_root);
        if (active != XCB_NONE && !isOwnWindow(active))
            m_previous = active;
    }

    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_root = XCB_NONE;
    xcb_atom_t m_activeAtom = XCB_NONE;
    xcb_window_t m_previous = XCB_NONE;
};

void startTracking()
{
    if (x11::hasQtConnection())
        ActiveWindowTracker::instance();
}

bool isViewable(xcb_connection_t* conn, xcb_window_t window)
{
    auto attributes
        = x11::reply(xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The child of the root that holds `window`: its frame when it is managed.
xcb_window_t topLevelOf(xcb_connection_t* conn, xcb_window_t window)
{
    for (;;) {
        auto tree = x11::reply(xcb_query_tree_reply(conn, xcb_query_tree(conn, window), nullptr));
        if (!tree || tree->parent == XCB_NONE || tree->parent == tree->root)
            return window;
        window = tree->parent;
    }
}

void setFlagsIfChanged(QWindow* window, Qt::WindowFlags add, Qt::WindowFlags remove = {})
{
    const Qt::WindowFlags wanted = (window->flags() | add) & ~remove;
    if (wanted != window->flags())
        window->setFlags(wanted);
}

// Puts the window on every desktop: the property for the window manager's
// first look, and the request it expects once the window is mapped.
void showOnAllDesktops(QWindow* window)
{
    xcb_connection_t* conn = x11::qtConnection();
    if (!conn)
        return;
    const xcb_atom_t desktop = x11::atom(conn, "_NET_WM_DESKTOP");
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_change_property(conn, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1, &kAllDesktops);
    sendRootMessage(conn, x11::qtRootWindow(), id, desktop, kAllDesktops, kSourcePager, 0);
    if (!window->property("kivrelAllDesktops").toBool()) {
        window->setProperty("kivrelAllDesktops", true);
        QObject::connect(window, &QWindow::visibleChanged, window, [window](bool visible) {
            if (visible)
                showOnAllDesktops(window);
        });
    }
}

} // namespace

X11WindowController::X11WindowController()
{
    startTracking();
    blockQuitShortcut();
}

quint32 X11WindowController::previousActiveWindow()
{
    return x11::hasQtConnection() ? ActiveWindowTracker::instance().previous() : 0;
}

void X11WindowController::configure(QWindow* window, Role role)
{
    if (!window)
        return;
    switch (role) {
    case Overlay:
        setFlagsIfChanged(
            window, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint);
        if (window->isVisible()) {
            window->raise();
            // Outside the window manager the overlay gets no focus of its own.
            OverlayFocus::take(window);
            window->setKeyboardGrabEnabled(true);
        }
        break;
    case Pin:
    case Panel:
        setFlagsIfChanged(window, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
        if (x11::hasQtConnection())
            showOnAllDesktops(window);
        break;
    case Document:
    default:
        break;
    }
}

void X11WindowController::activateApplication(QWindow* window)
{
    startTracking();
    QWindow* target = window;
    if (!target) {
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            if (w->isVisible()) {
                target = w;
                break;
            }
        }
    }
    if (target) {
        target->raise();
        if (target->flags().testFlag(Qt::BypassWindowManagerHint))
            OverlayFocus::take(target);
        else
            target->requestActivate();
    }
}

bool X11WindowController::applicationIsActive() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void X11WindowController::sendNormalWindowsToBack()
{
    constexpr Qt::WindowFlags kFloating
        = Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint | Qt::ToolTip | Qt::Popup;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->visibility() != QWindow::Minimized
            && !(window->flags() & kFloating))
            window->lower();
    }
}

void X11WindowController::setDockVisible(bool visible)
{
    Q_UNUSED(visible);
    startTracking();
}

void X11WindowController::placeOnDisplaySpace(QWindow* window, const QRect& rect)
{
    // Desktops span every monitor here; nothing to move.
    Q_UNUSED(window);
    Q_UNUSED(rect);
}

void X11WindowController::yieldToPreviousApp()
{
    startTracking();
    xcb_connection_t* conn = x11::qtConnection();
    const xcb_window_t root = x11::qtRootWindow();
    if (!conn || root == XCB_NONE)
        return;
    if (QGuiApplication::modalWindow() || QtFileDialogs::openCount() > 0)
        return;
    const xcb_window_t active = activeWindow(conn, root);
    const bool weAreActive = isOwnWindow(active) || QGuiApplication::focusWindow() != nullptr;
    if (!weAreActive)
        return;
    const xcb_window_t previous = ActiveWindowTracker::instance().previous();
    if (previous != XCB_NONE && isViewable(conn, previous)) {
        sendRootMessage(conn, root, previous, x11::atom(conn, "_NET_ACTIVE_WINDOW"), kSourcePager,
            XCB_CURRENT_TIME, active);
    } else {
        xcb_set_input_focus(
            conn, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
        xcb_flush(conn);
    }
}

void X11WindowController::setClickThrough(QWindow* window, bool on)
{
    if (!window)
        return;
    window->setFlag(Qt::WindowTransparentForInput, on);
    if (on)
        keepInputTransparent(window);
}

void X11WindowController::setYieldLevel(QWindow* window, bool yield)
{
    if (!window)
        return;
    xcb_connection_t* conn = x11::qtConnection();
    if (!yield || !conn || !window->handle()) {
        window->raise();
        return;
    }
    // Put the window right below the lowest of the application's other
    // visible windows (their frames when managed), so dialogs and panels
    // come above it while everything else stays below.
    QList<xcb_window_t> ours;
    for (QWindow* other : QGuiApplication::topLevelWindows()) {
        if (other != window && other->isVisible() && other->handle())
            ours.append(topLevelOf(conn, static_cast<xcb_window_t>(other->winId())));
    }
    if (ours.isEmpty())
        return;
    auto tree = x11::reply(xcb_query_tree_reply(conn, xcb_query_tree(conn, x11::qtRootWindow()), nullptr));
    if (!tree)
        return;
    const xcb_window_t* stack = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (ours.contains(stack[i])) {
            const uint32_t values[] = { stack[i], XCB_STACK_MODE_BELOW };
            xcb_configure_window(conn, topLevelOf(conn, static_cast<xcb_window_t>(window->winId())),
                XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
            xcb_flush(conn);
            return;
        }
    }
}

void X11WindowController::setTitlebarHeight(QWindow* window, int height)
{
    // The window manager draws the title bar.
    Q_UNUSED(window);
    Q_UNUSED(height);
}

bool X11WindowController::shareFiles(QWindow* window, const QRect& anchor, const QList<QString>& paths)
{
    Q_UNUSED(window);
    Q_UNUSED(anchor);
    Q_UNUSED(paths);
    return false;
}

bool X11WindowController::canShareFiles()
{
    return false;
}

bool X11WindowController::popUpMenu(const QList<PopupMenuItem>& items, const QRect& anchor)
{
    return showPopupMenu(items, anchor);
}

std::unique_ptr<IWindowController> backends::makeWindowController()
{
    return std::make_unique<X11WindowController>();
}

} // namespace kivrel::platform
