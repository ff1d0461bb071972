#include "platform/AudioPlayer.h"
#include "platform/linux/Backends.h"

#include "platform/linux/media/FfmpegAudioTrack.h"
#include "platform/linux/media/PulseAudioPlayback.h"

#include <QList>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

namespace kivrel::platform {
namespace {

using ffmpeg::AudioTrackReader;
using ffmpeg::kAudioRate;

// Mixes the chosen tracks of a file, from a position, into 16-bit stereo at
// a volume, counting what it handed out so that the position is known. Read
// on the playback's thread; its position and volume from any.
class TrackMixer {
public:
    TrackMixer(const QString& path, const QList<int>& tracks, double fromSeconds, double volume)
        : m_from(fromSeconds)
        , m_volume(volume)
    {
        for (const int track : tracks) {
            auto reader = std::make_unique<AudioTrackReader>();
            if (reader->open(path, track, fromSeconds, nullptr))
                m_readers.push_back(std::move(reader));
        }
    }

    double position() const { return m_from + double(m_framesOut.load()) / kAudioRate; }
    void setVolume(double volume) { m_volume = volume; }

    size_t read(char* data, size_t maxBytes)
    {
        const int frames = static_cast<int>(std::min<size_t>(maxBytes / 4, 8192));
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
        if (longest == 0) // the end: silence keeps the stream fed until pause
            longest = frames;
        const double volume = m_volume.load();
        auto* out = reinterpret_cast<int16_t*>(data);
        for (int i = 0; i < longest * 2; ++i)
            out[i] = static_cast<int16_t>(
                std::clamp(int(std::lround(m_mix[size_t(i)] * volume)), -32768, 32767));
        m_framesOut += longest;
        return size_t(longest) * 4;
    }

private:
    double m_from = 0;
    std::atomic<qint64> m_framesOut = 0;
    std::atomic<double> m_volume = 1.0;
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
        m_mixer = std::make_unique<TrackMixer>(m_path, chosen, std::max(fromSeconds, 0.0), m_volume);
        TrackMixer* mixer = m_mixer.get();
        // Without a sound server there is nothing to hear; the position
        // stays where playing began.
        m_playback.start([mixer](char* data, size_t bytes) { return mixer->read(data, bytes); }, nullptr);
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
        if (m_mixer)
            m_mixer->setVolume(m_volume);
    }

    double volume() const { return m_volume; }

private:
    double currentPosition() const
    {
        if (!m_mixer)
            return m_pausedAt;
        // What the server still holds has not been heard yet.
        return std::max(0.0, m_mixer->position() - m_playback.latencySeconds());
    }

    void stopSink()
    {
        m_playback.stop(); // the mixer is not read any more
        m_mixer.reset();
    }

    QString m_path;
    int m_trackCount = 0;
    QList<int> m_tracks;
    double m_volume = 1.0;
    double m_pausedAt = 0;
    bool m_playing = false;
    std::unique_ptr<TrackMixer> m_mixer;
    PulseAudioPlayback m_playback;
};

} // namespace

std::unique_ptr<IAudioPlayer> backends::makeAudioPlayer()
{
    return std::make_unique<FfmpegAudioPlayer>();
}

} // namespace kivrel::platform
