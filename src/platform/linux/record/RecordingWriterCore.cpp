#include "platform/linux/record/RecordingWriterCore.h"

#include "platform/HostClock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kivrel::platform {

using namespace ffmpeg;

namespace {

// Pictures waiting for the encoder: enough to ride out half a second of a
// busy encoder (a key frame, a fragment written, a moment without a core),
// at most this much memory, and never fewer than three. Half a second of 4K
// fits: with a quarter of it, a busy machine dropped frames at 4K while the
// encoder kept up on average. A repeated frame shares its picture with the
// one before and takes no room of its own: with repeats the queue holds up
// to two seconds of frames. At 4K the encoder needs a second or two to come
// up to speed (its first frames take several times as long as later ones);
// counted with the pictures, the repeats of a still stretch filled the queue
// then and changed frames were dropped.
constexpr qint64 kMaxQueuedBytes = qint64(192) << 20;
constexpr int kMinQueuedFrames = 3;
constexpr int kMaxQueuedSeconds = 2;
constexpr size_t kMaxPendingFrames = 30; // frames held before the file starts
constexpr size_t kMaxPendingAudio = 200; // audio chunks held before it starts
constexpr size_t kMaxHeldAudio = 500; // chunks held until their time, per source
constexpr double kStartWaitMs = 600; // longest wait for the audio formats
constexpr double kAudioSlackMs = 100; // disagreement of audio stamps absorbed
constexpr double kAudioLagMs = 2000; // a silent source is padded this far behind
constexpr double kFramesPerMs = kAudioRate / 1000.0;

int queuedPicturesAtMost(const WriterCoreConfig& config)
{
    const qint64 frameBytes
        = std::max<qint64>(1, qint64(config.outSize.width()) * config.outSize.height() * 3 / 2);
    return static_cast<int>(
        std::max<qint64>(kMinQueuedFrames, std::min<qint64>(kMaxQueuedBytes / frameBytes, config.fps / 2)));
}

int queuedFramesAtMost(const WriterCoreConfig& config)
{
    return std::max(queuedPicturesAtMost(config), config.fps * kMaxQueuedSeconds);
}

} // namespace

RecordingWriterCore::RecordingWriterCore() = default;

RecordingWriterCore::~RecordingWriterCore() = default;

bool RecordingWriterCore::prepareWriter(const WriterCoreConfig& config, QString* error)
{
    m_config = config;
    QString failure;
    const bool opened = m_writer.open(config.outputPath, config.outSize, config.fps,
        recordingBitRate(config.outSize.width(), config.outSize.height(), config.fps), &failure);
    if (!opened) {
        if (error)
            *error = failure.isEmpty() ? QStringLiteral("cannot create writer") : failure;
        return false;
    }
    setQueueDepth(config);
    m_prepared = true;
    return true;
}

void RecordingWriterCore::prepareWriterAhead(const WriterCoreConfig& config)
{
    // The queue's depth is known now: frames that come before the encoder
    // is open are not dropped for a queue still at its default.
    setQueueDepth(config);
    m_queue.post([this, config] {
        QString failure;
        if (!prepareWriter(config, &failure))
            fail(failure);
    });
}

bool RecordingWriterCore::retime(
    double t, double openSince, const QList<std::pair<double, double>>& pauses, double* out)
{
    if (openSince >= 0 && t >= openSince)
        return false;
    double offset = 0;
    for (const auto& [start, end] : pauses) {
        if (start <= t && t < end)
            return false;
        if (t >= end)
            offset += end - start;
    }
    *out = t - offset;
    return true;
}

double RecordingWriterCore::micLevel(const float* samples, size_t count)
{
    if (count == 0)
        return 0;
    double sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += double(samples[i]) * double(samples[i]);
    const double rms = std::sqrt(sum / double(count));
    const double db = 20.0 * std::log10(std::max(rms, 0.000001));
    return std::clamp((db + 50.0) / 44.0, 0.0, 1.0);
}

// --- entry points (any thread) ---

void RecordingWriterCore::setQueueDepth(const WriterCoreConfig& config)
{
    m_maxQueuedPictures = queuedPicturesAtMost(config);
    m_maxQueuedFrames = queuedFramesAtMost(config);
}

bool RecordingWriterCore::videoBusy() const
{
    return m_queuedFrames.load() >= m_maxQueuedFrames;
}

bool RecordingWriterCore::picturesBusy() const
{
    return videoBusy() || m_queuedPictures.load() >= m_maxQueuedPictures;
}

bool RecordingWriterCore::appendVideo(FramePtr frame, double hostMs, bool repeat)
{
    if (!frame)
        return false;
    if (repeat ? videoBusy() : picturesBusy()) {
        ++m_framesDropped;
        return false;
    }
    ++m_queuedFrames;
    if (!repeat)
        ++m_queuedPictures;
    // std::function needs a copyable task: the frame travels as a raw
    // pointer owned by the task until it runs.
    AVFrame* raw = frame.release();
    const double postedMs = hostNowMs();
    m_queue.post([this, raw, hostMs, postedMs, repeat] {
        --m_queuedFrames;
        if (!repeat)
            --m_queuedPictures;
        handleVideo(FramePtr(raw), hostMs, postedMs, repeat);
    });
    return true;
}

void RecordingWriterCore::appendAudio(SampleKind kind, std::vector<float> interleaved, double hostMs)
{
    auto shared = std::make_shared<std::vector<float>>(std::move(interleaved));
    const double postedMs = hostNowMs();
    m_queue.post(
        [this, kind, shared, hostMs, postedMs] { handleAudio(kind, std::move(*shared), hostMs, postedMs); });
}

void RecordingWriterCore::audioSourceReady(SampleKind kind)
{
    m_queue.post([this, kind] {
        if (m_writing || m_stopping)
            return;
        if (kind == SampleKind::SystemAudio && m_config.wantSysAudio)
            m_gotSysFormat = true;
        if (kind == SampleKind::Microphone && m_config.wantMic)
            m_gotMicFormat = true;
        startWritingIfReady(false);
    });
}

void RecordingWriterCore::streamFailed(const QString& error)
{
    m_queue.post([this, error] {
        if (m_stopping)
            return;
        m_sourceStopped = true;
        if (!m_failed)
            m_errorText = error.isEmpty() ? QStringLiteral("stream stopped") : error;
    });
    finishWriting();
}

void RecordingWriterCore::pauseNow()
{
    const double now = hostNowMs();
    m_queue.post([this, now] {
        if (m_paused)
            return;
        releaseAudio(now); // what was before the pause is written
        m_paused = true;
        m_pauseBegan = now;
    });
}

void RecordingWriterCore::resumeNow()
{
    const double now = hostNowMs();
    m_queue.post([this, now] {
        if (!m_paused)
            return;
        releaseAudio(now); // what lies in the pause is dropped
        m_paused = false;
        m_pauses.append({ m_pauseBegan, std::max(now, m_pauseBegan) });
    });
}

void RecordingWriterCore::setMicMuted(bool muted)
{
    m_micMutedNow.store(muted);
    const double now = hostNowMs();
    m_queue.post([this, muted, now] {
        if (muted == (m_muteBegan >= 0))
            return;
        if (muted) {
            m_muteBegan = now;
        } else {
            m_mutes.append({ m_muteBegan, std::max(now, m_muteBegan) });
            m_muteBegan = -1;
        }
    });
}

QList<std::pair<double, double>> RecordingWriterCore::pauseIntervalsMs()
{
    QList<std::pair<double, double>> out;
    m_queue.sync([this, &out] { out = pausesNow(); });
    return out;
}

void RecordingWriterCore::finishWriting()
{
    if (m_finishRequested.exchange(true))
        return; // the file is finished once
    m_queue.post([this] { finishOnQueue(); });
}

// --- on the queue ---

QList<std::pair<double, double>> RecordingWriterCore::pausesNow() const
{
    QList<std::pair<double, double>> out = m_pauses;
    if (m_paused)
        out.append({ m_pauseBegan, std::max(hostNowMs(), m_pauseBegan) });
    return out;
}

void RecordingWriterCore::fail(const QString& text)
{
    if (m_failed)
        return; // the first failure says why
    m_failed = true;
    m_errorText = text;
    m_writeFailed.store(true);
}

void RecordingWriterCore::handleVideo(FramePtr frame, double hostMs, double postedMs, bool repeat)
{
    if (m_stopping || m_failed || !m_prepared)
        return;
    releaseAudio(postedMs);
    double t = 0;
    if (!retime(hostMs, m_paused ? m_pauseBegan : -1, m_pauses, &t))
        return;
    if (!m_haveFirstVideo) {
        m_haveFirstVideo = true;
        m_firstVideoMs = t;
        m_waitDeadlineMs = static_cast<qint64>(hostNowMs() + kStartWaitMs);
    }
    if (!m_writing) {
        m_pendingVideo.push_back({ std::move(frame), t, repeat });
        if (m_pendingVideo.size() > kMaxPendingFrames)
            m_pendingVideo.erase(m_pendingVideo.begin() + 1); // keep the first: it starts the file
        startWritingIfReady(hostNowMs() > double(m_waitDeadlineMs));
        return;
    }
    writeVideo(frame.get(), t, repeat);
}

void RecordingWriterCore::handleAudio(
    SampleKind kind, std::vector<float> samples, double hostMs, double postedMs)
{
    if (m_stopping || m_failed || !m_prepared || samples.size() < 2)
        return;
    const bool mic = kind == SampleKind::Microphone;
    if ((mic && !m_config.wantMic) || (kind == SampleKind::SystemAudio && !m_config.wantSysAudio))
        return;
    if (!m_writing)
        (mic ? m_gotMicFormat : m_gotSysFormat) = true;
    std::deque<PendingAudio>& held = mic ? m_heldMic : m_heldSys;
    held.push_back({ std::move(samples), hostMs });
    if (held.size() > kMaxHeldAudio) {
        // A source whose stamps run ever further ahead: its oldest chunk
        // is placed as things stand.
        PendingAudio oldest = std::move(held.front());
        held.pop_front();
        placeAudio(kind, std::move(oldest.samples), oldest.ms);
    }
    releaseAudio(postedMs);
    if (!m_writing)
        startWritingIfReady(false);
}

void RecordingWriterCore::releaseAudio(double upToMs)
{
    for (SampleKind kind : { SampleKind::SystemAudio, SampleKind::Microphone }) {
        std::deque<PendingAudio>& held = kind == SampleKind::Microphone ? m_heldMic : m_heldSys;
        while (!held.empty() && held.front().ms <= upToMs && !m_failed) {
            PendingAudio chunk = std::move(held.front());
            held.pop_front();
            placeAudio(kind, std::move(chunk.samples), chunk.ms);
        }
    }
}

void RecordingWriterCore::placeAudio(SampleKind kind, std::vector<float> samples, double hostMs)
{
    const bool mic = kind == SampleKind::Microphone;
    double t = 0;
    // A mute cuts the samples taken while it lasted, as a pause would, but
    // leaves the time line alone.
    if (mic && !retime(hostMs, m_muteBegan, m_mutes, &t))
        return;
    if (!retime(hostMs, m_paused ? m_pauseBegan : -1, m_pauses, &t))
        return;
    if (!m_writing) {
        std::deque<PendingAudio>& pending = mic ? m_pendingMic : m_pendingSys;
        pending.push_back({ std::move(samples), t });
        if (pending.size() > kMaxPendingAudio)
            pending.pop_front();
        startWritingIfReady(false);
        return;
    }
    if (mic)
        reportMicLevel(samples);
    writeAudio(mic ? m_micTrack : m_sysTrack, std::move(samples), t);
}

bool RecordingWriterCore::readyToStart() const
{
    return (!m_config.wantSysAudio || m_gotSysFormat) && (!m_config.wantMic || m_gotMicFormat);
}

void RecordingWriterCore::startWritingIfReady(bool force)
{
    if (m_writing || !m_haveFirstVideo || (!readyToStart() && !force))
        return;
    // A source without a format by now is not written.
    if (m_gotSysFormat)
        m_sysTrack = m_writer.addAudioTrack(128000, QStringLiteral("System audio"), nullptr);
    if (m_gotMicFormat)
        m_micTrack = m_writer.addAudioTrack(96000, QStringLiteral("Microphone"), nullptr);
    QString failure;
    if (!m_writer.begin(&failure)) {
        fail(failure.isEmpty() ? QStringLiteral("startWriting failed") : failure);
        m_pendingVideo.clear();
        return;
    }
    m_sessionStartMs = m_firstVideoMs;
    m_writing = true;

    auto video = std::move(m_pendingVideo);
    for (PendingVideo& pending : video)
        writeVideo(pending.frame.get(), pending.ms, pending.repeat);
    auto sys = std::move(m_pendingSys);
    for (PendingAudio& chunk : sys)
        writeAudio(m_sysTrack, std::move(chunk.samples), chunk.ms);
    auto mic = std::move(m_pendingMic);
    for (PendingAudio& chunk : mic)
        writeAudio(m_micTrack, std::move(chunk.samples), chunk.ms);

    if (onFirstFrame) {
        auto callback = std::move(onFirstFrame);
        onFirstFrame = nullptr;
        callback();
    }
}

void RecordingWriterCore::writeVideo(AVFrame* frame, double ms, bool repeat)
{
    if (m_failed)
        return;
    QString failure;
    if (!m_writer.writeVideo(frame, ms - m_sessionStartMs, &failure, repeat)) {
        fail(failure.isEmpty() ? QStringLiteral("append video failed") : failure);
        return;
    }
    m_lastVideoMs = ms;
    m_wroteVideo = true;
    ++m_framesWritten;
    m_framesEncoded = m_writer.framesCoded();
    m_audioEndMs = ms - m_sessionStartMs + 1000.0 / std::max(1, m_config.fps);
    flushAudio(m_sysTrack);
    flushAudio(m_micTrack);
    // A source that delivers nothing (an idle sink) is kept in step with
    // silence, so the file's tracks stay interleaved.
    padAudioTo(ms - m_sessionStartMs - kAudioLagMs);
}

void RecordingWriterCore::padAudioTo(double fileMs)
{
    const qint64 target = static_cast<qint64>(std::floor(fileMs * kFramesPerMs));
    for (int track : { m_sysTrack, m_micTrack }) {
        if (track < 0)
            continue;
        const qint64 missing = target - m_writer.audioFramesWritten(track);
        if (missing > 0)
            m_writer.writeSilence(track, missing, nullptr);
    }
}

void RecordingWriterCore::writeAudio(int track, std::vector<float> samples, double ms)
{
    if (track < 0 || m_failed)
        return;
    std::deque<WaitingAudio>& waiting = m_waiting[track == m_micTrack ? 1 : 0];
    waiting.push_back({ std::move(samples), std::llround((ms - m_sessionStartMs) * kFramesPerMs) });
    flushAudio(track);
    // Frames that stop coming for long (a stalled screen grab) let the
    // audio run ahead rather than pile up.
    while (waiting.size() > kMaxHeldAudio) {
        const WaitingAudio& piece = waiting.front();
        const qint64 written = m_writer.audioFramesWritten(track);
        if (piece.at > written)
            m_writer.writeSilence(track, piece.at - written, nullptr);
        m_writer.writeAudio(track, piece.samples.data(), static_cast<int>(piece.samples.size() / 2), nullptr);
        waiting.pop_front();
    }
}

void RecordingWriterCore::flushAudio(int track)
{
    if (track < 0 || m_failed)
        return;
    std::deque<WaitingAudio>& waiting = m_waiting[track == m_micTrack ? 1 : 0];
    const auto end = static_cast<qint64>(std::floor(m_audioEndMs * kFramesPerMs));
    const auto slack = static_cast<qint64>(kAudioSlackMs * kFramesPerMs);
    while (!waiting.empty()) {
        WaitingAudio& piece = waiting.front();
        const auto frames = static_cast<qint64>(piece.samples.size() / 2);
        const qint64 written = m_writer.audioFramesWritten(track);
        qint64 at = piece.at;
        qint64 skip = 0;
        if (at < 0) {
            // Before the first frame: never in the file. Within the slack
            // below, these samples would start the track and put all of it
            // late against the picture.
            skip = std::min(frames, -at);
            at += skip;
        }
        if (at < written - slack)
            skip += std::min(frames - skip, written - at); // overlapping what is written
        if (at <= written + slack)
            at = written; // close enough: the samples follow on
        const qint64 usable = frames - skip;
        const qint64 count = std::min(usable, end - at);
        if (count > 0) {
            if (at > written)
                m_writer.writeSilence(track, at - written, nullptr); // a gap in the source
            m_writer.writeAudio(track, piece.samples.data() + 2 * skip, static_cast<int>(count), nullptr);
        }
        if (count < usable) {
            // The rest lies past the end: it follows once later frames are in.
            const qint64 done = skip + std::max<qint64>(count, 0);
            piece.samples.erase(piece.samples.begin(), piece.samples.begin() + 2 * done);
            piece.at = at + std::max<qint64>(count, 0);
            return;
        }
        waiting.pop_front();
    }
}

void RecordingWriterCore::reportMicLevel(const std::vector<float>& samples)
{
    // The meter shows the microphone as it is now: a muted one shows
    // nothing, even while samples from before the mute are still written.
    if (!onMicLevel || m_micMutedNow.load())
        return;
    const auto now = static_cast<qint64>(hostNowMs());
    if (m_lastMicLevelAt >= 0 && now - m_lastMicLevelAt < 100)
        return;
    m_lastMicLevelAt = now;
    onMicLevel(micLevel(samples.data(), samples.size()));
}

void RecordingWriterCore::finishOnQueue()
{
    m_stopping = true;
    auto callback = std::move(onFinished);
    onFinished = nullptr;

    WriterCoreOutcome outcome;
    outcome.pauses = pausesNow();
    outcome.hasSystemAudio = m_sysTrack >= 0;
    outcome.hasMicrophone = m_micTrack >= 0;
    if (m_writing && !m_failed) {
        // Every track runs to the end of the last frame, and no further:
        // what was held for later is placed up to there, the rest dropped.
        releaseAudio(std::numeric_limits<double>::infinity());
        padAudioTo(m_audioEndMs);
        QString failure;
        outcome.ok = m_writer.finish(&failure);
        m_framesEncoded = m_writer.framesCoded();
        if (!outcome.ok) {
            outcome.error = failure.isEmpty() ? QStringLiteral("finishWriting failed") : failure;
        } else if (m_sourceStopped) {
            // What came before the stream stopped is a complete file; the
            // recording still failed.
            outcome.ok = false;
            outcome.kept = true;
            outcome.error = m_errorText;
        }
    } else if (m_writing && m_wroteVideo) {
        // A write failed (a full disk): the fragments that reached the
        // file before it are kept when they play.
        outcome.kept = m_writer.keepWritten(nullptr);
        outcome.error = m_errorText;
    } else {
        // Nothing complete to keep: a file already at the output path stays.
        m_writer.discard();
        outcome.error = !m_errorText.isEmpty() ? m_errorText : QStringLiteral("no frames were captured");
    }
    outcome.haveVideo = m_wroteVideo;
    outcome.firstVideoMs = m_firstVideoMs;
    outcome.lastVideoMs = m_lastVideoMs;
    m_pendingVideo.clear();
    m_pendingSys.clear();
    m_pendingMic.clear();
    m_heldSys.clear();
    m_heldMic.clear();
    m_waiting[0].clear();
    m_waiting[1].clear();
    if (callback)
        callback(outcome);
}

} // namespace kivrel::platform
