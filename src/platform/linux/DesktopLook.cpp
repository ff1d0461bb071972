#include "platform/Desktop.h"

#include "platform/linux/ColorSchemeWatch.h"
#include "platform/linux/x11/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>

#include <xcb/xfixes.h>

#include <algorithm>

// How the desktop looks to Kivrel: whether a compositing manager runs and
// which colour scheme the desktop prefers.
namespace kivrel::platform {

namespace {

// Whether a compositing manager runs, heard as it changes: a compositor owns
// the selection _NET_WM_CM_S<screen>, and XFixes reports each change of its
// owner (its window or its client going too). Asking the server instead
// costs two round trips, and floating cards ask at every resize.
class CompositorWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit CompositorWatch(xcb_connection_t* conn)
        : QObject(QCoreApplication::instance())
        , m_conn(conn)
    { }

    xcb_connection_t* connection() const { return m_conn; }

    // Selects the events and reads the owners once; false where the server
    // reports no such change.
    bool start()
    {
        const xcb_window_t root = x11::qtRootWindow();
        const int screens = xcb_setup_roots_length(xcb_get_setup(m_conn));
        for (int screen = 0; screen < screens; ++screen) {
            const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
            const xcb_atom_t selection = x11::atom(m_conn, name.constData());
            m_fixesEvent = x11::selectSelectionOwnerEvents(m_conn, root, selection);
            if (m_fixesEvent == 0)
                return false;
            m_owners.insert(selection, XCB_NONE);
        }
        QCoreApplication::instance()->installNativeEventFilter(this);
        for (auto it = m_owners.begin(); it != m_owners.end(); ++it)
            it.value() = x11::selectionOwner(m_conn, it.key());
        return true;
    }

    bool running() const
    {
        return std::any_of(
            m_owners.cbegin(), m_owners.cend(), [](xcb_window_t owner) { return owner != XCB_NONE; });
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != m_fixesEvent)
            return false;
        const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
        if (const auto found = m_owners.find(notify->selection); found != m_owners.end())
            found.value() = notify->owner;
        return false;
    }

private:
    xcb_connection_t* m_conn;
    int m_fixesEvent = 0;
    // Each screen's selection and its owner as last reported.
    QHash<xcb_atom_t, xcb_window_t> m_owners;
};

// Asks the server (two round trips a screen).
bool askCompositorRunning(xcb_connection_t* connection)
{
    const int screens = xcb_setup_roots_length(xcb_get_setup(connection));
    for (int screen = 0; screen < screens; ++screen) {
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
        if (x11::selectionOwner(connection, x11::atom(connection, name.constData())) != XCB_NONE)
            return true;
    }
    return false;
}

} // namespace

bool compositorRunning()
{
    xcb_connection_t* connection = x11::qtConnection();
    if (!connection)
        return false;
    // Made on the first call and gone with the application.
    static QPointer<CompositorWatch> watch;
    static bool unwatched = false;
    if (!watch || watch->connection() != connection) {
        if (unwatched)
            return askCompositorRunning(connection);
        delete watch.data();
        watch = new CompositorWatch(connection);
        if (!watch->start()) {
            delete watch.data();
            unwatched = true;
            return askCompositorRunning(connection);
        }
    }
    return watch->running();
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
