#include "platform/linux/DesktopX11.h"

#include <xcb/randr.h>

#include <cstring>

namespace kivrel::platform::xdesk {

Connection::Connection()
{
    if (!qEnvironmentVariableIsSet("DISPLAY"))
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
    m_screen = it.data;
}

Connection::~Connection()
{
    if (m_conn)
        xcb_disconnect(m_conn);
}

xcb_atom_t Connection::atom(const char* name)
{
    if (!m_conn)
        return XCB_NONE;
    for (const auto& known : m_atoms) {
        if (known.first == name)
            return known.second;
    }
    auto r = reply(xcb_intern_atom_reply(
        m_conn, xcb_intern_atom(m_conn, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    const xcb_atom_t value = r ? r->atom : XCB_NONE;
    if (value != XCB_NONE)
        m_atoms.append({QByteArray(name), value});
    return value;
}

QByteArray Connection::property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                quint32 maxBytes, bool* exists)
{
    if (exists)
        *exists = false;
    if (!m_conn || property == XCB_NONE)
        return {};
    auto r = reply(xcb_get_property_reply(
        m_conn, xcb_get_property(m_conn, 0, window, property, type, 0, (maxBytes + 3) / 4), nullptr));
    if (!r || r->type == XCB_NONE)
        return {};
    if (exists)
        *exists = true;
    const int length = xcb_get_property_value_length(r.get());
    return QByteArray(static_cast<const char*>(xcb_get_property_value(r.get())), length);
}

QList<quint32> Connection::cardinals(xcb_window_t window, const char* name, xcb_atom_t type)
{
    const QByteArray bytes = property(window, atom(name), type);
    QList<quint32> values(bytes.size() / 4);
    if (!values.isEmpty())
        std::memcpy(values.data(), bytes.constData(), static_cast<size_t>(values.size()) * 4);
    return values;
}

QString Connection::text(xcb_window_t window, const char* name)
{
    QByteArray bytes = property(window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 4096);
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    return QString::fromUtf8(bytes);
}

QList<Monitor> Connection::monitors()
{
    QList<Monitor> result;
    if (!m_conn)
        return result;
    auto r = reply(xcb_randr_get_monitors_reply(m_conn, xcb_randr_get_monitors(m_conn, root(), 1),
                                                nullptr));
    if (r) {
        for (auto it = xcb_randr_get_monitors_monitors_iterator(r.get()); it.rem;
             xcb_randr_monitor_info_next(&it)) {
            const xcb_randr_monitor_info_t* info = it.data;
            Monitor monitor;
            monitor.id = info->name;
            monitor.pixelRect = QRect(info->x, info->y, info->width, info->height);
            monitor.primary = info->primary;
            auto name = reply(xcb_get_atom_name_reply(m_conn, xcb_get_atom_name(m_conn, info->name),
                                                      nullptr));
            if (name) {
                monitor.name = QString::fromUtf8(xcb_get_atom_name_name(name.get()),
                                                 xcb_get_atom_name_name_length(name.get()));
            }
            if (!monitor.pixelRect.isEmpty())
                result.append(monitor);
        }
    }
    if (result.isEmpty() && m_screen) {
        Monitor whole;
        whole.pixelRect = QRect(0, 0, m_screen->width_in_pixels, m_screen->height_in_pixels);
        whole.primary = true;
        result.append(whole);
    }
    return result;
}

void Connection::sync()
{
    if (m_conn)
        std::free(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr));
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

} // namespace kivrel::platform::xdesk
