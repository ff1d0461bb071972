#include "net/cloud/GifStills.h"

#include "annotate/ParallelBands.h"
#include "net/cloud/UploadFrames.h"

#include <QFile>
#include <QImageIOHandler>
#include <QImageReader>

#include <gif_lib.h>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace kivrel::app {

namespace {

// Qt's reader writes this where a pixel is transparent or has no colour.
constexpr QRgb kClear = 0x00ffffff;
constexpr qint64 kSideLimit = 16384;
// Decoded images waiting to be laid over the picture: per thread, and the
// most bytes of them (a huge screen's images wait fewer at a time).
constexpr int kWaitingPerThread = 2;
constexpr qint64 kWaitingBytes = 64 << 20;

enum Disposal { NoDisposal, DoNotChange, RestoreBackground, RestoreImage };

} // namespace

GifCanvas::GifCanvas(QSize screen, int screenFlags, int background, const GifPalette& global)
    : m_screen(screen)
    , m_globalCount(2 << (screenFlags & 7))
    , m_global(global)
    , m_hasGlobal(global.count > 0)
{
    m_background = m_hasGlobal ? background : -1;
}

QSize GifCanvas::pictureSize(QSize screen, const QRect& firstImage)
{
    const qint64 width = screen.width() > 0 ? screen.width() : qint64(firstImage.left()) + firstImage.width();
    const qint64 height
        = screen.height() > 0 ? screen.height() : qint64(firstImage.top()) + firstImage.height();
    if (width <= 0 || height <= 0 || width * height >= kSideLimit * kSideLimit)
        return {};
    const int limitMb = QImageReader::allocationLimit();
    if (limitMb > 0 && width * height * 4 > qint64(limitMb) << 20)
        return {};
    return { int(width), int(height) };
}

QRgb GifCanvas::colour(int index) const
{
    if (index > m_paletteCount)
        return kClear;
    QRgb value = 0;
    if (m_palette)
        value = index < m_palette->count ? m_palette->colours[size_t(index)] : kClear;
    return index == m_transparent ? value & kClear : value;
}

void GifCanvas::fill(int left, int top, int width, int height, QRgb colour)
{
    if (width <= 0 || m_picture.isNull())
        return;
    const qsizetype stride = m_picture.bytesPerLine();
    uchar* bits = m_picture.bits();
    for (int y = top; y < top + height; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + left, width, colour);
}

void GifCanvas::disposePrevious()
{
    if (m_disposed || m_picture.isNull())
        return;
    const int l = std::min(m_screen.width() - 1, m_left);
    const int r = std::min(m_screen.width() - 1, m_right);
    const int t = std::min(m_screen.height() - 1, m_top);
    const int b = std::min(m_screen.height() - 1, m_bottom);
    switch (m_disposal) {
    case RestoreBackground:
        if (m_transparent >= 0)
            fill(l, t, r - l + 1, b - t + 1, kClear);
        else if (m_background >= 0)
            fill(l, t, r - l + 1, b - t + 1, colour(m_background));
        else
            fill(l, t, r - l + 1, b - t + 1, reinterpret_cast<const QRgb*>(m_picture.constBits())[0]);
        break;
    case RestoreImage:
        if (m_frame >= 0 && !m_saved.isEmpty()) {
            const qsizetype stride = m_picture.bytesPerLine();
            uchar* bits = m_picture.bits();
            const int w = r - l + 1;
            for (int y = t; y <= b; ++y)
                std::copy_n(m_saved.constData() + qsizetype(y - t) * w, w,
                    reinterpret_cast<QRgb*>(bits + y * stride) + l);
        }
        break;
    default:
        break;
    }
    m_disposal = NoDisposal;
    m_disposed = true;
}

void GifCanvas::control(const unsigned char* block, int length)
{
    if (length < 4)
        return;
    disposePrevious();
    const int disposal = (block[0] >> 2) & 7;
    m_disposal = disposal <= RestoreImage ? disposal : NoDisposal;
    m_transparent = (block[0] & 1) ? block[3] : -1;
}

bool GifCanvas::draw(
    const QRect& image, const GifPalette* local, const unsigned char* pixels, qsizetype stride)
{
    if (m_picture.isNull()) {
        const QSize size = pictureSize(m_screen, image);
        if (size.isEmpty())
            return false;
        m_screen = size;
        if (!QImageIOHandler::allocateImage(
                size, m_transparent >= 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32, &m_picture))
            return false;
        std::memset(m_picture.bits(), 0, size_t(m_picture.sizeInBytes()));
    }
    disposePrevious();
    m_disposed = false;
    const int width = m_screen.width();
    const int height = m_screen.height();
    m_left = image.left();
    m_top = image.top();
    m_right = std::max(0, std::min(image.left() + image.width(), width) - 1);
    m_bottom = std::max(0, std::min(image.top() + image.height(), height) - 1);
    if (local && local->count > 0) {
        m_local = *local;
        m_palette = &m_local;
        m_paletteCount = local->count;
    } else {
        m_palette = m_hasGlobal ? &m_global : nullptr;
        m_paletteCount = m_globalCount;
    }
    ++m_frame;
    if (m_frame == 0 && (m_left || m_top || image.width() < width || image.height() < height)) {
        // Not the whole screen: cleared first.
        if (m_transparent >= 0)
            fill(0, 0, width, height, colour(m_transparent));
        else if (m_background >= 0)
            fill(0, 0, width, height, colour(m_background));
    }
    const qsizetype pictureStride = m_picture.bytesPerLine();
    uchar* bits = m_picture.bits();
    if (m_disposal == RestoreImage) {
        const int l = std::min(width - 1, m_left);
        const int r = std::min(width - 1, m_right);
        const int t = std::min(height - 1, m_top);
        const int b = std::min(height - 1, m_bottom);
        const int w = r - l + 1;
        m_saved.resize(qsizetype(w) * (b - t + 1));
        for (int y = t; y <= b; ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(bits + y * pictureStride) + l, w,
                m_saved.data() + qsizetype(y - t) * w);
    }
    std::array<QRgb, 256> lookup;
    for (int i = 0; i < 256; ++i)
        lookup[size_t(i)] = colour(i);
    const int columns = std::clamp(width - m_left, 0, image.width());
    const int rows = std::clamp(height - m_top, 0, image.height());
    const int transparent = m_frame == 0 ? -1 : m_transparent;
    for (int y = 0; y < rows; ++y) {
        const uchar* from = pixels + y * stride;
        QRgb* to = reinterpret_cast<QRgb*>(bits + (m_top + y) * pictureStride) + m_left;
        if (transparent < 0) {
            for (int x = 0; x < columns; ++x)
                to[x] = lookup[from[x]];
        } else {
            // Runs of 8 transparent pixels (what stayed from the picture
            // before) are passed over whole.
            const quint64 run = quint64(transparent) * 0x0101010101010101ULL;
            int x = 0;
            for (; x + 8 <= columns; x += 8) {
                quint64 eight;
                std::memcpy(&eight, from + x, 8);
                if (eight == run)
                    continue;
                for (int i = x; i < x + 8; ++i) {
                    const uchar index = from[i];
                    to[i] = index == transparent ? to[i] : lookup[index];
                }
            }
            for (; x < columns; ++x) {
                const uchar index = from[x];
                to[x] = index == transparent ? to[x] : lookup[index];
            }
        }
    }
    return true;
}

QList<int> gifStillIndexes(int imageCount, int count)
{
    if (imageCount <= 0)
        return {};
    if (imageCount == 1)
        return { 0 };
    // Image after image, each taken once the next evenly spaced place is
    // reached.
    const int n = std::clamp(count, 1, kMaxFrames);
    const int divisor = std::max(n, 2) - 1;
    const int last = imageCount - 1;
    QList<int> indexes;
    for (int index = 0; index <= last && indexes.size() < n; ++index) {
        if (index >= int(qint64(indexes.size()) * last / divisor))
            indexes.append(index);
    }
    return indexes;
}

namespace {

// giflib reads through this: the bytes of `head`, then the file from
// `from` on, through a buffer of its own.
class GifSource {
public:
    explicit GifSource(const QString& path, qsizetype bufferSize)
        : m_file(path)
        , m_buffer(size_t(bufferSize))
    { }

    bool open() { return m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    QString errorString() const { return m_file.errorString(); }

    void restart(const QByteArray& head, qint64 from)
    {
        m_head = head;
        m_given = 0;
        m_at = m_end = 0;
        m_failed = !m_file.seek(from);
    }
    qint64 given() const { return m_given; }

    static int read(GifFileType* gif, GifByteType* out, int length)
    {
        return static_cast<GifSource*>(gif->UserData)->take(out, length);
    }

private:
    int take(GifByteType* out, int length)
    {
        int done = 0;
        while (done < length) {
            if (m_given < m_head.size()) {
                const int n = int(std::min<qint64>(length - done, m_head.size() - m_given));
                std::memcpy(out + done, m_head.constData() + m_given, size_t(n));
                done += n;
                m_given += n;
                continue;
            }
            if (m_at == m_end) {
                const qint64 got = m_failed ? -1 : m_file.read(m_buffer.data(), qint64(m_buffer.size()));
                if (got <= 0)
                    break;
                m_at = 0;
                m_end = got;
            }
            const int n = int(std::min<qint64>(length - done, m_end - m_at));
            std::memcpy(out + done, m_buffer.data() + m_at, size_t(n));
            done += n;
            m_at += n;
            m_given += n;
        }
        return done;
    }

    QFile m_file;
    std::vector<char> m_buffer;
    QByteArray m_head;
    qint64 m_given = 0;
    qint64 m_at = 0;
    qint64 m_end = 0;
    bool m_failed = false;
};

struct GifClose {
    void operator()(GifFileType* gif) const noexcept { DGifCloseFile(gif, nullptr); }
};
using GifFile = std::unique_ptr<GifFileType, GifClose>;

QString gifError(int code)
{
    const char* text = GifErrorString(code);
    return text ? QString::fromLatin1(text) : QStringLiteral("GIF error %1").arg(code);
}

GifPalette paletteOf(const ColorMapObject* map)
{
    GifPalette palette;
    if (!map || !map->Colors)
        return palette;
    palette.count = std::clamp(map->ColorCount, 0, 256);
    for (int i = 0; i < palette.count; ++i) {
        const GifColorType& c = map->Colors[i];
        palette.colours[size_t(i)] = qRgb(c.Red, c.Green, c.Blue);
    }
    return palette;
}

// One image's place in the file, as the blocks before its data show it.
struct GifBlock {
    qint64 descriptor = 0; // offset of its descriptor
    QList<QByteArray> controls; // the graphic control blocks before it
};

struct GifLayout {
    QByteArray head; // signature, screen descriptor and global palette
    QSize screen;
    int screenFlags = 0;
    int background = 0;
    GifPalette global;
    QRect firstImage;
    QList<GifBlock> images;
    QString error; // why the blocks end before the trailer
};

// Walks the file's blocks through giflib, skipping the images' data.
GifLayout scanGif(const QString& path)
{
    GifLayout layout;
    GifSource source(path, 1 << 18);
    if (!source.open()) {
        layout.error = source.errorString();
        return layout;
    }
    source.restart({}, 0);
    int code = 0;
    const GifFile gif(DGifOpen(&source, &GifSource::read, &code));
    if (!gif) {
        layout.error = gifError(code);
        return layout;
    }
    {
        QFile head(path);
        if (head.open(QIODevice::ReadOnly))
            layout.head = head.read(source.given());
        if (layout.head.size() != source.given()) {
            layout.error = gifError(D_GIF_ERR_READ_FAILED);
            return layout;
        }
    }
    const auto* bytes = reinterpret_cast<const uchar*>(layout.head.constData());
    layout.screen = QSize(gif->SWidth, gif->SHeight);
    layout.screenFlags = bytes[10];
    layout.background = bytes[11];
    layout.global = paletteOf(gif->SColorMap);
    QList<QByteArray> controls;
    const auto failed = [&] {
        layout.error = gifError(gif->Error);
        return layout;
    };
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR)
            return failed();
        if (type == TERMINATE_RECORD_TYPE)
            break;
        if (type == EXTENSION_RECORD_TYPE) {
            int function = 0;
            GifByteType* data = nullptr;
            if (DGifGetExtension(gif.get(), &function, &data) == GIF_ERROR)
                return failed();
            if (function == GRAPHICS_EXT_FUNC_CODE && data)
                controls.append(QByteArray(reinterpret_cast<const char*>(data + 1), data[0]));
            while (data) {
                if (DGifGetExtensionNext(gif.get(), &data) == GIF_ERROR)
                    return failed();
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE)
            continue;
        // The image counts from its descriptor on; one whose blocks break
        // is decoded too, to say what giflib finds wrong with it.
        layout.images.append({ source.given() - 1, std::exchange(controls, {}) });
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
            return failed();
        const GifImageDesc& desc = gif->Image;
        if (layout.images.size() == 1)
            layout.firstImage = QRect(desc.Left, desc.Top, desc.Width, desc.Height);
        int codeSize = 0;
        GifByteType* block = nullptr;
        if (DGifGetCode(gif.get(), &codeSize, &block) == GIF_ERROR)
            return failed();
        while (block) {
            if (DGifGetCodeNext(gif.get(), &block) == GIF_ERROR)
                return failed();
        }
    }
    if (layout.images.isEmpty())
        layout.error = gifError(D_GIF_ERR_NO_IMAG_DSCR);
    return layout;
}

// One image's colour indexes, the part on the screen (in a buffer that
// goes from image to image: a new one each time costs page faults).
struct DecodedImage {
    std::vector<uchar> pixels;
    QRect rect;
    GifPalette local;
    QString error; // empty: decoded cleanly
};

// Decodes one image on its own: giflib reads the file's head, then the
// file from the image's descriptor on, the calls the same as in giflib's
// whole-file reading (DGifSlurp).
DecodedImage decodeImage(GifSource& source, const GifLayout& layout, const GifBlock& block, QSize screen,
    std::vector<uchar> buffer)
{
    DecodedImage out;
    out.pixels = std::move(buffer);
    source.restart(layout.head, block.descriptor);
    int code = 0;
    const GifFile gif(DGifOpen(&source, &GifSource::read, &code));
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (!gif) {
        out.error = gifError(code);
        return out;
    }
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR || type != IMAGE_DESC_RECORD_TYPE
        || DGifGetImageDesc(gif.get()) == GIF_ERROR) {
        out.error = gifError(gif->Error ? gif->Error : D_GIF_ERR_WRONG_RECORD);
        return out;
    }
    const GifImageDesc& desc = gif->Image;
    if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > INT_MAX / desc.Height) {
        out.error = QStringLiteral("an image of %1 x %2 pixels").arg(desc.Width).arg(desc.Height);
        return out;
    }
    out.rect = QRect(desc.Left, desc.Top, desc.Width, desc.Height);
    out.local = paletteOf(desc.ColorMap);
    const int columns = std::clamp(screen.width() - desc.Left, 0, desc.Width);
    const int rows = std::clamp(screen.height() - desc.Top, 0, desc.Height);
    out.pixels.resize(size_t(columns) * size_t(rows));
    std::vector<uchar> line;
    if (columns < desc.Width)
        line.resize(size_t(desc.Width));
    const auto readRow = [&](int y) {
        uchar* to = y < rows ? out.pixels.data() + size_t(y) * size_t(columns) : nullptr;
        if (to && line.empty())
            return DGifGetLine(gif.get(), to, desc.Width) != GIF_ERROR;
        if (line.empty())
            line.resize(size_t(desc.Width));
        if (DGifGetLine(gif.get(), line.data(), desc.Width) == GIF_ERROR)
            return false;
        if (to)
            std::memcpy(to, line.data(), size_t(columns));
        return true;
    };
    bool clean = true;
    if (desc.Interlace) {
        static constexpr int kOffsets[] = { 0, 4, 2, 1 };
        static constexpr int kSteps[] = { 8, 8, 4, 2 };
        for (int pass = 0; pass < 4 && clean; ++pass) {
            for (int y = kOffsets[pass]; y < desc.Height && clean; y += kSteps[pass])
                clean = readRow(y);
        }
    } else {
        for (int y = 0; y < desc.Height && clean; ++y)
            clean = readRow(y);
    }
    if (!clean) {
        out.error = gifError(gif->Error);
        out.pixels = {};
    }
    return out;
}

} // namespace

GifStillsRead readGifStills(
    const QString& path, int count, int threads, const std::function<void(int, const QImage&)>& still)
{
    GifStillsRead stills;
    const GifLayout layout = scanGif(path);
    stills.imageCount = int(layout.images.size());
    const QList<int> wanted = gifStillIndexes(stills.imageCount, count);
    if (wanted.isEmpty()) {
        stills.error = layout.error;
        return stills;
    }
    const QSize screen = GifCanvas::pictureSize(layout.screen, layout.firstImage);
    if (screen.isEmpty()) {
        // Blocks broken in the first image's descriptor leave it no size.
        const qint64 width = layout.screen.width() > 0
            ? layout.screen.width()
            : qint64(layout.firstImage.left()) + layout.firstImage.width();
        const qint64 height = layout.screen.height() > 0
            ? layout.screen.height()
            : qint64(layout.firstImage.top()) + layout.firstImage.height();
        stills.error = !layout.error.isEmpty() && layout.firstImage.isEmpty()
            ? layout.error
            : QStringLiteral("no picture of %1 x %2 pixels can be made").arg(width).arg(height);
        return stills;
    }
    const int last = wanted.last();
    const int helpers = std::min(bandThreads(last + 1, threads, 1), last + 1) - 1;
    const int window = int(std::clamp<qint64>(
        kWaitingBytes / (qint64(screen.width()) * screen.height()), 1, kWaitingPerThread * (helpers + 1)));

    // Images are claimed in order by the helper threads and, while it would
    // wait, by this thread, which lays them over the picture in order.
    std::mutex mutex;
    std::condition_variable changed;
    // Image i waits in slot i % window (those claimed lie within one window
    // of the next one to lay over): the file may hold a million images.
    std::vector<DecodedImage> decoded(static_cast<size_t>(window));
    std::vector<int> readyIndex(static_cast<size_t>(window), -1);
    int nextClaim = 0;
    int laid = 0;
    bool stop = false;
    const auto claimable = [&] { return !stop && nextClaim <= last && nextClaim < laid + window; };
    std::vector<std::vector<uchar>> spare;
    const auto decodeOne = [&](GifSource& source, std::unique_lock<std::mutex>& lock) {
        const int index = nextClaim++;
        std::vector<uchar> buffer;
        if (!spare.empty()) {
            buffer = std::move(spare.back());
            spare.pop_back();
        }
        lock.unlock();
        DecodedImage image = decodeImage(source, layout, layout.images.at(index), screen, std::move(buffer));
        lock.lock();
        decoded[size_t(index % window)] = std::move(image);
        readyIndex[size_t(index % window)] = index;
        changed.notify_all();
    };
    const auto helper = [&] {
        GifSource source(path, 1 << 16);
        const bool opened = source.open();
        std::unique_lock lock(mutex);
        while (opened) {
            changed.wait(lock, [&] { return stop || nextClaim > last || claimable(); });
            if (!claimable())
                break;
            decodeOne(source, lock);
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < helpers; ++i) {
        try {
            workers.emplace_back(helper);
        } catch (const std::system_error&) {
            break;
        }
    }

    GifSource own(path, 1 << 16);
    GifCanvas canvas(layout.screen, layout.screenFlags, layout.background, layout.global);
    if (!own.open())
        stills.error = own.errorString();
    qsizetype next = 0;
    for (int index = 0; stills.error.isEmpty() && index <= last; ++index) {
        std::unique_lock lock(mutex);
        while (readyIndex[size_t(index % window)] != index) {
            if (claimable())
                decodeOne(own, lock);
            else
                changed.wait(lock);
        }
        DecodedImage image = std::move(decoded[size_t(index % window)]);
        laid = index + 1;
        changed.notify_all();
        lock.unlock();
        if (!image.error.isEmpty()) {
            stills.error = QStringLiteral("image %1: %2").arg(index + 1).arg(image.error);
            break;
        }
        const GifBlock& block = layout.images.at(index);
        for (const QByteArray& control : block.controls)
            canvas.control(reinterpret_cast<const uchar*>(control.constData()), int(control.size()));
        const int columns = std::clamp(screen.width() - image.rect.left(), 0, image.rect.width());
        if (!canvas.draw(image.rect, &image.local, image.pixels.data(), columns)) {
            stills.error = QStringLiteral("the picture could not be allocated");
            break;
        }
        if (index == wanted.at(next)) {
            still(index, canvas.picture());
            ++next;
        }
        lock.lock();
        spare.push_back(std::move(image.pixels));
    }
    {
        const std::lock_guard lock(mutex);
        stop = true;
    }
    changed.notify_all();
    for (std::thread& worker : workers)
        worker.join();
    // Blocks that break after the last image end the file there.
    if (stills.error.isEmpty())
        stills.error = layout.error;
    return stills;
}

GifStills readGifStills(const QString& path, int count, int threads)
{
    GifStills stills;
    const GifStillsRead read = readGifStills(path, count, threads, [&](int index, const QImage& picture) {
        stills.indexes.append(index);
        stills.pictures.append(picture);
    });
    stills.imageCount = read.imageCount;
    stills.error = read.error;
    return stills;
}

} // namespace kivrel::app
