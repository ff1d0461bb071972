#include "platform/linux/record/X11ScreenRecorder.h"
#include "platform/linux/Backends.h"

#include "platform/linux/record/GrabSchedule.h"

#include "platform/GuiThread.h"
#include "platform/HostClock.h"
#include "platform/ThreadPlacement.h"
#include "platform/linux/media/FfmpegCommon.h"
#include "platform/linux/record/PulseAudioCapture.h"
#include "platform/linux/record/RecordConverter.h"
#include "platform/linux/record/RecordGeometry.h"
#include "platform/linux/record/RecordingWriterCore.h"
#include "platform/linux/x11/ScreenMap.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/X11Grabber.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace kivrel::platform {

using namespace ffmpeg;

namespace {

// A fingerprint of a grabbed picture's colours (the undefined fourth byte
// of each pixel left out), to tell a picture like the one before without
// keeping that one: four independent lanes, so it runs at the speed of
// memory rather than of one multiply chain.
quint64 pictureHash(const uchar* pixels, int stride, const QSize& size)
{
    constexpr quint64 kColours = 0x00FFFFFF00FFFFFFull;
    constexpr quint64 kPrime = 0x9E3779B97F4A7C15ull;
    quint64 lanes[4] = { 1, 2, 3, 4 };
    const int words = size.width() / 2; // two pixels a word
    for (int y = 0; y < size.height(); ++y) {
        const uchar* row = pixels + static_cast<qsizetype>(y) * stride;
        int i = 0;
        for (; i + 4 <= words; i += 4) {
            for (int lane = 0; lane < 4; ++lane) {
                quint64 word = 0;
                std::memcpy(&word, row + (i + lane) * 8, 8);
                lanes[lane] = (lanes[lane] ^ (word & kColours)) * kPrime;
                lanes[lane] ^= lanes[lane] >> 29;
            }
        }
        for (; i < words; ++i) {
            quint64 word = 0;
            std::memcpy(&word, row + i * 8, 8);
            lanes[0] = ((lanes[0] ^ (word & kColours)) * kPrime) ^ quint64(y);
        }
        if (size.width() % 2 != 0) {
            quint32 last = 0;
            std::memcpy(&last, row + (size.width() - 1) * 4, 4);
            lanes[1] = (lanes[1] ^ (last & 0x00FFFFFFu)) * kPrime;
        }
    }
    quint64 hash = 0;
    for (const quint64 lane : lanes)
        hash = (hash ^ lane) * kPrime + (hash >> 31);
    return hash;
}

// pictureHash() of a large picture's bands side by side (what takes as long
// as its colour conversion), folded in order.
quint64 bandedPictureHash(const uchar* pixels, int stride, const QSize& size)
{
    const int bands = pictureBands(size);
    if (bands <= 1)
        return pictureHash(pixels, stride, size);
    std::vector<quint64> hashes(static_cast<size_t>(bands), 0);
    forEachBand(size.height(), bands, [&](int band, int top, int rows) {
        hashes[static_cast<size_t>(band)]
            = pictureHash(pixels + static_cast<qsizetype>(top) * stride, stride, QSize(size.width(), rows));
        return true;
    });
    quint64 hash = 0;
    for (const quint64 part : hashes)
        hash = (hash ^ part) * 0x9E3779B97F4A7C15ull + (hash >> 31);
    return hash;
}

// A converter from shared segments' pixels that has run once on a blank
// picture: its tables (and the scaler's threads, where the sizes differ)
// cost the first frame no time.
std::unique_ptr<RecordConverter> warmConverter(const QSize& from, const QSize& to)
{
    auto converter = std::make_unique<RecordConverter>(from, AV_PIX_FMT_BGR0, to);
    FramePtr target = makeFrame();
    if (!converter->isValid() || !target)
        return converter;
    target->format = AV_PIX_FMT_YUV420P;
    target->width = to.width();
    target->height = to.height();
    QImage blank = scalerImage(from, QImage::Format_RGB32);
    blank.fill(Qt::black);
    if (!blank.isNull() && av_frame_get_buffer(target.get(), 0) >= 0)
        converter->convert(blank.constBits(), static_cast<int>(blank.bytesPerLine()), target.get());
    return converter;
}

// Sleeps until `deadlineMs` on the host clock. An absolute deadline: time
// lost between reading the clock and going to sleep is not added on top.
void sleepUntilMs(double deadlineMs)
{
    timespec until {};
    const double seconds = std::floor(deadlineMs / 1000.0);
    until.tv_sec = static_cast<time_t>(seconds);
    until.tv_nsec = static_cast<long>((deadlineMs - seconds * 1000.0) * 1.0e6);
    if (until.tv_nsec >= 1000000000L) {
        ++until.tv_sec;
        until.tv_nsec -= 1000000000L;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) { }
}

// A grab that wakes late is a frame lost for good, and a picture the
// converter leaves waiting too long takes the place of the next one, while
// the encoder rides out a late start in its deep queue. So the grab thread
// runs ahead of the converter, and the converter (with the scaler's workers
// it starts, which inherit its policy) ahead of the encoder, where this
// needs no privilege: `steps` real-time steps above the rest of the process
// when the process already runs real-time, or at a low real-time priority
// when the user's limits grant one (RLIMIT_RTPRIO, as for audio programs).
// Elsewhere the thread stays as it is.
void runAhead(int steps)
{
    int policy = SCHED_OTHER;
    sched_param param {};
    if (pthread_getschedparam(pthread_self(), &policy, &param) != 0)
        return;
    if (policy == SCHED_FIFO || policy == SCHED_RR) {
        param.sched_priority = std::min(param.sched_priority + steps, sched_get_priority_max(policy));
        pthread_setschedparam(pthread_self(), policy, &param); // refused: stays level
        return;
    }
    rlimit limit {};
    if (getrlimit(RLIMIT_RTPRIO, &limit) != 0 || limit.rlim_cur < 1)
        return;
    param.sched_priority = static_cast<int>(std::min<rlim_t>(static_cast<rlim_t>(steps), limit.rlim_cur));
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
}

// The grab buffers, each a grabber's shared segment (see the hand-over in
// the session below).
constexpr int kGrabBuffers = 3;

// The monitor `options` asks for (0: the main one; an unknown one: the
// first) and the pixels of it to grab; false with the reason.
bool chooseGeometry(x11::Grabber& grabber, const RecordOptions& options, const x11::ScreenMap& screens,
    RecordGeometry* geometry, double* scale, QString* error)
{
    const QList<x11::Monitor> monitors = grabber.monitors(error);
    if (monitors.isEmpty()) {
        *error = QStringLiteral("no display");
        return false;
    }
    const x11::Monitor* monitor = &monitors.first();
    for (const x11::Monitor& m : monitors) {
        const bool wanted = options.displayId != 0
            ? m.id == options.displayId
            : (m.primary || (!screens.primaryName().isEmpty() && m.name == screens.primaryName()));
        if (wanted) {
            monitor = &m;
            break;
        }
    }
    *scale = 1.0;
    QSize points = monitor->pixelRect.size();
    if (const x11::ScreenMap::Screen* screen = screens.screenNamed(monitor->name)) {
        *scale = screen->ratio > 0 ? screen->ratio : 1.0;
        points = screen->logical.size();
    }
    *geometry = recordGeometry(points, monitor->pixelRect, *scale, options.region);
    if (geometry->grabPixels.isEmpty()) {
        *error = QStringLiteral("the region lies outside the display");
        return false;
    }
    return true;
}

// Each grabber makes its shared segment at its first grab, which costs the
// X server far more than later grabs (tens of milliseconds): one grab into
// each, side by side. The caller joins the threads.
std::vector<std::thread> warmGrabbers(x11::Grabber* const* grabbers, const QRect& rect)
{
    std::vector<std::thread> warming;
    for (int i = 0; i < kGrabBuffers; ++i)
        warming.emplace_back([g = grabbers[i], rect] { g->grabShared(rect, false); });
    return warming;
}

} // namespace

// Grabbers with their segments made, for a recording about to start.
struct X11ScreenRecorder::Prepared {
    RecordOptions options;
    x11::ScreenMap screens; // read on the GUI thread
    std::thread thread;
    QRect grabRect; // the pixels the segments were made for; empty: none
    std::unique_ptr<x11::Grabber> grabbers[kGrabBuffers];
    std::unique_ptr<RecordConverter> converter; // from grabRect's pixels to converterTo
    QSize converterTo;

    void make()
    {
        pthread_setname_np(pthread_self(), "kivrel-ready");
        grabbers[0] = std::make_unique<x11::Grabber>();
        RecordGeometry geometry;
        double scale = 1.0;
        QString error;
        if (!grabbers[0]->isValid() || !grabbers[0]->usesShm()
            || !chooseGeometry(*grabbers[0], options, screens, &geometry, &scale, &error))
            return; // the start finds out again, and says why
        x11::Grabber* all[kGrabBuffers] = { grabbers[0].get() };
        for (int i = 1; i < kGrabBuffers; ++i) {
            grabbers[i] = std::make_unique<x11::Grabber>();
            if (!grabbers[i]->isValid() || !grabbers[i]->usesShm())
                return;
            all[i] = grabbers[i].get();
        }
        std::vector<std::thread> warming = warmGrabbers(all, geometry.grabPixels);
        // At the converter's place in the order of the recording's threads:
        // the scaler's workers keep what they start with.
        runAhead(1);
        converter = warmConverter(geometry.grabPixels.size(), geometry.outSize);
        converterTo = geometry.outSize;
        for (std::thread& t : warming)
            t.join();
        grabRect = geometry.grabPixels;
    }
};

struct X11ScreenRecorder::Session {
    RecordOptions options;
    int fps = 30;
    x11::ScreenMap screens; // read on the GUI thread
    QPointer<X11ScreenRecorder> guard;

    std::atomic<bool> stopRequested { false };
    std::atomic<int> ticksMissed { 0 };
    std::atomic<int> converterBusy { 0 };
    std::atomic<int> grabs { 0 };
    std::atomic<int> failuresInRow { 0 };
    std::atomic<int> backupGrabs { 0 };
    std::atomic<bool> grabsEnded { false };
    std::atomic<int> conversions { 0 };
    std::atomic<int> unchanged { 0 };
    std::atomic<double> grabMs { 0 };
    std::atomic<double> convertMs { 0 };

    std::atomic<int> encoderBusy { 0 };

    // Grab -> convert hand-over through three buffers, each a grabber's
    // shared segment (or a copied picture without MIT-SHM): one is converted
    // while the next is grabbed, and up to two wait, in order, so one slow
    // conversion (a moment without a core) costs no frame. A tick that finds
    // no buffer free, or the encoder's queue full, grabs nothing.
    enum class Buffer { Free, Grabbing, Ready, Converting };
    struct Picture {
        int buffer = -1;
        qint64 slot = 0;
        const uchar* pixels = nullptr; // in the grabber's segment
        QImage copy; // or a picture of its own
        double ms = 0;
    };
    std::mutex mutex;
    std::condition_variable changed;
    Buffer buffers[kGrabBuffers] = { Buffer::Free, Buffer::Free, Buffer::Free };
    qint64 grabbingSlot[kGrabBuffers] = {}; // the slot of a buffer being grabbed
    std::deque<Picture> waiting; // oldest first
    bool convertQuit = false;
    AVBufferPool* framePool = nullptr; // YUV frames, reused once encoded
    QRect grabRect; // root-window pixels
    std::shared_ptr<Prepared> prepared; // taken by the capture thread
    std::unique_ptr<RecordConverter> readyConverter; // made before the start for grabRect, or null

    ~Session()
    {
        if (framePool)
            av_buffer_pool_uninit(&framePool); // freed when the last frame comes back
    }

    std::thread captureThread;
    std::thread convertThread;
    std::shared_ptr<RecordingWriterCore> core = std::make_shared<RecordingWriterCore>();

    void capture();
    // One grab thread's loop until the recording stops; the backup looks a
    // little after each deadline, for frames the first has not taken.
    void grabFrames(GrabSchedule& schedule, x11::Grabber* const* grabbers, const QRect& rect, bool backup);
    void convert(QSize outSize);
    // One picture (BGRX or BGRA rows) into a pooled YUV frame of
    // `outSize`; null when it failed.
    FramePtr scale(const RecordConverter& converter, const uchar* pixels, int stride, const QSize& outSize);
    void failStart(const QString& text);
    // Under the mutex: a buffer is being grabbed for a slot before the
    // first waiting picture's.
    bool earlierGrabRunning() const
    {
        for (int i = 0; i < kGrabBuffers; ++i) {
            if (buffers[i] == Buffer::Grabbing && grabbingSlot[i] < waiting.front().slot)
                return true;
        }
        return false;
    }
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
    // The grabbers readied before the start, when they were made for this
    // recording's pixels; fresh ones otherwise.
    const std::shared_ptr<Prepared> ready = std::move(prepared);
    if (ready && ready->thread.joinable())
        ready->thread.join();
    std::unique_ptr<x11::Grabber> owned[kGrabBuffers];
    owned[0] = ready && ready->grabbers[0] ? std::move(ready->grabbers[0]) : std::make_unique<x11::Grabber>();
    x11::Grabber& grabber = *owned[0];
    if (!grabber.isValid()) {
        failStart(QStringLiteral("cannot read the screen"));
        return;
    }
    RecordGeometry geometry;
    double scale = 1.0;
    QString error;
    if (!chooseGeometry(grabber, options, screens, &geometry, &scale, &error)) {
        failStart(error);
        return;
    }

    WriterCoreConfig config;
    config.outputPath = options.outputPath;
    config.wantSysAudio = options.systemAudio;
    config.wantMic = options.microphone;
    config.fps = fps;
    config.outSize = geometry.outSize;

    const QString path = options.outputPath;
    const QSize size = geometry.outSize;
    const QPointer<X11ScreenRecorder> recorder = guard;
    core->onFirstFrame
        = [recorder] { onGuiThread(recorder, [](X11ScreenRecorder* r) { Q_EMIT r->started(); }); };
    core->onMicLevel = [recorder](double level) {
        onGuiThread(recorder, [level](X11ScreenRecorder* r) { Q_EMIT r->micLevel(level); });
    };
    core->onFinished = [recorder, path, size, scale](const WriterCoreOutcome& outcome) {
        RecordResult result;
        result.ok = outcome.ok;
        result.kept = outcome.kept;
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

    // The output and the encoder open on the core's queue while the
    // converter, the audio streams and the grabbers' segments are readied
    // here; a failure ends the loop below at once.
    core->prepareWriterAhead(config);

    grabRect = geometry.grabPixels;
    const int frameBytes = av_image_get_buffer_size(AV_PIX_FMT_YUV420P, size.width(), size.height(), 64);
    framePool = av_buffer_pool_init(static_cast<size_t>(frameBytes) + 256, av_buffer_alloc);
    // What was readied before the start, when it was for these pixels.
    const bool warm = ready && ready->grabRect == geometry.grabPixels;
    if (warm && ready->converterTo == size)
        readyConverter = std::move(ready->converter);
    convertThread = std::thread([this, size] { convert(size); });

    // One grabber (an X connection with its shared segment) per buffer.
    x11::Grabber* grabbers[kGrabBuffers] = {};
    for (int i = 0; i < kGrabBuffers; ++i) {
        if (!owned[i])
            owned[i] = warm && ready->grabbers[i] ? std::move(ready->grabbers[i])
                                                  : std::make_unique<x11::Grabber>();
        grabbers[i] = owned[i].get();
    }
    const bool shared = std::all_of(std::begin(grabbers), std::end(grabbers),
        [](const x11::Grabber* g) { return g->isValid() && g->usesShm(); });
    // Segments not readied before the start are made here, side by side
    // and while the audio streams open, before the clock starts.
    std::vector<std::thread> warming;
    if (shared && !warm)
        warming = warmGrabbers(grabbers, geometry.grabPixels);

    PulseAudioCapture audio;
    if (options.systemAudio || options.microphone) {
        RecordingWriterCore* writer = core.get();
        QString audioError;
        audio.start(
            options.systemAudio, options.microphone,
            [writer](PulseAudioCapture::Source source, const float* data, int frames, double hostMs) {
                writer->appendAudio(
                    static_cast<SampleKind>(source), std::vector<float>(data, data + 2 * frames), hostMs);
            },
            [writer](PulseAudioCapture::Source source) {
                writer->audioSourceReady(static_cast<SampleKind>(source));
            },
            &audioError); // a missing source is simply not written
    }
    for (std::thread& t : warming)
        t.join();

    runAhead(2);
    GrabSchedule schedule(hostNowMs(), 1000.0 / fps);
    // With shared segments a second grab thread (at the first one's
    // priority) takes the frames the first misses while its processor is
    // held up (a virtual machine's processor can stop for 100 ms).
    std::thread backup;
    if (shared && processorsAtHand() >= 2) {
        backup = std::thread([this, &schedule, &grabbers, &geometry] {
            pthread_setname_np(pthread_self(), "kivrel-grab2");
            grabFrames(schedule, grabbers, geometry.grabPixels, true);
        });
    }
    grabFrames(schedule, grabbers, geometry.grabPixels, false);
    if (backup.joinable())
        backup.join();

    audio.stop();
    {
        std::lock_guard lock(mutex);
        convertQuit = true;
    }
    changed.notify_one();
    convertThread.join();
    core->finishWriting();
}

void X11ScreenRecorder::Session::grabFrames(
    GrabSchedule& schedule, x11::Grabber* const* grabbers, const QRect& rect, bool backup)
{
    const bool shared = grabbers[0]->usesShm();
    // Late enough that the first thread, when it runs, has claimed the
    // slot; early enough that a frame taken then is still the slot's.
    const double lagMs = backup ? 1000.0 / fps / 3.0 : 0.0;
    // A failed write ends the recording at once: nothing more could be
    // kept, and the user learns of it now rather than at the stop.
    while (!stopRequested.load() && !grabsEnded.load() && !core->writeFailed()) {
        const double wakeMs = schedule.nextDueMs() + lagMs;
        if (hostNowMs() < wakeMs) {
            sleepUntilMs(wakeMs);
            continue;
        }
        const GrabSchedule::Claim claim = schedule.claim(hostNowMs());
        if (!claim.claimed)
            continue; // the other thread took it
        // Slots that passed while no thread could grab are lost frames.
        ticksMissed += claim.missed;
        if (backup)
            ++backupGrabs;
        if (core->videoBusy()) {
            ++encoderBusy;
            continue;
        }
        int buffer = -1;
        {
            std::lock_guard lock(mutex);
            for (int i = 0; i < kGrabBuffers && buffer < 0; ++i) {
                if (buffers[i] == Buffer::Free)
                    buffer = i;
            }
            if (buffer < 0) {
                ++converterBusy;
                continue;
            }
            buffers[buffer] = Buffer::Grabbing;
            grabbingSlot[buffer] = claim.slot;
        }
        Picture picture;
        picture.buffer = buffer;
        picture.slot = claim.slot;
        picture.ms = hostNowMs();
        if (shared) {
            picture.pixels = grabbers[buffer]->grabShared(rect, options.showCursor);
        } else {
            QList<QImage> images = grabbers[0]->grab({ rect }, options.showCursor, nullptr);
            if (!images.isEmpty())
                picture.copy = std::move(images.first());
        }
        grabMs = grabMs.load() + (hostNowMs() - picture.ms);
        ++grabs;
        const bool ok = picture.pixels || !picture.copy.isNull();
        {
            std::lock_guard lock(mutex);
            buffers[buffer] = ok ? Buffer::Ready : Buffer::Free;
            if (ok) {
                // In slot order: the two threads' pictures can come in
                // the wrong way round.
                auto at = std::find_if(waiting.begin(), waiting.end(),
                    [&picture](const Picture& other) { return other.slot > picture.slot; });
                waiting.insert(at, std::move(picture));
            }
        }
        changed.notify_one(); // also when it failed: later pictures may wait for it
        if (!ok) {
            if (++failuresInRow >= 3 * fps) { // three seconds without a picture
                core->streamFailed(QStringLiteral("stream stopped"));
                grabsEnded = true;
            }
            continue;
        }
        failuresInRow = 0;
    }
}

void X11ScreenRecorder::Session::convert(QSize outSize)
{
    pthread_setname_np(pthread_self(), "kivrel-convert");
    runAhead(1);
    // The converter for shared segments, readied before the start or made
    // now while the grabbers ready theirs.
    std::unique_ptr<RecordConverter> converter = std::move(readyConverter);
    if (!converter)
        converter = warmConverter(grabRect.size(), outSize);
    qint64 lastSlot = -1;
    // The last frame converted and the fingerprint of its picture: a
    // picture like it (nothing on the screen moved) sends that frame again
    // without a conversion, and the encoder spends next to nothing on it.
    FramePtr lastFrame;
    quint64 lastHash = 0;
    QSize lastSize;
    for (;;) {
        Picture picture;
        {
            std::unique_lock lock(mutex);
            // The next picture waits while an earlier slot's grab is still
            // running on the other thread.
            changed.wait(lock, [this] { return convertQuit || (!waiting.empty() && !earlierGrabRunning()); });
            if (waiting.empty())
                return;
            picture = std::move(waiting.front());
            waiting.pop_front();
            // A grab held up until a later slot's picture was converted
            // comes too late for the file.
            if (picture.slot <= lastSlot) {
                buffers[picture.buffer] = Buffer::Free;
                ++ticksMissed;
                continue;
            }
            lastSlot = picture.slot;
            buffers[picture.buffer] = Buffer::Converting;
        }
        const double convertStart = hostNowMs();
        const bool copied = !picture.copy.isNull();
        const QSize size = copied ? picture.copy.size() : grabRect.size();
        // Shared segments hold BGRX with an undefined fourth byte; copied
        // pictures are opaque ARGB32.
        const AVPixelFormat format = copied ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR0;
        if (converter->from() != size || converter->fromFormat() != format)
            converter = std::make_unique<RecordConverter>(size, format, outSize);
        // A scaler reads rows in whole steps: a copied picture of a width
        // whose rows it would read past gets rows it can (shared segments
        // have room after their last row).
        if (copied && converter->readsWholeRowSteps() && picture.copy.bytesPerLine() % kScalerRowAlign != 0)
            picture.copy = scalerCopy(picture.copy);
        uchar* pixels = copied ? picture.copy.bits() : const_cast<uchar*>(picture.pixels);
        const int stride = copied ? static_cast<int>(picture.copy.bytesPerLine()) : size.width() * 4;
        const quint64 hash = pixels ? bandedPictureHash(pixels, stride, size) : 0;
        FramePtr frame;
        const bool same = pixels && lastFrame && hash == lastHash && size == lastSize;
        // A changed picture the encoder has no room for is dropped before
        // it is converted; a repeat may still go in.
        if (pixels && !same && core->picturesBusy()) {
            {
                std::lock_guard lock(mutex);
                buffers[picture.buffer] = Buffer::Free;
            }
            ++encoderBusy;
            continue;
        }
        if (same)
            frame.reset(av_frame_clone(lastFrame.get()));
        else if (pixels)
            frame = scale(*converter, pixels, stride, outSize);
        if (frame && !same) {
            lastFrame.reset(av_frame_clone(frame.get()));
            lastHash = hash;
            lastSize = size;
        } else if (!frame) {
            lastFrame.reset();
        }
        const bool ok = frame != nullptr;
        {
            std::lock_guard lock(mutex);
            buffers[picture.buffer] = Buffer::Free;
        }
        if (!ok) {
            ++converterBusy;
            continue;
        }
        if (same) {
            ++unchanged;
        } else {
            convertMs = convertMs.load() + (hostNowMs() - convertStart);
            ++conversions;
        }
        core->appendVideo(std::move(frame), picture.ms, same); // counts its own drops
    }
}

FramePtr X11ScreenRecorder::Session::scale(
    const RecordConverter& converter, const uchar* pixels, int stride, const QSize& outSize)
{
    FramePtr frame = makeFrame();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = outSize.width();
    frame->height = outSize.height();
    frame->buf[0] = av_buffer_pool_get(framePool);
    if (!frame->buf[0])
        return nullptr;
    av_image_fill_arrays(frame->data, frame->linesize, frame->buf[0]->data, AV_PIX_FMT_YUV420P,
        outSize.width(), outSize.height(), 64);
    if (!converter.convert(pixels, stride, frame.get()))
        return nullptr;
    return frame;
}

X11ScreenRecorder::X11ScreenRecorder(QObject* parent)
    : IScreenRecorder(parent)
{
    qRegisterMetaType<RecordResult>();
}

X11ScreenRecorder::~X11ScreenRecorder()
{
    dropPrepared();
    // The file is finished, but no signal is emitted any more.
    if (m_session) {
        m_session->stopRequested = true;
        m_session->joinThreads();
    }
}

void X11ScreenRecorder::prepare(const RecordOptions& options)
{
    if (m_recording || !x11::hasQtConnection())
        return;
    dropPrepared();
    auto ready = std::make_shared<Prepared>();
    ready->options = options;
    ready->screens = x11::ScreenMap::fromQt();
    ready->thread = std::thread([raw = ready.get()] { raw->make(); });
    m_prepared = std::move(ready);
}

void X11ScreenRecorder::dropPrepared()
{
    if (m_prepared && m_prepared->thread.joinable())
        m_prepared->thread.join();
    m_prepared.reset();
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
    else if (!x11::hasQtConnection())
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
    session->screens = x11::ScreenMap::fromQt();
    session->prepared = std::exchange(m_prepared, nullptr); // joined on the capture thread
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
    // The desktop has no microphone permission: PulseAudio lets every
    // client of the session record.
    return true;
}

void X11ScreenRecorder::requestMicrophoneAccess(std::function<void(bool)> done)
{
    if (done)
        onGuiThread(
            QPointer<X11ScreenRecorder>(this), [done = std::move(done)](X11ScreenRecorder*) { done(true); });
}

RecordingStats X11ScreenRecorder::stats() const
{
    RecordingStats stats;
    if (m_session) {
        stats.framesWritten = m_session->core->framesWritten();
        stats.framesEncoded = m_session->core->framesEncoded();
        const Session& s = *m_session;
        stats.ticksMissed = s.ticksMissed.load();
        stats.converterBusy = s.converterBusy.load();
        stats.encoderBusy = s.encoderBusy.load() + s.core->framesDropped();
        stats.framesDropped = stats.ticksMissed + stats.converterBusy + stats.encoderBusy;
        stats.backupGrabs = s.backupGrabs.load();
        stats.grabMs = s.grabs.load() > 0 ? s.grabMs.load() / s.grabs.load() : 0;
        stats.convertMs = s.conversions.load() > 0 ? s.convertMs.load() / s.conversions.load() : 0;
        stats.framesUnchanged = s.unchanged.load();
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

std::unique_ptr<IScreenRecorder> backends::makeScreenRecorder(QObject* parent)
{
    return std::make_unique<X11ScreenRecorder>(parent);
}

} // namespace kivrel::platform
