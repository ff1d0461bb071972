#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

namespace kivrel::platform {

// Plays 48 kHz 16-bit stereo into PulseAudio's default output. A threaded
// main loop and its connection live as long as the object; each play opens a
// stream that pulls its samples on the loop's thread until stopped.
//
// The loop is stopped before its connection is closed, and streams are
// closed with the loop locked: the connection's I/O events belong to the
// loop, and closing it while the loop's thread runs corrupts them (Qt 6.4's
// audio engine does so at exit and can abort the process there).
class PulseAudioPlayback {
public:
    // Fills up to `bytes` (whole frames of 4 bytes) at `data`; returns how
    // many it filled. Runs on the loop's thread.
    using Pull = std::function<size_t(char* data, size_t bytes)>;

    PulseAudioPlayback();
    ~PulseAudioPlayback();
    PulseAudioPlayback(const PulseAudioPlayback&) = delete;
    PulseAudioPlayback& operator=(const PulseAudioPlayback&) = delete;

    // Connects when not yet connected (again after the server went away)
    // and starts a stream; false with the reason when there is no server or
    // the stream cannot run. A running stream is stopped first.
    bool start(Pull pull, QString* error);
    // Stops the stream; `pull` is not called any more once this returns.
    void stop();
    // Seconds from a sample handed out now to its being heard (0 before the
    // server has said).
    double latencySeconds() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kivrel::platform
