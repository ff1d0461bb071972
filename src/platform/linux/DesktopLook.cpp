#include "platform/Desktop.h"

#include "platform/linux/x11/X11Connection.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <optional>

// How the desktop looks to Kivrel: whether a compositing manager runs and
// which colour scheme the desktop prefers.
namespace kivrel::platform {

namespace {

QVariant unwrapVariant(QVariant value)
{
    // Read() of the settings portal wraps the value in one more variant.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

// The freedesktop appearance colour scheme: 1 prefers dark, 2 prefers
// light, 0 no preference. Empty when no portal answers in time.
std::optional<uint> portalColorScheme()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"), QStringLiteral("org.freedesktop.portal.Settings"),
        QStringLiteral("Read"));
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    constexpr int kPortalTimeoutMs = 300;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kPortalTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    bool ok = false;
    const uint scheme = unwrapVariant(reply.arguments().constFirst()).toUInt(&ok);
    if (!ok)
        return std::nullopt;
    return scheme;
}

} // namespace

bool compositorRunning()
{
    xcb_connection_t* connection = x11::qtConnection();
    if (!connection)
        return false;
    const int screens = xcb_setup_roots_length(xcb_get_setup(connection));
    for (int screen = 0; screen < screens; ++screen) {
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()), nullptr);
        if (!atom)
            continue;
        const xcb_atom_t selection = atom->atom;
        free(atom);
        if (selection == XCB_ATOM_NONE)
            continue;
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, selection), nullptr);
        const bool owned = owner && owner->owner != XCB_NONE;
        free(owner);
        if (owned)
            return true;
    }
    return false;
}

ColorScheme desktopColorScheme()
{
    const std::optional<uint> scheme = portalColorScheme();
    if (!scheme)
        return ColorScheme::NoPreference;
    switch (*scheme) {
    case 1:
        return ColorScheme::Dark;
    case 2:
        return ColorScheme::Light;
    default:
        return ColorScheme::NoPreference;
    }
}

} // namespace kivrel::platform
