#include "platform/linux/X11ScreenRecorder.h"

#include "platform/HostClock.h"
#include "platform/linux/FfmpegCommon.h"
#include "platform/linux/PulseAudioCapture.h"
#include "platform/linux/RecordGeometry.h"
#include "platform/linux/RecordingWriterCore.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Grabber.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

extern "C" {
#include <libavutil/opt.h>
}

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kivrel::platform {

using namespace ffmpeg;

namespace {

// What the capture thread needs of the Qt screens, read on the GUI thread.
struct ScreenInfo {
    QString name;
    QSize pointSize;
    double devicePixelRatio = 1.0;
};

// Runs `call` on the GUI thread when the recorder still exists.
template <typename Call>
void onGuiThread(const QPointer<X11ScreenRecorder>& guard, Call call)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [guard, call = std::move(call)]() mutable {
            if (guard)
                call(guard.data());
        },
        Qt::QueuedConnection);
}

SwsPtr makeConverter(const QSize& from, const QSize& to)
{
    SwsContext* raw = sws_alloc_context();
    if (!raw)
        return nullptr;
    SwsPtr sws(raw);
    av_opt_set_int(raw, "srcw", from.width(), 0);
    av_opt_set_int(raw, "srch", from.height(), 0);
    av_opt_set_int(raw, "src_format", AV_PIX_FMT_BGRA, 0);
    av_opt_set_int(raw, "dstw", to.width(), 0);
    av_opt_set_int(raw, "dsth", to.height(), 0);
    av_opt_set_int(raw, "dst_format", AV_PIX_FMT_YUV420P, 0);
    av_opt_set_int(raw, "sws_flags", SWS_BILINEAR, 0);
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    av_opt_set_int(raw, "threads", std::min(cores, 4), 0);
    if (sws_init_context(raw, nullptr, nullptr) < 0)
        return nullptr;
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    sws_setColorspaceDetails(raw, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    return sws;
}

void noFree(void*, uint8_t*) {}

} // namespace

struct X11ScreenRecorder::Session {
    RecordOptions options;
    int fps = 30;
    QList<ScreenInfo> screens;
    QString primaryName;
    QPointer<X11ScreenRecorder> guard;

    std::atomic<bool> stopRequested{false};
    std::atomic<int> dropped{0};

    // Grab -> convert hand-over: at most one picture waits.
    std::mutex mutex;
    std::condition_variable changed;
    QImage picture;
    double pictureMs = 0;
    bool convertQuit = false;

    std::thread captureThread;
    std::thread convertThread;
    std::shared_ptr<RecordingWriterCore> core = std::make_shared<RecordingWriterCore>();

    void capture();
    void convert(QSize outSize);
    void failStart(const QString& text);
    void joinThreads()
    {
        if (captureThread.joinable())
            captureThread.join();
    }
};

void X11ScreenRecorder::Session::failStart(const QString& text)
{
    core->finishWriting(); // nothing was opened for writing: the core only closes
    onGuiThread(guard, [text](X11ScreenRecorder* recorder) {
        RecordResult result;
        result.error = text;
        recorder->deliver(result);
    });
}

void X11ScreenRecorder::Session::capture()
{
    pthread_setname_np(pthread_self(), "kivrel-grab");
    x11::Grabber grabber;
    if (!grabber.isValid()) {
        failStart(QStringLiteral("cannot read the screen"));
        return;
    }
    QString error;
    const QList<x11::Monitor> monitors = grabber.monitors(&error);
    if (monitors.isEmpty()) {
        failStart(QStringLiteral("no display"));
        return;
    }
    // The display asked for; 0 is the main one; an unknown one the first.
    const x11::Monitor* monitor = &monitors.first();
    for (const x11::Monitor& m : monitors) {
        const bool wanted = options.displayId != 0
                                ? m.id == options.displayId
                                : (m.primary || (!primaryName.isEmpty() && m.name == primaryName));
        if (wanted) {
            monitor = &m;
            break;
        }
    }
    double scale = 1.0;
    QSize points = monitor->pixelRect.size();
    for (const ScreenInfo& screen : screens) {
        if (!monitor->name.isEmpty() && screen.name == monitor->name) {
            scale = screen.devicePixelRatio > 0 ? screen.devicePixelRatio : 1.0;
            points = screen.pointSize;
            break;
        }
    }
    const RecordGeometry geometry = recordGeometry(points, monitor->pixelRect, scale, options.region);
    if (geometry.grabPixels.isEmpty()) {
        failStart(QStringLiteral("the region lies outside the display"));
        return;
    }

    WriterCoreConfig config;
    config.outputPath = options.outputPath;
    config.wantSysAudio = options.systemAudio;
    config.wantMic = options.microphone;
    config.fps = fps;
    config.outSize = geometry.outSize;
    if (!core->prepareWriter(config, &error)) {
        failStart(error.isEmpty() ? QStringLiteral("cannot create writer") : error);
        return;
    }

    const QString path = options.outputPath;
    const QSize size = geometry.outSize;
    const QPointer<X11ScreenRecorder> recorder = guard;
    core->onFirstFrame = [recorder] {
        onGuiThread(recorder, [](X11ScreenRecorder* r) { Q_EMIT r->started(); });
    };
    core->onMicLevel = [recorder](double level) {
        onGuiThread(recorder, [level](X11ScreenRecorder* r) { Q_EMIT r->micLevel(level); });
    };
    core->onFinished = [recorder, path, size, scale](const WriterCoreOutcome& outcome) {
        RecordResult result;
        result.ok = outcome.ok;
        result.error = outcome.error;
        result.path = path;
        result.size = size;
        result.scale = scale;
        result.hasSystemAudio = outcome.hasSystemAudio;
        result.hasMicrophone = outcome.hasMicrophone;
        if (outcome.haveVideo) {
            result.firstFrameHostMs = outcome.firstVideoMs;
            result.seconds = (outcome.lastVideoMs - outcome.firstVideoMs) / 1000.0;
        }
        result.pauses = outcome.pauses;
        onGuiThread(recorder, [result](X11ScreenRecorder* r) { r->deliver(result); });
    };

    convertThread = std::thread([this, size] { convert(size); });

    PulseAudioCapture audio;
    if (options.systemAudio || options.microphone) {
        RecordingWriterCore* writer = core.get();
        QString audioError;
        audio.start(
            options.systemAudio, options.microphone,
            [writer](PulseAudioCapture::Source source, const float* data, int frames, double hostMs) {
                writer->appendAudio(static_cast<SampleKind>(source), std::vector<float>(data, data + 2 * frames),
                                    hostMs);
            },
            [writer](PulseAudioCapture::Source source) {
                writer->audioSourceReady(static_cast<SampleKind>(source));
            },
            &audioError); // a missing source is simply not written
    }

    const double periodMs = 1000.0 / fps;
    double next = hostNowMs();
    int failuresInRow = 0;
    const QList<QRect> rects{geometry.grabPixels};
    while (!stopRequested.load()) {
        const double now = hostNowMs();
        if (now < next) {
            std::this_thread::sleep_for(std::chrono::microseconds(static_cast<qint64>((next - now) * 1000)));
            continue;
        }
        // Ticks that passed while the last grab ran are lost frames.
        const auto missed = static_cast<int>((now - next) / periodMs);
        if (missed > 0) {
            dropped += missed;
            next += missed * periodMs;
        }
        next += periodMs;
        const double stamp = hostNowMs();
        QList<QImage> images = grabber.grab(rects, options.showCursor, nullptr);
        if (images.isEmpty() || images.first().isNull()) {
            if (++failuresInRow >= 3 * fps) { // three seconds without a picture
                core->streamFailed(QStringLiteral("stream stopped"));
                break;
            }
            continue;
        }
        failuresInRow = 0;
        {
            std::lock_guard lock(mutex);
            if (!picture.isNull())
                ++dropped; // the converter is still busy with the last one
            picture = std::move(images.first());
            pictureMs = stamp;
        }
        changed.notify_one();
    }

    audio.stop();
    {
        std::lock_guard lock(mutex);
        convertQuit = true;
    }
    changed.notify_one();
    convertThread.join();
    core->finishWriting();
}

void X11ScreenRecorder::Session::convert(QSize outSize)
{
    pthread_setname_np(pthread_self(), "kivrel-convert");
    SwsPtr sws;
    QSize from;
    for (;;) {
        QImage image;
        double ms = 0;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return convertQuit || !picture.isNull(); });
            if (picture.isNull())
                return;
            image = std::move(picture);
            picture = QImage();
            ms = pictureMs;
        }
        if (!sws || from != image.size()) {
            from = image.size();
            sws = makeConverter(from, outSize);
            if (!sws)
                return;
        }
        FramePtr source = makeFrame();
        source->format = AV_PIX_FMT_BGRA;
        source->width = image.width();
        source->height = image.height();
        source->data[0] = image.bits();
        source->linesize[0] = static_cast<int>(image.bytesPerLine());
        // A reference the converter may take without copying the pixels;
        // `image` outlives the call.
        source->buf[0] = av_buffer_create(image.bits(), static_cast<size_t>(image.sizeInBytes()), &noFree,
                                          nullptr, AV_BUFFER_FLAG_READONLY);
        FramePtr frame = makeFrame();
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = outSize.width();
        frame->height = outSize.height();
        frame->color_primaries = AVCOL_PRI_BT709;
        frame->color_trc = AVCOL_TRC_BT709;
        frame->colorspace = AVCOL_SPC_BT709;
        frame->color_range = AVCOL_RANGE_MPEG;
        if (!source->buf[0] || av_frame_get_buffer(frame.get(), 0) < 0
            || sws_scale_frame(sws.get(), frame.get(), source.get()) < 0) {
            ++dropped;
            continue;
        }
        core->appendVideo(std::move(frame), ms); // counts its own drops
    }
}

X11ScreenRecorder::X11ScreenRecorder(QObject* parent)
    : IScreenRecorder(parent)
{
    qRegisterMetaType<RecordResult>();
}

X11ScreenRecorder::~X11ScreenRecorder()
{
    // The file is finished, but no signal is emitted any more.
    if (m_session) {
        m_session->stopRequested = true;
        m_session->joinThreads();
    }
}

int X11ScreenRecorder::clampedFps(int fps)
{
    return std::clamp(fps, 5, 60);
}

bool X11ScreenRecorder::start(const RecordOptions& options, QString* error)
{
    QString refusal;
    if (m_recording)
        refusal = QStringLiteral("已经在录制中");
    else if (!x11::isX11Session())
        refusal = QCoreApplication::translate("X11ScreenRecorder", "未授予屏幕录制权限");
    else if (options.outputPath.isEmpty())
        refusal = QStringLiteral("没有输出路径");
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    if (m_session)
        m_session->joinThreads();

    auto session = std::make_shared<Session>();
    session->options = options;
    session->fps = clampedFps(options.fps);
    session->guard = this;
    for (QScreen* screen : QGuiApplication::screens())
        session->screens.append({screen->name(), screen->geometry().size(), screen->devicePixelRatio()});
    if (QScreen* primary = QGuiApplication::primaryScreen())
        session->primaryName = primary->name();
    m_session = session;
    m_recording = true;
    m_paused = false;
    session->captureThread = std::thread([session] { session->capture(); });
    return true;
}

void X11ScreenRecorder::stop()
{
    // The capture thread sees the request, stops what it started (even
    // while still setting up) and finishes the file; `finished` follows.
    if (m_recording && m_session)
        m_session->stopRequested = true;
}

void X11ScreenRecorder::pause()
{
    if (!m_recording || m_paused || !m_session)
        return;
    m_paused = true;
    m_session->core->pauseNow();
}

void X11ScreenRecorder::resume()
{
    if (!m_recording || !m_paused || !m_session)
        return;
    m_paused = false;
    m_session->core->resumeNow();
}

void X11ScreenRecorder::setMicrophoneMuted(bool muted)
{
    if (m_session)
        m_session->core->setMicMuted(muted);
}

bool X11ScreenRecorder::microphoneAuthorized() const
{
    return kivrel::platform::microphoneAuthorized();
}

void X11ScreenRecorder::requestMicrophoneAccess(std::function<void(bool)> done)
{
    kivrel::platform::requestMicrophoneAccess(std::move(done));
}

RecordingStats X11ScreenRecorder::stats() const
{
    RecordingStats stats;
    if (m_session) {
        stats.framesWritten = m_session->core->framesWritten();
        stats.framesDropped = m_session->dropped.load() + m_session->core->framesDropped();
    }
    return stats;
}

void X11ScreenRecorder::deliver(const RecordResult& result)
{
    if (m_session)
        m_session->joinThreads();
    m_recording = false;
    m_paused = false;
    Q_EMIT finished(result);
}

std::unique_ptr<IScreenRecorder> createScreenRecorder(QObject* parent)
{
    return std::make_unique<X11ScreenRecorder>(parent);
}

bool microphoneAuthorized()
{
    // The desktop has no microphone permission: PulseAudio lets every
    // client of the session record.
    return true;
}

void requestMicrophoneAccess(std::function<void(bool)> done)
{
    if (!done)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(app, [done = std::move(done)] { done(microphoneAuthorized()); },
                              Qt::QueuedConnection);
}

RecordCapabilities recordCapabilities()
{
    RecordCapabilities caps;
    caps.microphone = true;
    caps.camera = !QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System).isEmpty();
    return caps;
}

} // namespace kivrel::platform
