#include "history/BoundedPicture.h"

#include "config/PictureBounds.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cstring>

namespace kivrel {

namespace {

// A scaled size that fits `bound`, aspect kept, at least 1 × 1.
QSize fittedSize(const QSize& size, const QSize& bound)
{
    QSize fitted = size.scaled(bound, Qt::KeepAspectRatio);
    return fitted.expandedTo(QSize(1, 1));
}

// By content, as the reader decides: the start-of-image marker and the
// next marker's first byte at the device's position.
bool isJpeg(QIODevice* device)
{
    return device->peek(3) == QByteArrayView("\xff\xd8\xff");
}

// Whether the JPEG on `device` is whole; the device is left where it was.
bool jpegDeviceIsComplete(QIODevice* device)
{
    if (auto* file = qobject_cast<QFile*>(device)) {
        const qint64 size = file->size();
        if (uchar* mapped = size > 0 ? file->map(0, size) : nullptr) {
            const bool complete
                = jpegIsComplete(QByteArrayView(reinterpret_cast<const char*>(mapped), qsizetype(size)));
            file->unmap(mapped);
            return complete;
        }
    }
    const qint64 at = device->pos();
    if (!device->seek(0))
        return false;
    const QByteArray bytes = device->readAll();
    device->seek(at);
    return jpegIsComplete(bytes);
}

} // namespace

bool jpegIsComplete(QByteArrayView data)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const qsizetype size = data.size();
    if (size < 4 || bytes[0] != 0xff || bytes[1] != 0xd8)
        return false;
    qsizetype at = 2;
    while (at + 1 < size) {
        if (bytes[at] != 0xff)
            return false;
        const unsigned char marker = bytes[at + 1];
        if (marker == 0xff) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xd9)
            return true;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) { // no length
            at += 2;
            continue;
        }
        if (at + 3 >= size)
            return false;
        const qsizetype length = (qsizetype(bytes[at + 2]) << 8) | bytes[at + 3];
        if (length < 2 || at + 2 + length > size)
            return false;
        at += 2 + length;
        if (marker != 0xda)
            continue;
        // The scan's entropy-coded data runs to the next marker other than
        // a stuffed zero or a restart marker.
        for (;;) {
            const void* found = std::memchr(bytes + at, 0xff, std::size_t(size - at));
            if (!found)
                return false;
            at = static_cast<const unsigned char*>(found) - bytes;
            if (at + 1 >= size)
                return false;
            const unsigned char next = bytes[at + 1];
            if (next == 0x00 || (next >= 0xd0 && next <= 0xd7) || next == 0xff) {
                at += next == 0xff ? 1 : 2;
                continue;
            }
            break;
        }
    }
    return false;
}

BoundedPicture readBoundedPicture(QIODevice* device, const QSize& fitInto)
{
    BoundedPicture result;
    if (!device || !device->isReadable())
        return result;
    const bool jpeg = isJpeg(device);
    QImageReader reader(device);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    result.fileSize = size;
    if (size.isValid() && !pictureSizeAllowed(size.width(), size.height())) {
        result.fault = PictureFault::TooLarge;
        return result;
    }
    if (jpeg && !device->isSequential() && !jpegDeviceIsComplete(device)) {
        result.fault = PictureFault::Incomplete;
        return result;
    }
    const bool scaled = fitInto.isValid() && size.isValid()
        && (size.width() > fitInto.width() || size.height() > fitInto.height());
    if (scaled)
        reader.setScaledSize(fittedSize(size, fitInto));
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        result.fault = PictureFault::Unreadable;
        return result;
    }
    // A reader that gave no size beforehand is held to the bounds after.
    if (!size.isValid()) {
        result.fileSize = image.size();
        if (!pictureSizeAllowed(image.width(), image.height())) {
            result.fault = PictureFault::TooLarge;
            return result;
        }
        if (fitInto.isValid() && (image.width() > fitInto.width() || image.height() > fitInto.height()))
            image = image.scaled(
                fittedSize(image.size(), fitInto), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    result.image = std::move(image);
    result.fault = PictureFault::None;
    return result;
}

BoundedPicture readBoundedPicture(const QString& path, const QSize& fitInto)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readBoundedPicture(&file, fitInto);
}

} // namespace kivrel
