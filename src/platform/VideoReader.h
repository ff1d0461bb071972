#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

namespace kivrel::platform {

// What a video file holds.
struct VideoInfo {
    bool ok = false;
    QString error; // "no video track" or "invalid video" when not ok
    QSize size; // display size in pixels, after the stored rotation
    double duration = 0; // seconds
    double fps = 0; // nominal frame rate of the first video track
    bool hasAudio = false;
    qint32 audioTracks = 0;
};

// Reads frames of one video file. Used from one thread at a time.
class IVideoReader {
public:
    virtual ~IVideoReader() = default;

    virtual VideoInfo info() const = 0;
    // The frame shown at `seconds`, upright, fitted inside `maxSize` (a size
    // below 1x1 means the full size), as ARGB32 premultiplied; null when
    // there is none.
    virtual QImage frameAt(double seconds, const QSize& maxSize) = 0;
    // Calls onFrame(image, t) for t = start, start + 1/fps, ... end with the
    // frame shown at t (RGB32, one fixed size). onFrame returns false to stop.
    // False with *error when reading cannot start.
    virtual bool readFrames(double start, double end, double fps, const QSize& maxSize,
        const std::function<bool(const QImage&, double)>& onFrame, QString* error)
        = 0;
};

// Opens the file at once; null with *error ("no video track", "invalid
// video" or the reason the file could not be read) on failure.
// `decoderThreads` caps the threads its decoder uses (0: as many as the
// processors at hand); a caller running several readers side by side gives
// each a share.
std::unique_ptr<IVideoReader> createVideoReader(const QString& path, QString* error, int decoderThreads = 0);
// The same for the videos of a recording (screen and camera, MP4 or MOV):
// only the MP4/MOV demuxer reads them and only from a local file, so a file
// that is really a playlist or refers to other files is refused.
std::unique_ptr<IVideoReader> createRecordingVideoReader(const QString& path, QString* error);

} // namespace kivrel::platform
