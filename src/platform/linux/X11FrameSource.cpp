#include "platform/linux/X11FrameSource.h"

#include "platform/HostClock.h"
#include "platform/linux/DesktopX11.h"
#include "platform/linux/ScreenMap.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWindow>

#include <xcb/shm.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include <sys/ipc.h>
#include <sys/shm.h>

namespace kivrel::platform {

namespace {

// A run whose grabs keep failing (the X server went away) reconnects on
// every tick and ends when nothing worked for this long and this many ticks.
constexpr int kGiveUpMs = 3000;
constexpr int kGiveUpTicks = 3;

// Reads rectangles of the root window into ARGB32 images.
class Grabber {
public:
    Grabber()
    {
        if (!m_conn.isValid())
            return;
        xcb_connection_t* c = m_conn.get();
        const xcb_setup_t* setup = xcb_get_setup(c);
        const uint8_t depth = m_conn.screen()->root_depth;
        for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
            if (it.data->depth == depth && it.data->bits_per_pixel == 32)
                m_formatOk = true;
        }
        const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
        m_shm = shm && shm->present;
    }

    ~Grabber()
    {
        for (auto& entry : m_segments)
            release(entry.second);
    }

    bool isValid() { return m_conn.isValid() && m_formatOk; }
    xdesk::Connection& connection() { return m_conn; }

    QImage grab(quint32 id, const QRect& rect)
    {
        if (m_shm) {
            QImage image = grabShm(m_segments[id], rect);
            if (!image.isNull())
                return image;
            m_shm = false; // the server cannot share memory with us: stay with GetImage
        }
        return grabPlain(rect);
    }

private:
    struct Segment {
        xcb_shm_seg_t seg = 0;
        void* addr = nullptr;
        size_t size = 0;
    };

    bool ensure(Segment& segment, size_t size)
    {
        if (segment.addr && segment.size >= size)
            return true;
        release(segment);
        const int shmId = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        if (shmId < 0)
            return false;
        void* addr = shmat(shmId, nullptr, SHM_RDONLY);
        xcb_connection_t* c = m_conn.get();
        const xcb_shm_seg_t seg = xcb_generate_id(c);
        xcb_generic_error_t* error = addr == reinterpret_cast<void*>(-1)
                                         ? nullptr
                                         : xcb_request_check(c, xcb_shm_attach_checked(c, seg, shmId, 0));
        shmctl(shmId, IPC_RMID, nullptr); // freed once both sides detach
        if (addr == reinterpret_cast<void*>(-1))
            return false;
        if (error) {
            std::free(error);
            shmdt(addr);
            return false;
        }
        segment = {seg, addr, size};
        return true;
    }

    void release(Segment& segment)
    {
        if (!segment.addr)
            return;
        if (m_conn.isValid())
            xcb_shm_detach(m_conn.get(), segment.seg);
        shmdt(segment.addr);
        segment = {};
    }

    static QImage convert(const uint8_t* data, const QRect& rect)
    {
        QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return image;
        const qsizetype rowBytes = qsizetype(rect.width()) * 4;
        for (int y = 0; y < rect.height(); ++y) {
            const auto* src = reinterpret_cast<const quint32*>(data + y * rowBytes);
            auto* dst = reinterpret_cast<quint32*>(image.scanLine(y));
            for (int x = 0; x < rect.width(); ++x)
                dst[x] = src[x] | 0xff000000u;
        }
        return image;
    }

    QImage grabShm(Segment& segment, const QRect& rect)
    {
        const size_t size = size_t(rect.width()) * size_t(rect.height()) * 4;
        if (!ensure(segment, size))
            return {};
        xcb_connection_t* c = m_conn.get();
        auto r = xdesk::reply(xcb_shm_get_image_reply(
            c,
            xcb_shm_get_image(c, m_conn.root(), static_cast<int16_t>(rect.x()),
                              static_cast<int16_t>(rect.y()), static_cast<uint16_t>(rect.width()),
                              static_cast<uint16_t>(rect.height()), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP,
                              segment.seg, 0),
            nullptr));
        if (!r)
            return {};
        return convert(static_cast<const uint8_t*>(segment.addr), rect);
    }

    QImage grabPlain(const QRect& rect)
    {
        xcb_connection_t* c = m_conn.get();
        auto r = xdesk::reply(xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_conn.root(), static_cast<int16_t>(rect.x()),
                          static_cast<int16_t>(rect.y()), static_cast<uint16_t>(rect.width()),
                          static_cast<uint16_t>(rect.height()), ~0u),
            nullptr));
        if (!r || xcb_get_image_data_length(r.get()) < rect.width() * rect.height() * 4)
            return {};
        return convert(xcb_get_image_data(r.get()), rect);
    }

    xdesk::Connection m_conn;
    bool m_formatOk = false;
    bool m_shm = false;
    std::map<quint32, Segment> m_segments;
};

} // namespace

struct X11FrameSource::State {
    std::atomic_bool running{false};
    std::atomic<quint32> generation{0};
    std::mutex mutex;
    std::condition_variable wake;
    std::thread thread;
    // Per display: set while a frame of it waits for delivery.
    std::map<quint32, std::shared_ptr<std::atomic_bool>> pending;
    QList<QPointer<QWindow>> excluded;
};

X11FrameSource::X11FrameSource(QObject* parent)
    : IFrameSource(parent)
    , m_state(std::make_shared<State>())
{
    qRegisterMetaType<DisplayInfo>();
}

X11FrameSource::~X11FrameSource()
{
    stop();
}

void X11FrameSource::setExcludedWindows(const QList<QWindow*>& windows)
{
    // X11 has no per-window capture without a compositor: callers hide or
    // move their own windows instead. The list is kept for the record.
    m_state->excluded.clear();
    for (QWindow* window : windows) {
        if (window)
            m_state->excluded.append(window);
    }
}

bool X11FrameSource::isRunning() const
{
    return m_state->running.load();
}

bool X11FrameSource::start(int intervalMs, QString* error)
{
    State& s = *m_state;
    if (s.running.load())
        return true;
    if (!qEnvironmentVariableIsSet("DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland") {
        if (error)
            *error = QCoreApplication::translate("X11FrameSource", "未授予屏幕录制权限");
        return false;
    }
    const int interval = std::clamp(intervalMs, 50, 2000);
    const quint32 generation = ++s.generation;
    const xdesk::ScreenMap screens = xdesk::ScreenMap::fromQt();
    QPointer<X11FrameSource> self(this);
    if (s.thread.joinable())
        s.thread.join(); // a run that ended by itself
    s.running = true;

    s.thread = std::thread([state = m_state, self, generation, interval, screens] {
        auto grabber = std::make_unique<Grabber>();
        int failedTicks = 0;
        auto failingSince = std::chrono::steady_clock::now();
        auto next = std::chrono::steady_clock::now();
        while (state->running.load() && state->generation.load() == generation) {
            bool grabbed = false;
            if (grabber->isValid()) {
                const QList<xdesk::Monitor> monitors = grabber->connection().monitors();
                for (const xdesk::Monitor& monitor : monitors) {
                    std::shared_ptr<std::atomic_bool> pending;
                    {
                        std::lock_guard lock(state->mutex);
                        auto& slot = state->pending[monitor.id];
                        if (!slot)
                            slot = std::make_shared<std::atomic_bool>(false);
                        pending = slot;
                    }
                    if (pending->load()) {
                        grabbed = true; // the receiver is slow, the display is fine
                        continue;
                    }
                    const double hostMs = hostNowMs();
                    QImage image = grabber->grab(monitor.id, monitor.pixelRect);
                    if (image.isNull())
                        continue;
                    grabbed = true;
                    DisplayInfo display;
                    display.displayId = monitor.id;
                    display.primary = monitor.primary;
                    display.devicePixelRatio = screens.ratioFor(monitor.name, monitor.pixelRect.topLeft());
                    display.geometry = QRect(monitor.pixelRect.topLeft(),
                                             (QSizeF(monitor.pixelRect.size()) / display.devicePixelRatio).toSize());
                    image.setDevicePixelRatio(display.devicePixelRatio);
                    pending->store(true);
                    QMetaObject::invokeMethod(
                        qApp,
                        [self, state, generation, pending, display, image, hostMs] {
                            pending->store(false);
                            if (self && state->running.load() && state->generation.load() == generation)
                                Q_EMIT self->frame(display, image, hostMs);
                        },
                        Qt::QueuedConnection);
                }
            }
            if (grabbed) {
                failedTicks = 0;
            } else if (++failedTicks == 1) {
                failingSince = std::chrono::steady_clock::now();
            }
            if (failedTicks >= kGiveUpTicks
                && std::chrono::steady_clock::now() - failingSince >= std::chrono::milliseconds(kGiveUpMs)) {
                QMetaObject::invokeMethod(
                    qApp,
                    [self, generation] {
                        if (self) {
                            self->endRun(generation, QCoreApplication::translate(
                                                         "X11FrameSource", "无法读取屏幕画面"));
                        }
                    },
                    Qt::QueuedConnection);
                return;
            }
            if (failedTicks > 0 && !grabber->isValid())
                grabber = std::make_unique<Grabber>(); // the X connection was lost: reconnect
            next += std::chrono::milliseconds(interval);
            const auto now = std::chrono::steady_clock::now();
            if (next < now)
                next = now; // fell behind: no burst to catch up
            std::unique_lock lock(state->mutex);
            state->wake.wait_until(lock, next, [&] {
                return !state->running.load() || state->generation.load() != generation;
            });
        }
    });
    return true;
}

void X11FrameSource::endRun(quint32 generation, const QString& error)
{
    State& s = *m_state;
    if (s.generation.load() != generation || !s.running.load())
        return;
    s.running = false;
    ++s.generation;
    if (s.thread.joinable())
        s.thread.join();
    Q_EMIT stopped(error);
}

void X11FrameSource::stop()
{
    State& s = *m_state;
    if (s.running.exchange(false)) {
        ++s.generation;
        std::lock_guard lock(s.mutex);
        s.wake.notify_all();
    }
    if (s.thread.joinable())
        s.thread.join();
    std::lock_guard lock(s.mutex);
    s.pending.clear();
}

std::unique_ptr<IFrameSource> createFrameSource(QObject* parent)
{
    return std::make_unique<X11FrameSource>(parent);
}

} // namespace kivrel::platform
