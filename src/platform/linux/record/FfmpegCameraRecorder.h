#pragma once

#include "platform/CameraRecorder.h"

#include <QMap>
#include <QString>

#include <memory>

namespace kivrel::platform {

// Where the camera's frames come from: a libavdevice input format, its URL
// and options. The default is the first V4L2 camera, preferring MJPEG at
// 1280x720 and 30 fps; tests and machines without a camera can point the
// same pipeline at another source (FFmpeg's lavfi test pattern).
struct CameraInput {
    QString format = QStringLiteral("video4linux2");
    QString url = QStringLiteral("/dev/video0");
    QMap<QString, QString> options { { QStringLiteral("input_format"), QStringLiteral("mjpeg") },
        { QStringLiteral("video_size"), QStringLiteral("1280x720") },
        { QStringLiteral("framerate"), QStringLiteral("30") } };
};

// The camera through libavdevice: read, decode, a small preview (at most
// 480 wide, at most 15 a second) and, while recording, 1280x720 H.264 at
// 4 Mbit/s into its own MP4. Reading and writing run on one camera thread,
// in the order of the frames; pause, resume and stop are queued behind the
// frames already read.
class FfmpegCameraRecorder final : public ICameraRecorder {
    Q_OBJECT
public:
    explicit FfmpegCameraRecorder(QObject* parent = nullptr, CameraInput input = CameraInput());
    ~FfmpegCameraRecorder() override;

    bool deviceAvailable() const override;
    bool authorized() const override;
    void requestAccess(std::function<void(bool)> done) override;
    bool startPreview(QString* error) override;
    void stopPreview() override;
    bool isPreviewing() const override { return m_previewing; }
    bool startRecording(const QString& path, QString* error) override;
    void pauseRecording() override;
    void resumeRecording() override;
    void stopRecording() override;
    bool isRecording() const override { return m_recording; }

    // The preview size for a camera frame: at most 480 wide, same aspect.
    static QSize previewSize(const QSize& frame);
    // Whether a camera frame at `nowMs` is shown, the last shown one being
    // at `lastPreviewMs`: at most 15 previews a second.
    static bool previewDue(double lastPreviewMs, double nowMs);

private:
    struct Core;
    bool usesDevice() const;

    CameraInput m_input;
    std::shared_ptr<Core> m_core;
    bool m_previewing = false;
    bool m_recording = false;
    bool m_paused = false;
};

} // namespace kivrel::platform
