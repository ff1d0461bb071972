#include "platform/Desktop.h"

#include "platform/linux/x11/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QLoggingCategory>
#include <QSet>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <utility>

// Whether a system tray is there, heard as it changes rather than asked
// again and again: an XEmbed tray owns the manager selection
// _NET_SYSTEM_TRAY_S<screen>, and XFixes reports each change of its owner;
// the owner's window going is reported too. A StatusNotifier tray is a
// watcher service on the session bus, whose coming and going the bus
// reports.
namespace kivrel::platform {

namespace {

Q_LOGGING_CATEGORY(lcTrayWatch, "kivrel.platform.tray")

constexpr const char* kStatusNotifierWatcher = "org.kde.StatusNotifierWatcher";

// The screen the application's display names (":0.1" is screen 1).
int displayScreen()
{
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        screen = 0;
    std::free(host);
    return screen;
}

class SystemTrayWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    SystemTrayWatch(QObject* context, std::function<void()> changed)
        : QObject(context)
        , m_changed(std::move(changed))
    { }

    // Selects the events; false where the X server gives none.
    bool start()
    {
        m_conn = x11::qtConnection();
        const xcb_window_t root = x11::qtRootWindow();
        if (!m_conn || root == XCB_NONE)
            return false;
        const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(displayScreen());
        m_selection = x11::atom(m_conn, name.constData());
        m_fixesEvent = x11::selectSelectionOwnerEvents(m_conn, root, m_selection);
        if (m_fixesEvent == 0)
            return false;
        QCoreApplication::instance()->installNativeEventFilter(this);
        followOwner(x11::selectionOwner(m_conn, m_selection));

        // A StatusNotifier tray: its watcher coming onto or leaving the bus.
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            auto* services = new QDBusServiceWatcher(QString::fromLatin1(kStatusNotifierWatcher), bus,
                QDBusServiceWatcher::WatchForOwnerChange, this);
            connect(services, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { report(); });
        }
        return true;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int type = event->response_type & 0x7f;
        if (m_fixesEvent != 0 && type == m_fixesEvent) {
            const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
            if (notify->selection == m_selection) {
                qCDebug(lcTrayWatch) << "tray selection owner now" << notify->owner;
                followOwner(notify->owner);
                report();
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            if (m_owners.remove(destroyed->window)) {
                qCDebug(lcTrayWatch) << "tray window gone";
                report();
            }
        }
        // Qt sees every event too: its own tray icon follows the tray.
        return false;
    }

private:
    // Listens for an owner window's end as well: Qt forgets a tray only
    // once it sees that window go, which the server may report after the
    // selection's change, so the window going is a change of its own.
    void followOwner(xcb_window_t owner)
    {
        if (owner == XCB_NONE || m_owners.contains(owner))
            return;
        auto attributes = x11::reply(
            xcb_get_window_attributes_reply(m_conn, xcb_get_window_attributes(m_conn, owner), nullptr));
        if (!attributes)
            return; // already gone
        m_owners.insert(owner);
        const quint32 mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_conn, owner, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_conn);
    }

    // Posted, so that Qt has handled the event (and forgotten a tray that
    // went) before the owner asks whether a tray is there; several events in
    // one go give one report.
    void report()
    {
        if (m_reportPosted)
            return;
        m_reportPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_reportPosted = false;
                m_changed();
            },
            Qt::QueuedConnection);
    }

    std::function<void()> m_changed;
    xcb_connection_t* m_conn = nullptr;
    xcb_atom_t m_selection = XCB_NONE;
    // The owner windows seen and not yet gone.
    QSet<xcb_window_t> m_owners;
    int m_fixesEvent = 0;
    bool m_reportPosted = false;
};

} // namespace

bool watchSystemTray(QObject* context, std::function<void()> changed)
{
    auto* watch = new SystemTrayWatch(context, std::move(changed));
    if (watch->start())
        return true;
    delete watch;
    return false;
}

} // namespace kivrel::platform
