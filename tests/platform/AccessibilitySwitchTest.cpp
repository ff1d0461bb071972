// The accessibility permission follows the desktop's AT-SPI switch. Each
// case runs in a child process on a private session bus, so switching it
// off never disturbs the other tests' element queries.
#include "platform/linux/X11Permissions.h"
#include "platform/linux/desktop/AccessibilitySwitch.h"
#include "platform/linux/desktop/VideoDevices.h"

#include "support/PrivateBus.h"
#include "support/TestEnv.h"

#include <QProcess>

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

using kivrel::platform::PermissionKind;
using kivrel::platform::PermissionState;
using kivrel::test::kHangGuardMs;
using kivrel::test::waitUntil;

namespace {

PermissionState requestAccessibility(kivrel::platform::X11Permissions& permissions, int* calls)
{
    PermissionState answer = PermissionState::NotDetermined;
    permissions.request(PermissionKind::Accessibility, [&](PermissionState state) {
        ++*calls;
        answer = state;
    });
    return answer;
}

void runOnThePrivateBus()
{
    kivrel::platform::X11Permissions permissions;
    int calls = 0;

    // No AT-SPI bus on the session: nothing can switch it on.
    EXPECT_FALSE(kivrel::platform::xdesk::accessibilityEnabled().has_value());
    EXPECT_EQ(permissions.state(PermissionKind::Accessibility), PermissionState::Denied);
    EXPECT_EQ(requestAccessibility(permissions, &calls), PermissionState::Denied);
    EXPECT_EQ(calls, 1);

    QProcess launcher;
    launcher.start(kivrel::test::atSpiBusLauncher(), {});
    ASSERT_TRUE(launcher.waitForStarted(kHangGuardMs));
    ASSERT_TRUE(waitUntil([] { return kivrel::platform::xdesk::accessibilityEnabled().has_value(); }));
    ASSERT_TRUE(kivrel::test::setSessionAccessibility(false));

    // Off, once heard: not asked yet; asking switches it on and answers
    // granted.
    EXPECT_TRUE(waitUntil(
        [&] { return permissions.state(PermissionKind::Accessibility) == PermissionState::NotDetermined; }));
    // Windows read it every second on the GUI thread: never a question to
    // the bus there.
    const int queries = kivrel::platform::xdesk::accessibilityQueriesOnThisThread();
    permissions.state(PermissionKind::Accessibility);
    EXPECT_EQ(kivrel::platform::xdesk::accessibilityQueriesOnThisThread(), queries)
        << "reading the state asked the bus";
    EXPECT_EQ(requestAccessibility(permissions, &calls), PermissionState::Granted);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(kivrel::platform::xdesk::accessibilityEnabled(), std::optional<bool>(true));
    EXPECT_EQ(permissions.state(PermissionKind::Accessibility), PermissionState::Granted);
    kivrel::test::stopProcess(launcher);
}

// Stands in for the AT-SPI bus launcher on the private bus, with its
// accessibility switch off. Like the real one while it starts the
// accessibility bus on a busy machine, it takes a second to switch on and
// answers nothing else meanwhile.
class SlowLauncher {
public:
    SlowLauncher()
    {
        std::promise<bool> ready;
        std::future<bool> owned = ready.get_future();
        m_thread = std::thread([this, &ready] { serve(ready); });
        m_owned = owned.get();
    }
    ~SlowLauncher()
    {
        g_main_context_invoke(m_context, &SlowLauncher::quit, m_loop);
        m_thread.join();
        g_main_loop_unref(m_loop);
        g_main_context_unref(m_context);
    }

    bool owned() const { return m_owned; }
    bool enabled() const { return m_enabled; }

private:
    static constexpr gulong kSwitchUs = 1000 * 1000;

    void serve(std::promise<bool>& ready)
    {
        g_main_context_push_thread_default(m_context);
        GDBusConnection* bus
            = g_dbus_connection_new_for_address_sync(qgetenv("DBUS_SESSION_BUS_ADDRESS").constData(),
                GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                    | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, nullptr);
        GDBusNodeInfo* node
            = g_dbus_node_info_new_for_xml("<node><interface name='org.a11y.Status'>"
                                           "<property name='IsEnabled' type='b' access='readwrite'/>"
                                           "</interface></node>",
                nullptr);
        static const GDBusInterfaceVTable vtable = { nullptr, &SlowLauncher::get, &SlowLauncher::set, {} };
        bool owned = bus
            && g_dbus_connection_register_object(
                   bus, "/org/a11y/bus", node->interfaces[0], &vtable, this, nullptr, nullptr)
                > 0;
        if (owned) {
            GVariant* reply
                = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                    "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", "org.a11y.Bus", 4u),
                    G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
            guint32 answer = 0;
            if (reply) {
                g_variant_get(reply, "(u)", &answer);
                g_variant_unref(reply);
            }
            owned = answer == 1; // the primary owner
        }
        ready.set_value(owned);
        if (owned)
            g_main_loop_run(m_loop);
        if (bus) {
            g_dbus_connection_close_sync(bus, nullptr, nullptr);
            g_object_unref(bus);
        }
        g_dbus_node_info_unref(node);
        g_main_context_pop_thread_default(m_context);
    }

    static gboolean quit(gpointer loop)
    {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
    }

    static GVariant* get(
        GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GError**, gpointer self)
    {
        return g_variant_new_boolean(static_cast<SlowLauncher*>(self)->m_enabled);
    }

    static gboolean set(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
        GVariant* value, GError**, gpointer self)
    {
        g_usleep(kSwitchUs);
        static_cast<SlowLauncher*>(self)->m_enabled = g_variant_get_boolean(value);
        return TRUE;
    }

    GMainContext* m_context = g_main_context_new();
    GMainLoop* m_loop = g_main_loop_new(m_context, FALSE);
    std::atomic<bool> m_enabled { false };
    bool m_owned = false;
    std::thread m_thread;
};

// Asking while the launcher is slow to switch on answers granted all the
// same: the switch it took is the answer.
void askASlowLauncher()
{
    SlowLauncher launcher;
    ASSERT_TRUE(launcher.owned());
    kivrel::platform::X11Permissions permissions;
    EXPECT_TRUE(waitUntil(
        [&] { return permissions.state(PermissionKind::Accessibility) == PermissionState::NotDetermined; }));
    int calls = 0;
    EXPECT_EQ(requestAccessibility(permissions, &calls), PermissionState::Granted);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(launcher.enabled());
}

std::optional<bool> kept()
{
    return kivrel::platform::xdesk::keptAccessibilityEnabled();
}

void followTheSwitchOnThePrivateBus()
{
    using kivrel::platform::xdesk::accessibilityQueriesOnThisThread;
    EXPECT_FALSE(kept().has_value()); // no AT-SPI bus yet

    QProcess launcher;
    launcher.start(kivrel::test::atSpiBusLauncher(), {});
    ASSERT_TRUE(launcher.waitForStarted(kHangGuardMs));
    ASSERT_TRUE(waitUntil([] { return kept().has_value(); }));

    const int queries = accessibilityQueriesOnThisThread();
    for (const bool on : { false, true, false }) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        ASSERT_TRUE(kivrel::test::setSessionAccessibility(on));
        EXPECT_TRUE(waitUntil([on] { return kept() == std::optional<bool>(on); }));
    }
    EXPECT_EQ(accessibilityQueriesOnThisThread(), queries) << "a read asked the bus";

    // Switched on from here: on at once, not after the launcher's signal.
    ASSERT_TRUE(kivrel::platform::xdesk::enableAccessibility());
    EXPECT_EQ(kept(), std::optional<bool>(true));

    // The launcher leaves the bus: nothing to switch any more.
    kivrel::test::stopProcess(launcher);
    EXPECT_TRUE(waitUntil([] { return !kept().has_value(); }));
}

// Runs `body` in a child process of this test on a private session bus.
void onAPrivateBus(void (*body)())
{
    if (kivrel::test::onPrivateSessionBus()) {
        body();
        return;
    }
    if (kivrel::test::atSpiBusLauncher().isEmpty())
        GTEST_SKIP() << "needs at-spi2-core's bus launcher";
    QByteArray output;
    EXPECT_TRUE(kivrel::test::rerunCurrentTestOnPrivateSessionBus(&output)) << output.toStdString();
}

} // namespace

TEST(AccessibilitySwitchTest, KeptAnswerFollowsTheSwitchWithoutAskingOnTheReadersThread)
{
    onAPrivateBus(followTheSwitchOnThePrivateBus);
}

// After the first read, the camera answer comes from what was kept: the
// device folder is searched on the watch thread, not the reader's.
TEST(AccessibilitySwitchTest, CameraAnswerIsKeptAfterTheFirstSearch)
{
    using kivrel::platform::xdesk::cameraSearchesOnThisThread;
    using kivrel::platform::xdesk::keptCameraPresent;
    const bool first = keptCameraPresent();
    const int searches = cameraSearchesOnThisThread();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(keptCameraPresent(), first);
    EXPECT_EQ(cameraSearchesOnThisThread(), searches);
}

TEST(AccessibilitySwitchTest, PermissionFollowsTheSessionsSwitch)
{
    onAPrivateBus(runOnThePrivateBus);
}

TEST(AccessibilitySwitchTest, AskingAnswersWhatASlowLauncherSwitched)
{
    onAPrivateBus(askASlowLauncher);
}
