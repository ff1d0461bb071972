#include "platform/linux/X11GlobalHotkey.h"
#include "platform/linux/Backends.h"
#include "platform/CaptureHops.h"

#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/X11KeyMap.h"

#include <QCoreApplication>

#include <xcb/xcb_keysyms.h>

#include <X11/keysym.h>

#include <utility>

namespace kivrel::platform {
namespace {

constexpr quint16 kLockMask = XCB_MOD_MASK_LOCK;

// Every binding grabbed in this process, with its owner, so that a second
// registration of the same combination is refused as the server would
// refuse another client (one connection may grab a key twice unhindered).
struct Holder {
    const X11GlobalHotkey* owner = nullptr;
    int id = 0;
};

QHash<quint32, Holder>& processGrabs()
{
    static QHash<quint32, Holder> grabs;
    return grabs;
}

quint32 grabKey(const X11GlobalHotkey::Binding& binding)
{
    return (quint32(binding.keycode) << 16) | binding.modifiers;
}

// The keyboard's symbol table and the masks of NumLock, Alt and Super, read
// from Qt's connection.
class Keyboard {
public:
    explicit Keyboard(xcb_connection_t* conn)
        : m_conn(conn)
        , m_symbols(conn ? xcb_key_symbols_alloc(conn) : nullptr)
    { }
    ~Keyboard()
    {
        if (m_symbols)
            xcb_key_symbols_free(m_symbols);
    }
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    quint8 keycodeFor(quint32 keysym) const
    {
        if (!m_symbols)
            return 0;
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
        const quint8 code = codes ? codes[0] : 0;
        std::free(codes);
        return code == XCB_NO_SYMBOL ? 0 : code;
    }

    // The modifier bit the key of `keysym` sets, or `fallback`.
    quint16 maskFor(quint32 keysym, quint16 fallback) const
    {
        const quint8 code = keycodeFor(keysym);
        if (!code || !m_conn)
            return fallback;
        auto mapping
            = x11::reply(xcb_get_modifier_mapping_reply(m_conn, xcb_get_modifier_mapping(m_conn), nullptr));
        if (!mapping)
            return fallback;
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping.get());
        const int perModifier = mapping->keycodes_per_modifier;
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int j = 0; j < perModifier; ++j) {
                if (codes[modifier * perModifier + j] == code)
                    return static_cast<quint16>(1u << modifier);
            }
        }
        return fallback;
    }

private:
    xcb_connection_t* m_conn = nullptr;
    xcb_key_symbols_t* m_symbols = nullptr;
};

quint16 numLockMask(xcb_connection_t* conn)
{
    return Keyboard(conn).maskFor(XK_Num_Lock, XCB_MOD_MASK_2);
}

// Why a combination cannot be grabbed, as the user reads it; empty when it can.
QString bindingFor(xcb_connection_t* conn, const KeyCombo& combo, X11GlobalHotkey::Binding* binding)
{
    if (combo.key == Qt::Key_unknown)
        return QCoreApplication::translate("X11GlobalHotkey", "按键组合无效");
    const quint32 keysym = x11::keysymForQtKey(combo.key);
    const Keyboard keyboard(conn);
    const quint8 keycode = keysym ? keyboard.keycodeFor(keysym) : 0;
    if (!keycode)
        return QCoreApplication::translate("X11GlobalHotkey", "不支持的按键");
    quint16 modifiers = 0;
    if (combo.meta)
        modifiers |= XCB_MOD_MASK_CONTROL;
    if (combo.shift)
        modifiers |= XCB_MOD_MASK_SHIFT;
    if (combo.alt)
        modifiers |= keyboard.maskFor(XK_Alt_L, XCB_MOD_MASK_1);
    if (combo.ctrl)
        modifiers |= keyboard.maskFor(XK_Super_L, XCB_MOD_MASK_4);
    binding->keycode = keycode;
    binding->modifiers = modifiers;
    return {};
}

QString takenText()
{
    return QCoreApplication::translate("X11GlobalHotkey", "该快捷键已被其它应用占用");
}

} // namespace

X11GlobalHotkey::X11GlobalHotkey(QObject* parent)
    : IGlobalHotkey(parent)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installNativeEventFilter(this);
}

X11GlobalHotkey::~X11GlobalHotkey()
{
    unregisterAll();
}

bool X11GlobalHotkey::registerHotkey(int id, const KeyCombo& combo, QString* error)
{
    auto refuse = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    xcb_connection_t* conn = x11::qtConnection();
    if (!conn)
        return refuse(QCoreApplication::translate("X11GlobalHotkey", "注册失败（错误码 %1）").arg(-1));

    Binding binding;
    const QString invalid = bindingFor(conn, combo, &binding);
    if (!invalid.isEmpty())
        return refuse(invalid);

    // Check first, then swap: a refusal leaves the working registration of
    // `id` as it was.
    const auto current = m_registrations.constFind(id);
    if (current != m_registrations.cend() && current->binding == binding) {
        m_registrations[id].combo = combo;
        return true;
    }
    const auto holder = processGrabs().constFind(grabKey(binding));
    if (holder != processGrabs().cend())
        return refuse(takenText());

    int xError = 0;
    if (!grab(binding, &xError)) {
        if (xError == XCB_ACCESS)
            return refuse(takenText());
        return refuse(QCoreApplication::translate("X11GlobalHotkey", "注册失败（错误码 %1）").arg(xError));
    }
    unregisterHotkey(id);
    m_registrations.insert(id, Registration { combo, binding });
    processGrabs().insert(grabKey(binding), Holder { this, id });
    return true;
}

void X11GlobalHotkey::unregisterHotkey(int id)
{
    const auto it = m_registrations.find(id);
    if (it == m_registrations.end())
        return;
    const Binding binding = it->binding;
    m_registrations.erase(it);
    processGrabs().remove(grabKey(binding));
    ungrab(binding);
}

void X11GlobalHotkey::unregisterAll()
{
    const QList<int> ids = m_registrations.keys();
    for (int id : ids)
        unregisterHotkey(id);
}

bool X11GlobalHotkey::grab(const Binding& binding, int* xError)
{
    xcb_connection_t* conn = x11::qtConnection();
    const xcb_window_t root = x11::qtRootWindow();
    if (!conn || root == XCB_NONE)
        return false;
    const quint16 numLock = numLockMask(conn);
    m_numLockMask = numLock;
    const quint16 variants[] = { 0, kLockMask, numLock, static_cast<quint16>(kLockMask | numLock) };
    xcb_void_cookie_t cookies[4];
    for (int i = 0; i < 4; ++i) {
        cookies[i] = xcb_grab_key_checked(conn, 1, root, binding.modifiers | variants[i], binding.keycode,
            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    }
    // All four or none.
    bool ok = true;
    for (const xcb_void_cookie_t& cookie : cookies) {
        if (xcb_generic_error_t* err = xcb_request_check(conn, cookie)) {
            if (ok && xError)
                *xError = err->error_code;
            ok = false;
            std::free(err);
        }
    }
    if (!ok) {
        // Ungrabbing a variant this client never held is harmless.
        for (quint16 variant : variants)
            xcb_ungrab_key(conn, binding.keycode, root, binding.modifiers | variant);
        xcb_flush(conn);
    }
    return ok;
}

void X11GlobalHotkey::ungrab(const Binding& binding)
{
    xcb_connection_t* conn = x11::qtConnection();
    const xcb_window_t root = x11::qtRootWindow();
    if (!conn || root == XCB_NONE)
        return;
    const quint16 numLock = numLockMask(conn);
    const quint16 variants[] = { 0, kLockMask, numLock, static_cast<quint16>(kLockMask | numLock) };
    for (quint16 variant : variants)
        xcb_ungrab_key(conn, binding.keycode, root, binding.modifiers | variant);
    xcb_flush(conn);
}

void X11GlobalHotkey::regrabAll()
{
    xcb_connection_t* conn = x11::qtConnection();
    if (conn)
        m_numLockMask = numLockMask(conn);
    QList<int> lost;
    for (auto it = m_registrations.begin(); it != m_registrations.end(); ++it) {
        Binding fresh;
        if (!bindingFor(conn, it->combo, &fresh).isEmpty() || fresh == it->binding)
            continue;
        ungrab(it->binding);
        processGrabs().remove(grabKey(it->binding));
        int xError = 0;
        if (processGrabs().contains(grabKey(fresh)) || !grab(fresh, &xError)) {
            lost.append(it.key());
            continue;
        }
        it->binding = fresh;
        processGrabs().insert(grabKey(fresh), Holder { this, it.key() });
    }
    for (int id : lost)
        m_registrations.remove(id);
}

bool X11GlobalHotkey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(result);
    if (eventType != "xcb_generic_event_t" || m_registrations.isEmpty())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const quint8 type = event->response_type & 0x7f;
    if (type == XCB_MAPPING_NOTIFY) {
        const auto* mapping = static_cast<const xcb_mapping_notify_event_t*>(message);
        if (mapping->request != XCB_MAPPING_POINTER)
            QMetaObject::invokeMethod(this, &X11GlobalHotkey::regrabAll, Qt::QueuedConnection);
        return false;
    }
    if (type != XCB_KEY_PRESS)
        return false;
    const std::int64_t arrivedNs = hostNowNs();
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    if (press->event != x11::qtRootWindow())
        return false;
    const quint16 locks = kLockMask | m_numLockMask;
    const quint16 held = press->state & 0xff & ~locks;
    for (auto it = m_registrations.cbegin(); it != m_registrations.cend(); ++it) {
        if (it->binding.keycode == press->detail && it->binding.modifiers == held) {
            CaptureHops::keyPressed(press->time, arrivedNs);
            QMetaObject::invokeMethod(this, "activated", Qt::QueuedConnection, Q_ARG(int, it.key()));
            return true;
        }
    }
    return false;
}

std::unique_ptr<IGlobalHotkey> backends::makeGlobalHotkey(QObject* parent)
{
    return std::make_unique<X11GlobalHotkey>(parent);
}

} // namespace kivrel::platform
