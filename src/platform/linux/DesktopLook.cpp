#include "platform/Desktop.h"

#include "platform/linux/ColorSchemeWatch.h"
#include "platform/linux/x11/X11Connection.h"

// How the desktop looks to Kivrel: whether a compositing manager runs and
// which colour scheme the desktop prefers.
namespace kivrel::platform {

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
    switch (ColorSchemeWatch::current().value_or(0)) {
    case 1:
        return ColorScheme::Dark;
    case 2:
        return ColorScheme::Light;
    default:
        return ColorScheme::NoPreference;
    }
}

void watchColorScheme(QObject* context, std::function<void()> changed)
{
    if (ColorSchemeWatch* watch = ColorSchemeWatch::watch())
        QObject::connect(watch, &ColorSchemeWatch::changed, context, std::move(changed));
}

} // namespace kivrel::platform
