#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace kivrel::platform {

// Records the system's audio output (the monitor of the default sink) and
// the microphone (the default source) from PulseAudio, as 48 kHz stereo
// float, each chunk stamped on the host clock. Runs its own threaded main
// loop; the callbacks run on that loop's thread.
class PulseAudioCapture {
public:
    enum Source { SystemAudio = 1, Microphone = 2 };
    using Samples = std::function<void(Source, const float* interleaved, int frames, double hostMs)>;
    using Ready = std::function<void(Source)>;

    PulseAudioCapture();
    ~PulseAudioCapture(); // stops
    PulseAudioCapture(const PulseAudioCapture&) = delete;
    PulseAudioCapture& operator=(const PulseAudioCapture&) = delete;

    // Connects to the server and opens the wanted streams; `ready` comes for
    // each stream once it runs. A stream that cannot be opened is left out;
    // false with a reason when none runs.
    bool start(bool systemAudio, bool microphone, Samples samples, Ready ready, QString* error);
    void stop();

    // Whether a PulseAudio server answers (a short connection attempt).
    static bool serverAvailable();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kivrel::platform
