#include "platform/linux/X11ScreenCapturer.h"
#include "platform/linux/Backends.h"

#include "platform/linux/x11/ScreenMap.h"
#include "platform/linux/x11/X11Grabber.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include <pthread.h>

namespace kivrel::platform {

namespace {

// The answer of the worker before it is timed and sorted.
struct Pictures {
    QList<CapturedDisplay> displays;
    QString error;
};

Pictures takePictures(x11::Grabber& grabber, const x11::ScreenMap& screens, bool showCursor)
{
    Pictures out;
    if (!grabber.isValid()) {
        out.error = QCoreApplication::translate("X11ScreenCapturer", "抓取显示器画面失败");
        return out;
    }
    QString error;
    const QList<x11::Monitor> monitors = grabber.monitors(&error);
    if (monitors.isEmpty()) {
        out.error = QCoreApplication::translate("X11ScreenCapturer", "没有可抓取的显示器");
        return out;
    }
    const bool anyPrimary
        = std::any_of(monitors.cbegin(), monitors.cend(), [](const x11::Monitor& m) { return m.primary; });
    QList<QRect> rects;
    for (const x11::Monitor& monitor : monitors)
        rects.append(monitor.pixelRect);
    QStringList failures;
    const QList<QImage> images = grabber.grab(rects, showCursor, &failures);

    for (int i = 0; i < monitors.size(); ++i) {
        const x11::Monitor& monitor = monitors.at(i);
        if (images.at(i).isNull()) {
            if (out.error.isEmpty()) {
                out.error = failures.at(i).isEmpty()
                    ? QCoreApplication::translate("X11ScreenCapturer", "抓取显示器画面失败")
                    : failures.at(i);
            }
            continue;
        }
        CapturedDisplay display;
        display.displayId = monitor.id;
        display.geometry = monitor.pixelRect;
        if (const x11::ScreenMap::Screen* screen = screens.screenNamed(monitor.name)) {
            display.name = screen->name;
            display.geometry = screen->logical;
            display.devicePixelRatio = screen->ratio;
        }
        display.primary = anyPrimary ? monitor.primary
                                     : (!display.name.isEmpty() && display.name == screens.primaryName());
        display.image = images.at(i);
        display.image.setDevicePixelRatio(display.devicePixelRatio);
        out.displays.append(display);
    }
    return out;
}

void sortDisplays(QList<CapturedDisplay>& displays)
{
    std::stable_sort(
        displays.begin(), displays.end(), [](const CapturedDisplay& a, const CapturedDisplay& b) {
            if (a.primary != b.primary)
                return a.primary;
            return a.geometry.left() < b.geometry.left();
        });
}

// One captureAll: answered once, by the worker or by the time-out.
struct Job {
    QElapsedTimer timer;
    bool answered = false;
};

} // namespace

// The grabber with its connection and shared segments, and the one thread
// that uses it: the warm-up and every capture run on it in turn. It waits
// parked between captures (a thread made for each one mapped and freed its
// stack every time). It outlives the capturer while a capture still runs.
struct X11ScreenCapturer::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    // Set by the capturer's end: queued jobs are dropped, a running one is
    // finished (a warm-up stops at its next step) and the thread ends.
    std::atomic<bool> quit = false;
    bool running = false;
    std::thread thread;
    std::unique_ptr<x11::Grabber> grabber;
    // Captures posted and not yet begun: the warm-up gives way to them.
    std::atomic<int> capturesWaiting = 0;
    // Set by the first capture; a warm-up after it has nothing left to do.
    bool grabbed = false;

    // Runs `job` on the thread after the jobs before it; the thread is
    // started by the first.
    static void post(const std::shared_ptr<Worker>& self, std::function<void()> job)
    {
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            self->jobs.push_back(std::move(job));
            if (!self->thread.joinable())
                self->thread = std::thread([self] { self->run(); });
        }
        self->wake.notify_one();
    }

    void run()
    {
        pthread_setname_np(pthread_self(), "kivrel-grab");
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return quit || !jobs.empty(); });
            if (quit)
                return;
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            running = true;
            lock.unlock();
            job();
            lock.lock();
            running = false;
        }
    }

    void idleNow()
    {
        std::lock_guard<std::mutex> lock(mutex);
        running = false;
    }

    // Ends the thread: waited for when it is idle, left to finish its job
    // otherwise (a grab held up by the server must not hold up the caller).
    void stop()
    {
        bool idle = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            quit = true;
            idle = !running;
            jobs.clear();
        }
        wake.notify_one();
        if (!thread.joinable())
            return;
        if (idle)
            thread.join();
        else
            thread.detach();
    }
};

X11ScreenCapturer::X11ScreenCapturer(QObject* parent)
    : IScreenCapturer(parent)
    , m_worker(std::make_shared<Worker>())
{
    qRegisterMetaType<CaptureResult>();
    // The first grab opens the grabber's connection and maps a shared
    // segment per monitor, several times the cost of a later grab (seconds
    // on a busy machine at 4K). That part is done now, on the worker, so the
    // user's first screenshot costs what the later ones do; the one picture
    // it makes, at its end, is dropped at once. It begins once the event
    // loop runs, so that the start (the tray icon, the first windows) does
    // not share the processor and the page tables with it. A capture asked
    // for meanwhile does not wait for all of it: the warm-up stops at its
    // next step and the capture makes the rest.
    if (!x11::hasQtConnection())
        return;
    QTimer::singleShot(0, this, [worker = m_worker] {
        Worker::post(worker, [w = worker.get()] {
            const auto interrupted = [w] { return w->capturesWaiting.load() > 0 || w->quit.load(); };
            if (w->grabbed || interrupted())
                return;
            if (!w->grabber)
                w->grabber = std::make_unique<x11::Grabber>();
            QString error;
            QList<QRect> rects;
            for (const x11::Monitor& monitor : w->grabber->monitors(&error))
                rects.append(monitor.pixelRect);
            w->grabber->warmUp(rects, interrupted);
        });
    });
}

X11ScreenCapturer::~X11ScreenCapturer()
{
    m_worker->stop();
}

PermissionState X11ScreenCapturer::permission() const
{
    return x11::hasQtConnection() ? PermissionState::Granted : PermissionState::Denied;
}

bool X11ScreenCapturer::requestPermission()
{
    return permission() == PermissionState::Granted;
}

void X11ScreenCapturer::captureAll(const CaptureOptions& options)
{
    auto job = std::make_shared<Job>();
    job->timer.start();
    QPointer<X11ScreenCapturer> guard(this);

    auto finish = [guard, job](Pictures pictures) {
        if (!guard || job->answered)
            return;
        job->answered = true;
        CaptureResult result;
        result.displays = std::move(pictures.displays);
        result.error = std::move(pictures.error);
        sortDisplays(result.displays);
        result.elapsedMs = job->timer.elapsed();
        Q_EMIT guard->captured(result);
    };

    if (permission() != PermissionState::Granted) {
        Pictures denied;
        denied.error = QCoreApplication::translate("X11ScreenCapturer", "未授予屏幕录制权限");
        QMetaObject::invokeMethod(
            this, [finish, denied] { finish(denied); }, Qt::QueuedConnection);
        return;
    }

    QTimer::singleShot(m_timeoutMs, this, [finish] {
        Pictures late;
        late.error = QCoreApplication::translate("X11ScreenCapturer", "抓取屏幕超时");
        finish(late);
    });

    ++m_worker->capturesWaiting;
    Worker::post(m_worker,
        [w = m_worker.get(), screens = x11::ScreenMap::fromQt(), showCursor = options.showCursor, finish] {
            --w->capturesWaiting;
            w->grabbed = true;
            if (!w->grabber || !w->grabber->isValid())
                w->grabber = std::make_unique<x11::Grabber>();
            Pictures pictures = takePictures(*w->grabber, screens, showCursor);
            // Idle before the answer goes: a capturer ended as soon as it
            // has its answer ends this thread with it, instead of leaving
            // it to end alone.
            w->idleNow();
            // The application object outlives every capturer; `finish`
            // checks that this one still exists.
            QCoreApplication* app = QCoreApplication::instance();
            if (!app)
                return;
            QMetaObject::invokeMethod(
                app, [finish, pictures = std::move(pictures)]() mutable { finish(std::move(pictures)); },
                Qt::QueuedConnection);
        });
}

std::unique_ptr<IScreenCapturer> backends::makeScreenCapturer(QObject* parent)
{
    return std::make_unique<X11ScreenCapturer>(parent);
}

} // namespace kivrel::platform
