#include "platform/AudioPlayer.h"
#include "platform/linux/Backends.h"

#include "platform/linux/media/FfmpegAudioTrack.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <memory>
#include <vector>

namespace kivrel::platform {
namespace {

using ffmpeg::AudioTrackReader;
using ffmpeg::kAudioRate;

// Mixes the chosen tracks of a file, from a position, into 16-bit stereo for
// the audio sink, counting what it handed out so that the position is known.
class TrackMixer final : public QIODevice {
public:
    TrackMixer(const QString& path, const QList<int>& tracks, double fromSeconds)
        : m_from(fromSeconds)
    {
        for (const int track : tracks) {
            auto reader = std::make_unique<AudioTrackReader>();
            if (reader->open(path, track, fromSeconds, nullptr))
                m_readers.push_back(std::move(reader));
        }
    }

    double position() const { return m_from + double(m_framesOut) / kAudioRate; }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 4096 + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const int frames = static_cast<int>(std::min<qint64>(maxSize / 4, 8192));
        if (frames <= 0)
            return 0;
        m_mix.assign(size_t(frames) * 2, 0);
        m_chunk.resize(size_t(frames) * 2);
        int longest = 0;
        for (const auto& reader : m_readers) {
            const int got = reader->read(m_chunk.data(), frames);
            longest = std::max(longest, got);
            for (int i = 0; i < got * 2; ++i)
                m_mix[size_t(i)] += m_chunk[size_t(i)];
        }
        if (longest == 0) // the end: silence keeps the sink fed until pause
            longest = frames;
        auto* out = reinterpret_cast<int16_t*>(data);
        for (int i = 0; i < longest * 2; ++i)
            out[i] = static_cast<int16_t>(std::clamp(m_mix[size_t(i)], -32768, 32767));
        m_framesOut += longest;
        return qint64(longest) * 4;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    double m_from = 0;
    qint64 m_framesOut = 0;
    std::vector<std::unique_ptr<AudioTrackReader>> m_readers;
    std::vector<int32_t> m_mix;
    std::vector<int16_t> m_chunk;
};

class FfmpegAudioPlayer final : public IAudioPlayer {
public:
    ~FfmpegAudioPlayer() override { stopSink(); }

    bool open(const QString& path) override
    {
        stopSink();
        m_path = path;
        m_trackCount = std::max(0, AudioTrackReader::countTracks(path));
        return m_trackCount > 0;
    }

    bool hasAudio() const override { return m_trackCount > 0; }

    void setTracks(const QList<int>& tracks) override
    {
        const bool wasPlaying = m_playing;
        const double position = currentPosition();
        m_tracks = tracks;
        if (wasPlaying && hasAudio())
            play(position);
    }

    void play(double fromSeconds) override
    {
        if (!hasAudio())
            return;
        stopSink();
        QList<int> chosen;
        for (int i = 0; i < m_trackCount; ++i) {
            if (m_tracks.isEmpty() || m_tracks.contains(i))
                chosen.append(i);
        }
        m_mixer = std::make_unique<TrackMixer>(m_path, chosen, std::max(fromSeconds, 0.0));
        m_mixer->open(QIODevice::ReadOnly);
        QAudioFormat format;
        format.setSampleRate(kAudioRate);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        m_sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
        m_sink->setVolume(m_volume);
        m_sink->start(m_mixer.get());
        m_playing = true;
    }

    void pause() override
    {
        m_pausedAt = currentPosition();
        stopSink();
        m_playing = false;
    }

    void setVolume(double volume) override
    {
        m_volume = volume < 0 ? 0.0 : std::min(volume, 1.0);
        if (m_sink)
            m_sink->setVolume(m_volume);
    }

    double volume() const { return m_volume; }

private:
    double currentPosition() const
    {
        if (!m_mixer)
            return m_pausedAt;
        // What the sink still holds has not been heard yet.
        const qint64 buffered = m_sink ? m_sink->bufferSize() - m_sink->bytesFree() : 0;
        return std::max(
            0.0, m_mixer->position() - double(std::max<qint64>(buffered, 0)) / (4.0 * kAudioRate));
    }

    void stopSink()
    {
        if (m_sink)
            m_sink->stop();
        m_sink.reset();
        m_mixer.reset();
    }

    QString m_path;
    int m_trackCount = 0;
    QList<int> m_tracks;
    double m_volume = 1.0;
    double m_pausedAt = 0;
    bool m_playing = false;
    std::unique_ptr<TrackMixer> m_mixer;
    std::unique_ptr<QAudioSink> m_sink;
};

} // namespace

std::unique_ptr<IAudioPlayer> backends::makeAudioPlayer()
{
    return std::make_unique<FfmpegAudioPlayer>();
}

} // namespace kivrel::platform
