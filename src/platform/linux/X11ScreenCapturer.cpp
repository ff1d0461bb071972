#include "platform/linux/X11ScreenCapturer.h"
#include "platform/linux/Backends.h"
#include "platform/CaptureHops.h"
#include "platform/GuiThread.h"

#include "platform/linux/x11/ScreenMap.h"
#include "platform/linux/x11/SerialQueue.h"
#include "platform/linux/x11/X11Grabber.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <atomic>

namespace kivrel::platform {

namespace {

// The answer of the worker before it is timed and sorted.
struct Pictures {
    QList<CapturedDisplay> displays;
    QString error;
    // The grab came before the warm-up had readied everything it used.
    bool warmUpLeft = false;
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
    out.warmUpLeft = grabber.needsWarmUp(rects);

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

// The grabber with its connection and shared segments, and what the grab
// thread knows between jobs. Held by the capturer and by every job, since a
// job still running when the capturer ends finishes after it.
struct X11ScreenCapturer::Grabbing {
    std::unique_ptr<x11::Grabber> grabber;
    // Set by the capturer's end: a running warm-up stops at its next step.
    std::atomic<bool> ended = false;
    // Captures posted and not yet begun: the warm-up gives way to them.
    std::atomic<int> capturesWaiting = 0;
};

namespace {

// After a capture the warm-up's rest waits this long: the capture's overlay
// opens and paints first, on a server that is not busy mapping segments.
constexpr int kWarmUpAfterCaptureMs = 1500;

} // namespace

X11ScreenCapturer::X11ScreenCapturer(QObject* parent)
    : IScreenCapturer(parent)
    , m_grabbing(std::make_shared<Grabbing>())
{
    qRegisterMetaType<CaptureResult>();
    // The first grab opens the grabber's connection and maps a shared
    // segment per monitor, several times the cost of a later grab (seconds
    // on a busy machine at 4K). That part is done now, on the worker, so the
    // user's first screenshot costs what the later ones do; the one picture
    // it makes, at its end, is dropped at once. It begins once the event
    // loop runs, so that the start (the tray icon, the first windows) does
    // not share the processor and the page tables with it. A capture asked
    // for meanwhile does not wait for it: the warm-up stops at its next
    // step, the capture grabs with what is ready (a monitor whose segment
    // the server has not mapped yet by plain GetImage), and the rest of the
    // warm-up follows once the capture's overlay is up.
    if (!x11::hasQtConnection())
        return;
    // Warming up from now: what waits for its end must not begin in the
    // turn before the job is queued.
    ++m_warmUpsDue;
    QTimer::singleShot(0, this, &X11ScreenCapturer::queueWarmUpJob);
}

void X11ScreenCapturer::postWarmUp()
{
    ++m_warmUpsDue;
    queueWarmUpJob();
}

void X11ScreenCapturer::queueWarmUpJob()
{
    QPointer<X11ScreenCapturer> guard(this);
    grabThread().post([w = m_grabbing, guard] {
        // Told on every way out, an early one or one of the grabber's.
        const auto tell = qScopeGuard(
            [guard] { onGuiThread(guard, [](X11ScreenCapturer* capturer) { capturer->warmUpEnded(); }); });
        const auto interrupted = [w] { return w->capturesWaiting.load() > 0 || w->ended.load(); };
        if (interrupted())
            return;
        if (!w->grabber)
            w->grabber = std::make_unique<x11::Grabber>();
        QString error;
        QList<QRect> rects;
        for (const x11::Monitor& monitor : w->grabber->monitors(&error))
            rects.append(monitor.pixelRect);
        if (w->grabber->needsWarmUp(rects))
            w->grabber->warmUp(rects, interrupted);
    });
}

void X11ScreenCapturer::warmUpEnded()
{
    if (m_warmUpsDue > 0 && --m_warmUpsDue == 0)
        Q_EMIT warmedUp();
}

X11ScreenCapturer::~X11ScreenCapturer()
{
    m_grabbing->ended = true;
    m_grabThread.reset();
}

x11::SerialQueue& X11ScreenCapturer::grabThread()
{
    if (!m_grabThread)
        m_grabThread
            = std::make_unique<x11::SerialQueue>("kivrel-grab", x11::SerialQueue::Ending::DropQueued);
    return *m_grabThread;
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
        // A capture that came before the warm-up was done made its pictures
        // without what was missing; the rest is readied for the next one.
        if (pictures.warmUpLeft && x11::hasQtConnection())
            QTimer::singleShot(kWarmUpAfterCaptureMs, guard.data(), &X11ScreenCapturer::postWarmUp);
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
        // The grab still runs; the warm-up looks for itself what is left.
        late.warmUpLeft = true;
        finish(late);
    });

    ++m_grabbing->capturesWaiting;
    grabThread().post(
        [w = m_grabbing, screens = x11::ScreenMap::fromQt(), showCursor = options.showCursor, finish] {
            CaptureHops::note(CaptureHops::GrabBegun);
            --w->capturesWaiting;
            if (!w->grabber || !w->grabber->isValid())
                w->grabber = std::make_unique<x11::Grabber>();
            Pictures pictures = takePictures(*w->grabber, screens, showCursor);
            CaptureHops::note(CaptureHops::Grabbed);
            // Nearly done before the answer goes: a capturer ended as soon
            // as it has its answer ends this thread with it, instead of
            // leaving it to end alone.
            x11::SerialQueue::nearlyDone();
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
