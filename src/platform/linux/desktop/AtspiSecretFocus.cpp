#include "platform/SecretFocus.h"

#include "platform/HostClock.h"
#include "platform/linux/Backends.h"
#include "platform/linux/desktop/AccessibilitySwitch.h"
#include "platform/linux/desktop/AtspiRef.h"
#include "platform/linux/desktop/AtspiThread.h"

#include <atspi/atspi.h>
#include <dbus/dbus.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace kivrel::platform {

namespace {

// The accessibility thread looks at the bus at least every 100 ms between
// jobs: a focus change is heard up to that late, plus the bus's own delay.
// A secret stretch therefore begins this much before it was heard (the key
// that moved the focus there may go with it; no typed character slips out).
constexpr double kHearingLagMs = 250;

// The stretches in which a password field had the focus, shared with the
// listener on the accessibility thread. Until the watch has heard where the
// focus is, after each start, it counts as secret.
struct SecretLog {
    std::mutex mutex;
    std::vector<std::pair<double, double>> spans; // [begin, end); end = +inf while focused
    bool focused = false;
    bool unknown = false; // started, and nothing heard yet

    void begin(double nowMs)
    {
        std::lock_guard lock(mutex);
        unknown = true;
        change(true, nowMs);
    }

    void focusChanged(bool secret, double nowMs)
    {
        std::lock_guard lock(mutex);
        unknown = false;
        change(secret, nowMs);
    }

    // The answer to asking where the focus is: a focus event heard since
    // is as new, and is kept.
    void settle(bool secret, double nowMs)
    {
        std::lock_guard lock(mutex);
        if (!unknown)
            return;
        unknown = false;
        change(secret, nowMs);
    }

    bool at(double hostMs)
    {
        std::lock_guard lock(mutex);
        for (const auto& [begin, end] : spans) {
            if (hostMs >= begin && hostMs < end)
                return true;
        }
        return false;
    }

private:
    void change(bool secret, double nowMs)
    {
        if (secret && !focused) {
            spans.emplace_back(nowMs - kHearingLagMs, std::numeric_limits<double>::infinity());
            focused = true;
        } else if (!secret && focused) {
            spans.back().second = nowMs;
            focused = false;
        }
    }
};

// The event is a copy this listener owns: freed here, with the reference to
// its source it holds (kept, the sources of every focus change on the
// desktop piled up on the accessibility thread).
void onFocusEvent(AtspiEvent* event, void* data)
{
    const std::unique_ptr<AtspiEvent, void (*)(AtspiEvent*)> owned(
        event, [](AtspiEvent* copy) { g_boxed_free(ATSPI_TYPE_EVENT, copy); });
    SecretLog* log = static_cast<std::shared_ptr<SecretLog>*>(data)->get();
    if (!event || !event->source)
        return;
    GError* error = nullptr;
    const AtspiRole role = atspi_accessible_get_role(event->source, &error);
    if (error) {
        g_error_free(error);
        return;
    }
    if (event->detail1 != 0)
        log->focusChanged(role == ATSPI_ROLE_PASSWORD_TEXT, hostNowMs());
    else if (role == ATSPI_ROLE_PASSWORD_TEXT)
        log->focusChanged(false, hostNowMs()); // the next gain says what comes then
}

void dropLogReference(void* data)
{
    delete static_cast<std::shared_ptr<SecretLog>*>(data);
}

constexpr const char* kFocusEvent = "object:state-changed:focused";

// How long the registry may take to list a new listener, and how often it
// is asked meanwhile.
constexpr int kConfirmMs = 3000;
constexpr int kConfirmStepMs = 100;
constexpr int kRegistryCallMs = 500;
constexpr int kRegisterBudgetMs = 2000;
// How much of a window's element tree is searched for the focused element.
constexpr int kFocusSearchNodes = 2000;
constexpr int kFocusSearchChildren = 200;
constexpr int kFocusSearchDepth = 32;

// Whether the accessibility registry lists this process's focus listener.
// The registry tells every application of a listener before it lists it,
// so an application asked after that sends its focus events.
bool registryListsListener()
{
    DBusConnection* bus = atspi_get_a11y_bus();
    const char* self = bus ? dbus_bus_get_unique_name(bus) : nullptr;
    if (!self)
        return false;
    DBusMessage* call = dbus_message_new_method_call("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
        "org.a11y.atspi.Registry", "GetRegisteredEvents");
    if (!call)
        return false;
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, kRegistryCallMs, &error);
    dbus_message_unref(call);
    if (!reply) {
        dbus_error_free(&error);
        return false;
    }
    bool listed = false;
    DBusMessageIter iter;
    if (dbus_message_iter_init(reply, &iter) && dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_ARRAY) {
        DBusMessageIter entries;
        dbus_message_iter_recurse(&iter, &entries);
        for (; !listed && dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_STRUCT;
             dbus_message_iter_next(&entries)) {
            DBusMessageIter entry;
            dbus_message_iter_recurse(&entries, &entry);
            const char* name = nullptr;
            const char* event = nullptr;
            if (dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_STRING) {
                dbus_message_iter_get_basic(&entry, &name);
                dbus_message_iter_next(&entry);
            }
            if (dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_STRING)
                dbus_message_iter_get_basic(&entry, &event);
            listed = name && event && std::strcmp(name, self) == 0
                && std::strncmp(event, "object:state-changed", 20) == 0;
        }
    }
    dbus_message_unref(reply);
    return listed;
}

// The focused element under `node` (a showing window), or null.
xdesk::Accessible focusedBelow(AtspiAccessible* node, int depth, int* visited)
{
    if (depth > kFocusSearchDepth || *visited >= kFocusSearchNodes)
        return {};
    ++*visited;
    const int count = std::min(atspi_accessible_get_child_count(node, nullptr), kFocusSearchChildren);
    for (int i = 0; i < count && *visited < kFocusSearchNodes; ++i) {
        xdesk::Accessible child(atspi_accessible_get_child_at_index(node, i, nullptr));
        if (!child)
            continue;
        AtspiStateSet* states = atspi_accessible_get_state_set(child.get());
        const bool showing = states && atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
        const bool focused = states && atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
        if (states)
            g_object_unref(states);
        if (focused)
            return child;
        if (!showing)
            continue;
        if (xdesk::Accessible found = focusedBelow(child.get(), depth + 1, visited))
            return found;
    }
    return {};
}

// Whether the element with the keyboard focus, in the active window of any
// application on the accessibility bus, is a password field. Applications
// without one (or without accessibility) have no secret focus.
bool focusIsSecret()
{
    xdesk::Accessible desktop(atspi_get_desktop(0));
    if (!desktop)
        return false;
    const int apps = atspi_accessible_get_child_count(desktop.get(), nullptr);
    for (int a = 0; a < apps; ++a) {
        xdesk::Accessible app(atspi_accessible_get_child_at_index(desktop.get(), a, nullptr));
        if (!app)
            continue;
        const int windows = atspi_accessible_get_child_count(app.get(), nullptr);
        for (int w = 0; w < windows; ++w) {
            xdesk::Accessible window(atspi_accessible_get_child_at_index(app.get(), w, nullptr));
            if (!window || !xdesk::hasState(window.get(), ATSPI_STATE_ACTIVE))
                continue;
            int visited = 0;
            const xdesk::Accessible focused = focusedBelow(window.get(), 0, &visited);
            if (focused && !xdesk::isWindowRole(atspi_accessible_get_role(focused.get(), nullptr)))
                return atspi_accessible_get_role(focused.get(), nullptr) == ATSPI_ROLE_PASSWORD_TEXT;
        }
    }
    return false;
}

// On the accessibility thread, once the listener is registered: waits until
// the registry lists it (then every application sends its focus changes),
// then asks where the focus is.
void settleFocus(const std::shared_ptr<SecretLog>& log)
{
    for (int waited = 0; waited < kConfirmMs && !registryListsListener(); waited += kConfirmStepMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(kConfirmStepMs));
    const bool secret = focusIsSecret();
    log->settle(secret, hostNowMs());
}

class AtspiSecretFocus final : public ISecretFocus {
public:
    ~AtspiSecretFocus() override { stop(); }

    bool start() override
    {
        if (m_listener)
            return true;
        xdesk::enableAccessibility();
        // Secret until the watch knows where the focus is: it may already
        // sit in a password field, and applications tell nothing before
        // they have heard of the listener.
        m_log->begin(hostNowMs());
        // The listener lives on the accessibility thread, where its events
        // are dispatched; it keeps its own reference to the log, and the
        // slot is shared so that a registration later than the wait is
        // still undone by stop(). The same job then finds where the focus
        // is, without holding up the caller.
        m_listener = std::make_shared<AtspiEventListener*>(nullptr);
        auto registered = std::make_shared<std::promise<bool>>();
        std::future<bool> answer = registered->get_future();
        xdesk::AtspiThread::instance().post([log = m_log, slot = m_listener, registered] {
            AtspiEventListener* made = atspi_event_listener_new(
                onFocusEvent, new std::shared_ptr<SecretLog>(log), dropLogReference);
            GError* error = nullptr;
            if (!atspi_event_listener_register(made, kFocusEvent, &error)) {
                if (error)
                    g_error_free(error);
                g_object_unref(made);
                log->settle(false, hostNowMs());
                registered->set_value(false);
                return;
            }
            if (error)
                g_error_free(error); // no answer in time: the registry is asked below
            *slot = made;
            registered->set_value(true);
            settleFocus(log);
        });
        if (answer.wait_for(std::chrono::milliseconds(kRegisterBudgetMs)) == std::future_status::ready
            && answer.get())
            return true;
        // Nothing to listen with (yet): as promised, nothing is secret.
        m_log->settle(false, hostNowMs());
        return false;
    }

    void stop() override
    {
        if (!m_listener)
            return;
        xdesk::AtspiThread::instance().run(
            [slot = std::exchange(m_listener, nullptr)] {
                if (AtspiEventListener* listener = std::exchange(*slot, nullptr)) {
                    atspi_event_listener_deregister(listener, kFocusEvent, nullptr);
                    g_object_unref(listener);
                }
            },
            1000);
    }

    bool secretAt(double hostMs) const override { return m_log->at(hostMs); }

private:
    std::shared_ptr<SecretLog> m_log = std::make_shared<SecretLog>();
    // Written on the accessibility thread only.
    std::shared_ptr<AtspiEventListener*> m_listener;
};

} // namespace

std::unique_ptr<ISecretFocus> backends::makeSecretFocus()
{
    return std::make_unique<AtspiSecretFocus>();
}

} // namespace kivrel::platform
