#include "support/XTestInput.h"
#include "support/TestEnv.h"
#include "support/XAtom.h"

#include "devtools/dev/SyntheticInput.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <X11/keysym.h>

#include <cstdlib>

namespace kivrel::test {

struct XTestInput::Private {
    xcb_connection_t* conn = nullptr;
    xcb_window_t root = XCB_NONE;
    xcb_atom_t activeWindowAtom = XCB_NONE;
    xcb_atom_t wmStateAtom = XCB_NONE;

    void sync() { roundTrip(conn); }

    xcb_keycode_t keycodeFor(const QString& name)
    {
        const xcb_keysym_t sym = XStringToKeysymLite(name);
        return dev::keycodeForKeysym(sym);
    }

    bool key(const QString& name, bool press)
    {
        const xcb_keycode_t code = keycodeFor(name);
        if (!code)
            return false;
        xcb_test_fake_input(
            conn, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        sync();
        return true;
    }

    // Names of the keys the tests use, without linking Xlib.
    static xcb_keysym_t XStringToKeysymLite(const QString& name)
    {
        if (name.size() == 1) {
            const QChar c = name.at(0);
            if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
                return c.toLower().unicode();
        }
        static const struct {
            const char* name;
            xcb_keysym_t sym;
        } table[] = {
            { "Return", XK_Return },
            { "Escape", XK_Escape },
            { "Tab", XK_Tab },
            { "BackSpace", XK_BackSpace },
            { "Delete", XK_Delete },
            { "space", XK_space },
            { "Left", XK_Left },
            { "Right", XK_Right },
            { "Up", XK_Up },
            { "Down", XK_Down },
            { "Home", XK_Home },
            { "End", XK_End },
            { "Prior", XK_Prior },
            { "Next", XK_Next },
            { "Shift_L", XK_Shift_L },
            { "Shift_R", XK_Shift_R },
            { "Control_L", XK_Control_L },
            { "Control_R", XK_Control_R },
            { "Alt_L", XK_Alt_L },
            { "Alt_R", XK_Alt_R },
            { "Super_L", XK_Super_L },
            { "Super_R", XK_Super_R },
            { "Num_Lock", XK_Num_Lock },
            { "Caps_Lock", XK_Caps_Lock },
            { "F1", XK_F1 },
            { "F2", XK_F2 },
            { "F3", XK_F3 },
            { "F4", XK_F4 },
            { "F5", XK_F5 },
            { "F6", XK_F6 },
            { "F7", XK_F7 },
            { "F8", XK_F8 },
            { "F9", XK_F9 },
            { "F10", XK_F10 },
            { "F11", XK_F11 },
            { "F12", XK_F12 },
            { "comma", XK_comma },
            { "period", XK_period },
            { "minus", XK_minus },
            { "equal", XK_equal },
            { "Print", XK_Print },
            { "Page_Up", XK_Page_Up },
            { "Page_Down", XK_Page_Down },
        };
        for (const auto& entry : table) {
            if (name == QLatin1String(entry.name))
                return entry.sym;
        }
        return 0;
    }
};

XTestInput::XTestInput()
    : d(new Private)
{
    if (!qEnvironmentVariableIsSet("DISPLAY"))
        return;
    int screenNumber = 0;
    d->conn = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(d->conn)) {
        xcb_disconnect(d->conn);
        d->conn = nullptr;
        return;
    }
    const xcb_setup_t* setup = xcb_get_setup(d->conn);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    d->root = it.data->root;
}

XTestInput::~XTestInput()
{
    if (d->conn)
        xcb_disconnect(d->conn);
    delete d;
}

bool XTestInput::isValid() const
{
    return d->conn != nullptr;
}

bool XTestInput::pressKey(const QString& keysymName)
{
    return d->conn && d->key(keysymName, true);
}

bool XTestInput::releaseKey(const QString& keysymName)
{
    return d->conn && d->key(keysymName, false);
}

bool XTestInput::tapKey(const QString& keysymName, const QStringList& modifiers)
{
    bool ok = true;
    for (const QString& modifier : modifiers)
        ok = pressKey(modifier) && ok;
    ok = pressKey(keysymName) && ok;
    ok = releaseKey(keysymName) && ok;
    for (auto it = modifiers.crbegin(); it != modifiers.crend(); ++it)
        ok = releaseKey(*it) && ok;
    return ok;
}

void XTestInput::moveTo(const QPoint& globalPos)
{
    if (!d->conn)
        return;
    xcb_test_fake_input(d->conn, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, d->root,
        static_cast<int16_t>(globalPos.x()), static_cast<int16_t>(globalPos.y()), 0);
    d->sync();
}

void XTestInput::pressButton(int button)
{
    if (!d->conn)
        return;
    xcb_test_fake_input(
        d->conn, XCB_BUTTON_PRESS, static_cast<uint8_t>(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    d->sync();
}

void XTestInput::releaseButton(int button)
{
    if (!d->conn)
        return;
    xcb_test_fake_input(
        d->conn, XCB_BUTTON_RELEASE, static_cast<uint8_t>(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    d->sync();
}

void XTestInput::click(const QPoint& globalPos, int button)
{
    moveTo(globalPos);
    pressButton(button);
    releaseButton(button);
}

void XTestInput::doubleClick(int button, int gapMs)
{
    if (!d->conn)
        return;
    for (int i = 0; i < 2; ++i) {
        for (const uint8_t type : { uint8_t(XCB_BUTTON_PRESS), uint8_t(XCB_BUTTON_RELEASE) }) {
            // The server itself waits before the second press.
            const uint32_t delay = i == 1 && type == XCB_BUTTON_PRESS ? uint32_t(gapMs) : XCB_CURRENT_TIME;
            xcb_test_fake_input(d->conn, type, static_cast<uint8_t>(button), delay, XCB_NONE, 0, 0, 0);
        }
    }
    d->sync();
}

void XTestInput::drag(const QPoint& from, const QPoint& to, int steps)
{
    moveTo(from);
    pressButton(1);
    for (int i = 1; i <= steps; ++i) {
        const QPoint p = from + (to - from) * i / steps;
        moveTo(p);
        pumpEvents(5);
    }
    releaseButton(1);
}

bool XTestInput::sendInOneGo(const QList<Stroke>& strokes)
{
    if (!d->conn)
        return false;
    QList<xcb_keycode_t> codes(strokes.size(), 0);
    for (qsizetype i = 0; i < strokes.size(); ++i) {
        const Stroke& s = strokes.at(i);
        if (s.kind == Stroke::KeyPress || s.kind == Stroke::KeyRelease) {
            codes[i] = d->keycodeFor(s.key);
            if (!codes[i])
                return false;
        }
    }
    for (qsizetype i = 0; i < strokes.size(); ++i) {
        const Stroke& s = strokes.at(i);
        const auto button = static_cast<uint8_t>(s.button);
        switch (s.kind) {
        case Stroke::KeyPress:
        case Stroke::KeyRelease:
            xcb_test_fake_input(d->conn, s.kind == Stroke::KeyPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE,
                codes[i], XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            break;
        case Stroke::ButtonPress:
        case Stroke::ButtonRelease:
            xcb_test_fake_input(d->conn,
                s.kind == Stroke::ButtonPress ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, button,
                XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            break;
        case Stroke::Move:
            xcb_test_fake_input(d->conn, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, d->root,
                static_cast<int16_t>(s.pos.x()), static_cast<int16_t>(s.pos.y()), 0);
            break;
        }
    }
    d->sync();
    return true;
}

bool XTestInput::windowManagerDrag(const QPoint& from, const QPoint& to, const std::function<bool()>& started)
{
    moveTo(from);
    pressButton(1);
    for (int i = 1; i <= 12; ++i) {
        moveTo(from + (to - from) * i / 12);
        pumpEvents(5);
    }
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; !waitUntil(started, 100) && clock.elapsed() < kHangGuardMs; ++i)
        moveTo(to + QPoint(i % 2, 0));
    const bool ok = started();
    moveTo(to);
    pumpEvents(50);
    releaseButton(1);
    return ok;
}

QPoint XTestInput::pointerPosition() const
{
    if (!d->conn)
        return {};
    auto* reply = xcb_query_pointer_reply(d->conn, xcb_query_pointer(d->conn, d->root), nullptr);
    if (!reply)
        return {};
    const QPoint p(reply->root_x, reply->root_y);
    std::free(reply);
    return p;
}

QPoint XTestInput::windowOrigin(unsigned window) const
{
    if (!d->conn)
        return {};
    auto* reply = xcb_translate_coordinates_reply(
        d->conn, xcb_translate_coordinates(d->conn, window, d->root, 0, 0), nullptr);
    if (!reply)
        return {};
    const QPoint p(reply->dst_x, reply->dst_y);
    std::free(reply);
    return p;
}

bool XTestInput::clickInWindow(unsigned window, const QPoint& local, int button)
{
    QPoint at;
    const bool there = waitUntil([&] {
        at = windowOrigin(window) + local;
        return windowAt(at) == window;
    });
    if (there)
        click(at, button);
    return there;
}

bool XTestInput::isManaged(unsigned window) const
{
    if (!d->conn)
        return false;
    if (d->wmStateAtom == XCB_NONE)
        d->wmStateAtom = internAtom(d->conn, "WM_STATE");
    auto* reply = xcb_get_property_reply(
        d->conn, xcb_get_property(d->conn, 0, window, d->wmStateAtom, d->wmStateAtom, 0, 2), nullptr);
    if (!reply)
        return false;
    // WithdrawnState is 0; Normal 1, Iconic 3.
    const bool managed = xcb_get_property_value_length(reply) >= 4
        && *static_cast<const uint32_t*>(xcb_get_property_value(reply)) != 0;
    std::free(reply);
    return managed;
}

unsigned XTestInput::windowAt(const QPoint& globalPos) const
{
    if (!d->conn)
        return 0;
    // Each step names the mapped child of the window holding the point
    // (the server checks the child's bounding and input shapes); the last
    // window with none is the one a press goes to.
    xcb_window_t at = XCB_NONE;
    xcb_window_t parent = d->root;
    for (int depth = 0; depth < 64; ++depth) {
        auto* reply = xcb_translate_coordinates_reply(d->conn,
            xcb_translate_coordinates(d->conn, d->root, parent, globalPos.x(), globalPos.y()), nullptr);
        if (!reply)
            return 0;
        const xcb_window_t child = reply->child;
        std::free(reply);
        if (child == XCB_NONE)
            break;
        at = child;
        parent = child;
    }
    return at;
}

unsigned XTestInput::inputFocus() const
{
    if (!d->conn)
        return 0;
    auto* reply = xcb_get_input_focus_reply(d->conn, xcb_get_input_focus(d->conn), nullptr);
    const unsigned focus = reply ? reply->focus : 0;
    std::free(reply);
    return focus;
}

unsigned XTestInput::activeWindow() const
{
    if (!d->conn)
        return 0;
    // Asked for again and again while a test waits: the name is looked up once.
    if (d->activeWindowAtom == XCB_NONE)
        d->activeWindowAtom = internAtom(d->conn, "_NET_ACTIVE_WINDOW");
    if (d->activeWindowAtom == XCB_NONE)
        return 0;
    auto* reply = xcb_get_property_reply(
        d->conn, xcb_get_property(d->conn, 0, d->root, d->activeWindowAtom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    unsigned active = 0;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        active = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return active;
}

namespace {

unsigned pointerMask(xcb_connection_t* conn, xcb_window_t root)
{
    if (!conn)
        return 0;
    auto* reply = xcb_query_pointer_reply(conn, xcb_query_pointer(conn, root), nullptr);
    if (!reply)
        return 0;
    const unsigned mask = reply->mask;
    std::free(reply);
    return mask;
}

} // namespace

unsigned XTestInput::modifierState() const
{
    return pointerMask(d->conn, d->root) & 0xff;
}

unsigned XTestInput::buttonState() const
{
    return pointerMask(d->conn, d->root) & 0x1f00;
}

void pumpEvents(int ms)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    } while (timer.elapsed() < ms);
    // Once more at the end: a thread put aside by a busy machine still
    // handles what fell due while it waited (timers, update requests).
    QCoreApplication::processEvents();
}

void drainEvents()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const QDeadlineTimer deadline(60'000);
    while (dispatcher->processEvents(QEventLoop::AllEvents) && !deadline.hasExpired()) { }
}

} // namespace kivrel::test
