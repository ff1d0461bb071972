#include "net/cloud/UploadFrames.h"

#include "platform/VideoReader.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace kivrel::app {

namespace {

int clampedCount(int count)
{
    return std::clamp(count, 1, kMaxFrames);
}

void appendFrame(QList<QByteArray>* frames, const QImage& image)
{
    const QByteArray frame = encodeUploadFrame(image);
    if (!frame.isEmpty())
        frames->append(frame);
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
    QImage work = image;
    if (std::max(work.width(), work.height()) > kMaxFrameSide)
        work = work.scaled(kMaxFrameSide, kMaxFrameSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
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

QList<QByteArray> uploadFramesFromVideo(const QString& path, int count)
{
    QString error;
    const std::unique_ptr<platform::IVideoReader> reader = platform::createVideoReader(path, &error);
    if (!reader)
        return {};
    const int n = clampedCount(count);
    const double duration = reader->info().duration;
    const QSize bounds(kMaxFrameSide, kMaxFrameSide);
    QList<QByteArray> frames;
    for (int i = 0; i < n; ++i) {
        const double seconds = duration > 0 ? (i + 0.5) * duration / n : 0;
        QImage frame = reader->frameAt(seconds, bounds);
        if (i == 0 && frame.isNull())
            frame = reader->frameAt(0, bounds);
        appendFrame(&frames, frame);
    }
    return frames;
}

QList<QByteArray> uploadFramesFromGif(const QString& path, int count)
{
    int imageCount = 0;
    {
        QImageReader counter(path);
        imageCount = counter.imageCount();
    }
    const bool animated = imageCount >= 2;
    const int lastIndex = animated ? imageCount - 1 : 0;
    const int n = clampedCount(count);
    const int divisor = std::max(n, 2) - 1;
    QImageReader reader(path);
    QList<QByteArray> frames;
    int taken = 0;
    for (int index = 0; taken < n && reader.canRead(); ++index) {
        const QImage image = reader.read();
        if (image.isNull())
            break;
        const int target = animated ? int(qint64(taken) * lastIndex / divisor) : 0;
        if (index < target)
            continue;
        appendFrame(&frames, image);
        ++taken;
        if (!animated)
            break;
    }
    return frames;
}

QList<QByteArray> uploadFramesFromImages(const QList<QImage>& images, int count)
{
    const int n = std::min<qsizetype>(clampedCount(count), images.size());
    QList<QByteArray> frames;
    for (int k = 0; k < n; ++k)
        appendFrame(&frames, images.at(n == 1 ? 0 : int(qint64(k) * (images.size() - 1) / (n - 1))));
    return frames;
}

} // namespace kivrel::app
