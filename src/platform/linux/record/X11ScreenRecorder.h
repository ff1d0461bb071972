#pragma once

#include "platform/ScreenRecorder.h"

#include <memory>

namespace kivrel::platform {

class RecordingWriterCore;

// What a recording did, for measurements: frames handed to the file and
// frames lost on the way (grab ticks missed, conversion or encoder busy).
struct RecordingStats {
    int framesWritten = 0;
    int framesDropped = 0; // the three below together
    int ticksMissed = 0; // the grab took longer than a frame
    int converterBusy = 0; // a newer picture replaced one not yet converted
    int encoderBusy = 0; // the encoder still had its queue full
    int backupGrabs = 0; // frames the second grab thread took
    double grabMs = 0; // average time of one grab
    double convertMs = 0; // average time of one colour conversion
    int framesUnchanged = 0; // pictures like the one before: the frame before lasts for them
    int framesEncoded = 0; // of framesWritten, those coded (not a repeat left to the frame before)
};

// Records a RandR monitor (or a region of it) with MIT-SHM grabs. Grabbing,
// colour conversion and encoding run on three threads so they overlap;
// a frame that finds the next stage busy is dropped rather than queued.
// System audio and microphone come from PulseAudio.
class X11ScreenRecorder final : public IScreenRecorder {
    Q_OBJECT
public:
    explicit X11ScreenRecorder(QObject* parent = nullptr);
    ~X11ScreenRecorder() override;

    // Makes the grabbers and their shared segments on a thread of their own.
    void prepare(const RecordOptions& options) override;
    bool start(const RecordOptions& options, QString* error) override;
    void stop() override;
    bool isRecording() const override { return m_recording; }
    void pause() override;
    void resume() override;
    bool isPaused() const override { return m_paused; }
    void setMicrophoneMuted(bool muted) override;
    bool microphoneAuthorized() const override;
    void requestMicrophoneAccess(std::function<void(bool)> done) override;

    // Counters of the current or last recording.
    RecordingStats stats() const;

    // The fps a recording runs at: 5..60.
    static int clampedFps(int fps);

private:
    struct Prepared;
    struct Session;
    void dropPrepared();
    void deliver(const RecordResult& result);

    std::shared_ptr<Prepared> m_prepared;
    std::shared_ptr<Session> m_session;
    bool m_recording = false;
    bool m_paused = false;
};

} // namespace kivrel::platform
