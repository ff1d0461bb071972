#include "platform/linux/desktop/AccessibilitySwitch.h"
#include "platform/linux/desktop/DesktopWatchThread.h"

#include <gio/gio.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <utility>

namespace kivrel::platform::xdesk {
namespace {

constexpr int kRefreshDelayMs = 2000;
constexpr int kCallTimeoutMs = 250;
// Switching on makes the launcher start the accessibility bus before it
// answers, which on a busy machine takes far longer than a read.
constexpr int kSwitchTimeoutMs = 5000;
constexpr int kFirstAnswerWaitMs = 500;
constexpr const char* kLauncherName = "org.a11y.Bus";
constexpr const char* kLauncherPath = "/org/a11y/bus";
constexpr const char* kStatusInterface = "org.a11y.Status";

thread_local int t_queries = 0;

// Calls a method of org.freedesktop.DBus.Properties on the bus launcher;
// takes `parameters` (floating). The answer, or null.
GVariant* callProperties(const char* method, GVariant* parameters, int timeoutMs = kCallTimeoutMs)
{
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) {
        g_variant_unref(g_variant_ref_sink(parameters));
        return nullptr;
    }
    GVariant* answer
        = g_dbus_connection_call_sync(bus, kLauncherName, kLauncherPath, "org.freedesktop.DBus.Properties",
            method, parameters, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, timeoutMs, nullptr, nullptr);
    g_object_unref(bus);
    return answer;
}

// The switch as last heard. What the watch thread heard about the switch
// before this process switched it on is stale: answers it asked for earlier
// (`switchedOn` tells them apart) and the launcher's signals already queued
// on its context (dropped until a job posted after the switch runs there).
struct KeptSwitch {
    std::mutex mutex;
    std::condition_variable heard;
    bool known = false;
    std::optional<bool> enabled;
    std::uint64_t switchedOn = 0;
    bool signalsStale = false;
    bool watching = false;
    std::atomic<bool> refreshQueued { false };

    // Keeps `answer`, unless it is stale: asked for at `asked`, or a signal
    // (`fromSignal`) queued before this process switched it on.
    void keep(std::optional<bool> answer, std::optional<std::uint64_t> asked, bool fromSignal)
    {
        {
            std::lock_guard lock(mutex);
            if ((asked && *asked != switchedOn) || (fromSignal && signalsStale))
                return;
            enabled = answer;
            known = true;
        }
        heard.notify_all();
    }

    // Watch thread: asks the bus and keeps the answer.
    void ask()
    {
        std::uint64_t before = 0;
        {
            std::lock_guard lock(mutex);
            before = switchedOn;
        }
        keep(accessibilityEnabled(), before, false);
    }
};

KeptSwitch& kept()
{
    static KeptSwitch state;
    return state;
}

void onPropertiesChanged(
    GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters, gpointer)
{
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sa{sv}as)")))
        return;
    const gchar* interface = nullptr;
    GVariant* changed = nullptr;
    g_variant_get(parameters, "(&s@a{sv}@as)", &interface, &changed, nullptr);
    gboolean on = FALSE;
    if (g_strcmp0(interface, kStatusInterface) == 0 && g_variant_lookup(changed, "IsEnabled", "b", &on))
        kept().keep(on != FALSE, std::nullopt, true);
    else if (g_strcmp0(interface, kStatusInterface) == 0)
        kept().ask(); // invalidated rather than sent
    g_variant_unref(changed);
}

void onLauncherAppeared(GDBusConnection*, const gchar*, const gchar*, gpointer)
{
    kept().ask();
}

void onLauncherVanished(GDBusConnection*, const gchar*, gpointer)
{
    kept().keep(std::nullopt, std::nullopt, true);
}

// Watch thread, once: follows the launcher on the session bus, then asks
// for the first answer. The subscriptions last as long as the process.
void startWatching()
{
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) {
        kept().keep(std::nullopt, std::nullopt, false);
        return;
    }
    g_dbus_connection_signal_subscribe(bus, nullptr, "org.freedesktop.DBus.Properties", "PropertiesChanged",
        kLauncherPath, kStatusInterface, G_DBUS_SIGNAL_FLAGS_NONE, onPropertiesChanged, nullptr, nullptr);
    g_bus_watch_name_on_connection(bus, kLauncherName, G_BUS_NAME_WATCHER_FLAGS_NONE, onLauncherAppeared,
        onLauncherVanished, nullptr, nullptr);
    g_object_unref(bus);
    kept().ask();
}

} // namespace

std::optional<bool> accessibilityEnabled()
{
    ++t_queries;
    GVariant* answer = callProperties("Get", g_variant_new("(ss)", kStatusInterface, "IsEnabled"));
    if (!answer)
        return std::nullopt;
    std::optional<bool> enabled;
    if (g_variant_is_of_type(answer, G_VARIANT_TYPE("(v)"))) {
        GVariant* inner = nullptr;
        g_variant_get(answer, "(v)", &inner);
        if (inner && g_variant_is_of_type(inner, G_VARIANT_TYPE_BOOLEAN))
            enabled = g_variant_get_boolean(inner) != FALSE;
        if (inner)
            g_variant_unref(inner);
    }
    g_variant_unref(answer);
    return enabled;
}

std::optional<bool> keptAccessibilityEnabled()
{
    KeptSwitch& state = kept();
    std::unique_lock lock(state.mutex);
    if (!std::exchange(state.watching, true))
        DesktopWatchThread::instance().post(startWatching);
    if (!state.known) {
        state.heard.wait_for(
            lock, std::chrono::milliseconds(kFirstAnswerWaitMs), [&] { return state.known; });
        return state.enabled;
    }
    const std::optional<bool> enabled = state.enabled;
    lock.unlock();
    // A change the launcher did not announce shows a little later; not at
    // once, where the asking would compete with the reader's own work.
    if (!state.refreshQueued.exchange(true)) {
        DesktopWatchThread::instance().postAfter(kRefreshDelayMs, [] {
            kept().refreshQueued = false;
            kept().ask();
        });
    }
    return enabled;
}

bool enableAccessibility()
{
    GVariant* answer = callProperties("Set",
        g_variant_new("(ssv)", kStatusInterface, "IsEnabled", g_variant_new_boolean(TRUE)), kSwitchTimeoutMs);
    if (!answer)
        return false;
    g_variant_unref(answer);
    KeptSwitch& state = kept();
    {
        std::lock_guard lock(state.mutex);
        ++state.switchedOn;
        state.enabled = true;
        state.known = true;
        state.signalsStale = true;
    }
    state.heard.notify_all();
    // The launcher sent its signals before its answer, so they are queued
    // on the watch thread ahead of this job.
    DesktopWatchThread::instance().post([] {
        std::lock_guard lock(kept().mutex);
        kept().signalsStale = false;
    });
    return true;
}

int accessibilityQueriesOnThisThread()
{
    return t_queries;
}

} // namespace kivrel::platform::xdesk
