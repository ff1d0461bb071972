#include "video/ExportPipeline.h"

#include "config/AtomicFile.h"
#include "config/FileErrors.h"
#include "platform/VideoReader.h"
#include "platform/VideoWriter.h"
#include "video/VideoExport.h"
#include "video/VideoRenderer.h"
#include "video/gif/GifEncoder.h"

#include <QFile>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cerrno>

namespace kivrel::video {

namespace {

constexpr double kSampleSlackSec = 0.0001;
constexpr qsizetype kCameraQueue = 4;
// Frames in work (source, camera and canvas) stay within about this much
// memory, whatever the number of workers and the picture size.
constexpr double kInFlightBytes = 512.0 * 1024 * 1024;

class Mp4Sink final : public FrameSink {
public:
    Mp4Sink(std::unique_ptr<platform::IVideoWriter> writer, QString temporary)
        : m_writer(std::move(writer))
        , m_temporary(std::move(temporary))
    { }
    ~Mp4Sink() override
    {
        if (m_writer)
            m_writer->cancel();
    }
    bool add(const QImage& image, double seconds, bool, QString* error) override
    {
        if (m_writer->appendFrame(image, seconds))
            return true;
        if (error) {
            *error = m_writer->failure();
            if (error->isEmpty())
                *error = QStringLiteral("encoder rejected frame");
        }
        return false;
    }
    bool finish(bool keep, QString* error) override
    {
        std::unique_ptr<platform::IVideoWriter> writer = std::move(m_writer);
        if (!keep) {
            writer->cancel(); // removes the writer's temporary file
            return false;
        }
        QString reason;
        if (writer->finish(&reason))
            return true;
        QFile::remove(m_temporary); // whatever a failed finish left behind
        if (error)
            *error = reason.isEmpty() ? QStringLiteral("finishWriting failed") : reason;
        return false;
    }

private:
    std::unique_ptr<platform::IVideoWriter> m_writer;
    QString m_temporary;
};

// The frame-difference stream: a decoded video hardly repeats a pixel
// exactly, so pixels within the lossy tolerance of what is shown count as
// unchanged, except in zoomed frames (see GifDiffStreamAddFrame).
class GifSink final : public FrameSink {
public:
    GifSink(GifEncoder::GifDiffStream* stream, int delay, QString temporary, QString output)
        : m_stream(stream)
        , m_delay(delay)
        , m_temporary(std::move(temporary))
        , m_output(std::move(output))
    { }
    ~GifSink() override
    {
        if (m_stream) {
            GifEncoder::GifDiffStreamEnd(m_stream, nullptr);
            QFile::remove(m_temporary);
        }
    }
    bool add(const QImage& image, double, bool zoomed, QString* error) override
    {
        std::string reason;
        errno = 0;
        if (GifEncoder::GifDiffStreamAddFrame(
                m_stream, image.constBits(), 2, image.width(), image.height(), m_delay, &reason, zoomed)
            == 0)
            return true;
        const int written = errno;
        if (error)
            *error
                = isNoRoomError(written) ? writeErrorText(written, m_output) : QString::fromStdString(reason);
        return false;
    }
    bool finish(bool keep, QString* error) override
    {
        std::string reason;
        errno = 0;
        const bool ended = GifEncoder::GifDiffStreamEnd(m_stream, &reason) == 0;
        const int written = errno;
        m_stream = nullptr;
        if (!keep || !ended) {
            QFile::remove(m_temporary);
            if (keep && error)
                *error = isNoRoomError(written) ? writeErrorText(written, m_output)
                                                : QString::fromStdString(reason);
            return false;
        }
        if (replaceWithTemporary(m_temporary, m_output, false))
            return true;
        if (error)
            *error = QStringLiteral("cannot write ") + m_output;
        return false;
    }

private:
    GifEncoder::GifDiffStream* m_stream;
    int m_delay;
    QString m_temporary;
    QString m_output;
};

} // namespace

std::unique_ptr<FrameSink> makeMp4Sink(const platform::VideoWriterOptions& options, QString* error)
{
    std::unique_ptr<platform::IVideoWriter> writer = platform::createVideoWriter();
    QString reason;
    if (!writer || !writer->open(options, &reason)) {
        // A writer that failed to open may have left its file behind.
        QFile::remove(exportTemporaryPathFor(options.path));
        if (error)
            *error = reason.isEmpty() ? QStringLiteral("export failed") : reason;
        return nullptr;
    }
    return std::make_unique<Mp4Sink>(std::move(writer), exportTemporaryPathFor(options.path));
}

std::unique_ptr<FrameSink> makeGifSink(
    const QSize& size, int delay, const QString& temporaryPath, const QString& outputPath, QString* error)
{
    QFile::remove(temporaryPath);
    std::string reason;
    GifEncoder::GifDiffStream* stream = GifEncoder::GifDiffStreamBegin(size.width(), size.height(),
        temporaryPath.toUtf8().toStdString(), 0, &reason, GifEncoder::kLossyTolerance);
    if (!stream) {
        QFile::remove(temporaryPath);
        if (error)
            *error = QString::fromStdString(reason);
        return nullptr;
    }
    return std::make_unique<GifSink>(stream, std::clamp(delay, 1, 65535), temporaryPath, outputPath);
}

bool shownZoomed(const ExportJob& job, const QSize& frameSize, double timeMs)
{
    return frameContext(frameSize, timeMs, *job.effects, *job.scene).zoomed();
}

QImage composeFrame(const ExportJob& job, const QImage& frame, const QImage& camera, double timeMs)
{
    QImage canvas(job.picture, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return canvas;
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        if (job.placed)
            painter.setTransform(job.place);
        else if (job.picture != job.canvas)
            painter.scale(double(job.picture.width()) / job.canvas.width(),
                double(job.picture.height()) / job.canvas.height());
        VideoRenderer::paint(painter, frame, timeMs, *job.effects, *job.scene, camera);
    }
    if (!job.gif)
        return canvas;
    if (job.output != job.picture)
        canvas = canvas.scaled(job.output, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return canvas.convertToFormat(QImage::Format_RGBA8888);
}

CameraFeed::CameraFeed(
    platform::IVideoReader* reader, const QSize& maxSize, double fromSec, double toSec, double fps)
    : m_reader(reader)
    , m_maxSize(maxSize)
{
    const double from = std::max(fromSec, 0.0);
    const double to = std::max(toSec + 1.0 / fps, from);
    m_thread = std::thread([this, from, to, fps] {
        m_reader->readFrames(
            from, to, fps, m_maxSize,
            [this](const QImage& image, double t) {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_stop || m_queue.size() < size_t(kCameraQueue); });
                if (m_stop)
                    return false;
                m_queue.emplace_back(image, t);
                m_changed.notify_all();
                return true;
            },
            nullptr);
        const std::lock_guard lock(m_mutex);
        m_done = true;
        m_changed.notify_all();
    });
}

CameraFeed::~CameraFeed()
{
    stop();
}

void CameraFeed::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        m_changed.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
}

QImage CameraFeed::frameAt(double seconds)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_done || !m_queue.empty(); });
        if (m_queue.empty() || m_queue.front().second > seconds + kSampleSlackSec)
            break;
        m_current = std::move(m_queue.front().first);
        m_delivered = true;
        m_queue.pop_front();
        m_changed.notify_all();
    }
    if (m_done && !m_delivered && m_queue.empty()) {
        // Nothing decoded in the range (it lies past the camera's end): the
        // last picture stands in, as for a single look-up.
        m_delivered = true;
        lock.unlock();
        stop();
        m_current = m_reader->frameAt(seconds, m_maxSize);
    }
    return m_current;
}

ExportRun::ExportRun(
    const ExportJob& job, FrameSink& sink, int threads, std::function<bool(double)> progress, double keptMs)
    : m_job(job)
    , m_sink(sink)
    , m_progress(std::move(progress))
    , m_keptMs(keptMs)
{
    const int count = std::clamp(threads > 0 ? threads : QThread::idealThreadCount(), 1, kMaxPaintWorkers);
    const double jobBytes = 8.0 * std::max(1, job.picture.width()) * std::max(1, job.picture.height());
    m_window = std::clamp(qint64(kInFlightBytes / jobBytes), qint64(2), qint64(count) + 2);
    for (int i = 0; i < count; ++i)
        m_workers.emplace_back([this] { workerLoop(); });
}

ExportRun::~ExportRun()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
        m_work.clear();
        m_workReady.notify_all();
    }
    for (std::thread& worker : m_workers)
        worker.join();
}

void ExportRun::workerLoop()
{
    for (;;) {
        Work work;
        {
            std::unique_lock lock(m_mutex);
            m_workReady.wait(lock, [this] { return m_quit || !m_work.empty(); });
            if (m_quit)
                return;
            work = std::move(m_work.front());
            m_work.pop_front();
        }
        QImage image = composeFrame(m_job, work.frame, work.camera, work.timeMs);
        const std::lock_guard lock(m_mutex);
        m_results.emplace(work.number, std::move(image));
        m_resultReady.notify_all();
    }
}

bool ExportRun::submit(const QImage& frame, const QImage& camera, double timeMs, double outputMs)
{
    if (stopped())
        return false;
    {
        const std::lock_guard lock(m_mutex);
        m_work.push_back(Work { m_submitted, frame, camera, timeMs });
        m_workReady.notify_one();
    }
    m_emits.emplace(m_submitted, Emit { outputMs, shownZoomed(m_job, frame.size(), timeMs) });
    ++m_submitted;
    while (m_submitted - m_emitted >= m_window) {
        if (!emitNext())
            return false;
    }
    return true;
}

bool ExportRun::drain()
{
    while (m_emitted < m_submitted) {
        if (!emitNext())
            return false;
    }
    return !stopped();
}

bool ExportRun::emitNext()
{
    QImage image;
    {
        std::unique_lock lock(m_mutex);
        m_resultReady.wait(lock, [this] { return m_results.count(m_emitted) > 0; });
        auto found = m_results.find(m_emitted);
        image = std::move(found->second);
        m_results.erase(found);
    }
    const Emit pending = m_emits[m_emitted];
    const double outputMs = pending.outputMs;
    m_emits.erase(m_emitted);
    ++m_emitted;
    if (image.isNull()) {
        m_failed = true;
        m_frameError = QStringLiteral("out of memory");
        return false;
    }
    if (!m_sink.add(image, outputMs / 1000, pending.zoomed, &m_frameError)) {
        m_failed = true;
        return false;
    }
    if (m_progress && !m_progress(std::clamp(m_keptMs > 0 ? outputMs / m_keptMs : 1.0, 0.0, 1.0))) {
        m_cancelled = true;
        return false;
    }
    return true;
}

} // namespace kivrel::video
