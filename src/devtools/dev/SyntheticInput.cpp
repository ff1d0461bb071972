#include "devtools/dev/SyntheticInput.h"

#include "devtools/dev/DesktopControl.h"
#include "devtools/dev/XDisplay.h"
#include "platform/linux/x11/ScreenMap.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <X11/keysym.h>

#include <cstdlib>

#include <unistd.h>

namespace kivrel::dev {
namespace {

using platform::x11::reply;

bool sendFake(uint8_t type, uint8_t detail, uint32_t delayMs = XCB_CURRENT_TIME, const QPointF* at = nullptr)
{
    auto* x = display();
    if (!x)
        return false;
    QPoint pixel;
    if (at)
        pixel = platform::x11::ScreenMap::fromQt().toPixels(*at).toPoint();
    xcb_test_fake_input(x->get(), type, detail, delayMs, at ? x->root() : XCB_NONE,
        static_cast<int16_t>(pixel.x()), static_cast<int16_t>(pixel.y()), 0);
    return true;
}

bool moveTo(const QPointF& globalPoint)
{
    return sendFake(XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, &globalPoint);
}

void settle()
{
    if (auto* x = display())
        x->sync();
}

bool isArrow(int keyCode)
{
    return keyCode >= 123 && keyCode <= 126;
}

} // namespace

bool postNativeMouse(QWindow* window, NativeMouse kind, const QPointF& localPoint)
{
    if (!window || !window->handle() || !display())
        return false;
    const QPointF global = window->mapToGlobal(localPoint);
    bool ok = moveTo(global);
    if (kind == NativeMouse::Press)
        ok = sendFake(XCB_BUTTON_PRESS, 1) && ok;
    else if (kind == NativeMouse::Release)
        ok = sendFake(XCB_BUTTON_RELEASE, 1) && ok;
    settle();
    return ok;
}

QPointF globalCursorPosition()
{
    auto* x = display();
    if (!x)
        return {};
    auto pointer = reply(xcb_query_pointer_reply(x->get(), xcb_query_pointer(x->get(), x->root()), nullptr));
    if (!pointer)
        return {};
    return platform::x11::ScreenMap::fromQt().toLogical(QPointF(pointer->root_x, pointer->root_y));
}

void warpCursor(const QPointF& globalPoint)
{
    auto* x = display();
    if (!x)
        return;
    const QPoint pixel = platform::x11::ScreenMap::fromQt().toPixels(globalPoint).toPoint();
    xcb_warp_pointer(x->get(), XCB_NONE, x->root(), 0, 0, 0, 0, static_cast<int16_t>(pixel.x()),
        static_cast<int16_t>(pixel.y()));
    settle();
}

bool postGlobalMouseMove(const QPointF& globalPoint)
{
    const bool ok = moveTo(globalPoint);
    settle();
    return ok;
}

bool postGlobalMouseButton(const QPointF& globalPoint, bool down)
{
    bool ok = moveTo(globalPoint);
    ok = sendFake(down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1) && ok;
    settle();
    return ok;
}

bool postGlobalMouseButtonClicks(const QPointF& globalPoint, bool down, int clickCount)
{
    Q_UNUSED(clickCount)
    return postGlobalMouseButton(globalPoint, down);
}

bool postGlobalDoubleClick(const QPointF& globalPoint)
{
    bool ok = moveTo(globalPoint);
    ok = sendFake(XCB_BUTTON_PRESS, 1) && ok;
    ok = sendFake(XCB_BUTTON_RELEASE, 1) && ok;
    // The server holds the second press back by the delay, counted from the
    // moment it handles the request.
    ok = sendFake(XCB_BUTTON_PRESS, 1, 90) && ok;
    ok = sendFake(XCB_BUTTON_RELEASE, 1) && ok;
    settle();
    return ok;
}

bool postGlobalScroll(const QPointF& globalPoint, int lines)
{
    bool ok = moveTo(globalPoint);
    const uint8_t button = lines > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(lines); ++i) {
        ok = sendFake(XCB_BUTTON_PRESS, button) && ok;
        ok = sendFake(XCB_BUTTON_RELEASE, button) && ok;
    }
    settle();
    return ok;
}

quint8 keycodeForKeysym(quint32 keysym)
{
    auto* x = display();
    if (!x || keysym == 0)
        return 0;
    const xcb_setup_t* setup = xcb_get_setup(x->get());
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto mapping = reply(xcb_get_keyboard_mapping_reply(x->get(),
        xcb_get_keyboard_mapping(x->get(), setup->min_keycode, static_cast<uint8_t>(count)), nullptr));
    if (!mapping)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    for (int code = 0; code < count; ++code) {
        for (int j = 0; j < perCode; ++j) {
            if (syms[code * perCode + j] == keysym)
                return static_cast<xcb_keycode_t>(setup->min_keycode + code);
        }
    }
    return 0;
}

quint32 keysymForKeyCode(int keyCode)
{
    // Index: the key code of the ANSI layout; 0 where no key is.
    static constexpr quint32 kKeysyms[127] = {
        /*  0 */ XK_a,
        XK_s,
        XK_d,
        XK_f,
        XK_h,
        XK_g,
        XK_z,
        XK_x,
        XK_c,
        XK_v,
        /* 10 */ XK_section,
        XK_b,
        XK_q,
        XK_w,
        XK_e,
        XK_r,
        XK_y,
        XK_t,
        XK_1,
        XK_2,
        /* 20 */ XK_3,
        XK_4,
        XK_6,
        XK_5,
        XK_equal,
        XK_9,
        XK_7,
        XK_minus,
        XK_8,
        XK_0,
        /* 30 */ XK_bracketright,
        XK_o,
        XK_u,
        XK_bracketleft,
        XK_i,
        XK_p,
        XK_Return,
        XK_l,
        XK_j,
        XK_apostrophe,
        /* 40 */ XK_k,
        XK_semicolon,
        XK_backslash,
        XK_comma,
        XK_slash,
        XK_n,
        XK_m,
        XK_period,
        XK_Tab,
        XK_space,
        /* 50 */ XK_grave,
        XK_BackSpace,
        0,
        XK_Escape,
        XK_Control_R,
        XK_Control_L,
        XK_Shift_L,
        XK_Caps_Lock,
        /* 58 */ XK_Alt_L,
        XK_Super_L,
        /* 60 */ XK_Shift_R,
        XK_Alt_R,
        XK_Super_R,
        0,
        XK_F17,
        XK_KP_Decimal,
        0,
        XK_KP_Multiply,
        0,
        XK_KP_Add,
        /* 70 */ 0,
        XK_Num_Lock,
        0,
        0,
        0,
        XK_KP_Divide,
        XK_KP_Enter,
        0,
        XK_KP_Subtract,
        XK_F18,
        /* 80 */ XK_F19,
        XK_KP_Equal,
        XK_KP_0,
        XK_KP_1,
        XK_KP_2,
        XK_KP_3,
        XK_KP_4,
        XK_KP_5,
        XK_KP_6,
        XK_KP_7,
        /* 90 */ XK_F20,
        XK_KP_8,
        XK_KP_9,
        0,
        0,
        0,
        XK_F5,
        XK_F6,
        XK_F7,
        XK_F3,
        /* 100 */ XK_F8,
        XK_F9,
        0,
        XK_F11,
        0,
        XK_F13,
        XK_F16,
        XK_F14,
        0,
        XK_F10,
        /* 110 */ XK_Menu,
        XK_F12,
        0,
        XK_F15,
        XK_Insert,
        XK_Home,
        XK_Prior,
        XK_Delete,
        XK_F4,
        XK_End,
        /* 120 */ XK_F2,
        XK_Next,
        XK_F1,
        XK_Left,
        XK_Right,
        XK_Down,
        XK_Up,
    };
    if (keyCode < 0 || keyCode >= int(std::size(kKeysyms)))
        return 0;
    return kKeysyms[keyCode];
}

bool postGlobalKey(int keyCode, bool down, bool command)
{
    return postGlobalKeyWithModifiers(keyCode, down, command, false, false, false);
}

bool postGlobalKeyWithModifiers(int keyCode, bool down, bool command, bool control, bool option, bool shift)
{
    if (!display())
        return false;
    const xcb_keycode_t key = keycodeForKeysym(keysymForKeyCode(keyCode));
    if (!key)
        return false;
    QList<xcb_keycode_t> held;
    const std::pair<bool, quint32> modifiers[] = {
        { command, XK_Control_L },
        { control, XK_Super_L },
        { option, XK_Alt_L },
        { shift, XK_Shift_L },
    };
    for (const auto& [on, keysym] : modifiers) {
        if (!on)
            continue;
        if (const xcb_keycode_t code = keycodeForKeysym(keysym))
            held.append(code);
    }
    for (const xcb_keycode_t code : held)
        sendFake(XCB_KEY_PRESS, code);
    sendFake(down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, key);
    for (auto it = held.crbegin(); it != held.crend(); ++it)
        sendFake(XCB_KEY_RELEASE, *it);
    settle();
    if (!down && (command || control || option || shift || isArrow(keyCode)))
        releaseAllModifiers();
    return true;
}

void releaseAllModifiers()
{
    auto* x = display();
    if (!x)
        return;
    auto mapping
        = reply(xcb_get_modifier_mapping_reply(x->get(), xcb_get_modifier_mapping(x->get()), nullptr));
    auto keymap = reply(xcb_query_keymap_reply(x->get(), xcb_query_keymap(x->get()), nullptr));
    if (!mapping || !keymap)
        return;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int count = xcb_get_modifier_mapping_keycodes_length(mapping.get());
    for (int i = 0; i < count; ++i) {
        const xcb_keycode_t code = codes[i];
        // The locks (Caps Lock in Lock, Num Lock in Mod2) toggle on a press:
        // a release of a held lock key is right, a tap would flip the lock.
        if (code != 0 && (keymap->keys[code / 8] & (1 << (code % 8))))
            sendFake(XCB_KEY_RELEASE, code);
    }
    settle();
}

quint64 modifierFlagsState()
{
    auto* x = display();
    if (!x)
        return 0;
    auto pointer = reply(xcb_query_pointer_reply(x->get(), xcb_query_pointer(x->get(), x->root()), nullptr));
    if (!pointer)
        return 0;
    quint64 flags = 0;
    if (pointer->mask & XCB_MOD_MASK_LOCK)
        flags |= kFlagCapsLock;
    if (pointer->mask & XCB_MOD_MASK_SHIFT)
        flags |= kFlagShift;
    if (pointer->mask & XCB_MOD_MASK_CONTROL)
        flags |= kFlagCommand;
    if (pointer->mask & XCB_MOD_MASK_4)
        flags |= kFlagControl;
    if (pointer->mask & XCB_MOD_MASK_1)
        flags |= kFlagOption;
    return flags;
}

std::optional<unsigned> heldModifierMask()
{
    auto* x = display();
    if (!x)
        return std::nullopt;
    auto pointer = reply(xcb_query_pointer_reply(x->get(), xcb_query_pointer(x->get(), x->root()), nullptr));
    if (!pointer)
        return std::nullopt;
    // Shift, Control, Mod1 (Alt), Mod4 (Super) and Mod5; not the pointer
    // buttons and not the locks (CapsLock, NumLock), which stay on by design.
    constexpr unsigned kHeldKeys
        = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;
    return pointer->mask & kHeldKeys;
}

bool accessibilityTrusted()
{
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
        || (qGuiApp && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))))
        return false;
    auto* x = display();
    if (!x)
        return false;
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(x->get(), &xcb_test_id);
    return xtest && xtest->present;
}

bool requestAccessibility()
{
    return accessibilityTrusted();
}

QString frontmostAppBundleId()
{
    auto* x = display();
    if (!x)
        return {};
    const QList<quint32> active = x->cardinals(x->root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    if (active.isEmpty() || active.first() == XCB_NONE)
        return {};
    return applicationOfWindow(active.first());
}

} // namespace kivrel::dev
