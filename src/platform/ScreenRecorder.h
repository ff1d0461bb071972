#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QWindow;

namespace kivrel::platform {

// Parameters of one screen recording.
struct RecordOptions {
    quint32 displayId = 0; // 0: the main display
    QRect region; // points relative to the display; empty: the whole display
    bool showCursor = false;
    bool systemAudio = false;
    bool microphone = false;
    qint32 fps = 30; // clamped to 5..60
    QString outputPath; // an existing file is replaced only by a complete recording
    QList<QWindow*> excludeWindows;
};

// Outcome of one recording.
struct RecordResult {
    bool ok = false;
    QString error;
    QString path;
    // With ok false: the file at `path` still holds what was recorded
    // before the failure.
    bool kept = false;
    QSize size { -1, -1 }; // pixel size of the video
    double seconds = 0; // last frame time minus the first, pauses excluded
    double firstFrameHostMs = 0; // first written frame on the hostNowMs() clock; 0 without frames
    bool hasSystemAudio = false;
    bool hasMicrophone = false;
    double scale = 1.0; // pixels per point of the recorded display
    QList<std::pair<double, double>> pauses; // (start, end) in host ms, in order
};

struct RecordCapabilities {
    bool microphone = false;
    bool camera = false;
};

// Records one display, or a region of it, into an MP4 file with optional
// system audio and microphone. Every signal is emitted on the GUI thread.
class IScreenRecorder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A recording with these options (the output path aside) is likely to
    // start soon: what its start would wait for may be readied meanwhile,
    // without blocking. A start with other options does not use it.
    virtual void prepare(const RecordOptions& options) { Q_UNUSED(options) }
    virtual bool start(const RecordOptions& options, QString* error) = 0;
    virtual void stop() = 0;
    virtual bool isRecording() const = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool isPaused() const = 0;
    virtual void setMicrophoneMuted(bool muted) { Q_UNUSED(muted) }
    virtual bool microphoneAuthorized() const = 0;
    virtual void requestMicrophoneAccess(std::function<void(bool)> done) = 0;

Q_SIGNALS:
    // The first video frame has been written.
    void started();
    // One per recording that ends, stopped or failed; none when the
    // recorder is destroyed first.
    void finished(const kivrel::platform::RecordResult& result);
    // 0..1, at most ten times a second, only while the file is written.
    void micLevel(double level);
};

std::unique_ptr<IScreenRecorder> createScreenRecorder(QObject* parent = nullptr);
bool microphoneAuthorized();
// `done` gets the answer on the GUI thread.
void requestMicrophoneAccess(std::function<void(bool)> done);
// What a recording can use, from what the platform keeps (after the first
// call the devices are not searched on the caller's thread).
RecordCapabilities recordCapabilities();

} // namespace kivrel::platform

Q_DECLARE_METATYPE(kivrel::platform::RecordResult)
