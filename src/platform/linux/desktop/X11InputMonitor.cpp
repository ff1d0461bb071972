#include "platform/linux/desktop/X11InputMonitor.h"
#include "platform/linux/Backends.h"
#include "platform/Desktop.h"

#include "platform/HostClock.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/desktop/InputEventBuffer.h"
#include "platform/linux/desktop/KeyLabels.h"
#include "platform/linux/desktop/InputRecord.h"
#include "platform/linux/x11/ScreenMap.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

#include <xcb/xinput.h>
// xkb.h names a field `explicit`.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace kivrel::platform {

namespace {

constexpr int kReconnectAttempts = 12;
constexpr int kReconnectPauseMs = 250;
// How long stop() waits for the server to hand over the rest of the input
// it took; it answers at once unless it hangs.
constexpr int kFinishWaitMs = 2000;

// The X server's 32-bit millisecond time runs on the host's monotonic clock;
// unwrap it against the clock now. A server on another machine (times far
// apart) gets the time of arrival instead.
double hostTimeOfServerTime(quint32 serverMs)
{
    const double now = hostNowMs();
    const auto nowLow = static_cast<quint32>(static_cast<quint64>(now));
    const auto behind = static_cast<qint32>(nowLow - serverMs);
    if (behind < -1000 || behind > 10000)
        return now;
    return static_cast<double>(static_cast<qint64>(now) - behind);
}

quint8 modifierBit(xdesk::ModifierKey modifier)
{
    switch (modifier) {
    case xdesk::ModifierKey::Control:
        return 1;
    case xdesk::ModifierKey::Shift:
        return 2;
    case xdesk::ModifierKey::Alt:
        return 4;
    case xdesk::ModifierKey::Super:
        return 8;
    default:
        return 0;
    }
}

qint32 buttonOf(quint32 xButton)
{
    return xButton == 1 ? 1 : xButton == 3 ? 2 : 3;
}

quint16 buttonMask(quint32 xButton)
{
    return xButton >= 1 && xButton <= 5 ? quint16(XCB_BUTTON_MASK_1 << (xButton - 1)) : 0;
}

// An event heard, before it is buffered or emitted.
struct Heard {
    InputEventRecord record;
    bool move = false;
};

// The keyboard layout as xkbcommon reads it from the server.
class Keymap {
public:
    ~Keymap() { reset(); }

    bool setUp(xcb_connection_t* conn)
    {
        if (!xkb_x11_setup_xkb_extension(conn, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &m_xkbEvent, nullptr))
            return false;
        m_conn = conn;
        m_device = xkb_x11_get_core_keyboard_device_id(conn);
        const auto events
            = static_cast<uint16_t>(XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY);
        const auto parts = static_cast<uint16_t>(0xff);
        xcb_xkb_select_events(conn, XCB_XKB_ID_USE_CORE_KBD, events, 0, events, parts, parts, nullptr);
        reload();
        return true;
    }

    quint8 xkbEventBase() const { return m_xkbEvent; }

    void reload()
    {
        reset();
        m_context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        if (m_context)
            m_keymap
                = xkb_x11_keymap_new_from_device(m_context, m_conn, m_device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    }

    // The unshifted keysym of the key in the active layout; `capsLock` tells
    // whether Caps Lock is on.
    quint32 keysym(xcb_keycode_t code, bool* capsLock = nullptr) const
    {
        if (!m_keymap)
            return 0;
        xkb_layout_index_t layout = 0;
        auto state = x11::reply(
            xcb_xkb_get_state_reply(m_conn, xcb_xkb_get_state(m_conn, XCB_XKB_ID_USE_CORE_KBD), nullptr));
        if (state)
            layout = state->group;
        if (capsLock)
            *capsLock = state && (state->lockedMods & XCB_MOD_MASK_LOCK);
        if (layout >= xkb_keymap_num_layouts_for_key(m_keymap, code))
            layout = 0;
        const xkb_keysym_t* syms = nullptr;
        const int count = xkb_keymap_key_get_syms_by_level(m_keymap, code, layout, 0, &syms);
        return count > 0 ? syms[0] : 0;
    }

private:
    void reset()
    {
        if (m_keymap)
            xkb_keymap_unref(m_keymap);
        if (m_context)
            xkb_context_unref(m_context);
        m_keymap = nullptr;
        m_context = nullptr;
    }

    xcb_connection_t* m_conn = nullptr;
    int32_t m_device = -1;
    uint8_t m_xkbEvent = 0;
    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
};

} // namespace

struct X11InputMonitor::State {
    QPointer<X11InputMonitor> owner;
    std::mutex mutex;
    InputEventBuffer buffer; // guarded by mutex
    std::atomic_bool running { false };
    std::atomic_bool clicksOnly { false };
    std::atomic_bool liveKeys { false };
    std::thread thread;
    int stopFd = -1;

    // Touched only by the listening thread while it runs.
    std::unique_ptr<x11::OwnConnection> conn;
    // Keys and the pointer in one stream in the server's order, each event
    // with the pointer's place of its moment. Without the RECORD extension
    // XInput2's raw events stand in, also in one stream, placed where the
    // pointer is when they are read.
    InputRecord inputRecord;
    quint8 xiOpcode = 0;
    Keymap keymap;
    x11::ScreenMap screens;
    QHash<xcb_keycode_t, quint8> pressedKeys; // key -> its modifier bit (0 for none)
    bool sessionClicksOnly = false;
    bool sessionLiveKeys = false;

    // Opens a connection and selects the raw events of this session.
    bool connect(QString* error);
    // Listens until stopped; false when the connection broke.
    bool listen();
    void run();
    void handle(const xcb_ge_generic_event_t* event, std::vector<Heard>& heard);
    void handleRecorded(const RecordedInputEvent& event, std::vector<Heard>& heard);
    // Fills a key's record; false when it is not heard (a repeat, a
    // release without its press, Caps Lock, a key in a clicks-only session).
    bool takeKey(xcb_keycode_t code, bool press, bool repeat, InputEventRecord& record);
    // The kind (and button) of a button's press or release; false when it
    // is not heard (a wheel step's release, or any while only clicks count).
    bool takeButton(quint32 xButton, bool press, InputEventRecord& record) const;
    void deliver(const InputEventRecord& record);
};

bool X11InputMonitor::State::connect(QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    auto fresh = std::make_unique<x11::OwnConnection>();
    if (!fresh->isValid())
        return fail(QCoreApplication::translate("X11InputMonitor", "无法连接到 X 显示服务器"));
    xcb_connection_t* c = fresh->get();
    const xcb_query_extension_reply_t* xi = xcb_get_extension_data(c, &xcb_input_id);
    auto version = xi && xi->present
        ? x11::reply(xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr))
        : x11::reply<xcb_input_xi_query_version_reply_t>(nullptr);
    if (!version || version->major_version < 2) {
        return fail(
            QCoreApplication::translate("X11InputMonitor", "X 显示服务器不支持 XInput2，无法监听输入"));
    }
    const bool withKeys = !sessionClicksOnly || sessionLiveKeys; // releases too, to tell repeats apart
    // Keys and pointer come from one source only: two connections would
    // hand over events of the same moment in whatever order they arrive.
    if (!inputRecord.open(c, withKeys, !sessionClicksOnly)) {
        quint32 mask = XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;
        if (!sessionClicksOnly)
            mask |= XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
        if (withKeys)
            mask |= XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE;
        struct {
            xcb_input_event_mask_t head;
            quint32 bits;
        } selection { { XCB_INPUT_DEVICE_ALL_MASTER, 1 }, mask };
        auto cookie = xcb_input_xi_select_events_checked(c, fresh->root(), 1, &selection.head);
        if (auto* err = xcb_request_check(c, cookie)) {
            std::free(err);
            return fail(QCoreApplication::translate("X11InputMonitor", "无法监听输入事件"));
        }
    }

    keymap.setUp(c);
    // Keys already down when listening starts: their releases are real.
    pressedKeys.clear();
    if (auto keys = x11::reply(xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr))) {
        for (int code = 8; code < 256; ++code) {
            if (!(keys->keys[code / 8] & (1 << (code % 8))))
                continue;
            const auto key = static_cast<xcb_keycode_t>(code);
            pressedKeys.insert(key, modifierBit(xdesk::modifierForKeysym(keymap.keysym(key))));
        }
    }
    xiOpcode = xi->major_opcode;
    xcb_flush(c);
    conn = std::move(fresh);
    return true;
}

bool X11InputMonitor::State::listen()
{
    xcb_connection_t* c = conn->get();
    pollfd fds[3] = { { xcb_get_file_descriptor(c), POLLIN, 0 }, { stopFd, POLLIN, 0 },
        { inputRecord.fileDescriptor(), POLLIN, 0 } };
    std::vector<Heard> heard;
    const auto handleRecord = [this, &heard](const RecordedInputEvent& e) { handleRecorded(e, heard); };
    for (;;) {
        // stop() clears `running` before it wakes this thread. The last pass
        // hands over everything the server took before stop() was called,
        // also what it had not sent yet or this thread had not read yet: a
        // key typed just before the end stays in the recording.
        const bool last = !running.load();
        if (last && !inputRecord.isOpen())
            x11::sync(c); // the events before its reply are read with it
        heard.clear();
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const quint8 type = event->response_type & 0x7f;
            if (type == XCB_GE_GENERIC) {
                auto* generic = reinterpret_cast<xcb_ge_generic_event_t*>(event);
                if (generic->extension == xiOpcode)
                    handle(generic, heard);
            } else if (keymap.xkbEventBase() && type == keymap.xkbEventBase()) {
                keymap.reload();
            }
            std::free(event);
        }
        // Input comes from one source, in the server's order: the events are
        // handed on as read, never sorted (events of one millisecond would
        // lose their order).
        bool recording = true;
        if (last && inputRecord.isOpen())
            inputRecord.finish(handleRecord, kFinishWaitMs);
        else if (inputRecord.isOpen())
            recording = inputRecord.drain(handleRecord);
        for (const Heard& one : heard) {
            if (one.move) {
                std::lock_guard lock(mutex);
                buffer.addMove(one.record);
            } else {
                deliver(one.record);
            }
        }
        if (last)
            return true;
        if (xcb_connection_has_error(c) || !recording)
            return false;
        if (::poll(fds, 3, -1) < 0 && errno != EINTR)
            return false;
    }
}

void X11InputMonitor::State::run()
{
    while (!listen()) {
        // The X connection broke (the server restarted, say): connect again
        // for a while, then give up; stop() still hands over what was heard.
        bool connected = false;
        for (int attempt = 0; attempt < kReconnectAttempts && running.load() && !connected; ++attempt) {
            pollfd stop = { stopFd, POLLIN, 0 };
            if (::poll(&stop, 1, kReconnectPauseMs) > 0)
                return;
            connected = connect(nullptr);
        }
        if (!connected) {
            if (running.load())
                qWarning("Input monitor: the X connection is lost; no more input is heard");
            return;
        }
    }
}

void X11InputMonitor::State::handleRecorded(const RecordedInputEvent& event, std::vector<Heard>& heard)
{
    InputEventRecord record;
    record.hostMs = hostTimeOfServerTime(event.serverMs);
    record.pos = screens.toLogical(QPointF(event.rootX, event.rootY));
    record.flags = event.state;
    switch (event.kind) {
    case RecordedInputEvent::Motion:
        if (sessionClicksOnly)
            return;
        record.kind = InputEventRecord::Move;
        heard.push_back({ record, true });
        return;
    case RecordedInputEvent::KeyPress:
    case RecordedInputEvent::KeyRelease:
        // The server's own auto-repeat comes as further presses.
        if (takeKey(event.detail, event.kind == RecordedInputEvent::KeyPress, false, record))
            heard.push_back({ record, false });
        return;
    case RecordedInputEvent::Press:
    case RecordedInputEvent::Release: {
        const bool press = event.kind == RecordedInputEvent::Press;
        // The state word after the event, as the pointer's state reads then.
        record.flags
            = press ? (event.state | buttonMask(event.detail)) : (event.state & ~buttonMask(event.detail));
        if (takeButton(event.detail, press, record))
            heard.push_back({ record, false });
        return;
    }
    }
}

bool X11InputMonitor::State::takeButton(quint32 xButton, bool press, InputEventRecord& record) const
{
    if (xButton >= 4 && xButton <= 7) { // wheel steps, horizontal ones included
        if (!press || sessionClicksOnly)
            return false;
        record.kind = InputEventRecord::Scroll;
    } else {
        record.kind = press ? InputEventRecord::Press : InputEventRecord::Release;
        record.button = buttonOf(xButton);
    }
    return true;
}

bool X11InputMonitor::State::takeKey(xcb_keycode_t code, bool press, bool repeat, InputEventRecord& record)
{
    if (press && (repeat || pressedKeys.contains(code)))
        return false; // auto-repeat
    if (!press && !pressedKeys.contains(code))
        return false; // a release without its press
    bool capsLock = false;
    const quint32 sym = keymap.keysym(code, &capsLock);
    const xdesk::ModifierKey modifier = xdesk::modifierForKeysym(sym);
    if (press)
        pressedKeys.insert(code, modifierBit(modifier));
    else
        pressedKeys.remove(code);
    if (modifier == xdesk::ModifierKey::CapsLock)
        return false;
    if (sessionClicksOnly && !(press && sessionLiveKeys))
        return false;
    record.kind = press ? InputEventRecord::KeyDown : InputEventRecord::KeyUp;
    record.keyCode = code;
    char utf8[8] = {};
    if (sym)
        xkb_keysym_to_utf8(sym, utf8, sizeof utf8);
    // From the keys heard down, not from the server's state, which may
    // already have moved on by the time it is asked.
    quint8 held = 0;
    for (const quint8 bit : std::as_const(pressedKeys))
        held |= bit;
    const bool shifted = held & modifierBit(xdesk::ModifierKey::Shift);
    record.keyLabel = xdesk::keyLabelForKeysym(sym, QString::fromUtf8(utf8), shifted != capsLock);
    if (press && modifier == xdesk::ModifierKey::None) {
        record.qtKey = xdesk::qtKeyForKeysym(sym);
        record.modifiers = held;
    }
    return true;
}

void X11InputMonitor::State::handle(const xcb_ge_generic_event_t* event, std::vector<Heard>& heard)
{
    // The raw key, button and motion events share one layout.
    const auto* raw = reinterpret_cast<const xcb_input_raw_key_press_event_t*>(event);
    const quint16 type = raw->event_type;

    InputEventRecord record;
    record.hostMs = hostTimeOfServerTime(raw->time);
    auto pointer = x11::reply(
        xcb_query_pointer_reply(conn->get(), xcb_query_pointer(conn->get(), conn->root()), nullptr));
    if (pointer) {
        record.pos = screens.toLogical(QPointF(pointer->root_x, pointer->root_y));
        record.flags = pointer->mask;
    }

    switch (type) {
    case XCB_INPUT_RAW_MOTION: {
        if (sessionClicksOnly)
            return;
        record.kind = InputEventRecord::Move;
        heard.push_back({ record, true }); // moves are buffered, never emitted
        return;
    }
    case XCB_INPUT_RAW_BUTTON_PRESS:
    case XCB_INPUT_RAW_BUTTON_RELEASE: {
        if (!takeButton(raw->detail, type == XCB_INPUT_RAW_BUTTON_PRESS, record))
            return;
        break;
    }
    case XCB_INPUT_RAW_KEY_PRESS:
    case XCB_INPUT_RAW_KEY_RELEASE: {
        const bool repeat = raw->flags & XCB_INPUT_KEY_EVENT_FLAGS_KEY_REPEAT;
        if (!takeKey(
                static_cast<xcb_keycode_t>(raw->detail), type == XCB_INPUT_RAW_KEY_PRESS, repeat, record))
            return;
        break;
    }
    default:
        return;
    }
    heard.push_back({ record, false });
}

void X11InputMonitor::State::deliver(const InputEventRecord& record)
{
    if (!sessionClicksOnly) {
        std::lock_guard lock(mutex);
        buffer.add(record);
    }
    QPointer<X11InputMonitor> target = owner;
    if (!target)
        return;
    QMetaObject::invokeMethod(
        target.data(),
        [target, record] {
            if (target)
                Q_EMIT target->eventRecorded(record);
        },
        Qt::QueuedConnection);
}

X11InputMonitor::X11InputMonitor(QObject* parent)
    : IInputMonitor(parent)
    , m_state(std::make_shared<State>())
{
    qRegisterMetaType<InputEventRecord>();
    m_state->owner = this;
}

X11InputMonitor::~X11InputMonitor()
{
    if (isRunning())
        stop();
}

bool X11InputMonitor::hasPermission() const
{
    // X11 lets every client listen; Wayland offers global input to no one.
    return displaySession() == DisplaySession::X11;
}

bool X11InputMonitor::requestPermission()
{
    return hasPermission();
}

void X11InputMonitor::setClicksOnly(bool on)
{
    m_state->clicksOnly = on;
}

void X11InputMonitor::setLiveKeys(bool on)
{
    m_state->liveKeys = on;
}

bool X11InputMonitor::isRunning() const
{
    return m_state->running.load();
}

bool X11InputMonitor::start(QString* error)
{
    State& s = *m_state;
    if (s.running.load())
        return true;
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!hasPermission())
        return fail(QCoreApplication::translate("X11InputMonitor", "未授予「输入监控」权限"));

    s.sessionClicksOnly = s.clicksOnly.load();
    s.sessionLiveKeys = s.liveKeys.load();
    if (!s.connect(error))
        return false;
    const int stopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopFd < 0) {
        s.inputRecord.close();
        s.conn.reset();
        return fail(QCoreApplication::translate("X11InputMonitor", "无法监听输入事件"));
    }
    s.screens = x11::ScreenMap::fromQt();
    s.stopFd = stopFd;
    {
        std::lock_guard lock(s.mutex);
        s.buffer.clear();
    }
    s.running = true;
    try {
        s.thread = std::thread([state = m_state] { state->run(); });
    } catch (const std::system_error&) {
        s.running = false;
        ::close(s.stopFd);
        s.stopFd = -1;
        s.inputRecord.close();
        s.conn.reset();
        return fail(QCoreApplication::translate("X11InputMonitor", "无法监听输入事件"));
    }
    return true;
}

QList<InputEventRecord> X11InputMonitor::stop()
{
    State& s = *m_state;
    if (!s.running.exchange(false))
        return {};
    const quint64 one = 1;
    if (::write(s.stopFd, &one, sizeof one) < 0) {
        // The thread still sees `running` cleared at its next wake-up.
    }
    if (s.thread.joinable())
        s.thread.join();
    ::close(s.stopFd);
    s.stopFd = -1;
    s.inputRecord.close();
    s.conn.reset();
    std::lock_guard lock(s.mutex);
    return s.buffer.take();
}

QList<InputEventRecord> X11InputMonitor::heardSince(double hostMs) const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->buffer.since(hostMs);
}

std::unique_ptr<IInputMonitor> backends::makeInputMonitor(QObject* parent)
{
    return std::make_unique<X11InputMonitor>(parent);
}

} // namespace kivrel::platform
