#include "platform/linux/x11/X11Connection.h"

#include "platform/Desktop.h"

#include <QGuiApplication>
#include <QHash>
#include <QMutex>

#include <xcb/randr.h>
#include <xcb/xfixes.h>

#include <cstring>

namespace kivrel::platform::x11 {

bool hasQtConnection()
{
    return qtConnection() != nullptr;
}

xcb_connection_t* qtConnection()
{
    if (!qGuiApp)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t qtRootWindow()
{
    xcb_connection_t* conn = qtConnection();
    if (!conn)
        return XCB_NONE;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn));
    return it.rem ? it.data->root : XCB_NONE;
}

namespace {

// A round trip.
xcb_atom_t internAtom(xcb_connection_t* conn, const char* name)
{
    auto r = reply(xcb_intern_atom_reply(
        conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr));
    return r ? r->atom : XCB_NONE;
}

} // namespace

xcb_atom_t atom(xcb_connection_t* conn, const char* name)
{
    if (!conn)
        return XCB_NONE;
    // An atom lives as long as the server, and Qt's connection as long as
    // the application: each name is asked for once there, not at every
    // window shown (a round trip the GUI thread would wait for). Other
    // connections keep their own (OwnConnection::atom).
    const bool qts = conn == qtConnection();
    static QMutex knownMutex;
    static QHash<QByteArray, xcb_atom_t> known;
    if (qts) {
        const QMutexLocker lock(&knownMutex);
        if (const auto found = known.constFind(QByteArray(name)); found != known.constEnd())
            return *found;
    }
    const xcb_atom_t value = internAtom(conn, name);
    if (qts && value != XCB_NONE) {
        const QMutexLocker lock(&knownMutex);
        known.insert(QByteArray(name), value);
    }
    return value;
}

int selectSelectionOwnerEvents(xcb_connection_t* conn, xcb_window_t root, xcb_atom_t selection)
{
    if (!conn || root == XCB_NONE || selection == XCB_NONE)
        return 0;
    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(conn, &xcb_xfixes_id);
    if (!fixes || !fixes->present)
        return 0;
    // The highest version this library knows, as Qt asks for: asking for
    // less would lower what the server grants Qt on this connection.
    auto version = reply(xcb_xfixes_query_version_reply(
        conn, xcb_xfixes_query_version(conn, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr));
    if (!version || version->major_version < 1)
        return 0;
    xcb_xfixes_select_selection_input(conn, root, selection,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    return fixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
}

xcb_window_t selectionOwner(xcb_connection_t* conn, xcb_atom_t selection)
{
    if (!conn || selection == XCB_NONE)
        return XCB_NONE;
    auto owner
        = reply(xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, selection), nullptr));
    return owner ? owner->owner : XCB_NONE;
}

const Monitor* chooseMonitor(const QList<Monitor>& monitors, const QString& name)
{
    if (!name.isEmpty()) {
        for (const Monitor& monitor : monitors) {
            if (monitor.name == name)
                return &monitor;
        }
    }
    for (const Monitor& monitor : monitors) {
        if (monitor.primary)
            return &monitor;
    }
    return monitors.isEmpty() ? nullptr : &monitors.first();
}

OwnConnection::OwnConnection()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    int screenNumber = 0;
    m_conn = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_conn)) {
        xcb_disconnect(m_conn);
        m_conn = nullptr;
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_conn));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    m_screen = it.rem ? it.data : nullptr;
}

OwnConnection::~OwnConnection()
{
    if (m_conn)
        xcb_disconnect(m_conn);
}

xcb_atom_t OwnConnection::atom(const char* name)
{
    for (const auto& known : m_atoms) {
        if (known.first == name)
            return known.second;
    }
    // Asked here, not through atom(): a worker's connection needs no look
    // at Qt's, which may be going away with the application.
    const xcb_atom_t value = m_conn ? internAtom(m_conn, name) : XCB_NONE;
    if (value != XCB_NONE)
        m_atoms.append({ QByteArray(name), value });
    return value;
}

QByteArray propertyBytes(const xcb_get_property_reply_t* reply, bool* exists)
{
    if (exists)
        *exists = false;
    if (!reply || reply->type == XCB_NONE)
        return {};
    if (exists)
        *exists = true;
    return QByteArray(
        static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
}

QList<quint32> cardinalsOf(const QByteArray& bytes)
{
    QList<quint32> values(bytes.size() / 4);
    if (!values.isEmpty())
        std::memcpy(values.data(), bytes.constData(), static_cast<size_t>(values.size()) * 4);
    return values;
}

QString textOf(QByteArray bytes)
{
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    return QString::fromUtf8(bytes);
}

QByteArray OwnConnection::property(
    xcb_window_t window, xcb_atom_t property, xcb_atom_t type, quint32 maxBytes, bool* exists)
{
    if (exists)
        *exists = false;
    if (!m_conn || property == XCB_NONE)
        return {};
    auto r = reply(xcb_get_property_reply(
        m_conn, xcb_get_property(m_conn, 0, window, property, type, 0, (maxBytes + 3) / 4), nullptr));
    return propertyBytes(r.get(), exists);
}

QList<quint32> OwnConnection::cardinals(xcb_window_t window, const char* name, xcb_atom_t type)
{
    return cardinalsOf(property(window, atom(name), type));
}

QString OwnConnection::text(xcb_window_t window, const char* name)
{
    return textOf(property(window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 4096));
}

QList<Monitor> OwnConnection::monitors()
{
    QList<Monitor> result;
    if (!m_conn || !m_screen)
        return result;
    if (m_randr < 0) {
        auto version
            = reply(xcb_randr_query_version_reply(m_conn, xcb_randr_query_version(m_conn, 1, 5), nullptr));
        m_randr = version && (version->major_version > 1 || version->minor_version >= 5) ? 1 : 0;
    }
    auto r = m_randr > 0
        ? reply(xcb_randr_get_monitors_reply(m_conn, xcb_randr_get_monitors(m_conn, root(), 1), nullptr))
        : reply<xcb_randr_get_monitors_reply_t>(nullptr);
    if (r) {
        for (auto it = xcb_randr_get_monitors_monitors_iterator(r.get()); it.rem;
             xcb_randr_monitor_info_next(&it)) {
            const xcb_randr_monitor_info_t* info = it.data;
            Monitor monitor;
            monitor.id = info->name;
            monitor.pixelRect = QRect(info->x, info->y, info->width, info->height);
            monitor.primary = info->primary;
            auto name
                = reply(xcb_get_atom_name_reply(m_conn, xcb_get_atom_name(m_conn, info->name), nullptr));
            if (name) {
                monitor.name = QString::fromUtf8(
                    xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get()));
            }
            if (!monitor.pixelRect.isEmpty())
                result.append(monitor);
        }
    }
    if (result.isEmpty()) {
        Monitor whole;
        whole.pixelRect = QRect(0, 0, m_screen->width_in_pixels, m_screen->height_in_pixels);
        whole.primary = true;
        result.append(whole);
    }
    return result;
}

void sync(xcb_connection_t* conn)
{
    if (conn)
        std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
}

void OwnConnection::sync()
{
    x11::sync(m_conn);
}

} // namespace kivrel::platform::x11

namespace kivrel::platform {

DisplaySession displaySession()
{
    if (qgetenv("XDG_SESSION_TYPE") == "wayland" && qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return DisplaySession::Wayland;
    return qEnvironmentVariableIsSet("DISPLAY") ? DisplaySession::X11 : DisplaySession::None;
}

} // namespace kivrel::platform
