#pragma once

#include "platform/linux/media/FfmpegCommon.h"
#include "platform/linux/record/RecordingMp4Writer.h"
#include "platform/linux/x11/SerialQueue.h"

#include <QList>
#include <QSize>
#include <QString>

#include <atomic>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace kivrel::platform {

enum class SampleKind { Screen = 0, SystemAudio = 1, Microphone = 2 };

struct WriterCoreConfig {
    QString outputPath;
    bool wantSysAudio = false;
    bool wantMic = false;
    int fps = 30; // already clamped by the recorder
    QSize outSize; // video pixel size
};

// How a recording ended, assembled on the core's queue.
struct WriterCoreOutcome {
    bool ok = false;
    QString error;
    // Not ok, yet the output holds what was written before the failure.
    bool kept = false;
    bool haveVideo = false; // at least one frame was written
    double firstVideoMs = 0; // host ms of the first written frame
    double lastVideoMs = 0; // host ms (pauses removed) of the last one
    bool hasSystemAudio = false;
    bool hasMicrophone = false;
    QList<std::pair<double, double>> pauses;
};

// Receives the samples of one screen recording (frames, system audio,
// microphone), all stamped on the host clock, on its own serial queue and
// writes them into one MP4: it decides when the file's time line begins,
// cuts pauses out of it, meters the microphone and finishes the file once.
//
// Every piece of state below is touched only on the queue, apart from the
// atomics. Entry points may be called from any thread and never block,
// except pauseIntervalsMs().
class RecordingWriterCore {
public:
    RecordingWriterCore();
    ~RecordingWriterCore(); // runs what is queued, then stops the queue
    RecordingWriterCore(const RecordingWriterCore&) = delete;
    RecordingWriterCore& operator=(const RecordingWriterCore&) = delete;

    // Before the stream starts, on the caller's thread: opens the output
    // (a temporary file beside the output path) and the video encoder.
    bool prepareWriter(const WriterCoreConfig& config, QString* error);
    // The same on the queue, so the caller sets up its sources meanwhile:
    // what is handed in before the encoder is open waits behind it. A
    // failure ends the recording as a failed write does (writeFailed(),
    // and the outcome's error says why).
    void prepareWriterAhead(const WriterCoreConfig& config);

    // Callbacks, set before the stream starts; each runs on the queue.
    std::function<void()> onFirstFrame;
    std::function<void(double)> onMicLevel;
    std::function<void(const WriterCoreOutcome&)> onFinished;

    // A complete YUV420P frame of the configured size; a `repeat` shows the
    // picture of the frame before again. False when it was dropped at once
    // because the encoder is still busy with earlier ones.
    bool appendVideo(ffmpeg::FramePtr frame, double hostMs, bool repeat = false);
    // Interleaved 48 kHz stereo float samples; hostMs = the first sample.
    void appendAudio(SampleKind kind, std::vector<float> interleaved, double hostMs);
    // The audio source delivers in a known format from now on (its track
    // can be made even before it sends a sample: an idle sink is silent).
    void audioSourceReady(SampleKind kind);
    // The stream ended on its own; the file is finished with what came
    // before, and reported as failed with the reason.
    void streamFailed(const QString& error);
    // Writing the file failed (a full disk): nothing more is written, and
    // the recording should end.
    bool writeFailed() const { return m_writeFailed.load(); }

    void pauseNow();
    void resumeNow();
    // Closed pauses, plus an open one up to now. Waits for the queue.
    QList<std::pair<double, double>> pauseIntervalsMs();
    // From now on the microphone's samples are (or are no longer) written.
    // The switch takes effect at its host time, as a pause does: samples
    // taken before a mute are kept even when they reach the queue after it.
    void setMicMuted(bool muted);

    // Finishes once; later calls do nothing. onFinished follows on the queue.
    void finishWriting();

    // The encoder's queue is full: a frame handed in now would be dropped.
    bool videoBusy() const;
    // A new picture (not a repeat) handed in now would be dropped: the
    // queue holds as many as its memory allows.
    bool picturesBusy() const;

    int framesWritten() const { return m_framesWritten.load(); }
    // Of them, those coded: a repeat of the picture before mostly lengthens
    // the frame before it instead (see RecordingMp4Writer::writeVideo).
    int framesEncoded() const { return m_framesEncoded.load(); }
    int framesDropped() const { return m_framesDropped.load(); }

    // The pause arithmetic: false when a sample at host time `t` falls in a
    // pause (closed, or open since `openSince` >= 0); else the time with the
    // earlier pauses removed.
    static bool retime(
        double t, double openSince, const QList<std::pair<double, double>>& pauses, double* out);
    // 0..1 from the RMS of the samples: -50 dB and below 0, -6 dB and above 1.
    static double micLevel(const float* samples, size_t count);

private:
    struct PendingAudio {
        std::vector<float> samples;
        double ms = 0;
    };

    // postedMs: the host time the task was posted at. Held audio is released
    // only up to it, never up to the time the queue gets to the task: a pause
    // or resume posted meanwhile is still behind it in the queue.
    void setQueueDepth(const WriterCoreConfig& config);
    void handleVideo(ffmpeg::FramePtr frame, double hostMs, double postedMs, bool repeat);
    void handleAudio(SampleKind kind, std::vector<float> samples, double hostMs, double postedMs);
    // Hands the held chunks that begin at `upToMs` or earlier to
    // placeAudio(), in order.
    void releaseAudio(double upToMs);
    void placeAudio(SampleKind kind, std::vector<float> samples, double hostMs);
    bool readyToStart() const;
    void startWritingIfReady(bool force);
    void writeVideo(AVFrame* frame, double ms, bool repeat);
    void writeAudio(int track, std::vector<float> samples, double ms);
    // Writes the waiting samples of `track` up to the end of the last frame.
    void flushAudio(int track);
    void padAudioTo(double ms);
    void reportMicLevel(const std::vector<float>& samples);
    void fail(const QString& text);
    QList<std::pair<double, double>> pausesNow() const;
    void finishOnQueue();

    RecordingMp4Writer m_writer;
    WriterCoreConfig m_config;
    bool m_prepared = false;

    bool m_writing = false;
    bool m_stopping = false;
    bool m_failed = false; // a write failed
    bool m_sourceStopped = false; // the stream ended on its own
    QString m_errorText;
    bool m_haveFirstVideo = false;
    double m_firstVideoMs = 0;
    double m_lastVideoMs = 0;
    bool m_wroteVideo = false;
    double m_sessionStartMs = 0;
    qint64 m_waitDeadlineMs = 0;
    bool m_gotSysFormat = false;
    bool m_gotMicFormat = false;
    int m_sysTrack = -1;
    int m_micTrack = -1;
    struct PendingVideo {
        ffmpeg::FramePtr frame;
        double ms = 0;
        bool repeat = false;
    };
    std::deque<PendingVideo> m_pendingVideo;
    std::deque<PendingAudio> m_pendingSys;
    std::deque<PendingAudio> m_pendingMic;
    // Chunks stamped later than the host clock when they came (a virtual
    // source hands over seconds ahead): whether they fall in a pause, or
    // after the end, is known only once their time has come.
    std::deque<PendingAudio> m_heldSys;
    std::deque<PendingAudio> m_heldMic;
    // Samples placed on a track's time line (frame `at`) past the end of the
    // last frame: the tracks never run ahead of the video, so a file ends
    // with all its tracks even when a busy machine dropped the last frames.
    struct WaitingAudio {
        std::vector<float> samples;
        qint64 at = 0;
    };
    std::deque<WaitingAudio> m_waiting[2]; // system audio, microphone
    double m_audioEndMs = 0; // file ms of the end of the last frame
    qint64 m_lastMicLevelAt = -1;

    bool m_paused = false;
    double m_pauseBegan = 0;
    QList<std::pair<double, double>> m_pauses;
    double m_muteBegan = -1; // an open mute, since this host time
    QList<std::pair<double, double>> m_mutes;

    std::atomic<bool> m_micMutedNow { false }; // for the level meter only
    std::atomic<bool> m_finishRequested { false };
    std::atomic<bool> m_writeFailed { false };
    std::atomic<int> m_queuedFrames { 0 };
    std::atomic<int> m_queuedPictures { 0 }; // of those, not repeats
    // Both set before the stream starts.
    std::atomic<int> m_maxQueuedFrames { 3 };
    std::atomic<int> m_maxQueuedPictures { 3 };
    std::atomic<int> m_framesWritten { 0 };
    std::atomic<int> m_framesEncoded { 0 };
    std::atomic<int> m_framesDropped { 0 };

    // Last: runs what is still queued and stops before the state goes.
    x11::SerialQueue m_queue { "kivrel-record", x11::SerialQueue::Ending::RunQueued };
};

} // namespace kivrel::platform
