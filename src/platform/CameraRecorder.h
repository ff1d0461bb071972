#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace kivrel::platform {

// The default camera: a live preview of small frames and, on request, a
// recording of the camera to its own MP4 file (H.264, no sound). Every
// operation is called on the GUI thread; every signal arrives there.
class ICameraRecorder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool deviceAvailable() const = 0;
    virtual bool authorized() const = 0;
    virtual void requestAccess(std::function<void(bool)> done) = 0;
    virtual bool startPreview(QString* error) = 0;
    virtual void stopPreview() = 0;
    virtual bool isPreviewing() const = 0;
    virtual bool startRecording(const QString& path, QString* error) = 0;
    virtual void pauseRecording() = 0;
    virtual void resumeRecording() = 0;
    virtual void stopRecording() = 0;
    virtual bool isRecording() const = 0;

Q_SIGNALS:
    // At most about 15 a second, at most 480 pixels wide.
    void previewFrame(const QImage& frame);
    // Once for every stopRecording() that found a recording, or before it
    // when the camera went away mid-recording: then `ok` tells whether what
    // it recorded until then was kept, and `error` says why it ended.
    void recordingFinished(bool ok, const QString& path, double firstFrameHostMs, const QString& error);
};

std::unique_ptr<ICameraRecorder> createCameraRecorder(QObject* parent = nullptr);

} // namespace kivrel::platform
