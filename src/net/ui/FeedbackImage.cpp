#include "net/ui/FeedbackImage.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace kivrel::ui {

namespace {

constexpr int kSideLimitsPx[] = { 2400, 2000, 1600, 1200, 800 };
constexpr int kJpegQualities[] = { 88, 74, 60 };
// Pictures with more pixels than this are read scaled down, within the
// reader's allocation limit; a screenshot of an 8K screen stays below it.
constexpr qint64 kScaledReadPixels = 40LL * 1000 * 1000;
constexpr int kScaledReadSidePx = 8192;
// More pixels than any screen has: a decompression bomb, refused unread.
constexpr qint64 kMaxPixels = 16384LL * 16384;

// A buffer that refuses writing past its limit, so an encoding that cannot
// fit stops early instead of running to its end.
class CappedBuffer : public QBuffer {
public:
    CappedBuffer(QByteArray* bytes, qint64 limit)
        : QBuffer(bytes)
        , m_limit(limit)
    { }

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        if (pos() + length > m_limit)
            return -1;
        return QBuffer::writeData(data, length);
    }

private:
    qint64 m_limit;
};

QByteArray encodeWithin(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    CappedBuffer buffer(&bytes, kMaxFeedbackImageBytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image) || bytes.isEmpty() || bytes.size() > kMaxFeedbackImageBytes)
        return {};
    return bytes;
}

bool isPassThrough(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > kMaxFeedbackImageBytes)
        return false;
    if (bytes.startsWith("\x89PNG") || bytes.startsWith("\xFF\xD8\xFF"))
        return true;
    return bytes.size() >= 13 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP";
}

QString completeBaseName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

} // namespace

feedback::Attachment feedbackImageFromImage(const QImage& image, const QString& name)
{
    feedback::Attachment attachment;
    if (image.isNull())
        return attachment;
    const QByteArray png = encodeWithin(image, "png", -1);
    if (!png.isEmpty()) {
        attachment.data = png;
        attachment.name = name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)
            ? name
            : name + QStringLiteral(".png");
        return attachment;
    }
    attachment.name = completeBaseName(name) + QStringLiteral(".jpg");
    for (const int limitPx : kSideLimitsPx) {
        QImage scaled = std::max(image.width(), image.height()) > limitPx
            ? image.scaled(limitPx, limitPx, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : image;
        if (scaled.hasAlphaChannel()) {
            QImage opaque(scaled.size(), QImage::Format_RGB32);
            opaque.fill(Qt::white);
            QPainter painter(&opaque);
            painter.drawImage(0, 0, scaled);
            painter.end();
            scaled = opaque;
        }
        for (const int quality : kJpegQualities) {
            const QByteArray jpeg = encodeWithin(scaled, "jpeg", quality);
            if (!jpeg.isEmpty()) {
                attachment.data = jpeg;
                return attachment;
            }
        }
    }
    return attachment;
}

feedback::Attachment feedbackImageFromFile(const QString& path)
{
    feedback::Attachment attachment;
    const QFileInfo info(path);
    // Only regular files of a bounded size are read: a FIFO would block and
    // a huge file would be read whole before anything could refuse it.
    if (!info.isFile() || info.size() <= 0 || info.size() > kMaxFeedbackSourceBytes)
        return attachment;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return attachment;
    if (info.size() <= kMaxFeedbackImageBytes) {
        const QByteArray bytes = file.read(kMaxFeedbackImageBytes + 1);
        // Sent as they are only when they are a whole picture: a cut file
        // would reach the server as a broken one.
        if (isPassThrough(bytes) && !QImage::fromData(bytes).isNull()) {
            attachment.data = bytes;
            attachment.name = info.fileName();
            return attachment;
        }
        file.seek(0);
    }
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const qint64 pixels = size.isValid() ? qint64(size.width()) * size.height() : 0;
    if (pixels > kMaxPixels)
        return attachment;
    if (pixels > kScaledReadPixels)
        reader.setScaledSize(size.scaled(kScaledReadSidePx, kScaledReadSidePx, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull())
        return attachment;
    return feedbackImageFromImage(image, info.completeBaseName());
}

QImage feedbackThumbnail(const QByteArray& data, const QSize& box)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull() || (image.width() <= box.width() && image.height() <= box.height()))
        return image;
    return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace kivrel::ui
