#include "net/cloud/UploadFrames.h"

#include "platform/ThreadPlacement.h"
#include "platform/VideoReader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace kivrel::app {

namespace {

// Readers decoding a video's stills side by side at most, and threads
// decoding a GIF's images.
constexpr int kMaxVideoReaders = 4;
constexpr int kMaxGifWorkers = 4;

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

// ---- GIF images decoded side by side ----
//
// Qt's reader decodes a GIF's images one after the other, each over the
// picture left by those before. For the common animation (every image with
// its own graphic control block, left in place afterwards, inside the
// screen, not interlaced, every colour index in its palette), the picture
// after image k is the picture after image k - 1 with the opaque pixels of
// image k written over it. Each image can then be decoded alone by Qt's
// reader, as the only image of a GIF the size of its rectangle, on a few
// threads, and laid over the ones before in order. Any other file is read
// the plain way.

struct GifImageBlock {
    qsizetype control = -1; // offset of its graphic control block, or -1
    qsizetype descriptor = 0; // offset of its image descriptor (the ',')
    qsizetype end = 0; // offset after its data's last (empty) sub-block
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct GifLayout {
    int width = 0;
    int height = 0;
    qsizetype headerEnd = 0; // after the global colour table
    QList<GifImageBlock> images;
};

quint16 le16(const uchar* p)
{
    return quint16(p[0] | (p[1] << 8));
}

// Skips the sub-blocks starting at `at`; the offset after the empty one
// that ends them, or -1 when the file ends first.
qsizetype skipSubBlocks(const QByteArray& bytes, qsizetype at)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    while (at < bytes.size()) {
        const int size = data[at];
        at += 1 + size;
        if (size == 0)
            return at;
    }
    return -1;
}

// The blocks of a GIF whose images may be decoded alone; false for any
// other file (the plain reader then decides what it shows).
bool gifLayout(const QByteArray& bytes, GifLayout* layout)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    if (bytes.size() < 13 || (!bytes.startsWith("GIF87a") && !bytes.startsWith("GIF89a")))
        return false;
    layout->width = le16(data + 6);
    layout->height = le16(data + 8);
    const bool global = data[10] & 0x80;
    const int globalColours = global ? 2 << (data[10] & 7) : 0;
    qsizetype at = 13 + 3 * globalColours;
    layout->headerEnd = at;
    if (layout->width == 0 || layout->height == 0 || at > bytes.size())
        return false;
    qsizetype control = -1;
    for (;;) {
        if (at >= bytes.size())
            return false; // no trailer: a file cut short
        const uchar introducer = data[at];
        if (introducer == 0x3b)
            return true;
        if (introducer == 0x21) {
            if (at + 2 > bytes.size())
                return false;
            const uchar label = data[at + 1];
            if (label == 0xf9) {
                // Size 4, then flags: disposal 0 (none) or 1 (leave in place).
                if (at + 7 > bytes.size() || data[at + 2] != 4 || ((data[at + 3] >> 2) & 7) > 1)
                    return false;
                control = at;
            }
            at = skipSubBlocks(bytes, at + 2);
            if (at < 0)
                return false;
            continue;
        }
        if (introducer != 0x2c || at + 10 > bytes.size())
            return false;
        GifImageBlock image;
        image.control = control;
        image.descriptor = at;
        image.left = le16(data + at + 1);
        image.top = le16(data + at + 3);
        image.width = le16(data + at + 5);
        image.height = le16(data + at + 7);
        const uchar flags = data[at + 9];
        const bool local = flags & 0x80;
        const int colours = local ? 2 << (flags & 7) : globalColours;
        at += 10 + (local ? 3 * (2 << (flags & 7)) : 0);
        if (at >= bytes.size())
            return false;
        const int lzwSize = data[at];
        if ((control < 0 && !layout->images.isEmpty()) || (flags & 0x40) || image.width == 0
            || image.height == 0 || image.left + image.width > layout->width
            || image.top + image.height > layout->height || lzwSize < 1 || lzwSize > 8
            || colours < (1 << lzwSize))
            return false;
        at = skipSubBlocks(bytes, at + 1);
        if (at < 0)
            return false;
        image.end = at;
        layout->images.append(image);
        control = -1;
    }
}

QImage readGifBytes(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    return reader.read();
}

// Image `index` (1 or later) alone, as the only image of a GIF the size of
// its rectangle: its transparent and undecoded pixels have alpha 0, the
// others are opaque.
QImage gifImageAlone(const QByteArray& bytes, const GifLayout& layout, int index)
{
    const GifImageBlock& image = layout.images.at(index);
    QByteArray alone;
    alone.reserve(layout.headerEnd + (image.end - image.control) + 1);
    alone.append(bytes.constData(), layout.headerEnd);
    alone[6] = char(image.width & 0xff);
    alone[7] = char(image.width >> 8);
    alone[8] = char(image.height & 0xff);
    alone[9] = char(image.height >> 8);
    alone.append(bytes.constData() + image.control, image.descriptor - image.control);
    alone.append(bytes.constData() + image.descriptor, image.end - image.descriptor);
    std::fill_n(alone.data() + layout.headerEnd + (image.descriptor - image.control) + 1, 4, '\0');
    alone.append(char(0x3b));
    // As decoded, not converted: an opaque image comes as RGB32, whose
    // undecoded pixels still have the alpha 0 they were cleared to.
    const QImage decoded = readGifBytes(alone);
    if (decoded.format() != QImage::Format_RGB32 && decoded.format() != QImage::Format_ARGB32)
        return {};
    return decoded;
}

// Writes the pixels of `over` (32 bits each) whose alpha byte is not 0 onto
// `canvas` at (x, y).
void layOver(QImage* canvas, const QImage& over, int x, int y)
{
    uchar* bits = canvas->bits();
    const qsizetype stride = canvas->bytesPerLine();
    const int width = over.width();
    for (int row = 0; row < over.height(); ++row) {
        const auto* from = reinterpret_cast<const quint32*>(over.constScanLine(row));
        auto* to = reinterpret_cast<quint32*>(bits + (y + row) * stride) + x;
        // Written whole, so that the compiler can do many pixels at once.
        for (int column = 0; column < width; ++column) {
            const quint32 keep = from[column] >> 24 ? 0u : ~0u;
            to[column] = (from[column] & ~keep) | (to[column] & keep);
        }
    }
}

// The indexes the plain reading takes (step 4 of the selection).
QList<int> takenIndexes(int imageCount, int n)
{
    const int lastIndex = imageCount - 1;
    const int divisor = std::max(n, 2) - 1;
    QList<int> taken;
    for (int index = 0; index < imageCount && taken.size() < n; ++index) {
        if (index >= int(qint64(taken.size()) * lastIndex / divisor))
            taken.append(index);
    }
    return taken;
}

// The pictures shown at `taken` (ascending, starting at 0), or empty when
// the file is not one for this way or an image does not decode.
QList<QImage> gifPicturesSideBySide(const QByteArray& bytes, const GifLayout& layout, const QList<int>& taken)
{
    QImage first = readGifBytes(bytes.left(layout.images.first().end) + char(0x3b));
    if (first.isNull() || first.size() != QSize(layout.width, layout.height)
        || (first.format() != QImage::Format_RGB32 && first.format() != QImage::Format_ARGB32))
        return {};
    const int last = taken.last();
    if (last == 0)
        return { first };
    const int workers = std::clamp(std::min(platform::processorsAtHand(), kMaxGifWorkers), 1, last);
    // Worker w lays images (from, to] over a clear layer of its own and
    // keeps a copy of it at every taken index on the way.
    struct Share {
        int from = 0;
        int to = 0;
        QImage layer;
        QList<QPair<int, QImage>> kept;
        bool ok = true;
    };
    std::vector<Share> shares(workers);
    for (int w = 0; w < workers; ++w) {
        shares[w].from = int(qint64(last) * w / workers);
        shares[w].to = int(qint64(last) * (w + 1) / workers);
    }
    const auto run = [&](Share* share) {
        share->layer = QImage(layout.width, layout.height, QImage::Format_ARGB32);
        if (share->layer.isNull()) {
            share->ok = false;
            return;
        }
        share->layer.fill(0);
        for (int index = share->from + 1; index <= share->to; ++index) {
            const QImage alone = gifImageAlone(bytes, layout, index);
            const GifImageBlock& block = layout.images.at(index);
            if (alone.size() != QSize(block.width, block.height)) {
                share->ok = false;
                return;
            }
            layOver(&share->layer, alone, block.left, block.top);
            if (taken.contains(index))
                share->kept.append({ index, share->layer.copy() });
        }
    };
    std::vector<std::thread> threads;
    int started = 1;
    for (; started < workers; ++started) {
        try {
            threads.emplace_back(run, &shares[started]);
        } catch (const std::system_error&) {
            break;
        }
    }
    for (int w = started; w < workers; ++w)
        run(&shares[w]); // threads that could not be had: this one does their share
    run(&shares[0]);
    for (std::thread& thread : threads)
        thread.join();
    QList<QImage> pictures { first };
    QImage canvas = first;
    for (const Share& share : shares) {
        if (!share.ok)
            return {};
        for (const auto& [index, layer] : share.kept) {
            QImage shown = canvas.copy();
            layOver(&shown, layer, 0, 0);
            pictures.append(shown);
        }
        layOver(&canvas, share.layer, 0, 0);
    }
    return pictures;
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
    std::vector<std::thread> threads;
    threads.reserve(readers - 1);
    for (int h = 1; h < readers; ++h) {
        try {
            threads.emplace_back([&] {
                QString ignored;
                // A reader that does not open leaves its share to the others.
                if (const std::unique_ptr<platform::IVideoReader> own
                    = platform::createVideoReader(path, &ignored, decoderThreads))
                    take(own.get());
            });
        } catch (const std::system_error&) {
            break; // no thread to be had: fewer readers do the work
        }
    }
    take(reader.get());
    for (std::thread& thread : threads)
        thread.join();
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
    int imageCount = 0;
    {
        QImageReader counter(path);
        imageCount = counter.imageCount();
    }
    const bool animated = imageCount >= 2;
    const int lastIndex = animated ? imageCount - 1 : 0;
    const int n = clampedCount(count);
    if (animated) {
        QFile file(path);
        GifLayout layout;
        QByteArray bytes;
        // Within the reader's own allocation limit (in MiB, 0: none) for the
        // file's bytes.
        const qint64 limit = qint64(QImageReader::allocationLimit()) << 20;
        if (file.open(QIODevice::ReadOnly) && (limit <= 0 || file.size() <= limit))
            bytes = file.readAll();
        if (gifLayout(bytes, &layout) && layout.images.size() == imageCount) {
            const QList<QImage> pictures = gifPicturesSideBySide(bytes, layout, takenIndexes(imageCount, n));
            if (!pictures.isEmpty()) {
                QList<QByteArray> frames;
                for (const QImage& picture : pictures)
                    appendFrame(&frames, picture);
                if (frames.isEmpty() && error)
                    *error = QStringLiteral("no image could be encoded");
                return frames;
            }
        }
    }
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

QList<QByteArray> uploadFramesFromImages(const QList<QImage>& images, int count)
{
    const int n = std::min<qsizetype>(clampedCount(count), images.size());
    QList<QByteArray> frames;
    for (int k = 0; k < n; ++k)
        appendFrame(&frames, images.at(n == 1 ? 0 : int(qint64(k) * (images.size() - 1) / (n - 1))));
    return frames;
}

} // namespace kivrel::app
