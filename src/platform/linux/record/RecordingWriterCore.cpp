#include "platform/linux/record/RecordingWriterCore.h"

#include "platform/HostClock.h"

#include <algorithm>
#include <cmath>

namespace kivrel::platform {

using namespace ffmpeg;

namespace {

constexpr int kMaxQueuedFrames = 3; // frames waiting for the encoder
constexpr size_t kMaxPendingFrames = 30; // frames held before the file starts
constexpr size_t kMaxPendingAudio = 200; // audio chunks held before it starts
constexpr double kStartWaitMs = 600; // longest wait for the audio formats
constexpr double kAudioSlackMs = 100; // disagreement of audio stamps absorbed
constexpr double kAudioLagMs = 2000; // a silent source is padded this far behind
constexpr double kFramesPerMs = kAudioRate / 1000.0;

} // namespace

RecordingWriterCore::RecordingWriterCore() = default;

RecordingWriterCore::~RecordingWriterCore() = default;

bool RecordingWriterCore::prepareWriter(const WriterCoreConfig& config, QString* error)
{
    m_config = config;
    QString failure;
    if (!m_writer.open(config.outputPath, config.outSize, config.fps,
            recordingBitRate(config.outSize.width(), config.outSize.height(), config.fps), &failure)) {
        if (error)
            *error = failure.isEmpty() ? QStringLiteral("cannot create writer") : failure;
        return false;
    }
    m_prepared = true;
    return true;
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

bool RecordingWriterCore::videoBusy() const
{
    return m_queuedFrames.load() >= kMaxQueuedFrames;
}

bool RecordingWriterCore::appendVideo(FramePtr frame, double hostMs)
{
    if (!frame)
        return false;
    if (m_queuedFrames.load() >= kMaxQueuedFrames) {
        ++m_framesDropped;
        return false;
    }
    ++m_queuedFrames;
    // std::function needs a copyable task: the frame travels as a raw
    // pointer owned by the task until it runs.
    AVFrame* raw = frame.release();
    m_queue.post([this, raw, hostMs] {
        --m_queuedFrames;
        handleVideo(FramePtr(raw), hostMs);
    });
    return true;
}

void RecordingWriterCore::appendAudio(SampleKind kind, std::vector<float> interleaved, double hostMs)
{
    auto shared = std::make_shared<std::vector<float>>(std::move(interleaved));
    m_queue.post([this, kind, shared, hostMs] { handleAudio(kind, std::move(*shared), hostMs); });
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
        m_failed = true;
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
        m_paused = false;
        m_pauses.append({ m_pauseBegan, std::max(now, m_pauseBegan) });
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
    m_failed = true;
    m_errorText = text;
}

void RecordingWriterCore::handleVideo(FramePtr frame, double hostMs)
{
    if (m_stopping || m_failed || !m_prepared)
        return;
    double t = 0;
    if (!retime(hostMs, m_paused ? m_pauseBegan : -1, m_pauses, &t))
        return;
    if (!m_haveFirstVideo) {
        m_haveFirstVideo = true;
        m_firstVideoMs = t;
        m_waitDeadlineMs = static_cast<qint64>(hostNowMs() + kStartWaitMs);
    }
    if (!m_writing) {
        m_pendingVideo.emplace_back(std::move(frame), t);
        if (m_pendingVideo.size() > kMaxPendingFrames)
            m_pendingVideo.erase(m_pendingVideo.begin() + 1); // keep the first: it starts the file
        startWritingIfReady(hostNowMs() > double(m_waitDeadlineMs));
        return;
    }
    writeVideo(frame.get(), t);
}

void RecordingWriterCore::handleAudio(SampleKind kind, std::vector<float> samples, double hostMs)
{
    if (m_stopping || m_failed || !m_prepared || samples.size() < 2)
        return;
    const bool mic = kind == SampleKind::Microphone;
    if ((mic && (!m_config.wantMic || m_micMuted.load()))
        || (kind == SampleKind::SystemAudio && !m_config.wantSysAudio))
        return;
    double t = 0;
    if (!retime(hostMs, m_paused ? m_pauseBegan : -1, m_pauses, &t))
        return;
    if (!m_writing) {
        (mic ? m_gotMicFormat : m_gotSysFormat) = true;
        std::deque<PendingAudio>& pending = mic ? m_pendingMic : m_pendingSys;
        pending.push_back({ std::move(samples), t });
        if (pending.size() > kMaxPendingAudio)
            pending.pop_front();
        startWritingIfReady(false);
        return;
    }
    if (mic)
        reportMicLevel(samples);
    writeAudio(mic ? m_micTrack : m_sysTrack, samples, t);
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
        m_sysTrack = m_writer.addAudioTrack(128000, nullptr);
    if (m_gotMicFormat)
        m_micTrack = m_writer.addAudioTrack(96000, nullptr);
    QString failure;
    if (!m_writer.begin(&failure)) {
        fail(failure.isEmpty() ? QStringLiteral("startWriting failed") : failure);
        m_pendingVideo.clear();
        return;
    }
    m_sessionStartMs = m_firstVideoMs;
    m_writing = true;

    auto video = std::move(m_pendingVideo);
    for (auto& [frame, ms] : video)
        writeVideo(frame.get(), ms);
    auto sys = std::move(m_pendingSys);
    for (const PendingAudio& chunk : sys)
        writeAudio(m_sysTrack, chunk.samples, chunk.ms);
    auto mic = std::move(m_pendingMic);
    for (const PendingAudio& chunk : mic)
        writeAudio(m_micTrack, chunk.samples, chunk.ms);

    if (onFirstFrame) {
        auto callback = std::move(onFirstFrame);
        onFirstFrame = nullptr;
        callback();
    }
}

void RecordingWriterCore::writeVideo(AVFrame* frame, double ms)
{
    if (m_failed)
        return;
    QString failure;
    if (!m_writer.writeVideo(frame, ms - m_sessionStartMs, &failure)) {
        fail(failure.isEmpty() ? QStringLiteral("append video failed") : failure);
        return;
    }
    m_lastVideoMs = ms;
    m_wroteVideo = true;
    ++m_framesWritten;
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

void RecordingWriterCore::writeAudio(int track, const std::vector<float>& samples, double ms)
{
    if (track < 0 || m_failed)
        return;
    const auto frames = static_cast<qint64>(samples.size() / 2);
    const qint64 at = std::llround((ms - m_sessionStartMs) * kFramesPerMs);
    const qint64 written = m_writer.audioFramesWritten(track);
    const auto slack = static_cast<qint64>(kAudioSlackMs * kFramesPerMs);
    qint64 skip = 0;
    if (at > written + slack) {
        m_writer.writeSilence(track, at - written, nullptr); // a gap in the source
    } else if (at < written - slack) {
        skip = std::min(frames, written - at); // before the start, or overlapping
    }
    if (skip < frames) {
        m_writer.writeAudio(track, samples.data() + 2 * skip, static_cast<int>(frames - skip), nullptr);
    }
}

void RecordingWriterCore::reportMicLevel(const std::vector<float>& samples)
{
    if (!onMicLevel)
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
        // Every track runs to the end of the last frame.
        padAudioTo(m_lastVideoMs - m_sessionStartMs + 1000.0 / std::max(1, m_config.fps));
        QString failure;
        outcome.ok = m_writer.finish(&failure);
        if (!outcome.ok)
            outcome.error = failure.isEmpty() ? QStringLiteral("finishWriting failed") : failure;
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
    if (callback)
        callback(outcome);
}

} // namespace kivrel::platform
