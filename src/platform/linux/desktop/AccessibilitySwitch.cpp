#include "platform/linux/desktop/AccessibilitySwitch.h"

#include <gio/gio.h>

namespace kivrel::platform::xdesk {
namespace {

constexpr int kCallTimeoutMs = 250;

// Calls a method of org.freedesktop.DBus.Properties on the bus launcher;
// takes `parameters` (floating). The answer, or null.
GVariant* callProperties(const char* method, GVariant* parameters)
{
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) {
        g_variant_unref(g_variant_ref_sink(parameters));
        return nullptr;
    }
    GVariant* answer
        = g_dbus_connection_call_sync(bus, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties",
            method, parameters, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, nullptr, nullptr);
    g_object_unref(bus);
    return answer;
}

} // namespace

std::optional<bool> accessibilityEnabled()
{
    GVariant* answer = callProperties("Get", g_variant_new("(ss)", "org.a11y.Status", "IsEnabled"));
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

bool enableAccessibility()
{
    GVariant* answer = callProperties(
        "Set", g_variant_new("(ssv)", "org.a11y.Status", "IsEnabled", g_variant_new_boolean(TRUE)));
    if (!answer)
        return false;
    g_variant_unref(answer);
    return true;
}

} // namespace kivrel::platform::xdesk
