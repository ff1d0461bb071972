#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace kivrel::platform {

// Plays the audio tracks of a recording, all mixed or a chosen subset, from
// a position. Used from the GUI thread.
class IAudioPlayer {
public:
    virtual ~IAudioPlayer() = default;

    virtual bool open(const QString& path) = 0; // true when the file has audio
    virtual bool hasAudio() const = 0;
    virtual void setTracks(const QList<int>& tracks) = 0; // empty: all
    virtual void play(double fromSeconds) = 0;
    virtual void pause() = 0;
    virtual void setVolume(double volume) = 0; // 0.0 to 1.0
};

std::unique_ptr<IAudioPlayer> createAudioPlayer();

} // namespace kivrel::platform
