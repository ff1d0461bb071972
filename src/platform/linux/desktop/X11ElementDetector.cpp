#include "platform/linux/desktop/X11ElementDetector.h"
#include "platform/linux/Backends.h"

#include "platform/linux/desktop/AccessibilitySwitch.h"
#include "platform/linux/desktop/AtspiRef.h"
#include "platform/linux/desktop/AtspiThread.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/ScreenMap.h"

#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QThread>

#include <atspi/atspi.h>
#include <gio/gio.h>

#include <QVariant>

#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include <unistd.h>

namespace kivrel::platform {

namespace {

constexpr int kMaxParents = 24;
constexpr int kSearchDepth = 14;
constexpr int kSearchChildren = 60;
constexpr int kSearchNodes = 600;
constexpr int kQueryBudgetMs = 1500;
constexpr int kMinWindowSide = 24;

using xdesk::Accessible;
using xdesk::hasState;
using xdesk::isWindowRole;
template <typename T> using Ref = xdesk::AtspiRef<T>;

QString takeText(gchar* text)
{
    const QString value = QString::fromUtf8(text);
    g_free(text);
    return value;
}

AtspiRole roleOf(AtspiAccessible* node)
{
    return atspi_accessible_get_role(node, nullptr);
}

// Controls a person clicks as a whole.
bool isControlRole(AtspiRole role)
{
    switch (role) {
    case ATSPI_ROLE_PUSH_BUTTON:
    case ATSPI_ROLE_PUSH_BUTTON_MENU:
    case ATSPI_ROLE_TOGGLE_BUTTON:
    case ATSPI_ROLE_CHECK_BOX:
    case ATSPI_ROLE_RADIO_BUTTON:
    case ATSPI_ROLE_MENU_ITEM:
    case ATSPI_ROLE_CHECK_MENU_ITEM:
    case ATSPI_ROLE_RADIO_MENU_ITEM:
    case ATSPI_ROLE_LINK:
    case ATSPI_ROLE_PAGE_TAB:
    case ATSPI_ROLE_COMBO_BOX:
    case ATSPI_ROLE_LIST_ITEM:
        return true;
    default:
        return false;
    }
}

// What a control shows inside it: its text, an icon, a plain box around them.
bool isContentRole(AtspiAccessible* node, AtspiRole role)
{
    switch (role) {
    case ATSPI_ROLE_LABEL:
    case ATSPI_ROLE_STATIC:
    case ATSPI_ROLE_IMAGE:
    case ATSPI_ROLE_ICON:
    case ATSPI_ROLE_PARAGRAPH:
    case ATSPI_ROLE_SECTION:
    case ATSPI_ROLE_FILLER:
    case ATSPI_ROLE_PANEL:
        return true;
    case ATSPI_ROLE_TEXT:
        return !hasState(node, ATSPI_STATE_EDITABLE);
    default:
        return false;
    }
}

// Extents in screen pixels; false when the element has none.
bool extentsOf(AtspiAccessible* node, QRect* rect)
{
    Ref<AtspiComponent> component(atspi_accessible_get_component_iface(node));
    if (!component)
        return false;
    AtspiRect* extents = atspi_component_get_extents(component.get(), ATSPI_COORD_TYPE_SCREEN, nullptr);
    if (!extents)
        return false;
    *rect = QRect(extents->x, extents->y, extents->width, extents->height);
    g_free(extents);
    return true;
}

Accessible applicationOf(qint64 pid)
{
    Accessible desktop(atspi_get_desktop(0));
    if (!desktop)
        return {};
    const int count = atspi_accessible_get_child_count(desktop.get(), nullptr);
    for (int i = 0; i < count; ++i) {
        Accessible app(atspi_accessible_get_child_at_index(desktop.get(), i, nullptr));
        if (app && atspi_accessible_get_process_id(app.get(), nullptr) == static_cast<guint>(pid))
            return app;
    }
    return {};
}

// The innermost element of application `pid` under the pixel point.
Accessible elementAt(qint64 pid, const QPoint& pixel)
{
    Accessible app = applicationOf(pid);
    if (!app)
        return {};
    Accessible window;
    const int count = atspi_accessible_get_child_count(app.get(), nullptr);
    for (int i = 0; i < count; ++i) {
        Accessible candidate(atspi_accessible_get_child_at_index(app.get(), i, nullptr));
        QRect rect;
        if (!candidate || !extentsOf(candidate.get(), &rect) || !rect.contains(pixel)
            || !hasState(candidate.get(), ATSPI_STATE_SHOWING))
            continue;
        const bool active = hasState(candidate.get(), ATSPI_STATE_ACTIVE);
        if (!window || active)
            window = std::move(candidate);
        if (active)
            break;
    }
    if (!window)
        return {};
    // Some toolkits answer with the deepest element, others with the direct
    // child: descend until the answer stays put.
    Accessible current = std::move(window);
    for (int depth = 0; depth < kMaxParents; ++depth) {
        Ref<AtspiComponent> component(atspi_accessible_get_component_iface(current.get()));
        if (!component)
            break;
        Accessible child(atspi_component_get_accessible_at_point(
            component.get(), pixel.x(), pixel.y(), ATSPI_COORD_TYPE_SCREEN, nullptr));
        if (!child || child.get() == current.get())
            break;
        current = std::move(child);
    }
    return current;
}

QString webAddressOf(AtspiAccessible* node)
{
    if (roleOf(node) != ATSPI_ROLE_DOCUMENT_WEB)
        return {};
    QString address;
    if (GHashTable* attributes = atspi_accessible_get_attributes(node, nullptr)) {
        for (const char* key : { "URI", "DocURL" }) {
            if (const auto* value = static_cast<const gchar*>(g_hash_table_lookup(attributes, key))) {
                address = QString::fromUtf8(value);
                break;
            }
        }
        g_hash_table_unref(attributes);
    }
    if (address.isEmpty()) {
        Ref<AtspiDocument> document(atspi_accessible_get_document_iface(node));
        if (document)
            address = takeText(atspi_document_get_document_attribute_value(
                document.get(), const_cast<gchar*>("DocURL"), nullptr));
    }
    return X11ElementDetector::isWebAddress(address) ? address : QString();
}

QString searchWebAddress(AtspiAccessible* node, int depth, int* visited)
{
    if (depth > kSearchDepth || *visited >= kSearchNodes)
        return {};
    ++*visited;
    QString address = webAddressOf(node);
    if (!address.isEmpty())
        return address;
    const int count = std::min(atspi_accessible_get_child_count(node, nullptr), kSearchChildren);
    for (int i = 0; i < count && *visited < kSearchNodes; ++i) {
        Accessible child(atspi_accessible_get_child_at_index(node, i, nullptr));
        if (!child)
            continue;
        address = searchWebAddress(child.get(), depth + 1, visited);
        if (!address.isEmpty())
            return address;
    }
    return {};
}

// Whether an element query for `pid` can be answered from this thread. The
// answers of this process's own elements come from its GUI thread, so asking
// for them there would only wait out the time-outs.
bool canQuery(qint64 pid)
{
    if (pid < 1)
        return false;
    const QCoreApplication* app = QCoreApplication::instance();
    return pid != static_cast<qint64>(::getpid()) || !app || QThread::currentThread() != app->thread();
}

QString clipped(QString text, int maxLength)
{
    text = text.trimmed();
    if (text.size() > maxLength)
        text.truncate(maxLength);
    return text;
}

// The questions the window list asks about one window, sent at once; each
// answer is read at most once, and those never read are discarded when the
// object goes.
class WindowQueries {
public:
    enum Property { State, Type, Opacity, Pid, FrameExtents, Class, NetName, Name, PropertyCount };
    struct Atoms {
        xcb_atom_t state, type, opacity, pid, frameExtents, netName, name;
    };

    WindowQueries(xcb_connection_t* c, xcb_window_t window, xcb_window_t root, const Atoms& atoms)
        : m_conn(c)
        , m_window(window)
    {
        m_attributes = xcb_get_window_attributes(c, window).sequence;
        const auto ask = [&](Property p, xcb_atom_t name, xcb_atom_t type, quint32 maxBytes) {
            m_properties[p] = name == XCB_NONE
                ? 0
                : xcb_get_property(c, 0, window, name, type, 0, (maxBytes + 3) / 4).sequence;
        };
        ask(State, atoms.state, XCB_ATOM_ATOM, 1 << 16);
        ask(Type, atoms.type, XCB_ATOM_ATOM, 1 << 16);
        ask(Opacity, atoms.opacity, XCB_ATOM_CARDINAL, 16);
        ask(Pid, atoms.pid, XCB_ATOM_CARDINAL, 16);
        ask(FrameExtents, atoms.frameExtents, XCB_ATOM_CARDINAL, 16);
        ask(Class, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 1024);
        ask(NetName, atoms.netName, XCB_GET_PROPERTY_TYPE_ANY, 4096);
        ask(Name, atoms.name, XCB_GET_PROPERTY_TYPE_ANY, 4096);
        m_geometry = xcb_get_geometry(c, window).sequence;
        m_origin = xcb_translate_coordinates(c, window, root, 0, 0).sequence;
    }
    ~WindowQueries()
    {
        for (unsigned int sequence : { m_attributes, m_geometry, m_origin })
            if (sequence)
                xcb_discard_reply(m_conn, sequence);
        for (unsigned int sequence : m_properties)
            if (sequence)
                xcb_discard_reply(m_conn, sequence);
    }
    WindowQueries(WindowQueries&& other) noexcept
        : m_conn(other.m_conn)
        , m_window(other.m_window)
        , m_attributes(std::exchange(other.m_attributes, 0))
        , m_geometry(std::exchange(other.m_geometry, 0))
        , m_origin(std::exchange(other.m_origin, 0))
    {
        for (int p = 0; p < PropertyCount; ++p)
            m_properties[p] = std::exchange(other.m_properties[p], 0);
    }
    WindowQueries(const WindowQueries&) = delete;
    WindowQueries& operator=(const WindowQueries&) = delete;
    WindowQueries& operator=(WindowQueries&&) = delete;

    xcb_window_t window() const { return m_window; }

    x11::Reply<xcb_get_window_attributes_reply_t> attributes()
    {
        return x11::reply(
            xcb_get_window_attributes_reply(m_conn, { std::exchange(m_attributes, 0) }, nullptr));
    }
    x11::Reply<xcb_get_geometry_reply_t> geometry()
    {
        return x11::reply(xcb_get_geometry_reply(m_conn, { std::exchange(m_geometry, 0) }, nullptr));
    }
    x11::Reply<xcb_translate_coordinates_reply_t> origin()
    {
        return x11::reply(xcb_translate_coordinates_reply(m_conn, { std::exchange(m_origin, 0) }, nullptr));
    }

    // A property's raw bytes; empty when missing or already read.
    QByteArray bytes(Property p)
    {
        const unsigned int sequence = std::exchange(m_properties[p], 0);
        if (!sequence)
            return {};
        return x11::propertyBytes(x11::reply(xcb_get_property_reply(m_conn, { sequence }, nullptr)).get());
    }
    QList<quint32> cardinals(Property p) { return x11::cardinalsOf(bytes(p)); }
    QString text(Property p) { return x11::textOf(bytes(p)); }

private:
    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_window = XCB_NONE;
    unsigned int m_attributes = 0;
    unsigned int m_geometry = 0;
    unsigned int m_origin = 0;
    unsigned int m_properties[PropertyCount] = {};
};

} // namespace

struct X11ElementDetector::Private {
    mutable std::mutex mutex; // guards conn and screens
    std::unique_ptr<x11::OwnConnection> conn;
    x11::ScreenMap screens;
    std::unique_ptr<QObject> screenWatch;

    // A live connection (made again after the server dropped it); under
    // the mutex.
    x11::OwnConnection& connection()
    {
        if (!conn || !conn->isValid())
            conn = std::make_unique<x11::OwnConnection>();
        return *conn;
    }

    x11::ScreenMap screenMap() const
    {
        std::lock_guard lock(mutex);
        return screens;
    }
};

X11ElementDetector::X11ElementDetector()
    : d(std::make_unique<Private>())
{
    d->screens = x11::ScreenMap::fromQt();
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        d->screenWatch = std::make_unique<QObject>();
        auto refresh = [p = d.get()] {
            const x11::ScreenMap map = x11::ScreenMap::fromQt();
            std::lock_guard lock(p->mutex);
            p->screens = map;
        };
        QObject::connect(app, &QGuiApplication::screenAdded, d->screenWatch.get(), refresh);
        QObject::connect(app, &QGuiApplication::screenRemoved, d->screenWatch.get(), refresh);
        QObject::connect(app, &QGuiApplication::primaryScreenChanged, d->screenWatch.get(), refresh);
    }
}

X11ElementDetector::~X11ElementDetector() = default;

bool X11ElementDetector::isWebAddress(const QString& text)
{
    return text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
}

QList<WindowInfo> X11ElementDetector::visibleWindows() const
{
    return collectWindows(false);
}

QList<WindowInfo> X11ElementDetector::allWindows() const
{
    return collectWindows(true);
}

QList<WindowInfo> X11ElementDetector::collectWindows(bool includeOwn) const
{
    std::lock_guard lock(d->mutex);
    x11::OwnConnection& conn = d->connection();
    QList<WindowInfo> windows;
    if (!conn.isValid())
        return windows;
    xcb_connection_t* c = conn.get();
    const xcb_window_t root = conn.root();

    bool managed = false;
    QList<quint32> stacking;
    {
        bool exists = false;
        const QByteArray bytes
            = conn.property(root, conn.atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 1 << 20, &exists);
        managed = exists;
        stacking.resize(bytes.size() / 4);
        if (!stacking.isEmpty())
            std::memcpy(stacking.data(), bytes.constData(), size_t(stacking.size()) * 4);
    }
    if (!managed) { // no window manager: the root's children, bottom to top
        auto tree = x11::reply(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
                stacking.append(children[i]);
        }
    }

    const xcb_atom_t hidden = conn.atom("_NET_WM_STATE_HIDDEN");
    static const char* const skippedTypes[] = {
        "_NET_WM_WINDOW_TYPE_DESKTOP",
        "_NET_WM_WINDOW_TYPE_DOCK",
        "_NET_WM_WINDOW_TYPE_MENU",
        "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
        "_NET_WM_WINDOW_TYPE_POPUP_MENU",
        "_NET_WM_WINDOW_TYPE_TOOLTIP",
        "_NET_WM_WINDOW_TYPE_NOTIFICATION",
        "_NET_WM_WINDOW_TYPE_COMBO",
        "_NET_WM_WINDOW_TYPE_DND",
        "_NET_WM_WINDOW_TYPE_SPLASH",
    };
    QList<xcb_atom_t> skipped;
    for (const char* name : skippedTypes)
        skipped.append(conn.atom(name));
    const auto ownPid = static_cast<qint64>(::getpid());
    const x11::ScreenMap screens = d->screens;

    // Every question about every window goes out before the first answer is
    // read: one wait for the server instead of a dozen per window, which on
    // a busy server with many windows added up to seconds on the GUI thread.
    const WindowQueries::Atoms atoms {
        conn.atom("_NET_WM_STATE"),
        conn.atom("_NET_WM_WINDOW_TYPE"),
        conn.atom("_NET_WM_WINDOW_OPACITY"),
        conn.atom("_NET_WM_PID"),
        conn.atom("_NET_FRAME_EXTENTS"),
        conn.atom("_NET_WM_NAME"),
        conn.atom("WM_NAME"),
    };
    std::vector<WindowQueries> queries;
    queries.reserve(size_t(stacking.size()));
    for (auto it = stacking.crbegin(); it != stacking.crend(); ++it)
        queries.emplace_back(c, xcb_window_t(*it), root, atoms);

    for (WindowQueries& q : queries) {
        auto attributes = q.attributes();
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE
            || attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT
            || (!managed && attributes->override_redirect))
            continue;
        if (q.cardinals(WindowQueries::State).contains(hidden))
            continue;
        const QList<quint32> types = q.cardinals(WindowQueries::Type);
        if (!types.isEmpty() && skipped.contains(types.first()))
            continue;
        const QList<quint32> opacity = q.cardinals(WindowQueries::Opacity);
        if (!opacity.isEmpty() && opacity.first() < quint32(0.05 * 0xffffffffu))
            continue;
        const QList<quint32> pids = q.cardinals(WindowQueries::Pid);
        const qint64 pid = pids.isEmpty() ? 0 : pids.first();
        if (!includeOwn && pid == ownPid)
            continue;

        auto geometry = q.geometry();
        auto origin = q.origin();
        if (!geometry || !origin)
            continue;
        QRect frame(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        const QList<quint32> extents = q.cardinals(WindowQueries::FrameExtents);
        if (extents.size() == 4) // left, right, top, bottom
            frame.adjust(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
        if (frame.width() < kMinWindowSide || frame.height() < kMinWindowSide)
            continue;

        WindowInfo info;
        info.windowId = q.window();
        info.pid = pid;
        info.bounds = screens.toLogical(QRectF(frame));
        const QByteArray wmClass = q.bytes(WindowQueries::Class);
        const QList<QByteArray> parts = wmClass.split('\0');
        info.appName = QString::fromLocal8Bit(parts.size() > 1 && !parts[1].isEmpty() ? parts[1] : parts[0]);
        info.title = q.text(WindowQueries::NetName);
        if (info.title.isEmpty())
            info.title = q.text(WindowQueries::Name);
        windows.append(info);
    }
    return windows;
}

bool X11ElementDetector::elementsAvailable() const
{
    // Read while a screenshot opens: never a bus round trip there.
    return xdesk::keptAccessibilityEnabled().value_or(false);
}

bool X11ElementDetector::elementsAvailableNow() const
{
    return xdesk::accessibilityEnabled().value_or(false);
}

void X11ElementDetector::requestElementAccess()
{
    // Switching accessibility on makes toolkits publish their element trees.
    if (!elementsAvailableNow())
        xdesk::enableAccessibility();
}

QList<QRectF> X11ElementDetector::elementChainAt(const QPointF& point, qint64 pid) const
{
    if (!canQuery(pid))
        return {};
    const x11::ScreenMap screens = d->screenMap();
    const QPoint pixel = screens.toPixels(point).toPoint();
    auto result = std::make_shared<QList<QRect>>();
    const bool done = xdesk::AtspiThread::instance().run(
        [pid, pixel, result] {
            Accessible node = elementAt(pid, pixel);
            // Entries at the chain's start that are a control's content.
            qsizetype content = 0;
            for (int i = 0; node && i < kMaxParents; ++i) {
                const AtspiRole role = roleOf(node.get());
                if (role == ATSPI_ROLE_APPLICATION)
                    break;
                // A control's own extents stand for it, not those of the
                // label or icon inside it (a browser's button text a few
                // pixels inside its border).
                if (isControlRole(role) && content == result->size()) {
                    result->clear();
                    content = 0;
                }
                QRect rect;
                if (extentsOf(node.get(), &rect) && rect.width() >= 2 && rect.height() >= 2) {
                    result->append(rect);
                    if (content == result->size() - 1 && isContentRole(node.get(), role))
                        content = result->size();
                }
                if (isWindowRole(role))
                    break;
                node = Accessible(atspi_accessible_get_parent(node.get(), nullptr));
            }
        },
        kQueryBudgetMs);
    QList<QRectF> chain;
    if (done) {
        for (const QRect& rect : std::as_const(*result))
            chain.append(screens.toLogical(QRectF(rect)));
    }
    return chain;
}

ElementInfo X11ElementDetector::elementInfoAt(const QPointF& point, qint64 pid) const
{
    if (!canQuery(pid))
        return {};
    const QPoint pixel = d->screenMap().toPixels(point).toPoint();
    auto result = std::make_shared<ElementInfo>();
    const bool done = xdesk::AtspiThread::instance().run(
        [pid, pixel, result] {
            Accessible node = elementAt(pid, pixel);
            if (!node)
                return;
            AtspiAccessible* element = node.get();
            result->role = takeText(atspi_accessible_get_role_name(element, nullptr));
            result->title = takeText(atspi_accessible_get_name(element, nullptr)).trimmed();
            result->description = takeText(atspi_accessible_get_description(element, nullptr));
            if (result->title.isEmpty()) {
                // The label that names the element, like a title element.
                if (GArray* relations = atspi_accessible_get_relation_set(element, nullptr)) {
                    for (guint i = 0; i < relations->len && result->title.isEmpty(); ++i) {
                        AtspiRelation* relation = g_array_index(relations, AtspiRelation*, i);
                        if (atspi_relation_get_relation_type(relation) == ATSPI_RELATION_LABELLED_BY
                            && atspi_relation_get_n_targets(relation) > 0) {
                            Accessible label(atspi_relation_get_target(relation, 0));
                            if (label)
                                result->title
                                    = takeText(atspi_accessible_get_name(label.get(), nullptr)).trimmed();
                        }
                    }
                    for (guint i = 0; i < relations->len; ++i)
                        g_object_unref(g_array_index(relations, AtspiRelation*, i));
                    g_array_free(relations, TRUE);
                }
            }
            const AtspiRole role = roleOf(element);
            if (result->title.isEmpty() && (role == ATSPI_ROLE_LABEL || role == ATSPI_ROLE_STATIC)) {
                Ref<AtspiText> text(atspi_accessible_get_text_iface(element));
                if (text)
                    result->title = takeText(atspi_text_get_text(text.get(), 0, -1, nullptr)).trimmed();
            }
        },
        kQueryBudgetMs);
    if (!done)
        return {};
    ElementInfo info = *result;
    info.title = clipped(info.title, 80);
    info.description = clipped(info.description, 120);
    return info;
}

QString X11ElementDetector::pageUrlAt(const QPointF& point, qint64 pid) const
{
    if (!canQuery(pid))
        return {};
    const QPoint pixel = d->screenMap().toPixels(point).toPoint();
    auto result = std::make_shared<QString>();
    const bool done = xdesk::AtspiThread::instance().run(
        [pid, pixel, result] {
            Accessible node = elementAt(pid, pixel);
            for (int i = 0; node && i < kMaxParents; ++i) {
                *result = webAddressOf(node.get());
                if (!result->isEmpty())
                    return;
                node = Accessible(atspi_accessible_get_parent(node.get(), nullptr));
            }
            // Not under the point (the address bar, say): search the active
            // window.
            Accessible app = applicationOf(pid);
            if (!app)
                return;
            const int count = atspi_accessible_get_child_count(app.get(), nullptr);
            for (int i = 0; i < count; ++i) {
                Accessible window(atspi_accessible_get_child_at_index(app.get(), i, nullptr));
                if (window && hasState(window.get(), ATSPI_STATE_ACTIVE)) {
                    int visited = 0;
                    *result = searchWebAddress(window.get(), 0, &visited);
                    return;
                }
            }
        },
        kQueryBudgetMs);
    return done ? *result : QString();
}

QImage X11ElementDetector::appIconForPid(qint64 pid, int size) const
{
    if (pid <= 0 || size <= 0)
        return {};
    std::lock_guard lock(d->mutex);
    x11::OwnConnection& conn = d->connection();
    if (!conn.isValid())
        return {};
    const QList<quint32> clients = conn.cardinals(conn.root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW);
    for (const quint32 window : clients) {
        const QList<quint32> pids = conn.cardinals(window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
        if (pids.isEmpty() || pids.first() != quint64(pid))
            continue;
        const QList<quint32> data = conn.cardinals(window, "_NET_WM_ICON", XCB_ATOM_CARDINAL);
        // Entries of width, height and width x height ARGB pixels: take the
        // smallest that is at least `size`, else the largest.
        qsizetype best = -1;
        quint32 bestSide = 0;
        for (qsizetype at = 0; at + 2 <= data.size();) {
            const quint32 w = data[at], h = data[at + 1];
            if (w == 0 || h == 0 || w > 4096 || h > 4096 || at + 2 + qsizetype(w) * h > data.size())
                break;
            const quint32 side = std::max(w, h);
            const bool better = best < 0
                || (bestSide < quint32(size) ? side > bestSide : side >= quint32(size) && side < bestSide);
            if (better) {
                best = at;
                bestSide = side;
            }
            at += 2 + qsizetype(w) * h;
        }
        if (best < 0)
            continue;
        const int w = int(data[best]), h = int(data[best + 1]);
        QImage icon(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            std::memcpy(icon.scanLine(y), data.constData() + best + 2 + qsizetype(y) * w, size_t(w) * 4);
        QImage out(size, size, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        const QImage scaled = icon.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < scaled.height(); ++y) {
            std::memcpy(out.scanLine((size - scaled.height()) / 2 + y) + ((size - scaled.width()) / 2) * 4,
                scaled.constScanLine(y), size_t(scaled.width()) * 4);
        }
        return out.convertToFormat(QImage::Format_RGBA8888);
    }
    return {};
}

std::unique_ptr<IElementDetector> backends::makeElementDetector()
{
    return std::make_unique<X11ElementDetector>();
}

} // namespace kivrel::platform
