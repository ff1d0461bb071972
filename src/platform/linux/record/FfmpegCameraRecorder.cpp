#include "platform/linux/record/FfmpegCameraRecorder.h"
#include "platform/linux/Backends.h"

#include "platform/GuiThread.h"
#include "platform/HostClock.h"
#include "platform/linux/media/FfmpegCommon.h"
#include "platform/linux/record/RecordingMp4Writer.h"

extern "C" {
#include <libavdevice/avdevice.h>
}

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <mutex>
#include <thread>

namespace kivrel::platform {

using namespace ffmpeg;

namespace {

constexpr double kPreviewIntervalMs = 1000.0 / 15.0;
const QSize kRecordSize(1280, 720);
constexpr qint64 kRecordBitRate = 4000000;
constexpr int kRecordFps = 30;

// Reuses `sws` while the sizes and formats stay the same.
bool convert(SwsPtr& sws, const AVFrame* from, uint8_t* const dst[], const int dstStride[], const QSize& to,
    AVPixelFormat format)
{
    sws.reset(sws_getCachedContext(sws.release(), from->width, from->height,
        static_cast<AVPixelFormat>(from->format), to.width(), to.height(), format, SWS_BILINEAR, nullptr,
        nullptr, nullptr));
    return sws && sws_scale(sws.get(), from->data, from->linesize, 0, from->height, dst, dstStride) > 0;
}

} // namespace

struct FfmpegCameraRecorder::Core {
    InputPtr input;
    CodecPtr decoder;
    int streamIndex = -1;
    QPointer<FfmpegCameraRecorder> guard;

    std::atomic<bool> quit { false };
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    std::thread thread;

    // Camera thread only.
    double lastPreviewMs = -1e9;
    SwsPtr previewSws;
    SwsPtr recordSws;
    std::unique_ptr<RecordingMp4Writer> writer;
    QString path;
    bool recording = false;
    bool paused = false;
    bool wroteFirst = false;
    bool writerFailed = false;
    QString writerError;
    double firstMs = 0;
    double pauseBegan = 0;
    double pausedTotal = 0;

    static int interrupt(void* self) { return static_cast<Core*>(self)->quit.load() ? 1 : 0; }

    void post(std::function<void()> task)
    {
        std::lock_guard lock(mutex);
        tasks.push_back(std::move(task));
    }

    void runTasks()
    {
        for (;;) {
            std::function<void()> task;
            {
                std::lock_guard lock(mutex);
                if (tasks.empty())
                    return;
                task = std::move(tasks.front());
                tasks.pop_front();
            }
            task();
        }
    }

    void run();
    void handle(const AVFrame* frame, double hostMs);
    void preview(const AVFrame* frame);
    void write(const AVFrame* frame, double hostMs);
    // Finishes the recording's file, once; `ended` tells that the camera
    // went away while recording (what it recorded is kept).
    void finishRecording(const QString& ended = QString());
};

void FfmpegCameraRecorder::Core::run()
{
    pthread_setname_np(pthread_self(), "kivrel-camera");
    PacketPtr packet = makePacket();
    FramePtr frame = makeFrame();
    const AVStream* stream = input->streams[streamIndex];
    bool ended = false;
    while (!quit.load()) {
        runTasks();
        if (ended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        const int read = av_read_frame(input.get(), packet.get());
        if (read == AVERROR(EAGAIN)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        if (read < 0) {
            ended = true; // the camera went away; queued requests still run
            if (recording) // said now, not at the stop
                finishRecording(read == AVERROR_EOF ? QStringLiteral("camera stopped") : errorText(read));
            continue;
        }
        const double arrivedMs = hostNowMs();
        runTasks(); // requests made while the read waited apply to this frame
        if (packet->stream_index == streamIndex && avcodec_send_packet(decoder.get(), packet.get()) >= 0) {
            while (avcodec_receive_frame(decoder.get(), frame.get()) >= 0) {
                // V4L2 stamps frames on the monotonic clock at capture; other
                // sources (test patterns) count from zero: take the arrival.
                double ms = arrivedMs;
                if (frame->best_effort_timestamp != AV_NOPTS_VALUE) {
                    const double stamped = double(av_rescale_q(frame->best_effort_timestamp,
                                               stream->time_base, AVRational { 1, 1000000 }))
                        / 1000.0;
                    if (std::abs(stamped - arrivedMs) < 1000)
                        ms = stamped;
                }
                handle(frame.get(), ms);
                av_frame_unref(frame.get());
            }
        }
        av_packet_unref(packet.get());
    }
    runTasks();
    if (writer) // the recorder went away while recording: nothing is kept
        writer->discard();
}

bool FfmpegCameraRecorder::previewDue(double lastPreviewMs, double nowMs)
{
    return nowMs - lastPreviewMs > kPreviewIntervalMs;
}

void FfmpegCameraRecorder::Core::handle(const AVFrame* frame, double hostMs)
{
    const double now = hostNowMs();
    if (previewDue(lastPreviewMs, now)) {
        lastPreviewMs = now;
        preview(frame);
    }
    if (recording && !paused && writer && !writerFailed)
        write(frame, hostMs);
}

void FfmpegCameraRecorder::Core::preview(const AVFrame* frame)
{
    const QSize size = previewSize(QSize(frame->width, frame->height));
    if (size.isEmpty())
        return;
    QImage image = scalerImage(size, QImage::Format_RGB32);
    if (image.isNull())
        return;
    uint8_t* dst[4] = { image.bits(), nullptr, nullptr, nullptr };
    const int stride[4] = { static_cast<int>(image.bytesPerLine()), 0, 0, 0 };
    if (!convert(previewSws, frame, dst, stride, size, AV_PIX_FMT_BGRA))
        return;
    onGuiThread(guard, [image](FfmpegCameraRecorder* r) { Q_EMIT r->previewFrame(image); });
}

void FfmpegCameraRecorder::Core::write(const AVFrame* frame, double hostMs)
{
    if (!wroteFirst) {
        // Started by the first frame; a writer that cannot start is not
        // tried again for later frames.
        if (!writer->begin(&writerError)) {
            writerFailed = true;
            return;
        }
        firstMs = hostMs;
        wroteFirst = true;
    }
    const double t = hostMs - firstMs - pausedTotal;
    if (t < 0)
        return;
    FramePtr out = makeFrame();
    out->format = AV_PIX_FMT_YUV420P;
    out->width = kRecordSize.width();
    out->height = kRecordSize.height();
    if (av_frame_get_buffer(out.get(), 0) < 0
        || !convert(recordSws, frame, out->data, out->linesize, kRecordSize, AV_PIX_FMT_YUV420P))
        return;
    if (!writer->writeVideo(out.get(), t, &writerError))
        writerFailed = true;
}

void FfmpegCameraRecorder::Core::finishRecording(const QString& ended)
{
    if (!recording && !writer)
        return; // finished already, when the camera went away
    recording = false;
    paused = false;
    const double first = wroteFirst ? firstMs : 0;
    bool ok = false;
    QString error;
    if (writer && wroteFirst && !writerFailed) {
        ok = writer->finish(&error);
        if (!ok && error.isEmpty())
            error = QStringLiteral("finishWriting");
    } else {
        if (writer)
            writer->discard();
        error = wroteFirst ? (writerError.isEmpty() ? QStringLiteral("finishWriting") : writerError)
                           : QStringLiteral("no camera frames");
    }
    writer.reset();
    if (!ended.isEmpty())
        error = ended;
    const QString file = path;
    const bool byItself = !ended.isEmpty();
    onGuiThread(guard, [ok, file, first, error, byItself](FfmpegCameraRecorder* r) {
        if (byItself) { // a later stopRecording() has nothing to finish
            r->m_recording = false;
            r->m_paused = false;
        }
        Q_EMIT r->recordingFinished(ok, file, first, error);
    });
}

FfmpegCameraRecorder::FfmpegCameraRecorder(QObject* parent, CameraInput input)
    : ICameraRecorder(parent)
    , m_input(std::move(input))
{ }

FfmpegCameraRecorder::~FfmpegCameraRecorder()
{
    if (m_core) {
        m_core->quit = true;
        if (m_core->thread.joinable())
            m_core->thread.join();
    }
}

QSize FfmpegCameraRecorder::previewSize(const QSize& frame)
{
    const int width = std::min(frame.width(), 480);
    return QSize(width, width * frame.height() / std::max(frame.width(), 1));
}

bool FfmpegCameraRecorder::usesDevice() const
{
    return m_input.format == QLatin1String("video4linux2") || m_input.format == QLatin1String("v4l2");
}

bool FfmpegCameraRecorder::deviceAvailable() const
{
    return !usesDevice() || QFile::exists(m_input.url);
}

bool FfmpegCameraRecorder::authorized() const
{
    if (!usesDevice() || !QFile::exists(m_input.url))
        return true;
    return ::access(QFile::encodeName(m_input.url).constData(), R_OK | W_OK) == 0;
}

void FfmpegCameraRecorder::requestAccess(std::function<void(bool)> done)
{
    if (!done)
        return;
    // Device access is given by the system's groups; nothing to ask.
    QPointer<FfmpegCameraRecorder> guard(this);
    onGuiThread(
        guard, [done = std::move(done)](FfmpegCameraRecorder* recorder) { done(recorder->authorized()); });
}

bool FfmpegCameraRecorder::startPreview(QString* error)
{
    if (m_previewing)
        return true;
    auto refuse = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!authorized())
        return refuse(QStringLiteral("camera not authorized"));
    if (!deviceAvailable())
        return refuse(QStringLiteral("no camera"));

    static const bool registered = [] {
        avdevice_register_all();
        quietLibraries();
        return true;
    }();
    Q_UNUSED(registered)
    const AVInputFormat* format = av_find_input_format(m_input.format.toUtf8().constData());
    if (!format)
        return refuse(QStringLiteral("camera input"));

    auto core = std::make_shared<Core>();
    core->guard = this;
    auto open = [&](bool withFormat, QString* why) {
        AVFormatContext* raw = avformat_alloc_context();
        raw->interrupt_callback.callback = &Core::interrupt;
        raw->interrupt_callback.opaque = core.get();
        AVDictionary* options = nullptr;
        for (auto it = m_input.options.cbegin(); it != m_input.options.cend(); ++it) {
            if (withFormat || it.key() != QLatin1String("input_format"))
                av_dict_set(&options, it.key().toUtf8().constData(), it.value().toUtf8().constData(), 0);
        }
        const int result
            = avformat_open_input(&raw, QFile::encodeName(m_input.url).constData(), format, &options);
        av_dict_free(&options);
        if (result < 0) {
            *why = errorText(result);
            return false;
        }
        core->input.reset(raw);
        return true;
    };
    QString why;
    // A camera without MJPEG is opened in whatever format it offers.
    if (!open(true, &why) && !(m_input.options.contains(QStringLiteral("input_format")) && open(false, &why)))
        return refuse(why.isEmpty() ? QStringLiteral("camera input") : why);
    if (avformat_find_stream_info(core->input.get(), nullptr) < 0)
        return refuse(QStringLiteral("cannot add camera input"));
    const AVCodec* codec = nullptr;
    core->streamIndex = av_find_best_stream(core->input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (core->streamIndex < 0 || !codec)
        return refuse(QStringLiteral("cannot add camera input"));
    core->decoder.reset(avcodec_alloc_context3(codec));
    if (avcodec_parameters_to_context(core->decoder.get(), core->input->streams[core->streamIndex]->codecpar)
            < 0
        || avcodec_open2(core->decoder.get(), codec, nullptr) < 0)
        return refuse(QStringLiteral("cannot add camera output"));

    m_core = core;
    core->thread = std::thread([raw = core.get()] { raw->run(); });
    m_previewing = true;
    return true;
}

void FfmpegCameraRecorder::stopPreview()
{
    if (!m_previewing || !m_core)
        return;
    if (m_recording)
        stopRecording(); // still reported by recordingFinished
    m_core->quit = true;
    if (m_core->thread.joinable())
        m_core->thread.join(); // runs the queued stop first
    m_core.reset();
    m_previewing = false;
}

bool FfmpegCameraRecorder::startRecording(const QString& path, QString* error)
{
    if (!m_core || !m_previewing) {
        if (error)
            *error = QStringLiteral("camera preview not started");
        return false;
    }
    if (m_recording)
        return true;
    // Written beside `path` and renamed over it only when complete.
    auto writer
        = std::make_shared<std::unique_ptr<RecordingMp4Writer>>(std::make_unique<RecordingMp4Writer>());
    QString why;
    if (!(*writer)->open(path, kRecordSize, kRecordFps, kRecordBitRate, &why)) {
        if (error)
            *error = why.isEmpty() ? QStringLiteral("camera writer") : why;
        return false;
    }
    Core* core = m_core.get();
    core->post([core, writer, path] {
        core->writer = std::move(*writer);
        core->path = path;
        core->wroteFirst = false;
        core->writerFailed = false;
        core->writerError.clear();
        core->paused = false;
        core->pausedTotal = 0;
        core->recording = true;
    });
    m_recording = true;
    m_paused = false;
    return true;
}

void FfmpegCameraRecorder::pauseRecording()
{
    if (!m_recording || m_paused || !m_core)
        return;
    m_paused = true;
    const double now = hostNowMs();
    Core* core = m_core.get();
    core->post([core, now] {
        core->paused = true;
        core->pauseBegan = now;
    });
}

void FfmpegCameraRecorder::resumeRecording()
{
    if (!m_recording || !m_paused || !m_core)
        return;
    m_paused = false;
    const double now = hostNowMs();
    Core* core = m_core.get();
    core->post([core, now] {
        if (!core->paused)
            return;
        core->pausedTotal += now - core->pauseBegan;
        core->paused = false;
    });
}

void FfmpegCameraRecorder::stopRecording()
{
    if (!m_recording || !m_core)
        return;
    m_recording = false;
    m_paused = false;
    Core* core = m_core.get();
    core->post([core] { core->finishRecording(); });
}

std::unique_ptr<ICameraRecorder> backends::makeCameraRecorder(QObject* parent)
{
    return std::make_unique<FfmpegCameraRecorder>(parent);
}

} // namespace kivrel::platform
