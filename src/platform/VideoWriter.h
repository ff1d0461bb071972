#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>
#include <utility>

namespace kivrel::platform {

struct VideoWriterOptions {
    QString path; // the output; replaced only when the file is complete
    QSize size; // frame size; each dimension rounded down to even
    double fps = 30.0;
    qint32 bitRate = 0; // bits per second; 0 or less: automatic
    QString audioSource; // file whose audio is carried over; empty: none
    QList<std::pair<double, double>> audioRanges; // source ranges laid end to end
    QList<int> audioTracks; // source audio tracks to use; empty: all
    QList<QList<int>> rangeTracks; // per range, the audible tracks (same length as audioRanges)
    double audioVolume = 1.0;
};

// Encodes frames with their times into an H.264 MP4 file with optional AAC
// audio carried over from a source file. One writer makes one file.
class IVideoWriter {
public:
    virtual ~IVideoWriter() = default;

    virtual bool open(const VideoWriterOptions& options, QString* error) = 0;
    // Frames come in time order; false once anything failed. A null image is
    // refused.
    virtual bool appendFrame(const QImage& image, double seconds) = 0;
    virtual bool finish(QString* error) = 0;
    virtual void cancel() = 0;
    // Why appendFrame() failed, when the writer can tell (a full disk is
    // named); empty otherwise.
    virtual QString failure() const { return {}; }
};

std::unique_ptr<IVideoWriter> createVideoWriter();

} // namespace kivrel::platform
