#pragma once

// The moving parts of a video export: where finished frames go (MP4 writer
// or GIF stream), the camera video decoded forward beside the source, and
// the paint workers that compose frames in parallel while the encoder takes
// them in order on the exporting thread.

#include <QImage>
#include <QSize>
#include <QString>
#include <QTransform>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kivrel::platform {
class IVideoReader;
struct VideoWriterOptions;
} // namespace kivrel::platform

namespace kivrel::video {

struct VideoEffects;
struct VideoScene;

class FrameSink {
public:
    virtual ~FrameSink() = default;
    // False with *error when the frame is refused; nothing more is added then.
    // `zoomed`: the frame shows the recording zoomed in (or zooming): its
    // picture moves by fractions of a pixel or is enlarged and smooth, so a
    // change of a level or two is the picture's, not a decoder's noise.
    virtual bool add(const QImage& image, double seconds, bool zoomed, QString* error) = 0;
    // Completes the file and puts it in place when `keep`; otherwise (or on
    // failure) removes every temporary file. False with *error on failure.
    virtual bool finish(bool keep, QString* error) = 0;
};

// Null with *error when the output cannot be started.
std::unique_ptr<FrameSink> makeMp4Sink(const platform::VideoWriterOptions& options, QString* error);
std::unique_ptr<FrameSink> makeGifSink(
    const QSize& size, int delay, const QString& temporaryPath, const QString& outputPath, QString* error);

// What every paint worker draws from; read only while the export runs.
struct ExportJob {
    const VideoEffects* effects = nullptr;
    const VideoScene* scene = nullptr;
    QSize canvas; // layout canvas size
    QSize picture; // drawn size (canvas scaled to at most the export limit)
    QSize output; // handed to the sink (GIF: scaled down further)
    bool gif = false; // converts to RGBA8888 for the GIF encoder
    // With `placed`, canvas units go to the picture through `place` (the
    // recording at 100 %) instead of being stretched to it.
    QTransform place;
    bool placed = false;
};

// Composes one frame of the job into a new image.
QImage composeFrame(const ExportJob& job, const QImage& frame, const QImage& camera, double timeMs);
// Whether the output frame at source time `timeMs` shows the recording
// (frames of `frameSize`) zoomed in, or on its way in or out.
bool shownZoomed(const ExportJob& job, const QSize& frameSize, double timeMs);

// A camera video read forward from `fromSec` on its own thread, sampled on
// the export's frame grid.
class CameraFeed {
public:
    CameraFeed(
        platform::IVideoReader* reader, const QSize& maxSize, double fromSec, double toSec, double fps);
    ~CameraFeed();
    CameraFeed(const CameraFeed&) = delete;
    CameraFeed& operator=(const CameraFeed&) = delete;

    // The latest camera frame not later than `seconds`; times must not
    // decrease between calls.
    QImage frameAt(double seconds);

private:
    void stop();

    platform::IVideoReader* m_reader;
    QSize m_maxSize;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<QImage, double>> m_queue;
    bool m_done = false;
    bool m_stop = false;
    bool m_delivered = false;
    QImage m_current;
    std::thread m_thread;
};

// Frames submitted in order are painted by worker threads and handed to the
// sink in the same order on the submitting thread, which also reports
// progress.
class ExportRun {
public:
    ExportRun(const ExportJob& job, FrameSink& sink, int threads, std::function<bool(double)> progress,
        double keptMs);
    ~ExportRun();
    ExportRun(const ExportRun&) = delete;
    ExportRun& operator=(const ExportRun&) = delete;

    // False once the export stops (cancelled or a frame refused).
    bool submit(const QImage& frame, const QImage& camera, double timeMs, double outputMs);
    // Hands over every frame still in work; false when the export stopped.
    bool drain();

    bool stopped() const { return m_cancelled || m_failed; }
    bool cancelled() const { return m_cancelled; }
    bool failed() const { return m_failed; }
    QString frameError() const { return m_frameError; }

private:
    struct Work {
        qint64 number = 0;
        QImage frame;
        QImage camera;
        double timeMs = 0;
    };
    void workerLoop();
    bool emitNext();

    const ExportJob& m_job;
    FrameSink& m_sink;
    std::function<bool(double)> m_progress;
    double m_keptMs = 0;
    qint64 m_window = 1;

    std::mutex m_mutex;
    std::condition_variable m_workReady;
    std::condition_variable m_resultReady;
    std::deque<Work> m_work;
    std::map<qint64, QImage> m_results;
    struct Emit {
        double outputMs = 0;
        bool zoomed = false;
    };
    std::map<qint64, Emit> m_emits; // submitting thread only
    bool m_quit = false;
    std::vector<std::thread> m_workers;

    qint64 m_submitted = 0;
    qint64 m_emitted = 0;
    bool m_cancelled = false;
    bool m_failed = false;
    QString m_frameError;
};

} // namespace kivrel::video
