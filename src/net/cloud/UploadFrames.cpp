#include "net/cloud/UploadFrames.h"

#include "annotate/ParallelBands.h"
#include "net/cloud/GifStills.h"
#include "platform/ThreadPlacement.h"
#include "platform/VideoReader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <vector>

namespace kivrel::app {

namespace {

// Readers decoding a video's stills side by side at most.
constexpr int kMaxVideoReaders = 4;

int clampedCount(int count)
{
    return std::clamp(count, 1, kMaxFrames);
}

// The picture within kMaxFrameSide.
QImage frameSized(const QImage& image)
{
    if (std::max(image.width(), image.height()) <= kMaxFrameSide)
        return image;
    return image.scaled(kMaxFrameSide, kMaxFrameSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void appendFrame(QList<QByteArray>* frames, const QImage& image)
{
    const QByteArray frame = encodeUploadFrame(image);
    if (!frame.isEmpty())
        frames->append(frame);
}

// Any other image file: Qt's reader, image after image.
QList<QByteArray> framesFromImageReader(const QString& path, int count, QString* error)
{
    int imageCount = 0;
    {
        QImageReader counter(path);
        imageCount = counter.imageCount();
    }
    // A reader that cannot count its images gives its first.
    const QList<int> wanted = gifStillIndexes(std::max(imageCount, 1), count);
    QImageReader reader(path);
    QList<QByteArray> frames;
    qsizetype taken = 0;
    for (int index = 0; taken < wanted.size() && reader.canRead(); ++index) {
        const QImage image = reader.read();
        if (image.isNull())
            break;
        if (index == wanted.at(taken)) {
            appendFrame(&frames, image);
            ++taken;
        }
    }
    if (frames.isEmpty() && error) {
        // canRead() and read() leave the reason of a missing, empty or
        // unknown file.
        if (reader.error() != QImageReader::UnknownError)
            *error = reader.errorString();
        else
            *error = taken > 0 ? QStringLiteral("no image could be encoded")
                               : QStringLiteral("no image could be read");
    }
    return frames;
}

bool isGif(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(6);
    return head == "GIF87a" || head == "GIF89a";
}

} // namespace

QByteArray encodeUploadFrame(const QImage& image)
{
    return encodeUploadFrame(image, kMaxFrameBytes);
}

QByteArray encodeUploadFrame(const QImage& image, qsizetype maxBytes)
{
    if (image.isNull())
        return {};
    QImage work = frameSized(image);
    if (work.hasAlphaChannel()) {
        QImage flat(work.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, work);
        painter.end();
        work = flat;
    }
    for (const int quality : { 80, 65, 50, 35 }) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (buffer.open(QIODevice::WriteOnly) && work.save(&buffer, "JPEG", quality) && !bytes.isEmpty()
            && bytes.size() <= maxBytes)
            return bytes;
    }
    return {};
}

QList<QByteArray> uploadFramesFromVideo(const QString& path, int count, QString* error)
{
    // Each still is decoded from the key frame before it, and the stills lie
    // far apart: a few readers of their own take the next still in turn and
    // decode side by side, each with its share of the processors (frame
    // threads of one decoder keep them less busy than readers of their own).
    const int n = clampedCount(count);
    const int processors = platform::processorsAtHand();
    const int readers = std::min({ n, processors, kMaxVideoReaders });
    const int decoderThreads = std::max(1, processors / readers);
    QString reason;
    const std::unique_ptr<platform::IVideoReader> reader
        = platform::createVideoReader(path, &reason, decoderThreads);
    if (!reader) {
        if (error)
            *error = reason.isEmpty() ? QStringLiteral("invalid video") : reason;
        return {};
    }
    const double duration = reader->info().duration;
    const QSize bounds(kMaxFrameSide, kMaxFrameSide);
    std::vector<QByteArray> encoded(n);
    std::atomic<int> next { 0 };
    const auto take = [&](platform::IVideoReader* own) {
        for (int i = next++; i < n; i = next++) {
            const double seconds = duration > 0 ? (i + 0.5) * duration / n : 0;
            QImage frame = own->frameAt(seconds, bounds);
            if (i == 0 && frame.isNull())
                frame = own->frameAt(0, bounds);
            encoded[i] = encodeUploadFrame(frame);
        }
    };
    // Reader 0 is the one opened above; a reader that does not open leaves
    // its share to the others.
    forEachBand(readers, readers, 1, [&](int first, int end) {
        for (int r = first; r < end; ++r) {
            if (r == 0) {
                take(reader.get());
            } else {
                QString ignored;
                if (const std::unique_ptr<platform::IVideoReader> own
                    = platform::createVideoReader(path, &ignored, decoderThreads))
                    take(own.get());
            }
        }
    });
    QList<QByteArray> frames;
    for (const QByteArray& frame : encoded) {
        if (!frame.isEmpty())
            frames.append(frame);
    }
    if (frames.isEmpty() && error)
        *error = QStringLiteral("no frame could be decoded");
    return frames;
}

QList<QByteArray> uploadFramesFromGif(const QString& path, int count, QString* error)
{
    if (!isGif(path))
        return framesFromImageReader(path, count, error);
    // Each still is brought to its frame's size as it comes (the way
    // encodeUploadFrame would), so a huge GIF's pictures are not held whole;
    // the JPEGs are made side by side at the end.
    QList<QImage> stills;
    const GifStillsRead read = readGifStills(
        path, count, 0, [&](int, const QImage& picture) { stills.append(frameSized(picture)); });
    std::vector<QByteArray> encoded(size_t(stills.size()));
    forEachBand(int(encoded.size()), 0, 1, [&](int first, int end) {
        for (int i = first; i < end; ++i)
            encoded[size_t(i)] = encodeUploadFrame(stills.at(i));
    });
    QList<QByteArray> frames;
    for (const QByteArray& frame : encoded) {
        if (!frame.isEmpty())
            frames.append(frame);
    }
    if (error) {
        if (!read.error.isEmpty())
            *error = read.error;
        else if (frames.isEmpty())
            *error = QStringLiteral("no image could be encoded");
    }
    return frames;
}

QList<QByteArray> uploadFramesFromImages(const QList<QImage>& images, int count)
{
    QList<QByteArray> frames;
    for (const int index : gifStillIndexes(int(images.size()), count))
        appendFrame(&frames, images.at(index));
    return frames;
}

} // namespace kivrel::app
