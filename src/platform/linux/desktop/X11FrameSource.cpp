#include "platform/linux/desktop/X11FrameSource.h"
#include "platform/linux/Backends.h"
#include "platform/Desktop.h"

#include "platform/GuiThread.h"
#include "platform/HostClock.h"
#include "platform/linux/x11/ScreenMap.h"
#include "platform/linux/x11/X11Grabber.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace kivrel::platform {

namespace {

// A run whose grabs keep failing (the X server went away) reconnects on
// every tick and ends when nothing worked for this long and this many ticks.
constexpr int kGiveUpMs = 3000;
constexpr int kGiveUpTicks = 3;

} // namespace

struct X11FrameSource::State {
    std::atomic_bool running { false };
    std::atomic<quint32> generation { 0 };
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

int X11FrameSource::tickIntervalMs(int askedMs)
{
    return std::clamp(askedMs, 50, 2000);
}

bool X11FrameSource::start(int intervalMs, QString* error)
{
    State& s = *m_state;
    if (s.running.load())
        return true;
    if (displaySession() != DisplaySession::X11) {
        if (error)
            *error = QCoreApplication::translate("X11FrameSource", "未授予屏幕录制权限");
        return false;
    }
    const int interval = tickIntervalMs(intervalMs);
    const quint32 generation = ++s.generation;
    const x11::ScreenMap screens = x11::ScreenMap::fromQt();
    QPointer<X11FrameSource> self(this);
    if (s.thread.joinable())
        s.thread.join(); // a run that ended by itself
    s.running = true;

    s.thread = std::thread([state = m_state, self, generation, interval, screens] {
        auto grabber = std::make_unique<x11::Grabber>();
        int failedTicks = 0;
        auto failingSince = std::chrono::steady_clock::now();
        auto next = std::chrono::steady_clock::now();
        while (state->running.load() && state->generation.load() == generation) {
            bool grabbed = false;
            if (grabber->isValid()) {
                const QList<x11::Monitor> monitors = grabber->monitors(nullptr);
                for (const x11::Monitor& monitor : monitors) {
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
                    QImage image = grabber->grab({ monitor.pixelRect }, false, nullptr).value(0);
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
                onGuiThread(self, [generation](X11FrameSource* source) {
                    source->endRun(
                        generation, QCoreApplication::translate("X11FrameSource", "无法读取屏幕画面"));
                });
                return;
            }
            if (failedTicks > 0 && !grabber->isValid())
                grabber = std::make_unique<x11::Grabber>(); // the X connection was lost: reconnect
            next += std::chrono::milliseconds(interval);
            const auto now = std::chrono::steady_clock::now();
            if (next < now)
                next = now; // fell behind: no burst to catch up
            std::unique_lock lock(state->mutex);
            state->wake.wait_until(
                lock, next, [&] { return !state->running.load() || state->generation.load() != generation; });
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

std::unique_ptr<IFrameSource> backends::makeFrameSource(QObject* parent)
{
    return std::make_unique<X11FrameSource>(parent);
}

} // namespace kivrel::platform
