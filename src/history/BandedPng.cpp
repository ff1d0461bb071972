#include "history/BandedPng.h"

#include "annotate/ParallelBands.h"
#include "history/ImageFileReader.h"
#include "platform/ThreadPlacement.h"

#include <QColorSpace>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace kivrel {

namespace {

// About this much filtered data a band: large enough that the few bytes a
// band's end and the dictionary's set-up cost vanish, small enough that a
// long capture keeps several threads busy.
constexpr std::size_t kBandBytes = 256 * 1024;
constexpr std::size_t kWindowBytes = 32 * 1024;
constexpr int kMostThreads = 8;

void putBigEndian(QByteArray& out, quint32 value)
{
    const char bytes[4] = { char(value >> 24), char(value >> 16), char(value >> 8), char(value) };
    out.append(bytes, 4);
}

void putChunk(QByteArray& out, const char* type, const char* data, std::size_t size)
{
    putBigEndian(out, quint32(size));
    const qsizetype start = out.size();
    out.append(type, 4);
    if (size > 0)
        out.append(data, qsizetype(size));
    const auto* typed = reinterpret_cast<const Bytef*>(out.constData() + start);
    putBigEndian(out, quint32(crc32_z(crc32_z(0, nullptr, 0), typed, std::size_t(out.size() - start))));
}

// The picture's line `y` as the file's pixels: R G B (A) bytes. `image` is
// not premultiplied (see bandLines).
void fileLine(const QImage& image, int y, bool alpha, unsigned char* out)
{
    const int width = image.width();
    const uchar* in = image.constScanLine(y);
    switch (image.format()) {
    case QImage::Format_RGB888:
        std::memcpy(out, in, std::size_t(width) * 3);
        return;
    case QImage::Format_RGBA8888:
        std::memcpy(out, in, std::size_t(width) * 4);
        return;
    default:
        break;
    }
    const auto* pixels = reinterpret_cast<const QRgb*>(in);
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = pixels[x];
        *out++ = uchar(qRed(pixel));
        *out++ = uchar(qGreen(pixel));
        *out++ = uchar(qBlue(pixel));
        if (alpha)
            *out++ = uchar(qAlpha(pixel));
    }
}

// Lines `first` .. `end` of the picture, without a copy unless its alpha is
// premultiplied: then taken out of it as Qt's writer does, by Qt's own
// conversion (whose rounding at low alpha differs from qUnpremultiply's).
QImage bandLines(const QImage& image, int first, int end)
{
    const QImage view(
        image.constScanLine(first), image.width(), end - first, image.bytesPerLine(), image.format());
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        return view;
    return convertedOnThisThread(view, QImage::Format_ARGB32);
}

// A filtered byte's weight in the choice of filter: its distance from zero
// as a signed byte, as libpng weighs it.
inline unsigned filterWeight(unsigned char value)
{
    return value < 128 ? value : 256u - value;
}

// The Paeth predictor with the distances worked out as the filter's
// definition does, without branches (ties to the left, then up).
inline int paethPredictor(int left, int up, int upLeft)
{
    const int toLeft = std::abs(up - upLeft);
    const int toUp = std::abs(left - upLeft);
    const int toUpLeft = std::abs(left + up - 2 * upLeft);
    const int upOrUpLeft = toUp <= toUpLeft ? up : upLeft;
    return toLeft <= toUp && toLeft <= toUpLeft ? left : upOrUpLeft;
}

// Byte x filtered with filter F, given the byte to its left (a), above (b)
// and above left (c).
template <int F> inline unsigned char filterByte(int x, int a, int b, int c)
{
    if constexpr (F == 0)
        return uchar(x);
    else if constexpr (F == 1)
        return uchar(x - a);
    else if constexpr (F == 2)
        return uchar(x - b);
    else if constexpr (F == 3)
        return uchar(x - ((a + b) >> 1));
    else
        return uchar(x - paethPredictor(a, b, c));
}

// Goes over a line with filter F, handing each filtered byte and its index
// to `take`: the first pixel has nothing to its left, the rest run without
// that test.
template <int F, typename Take>
inline void forEachFiltered(const unsigned char* line, const unsigned char* above, std::size_t bytes,
    std::size_t bpp, const Take& take)
{
    const std::size_t head = std::min(bpp, bytes);
    for (std::size_t i = 0; i < head; ++i)
        take(i, filterByte<F>(line[i], 0, above[i], 0));
    for (std::size_t i = head; i < bytes; ++i)
        take(i, filterByte<F>(line[i], line[i - bpp], above[i], above[i - bpp]));
}

template <int F>
unsigned filteredWeight(
    const unsigned char* line, const unsigned char* above, std::size_t bytes, std::size_t bpp)
{
    unsigned sum = 0;
    forEachFiltered<F>(
        line, above, bytes, bpp, [&](std::size_t, unsigned char value) { sum += filterWeight(value); });
    return sum;
}

template <int F>
void writeFiltered(const unsigned char* line, const unsigned char* above, std::size_t bytes, std::size_t bpp,
    unsigned char* out)
{
    forEachFiltered<F>(line, above, bytes, bpp, [&](std::size_t i, unsigned char value) { out[i] = value; });
}

// Filters one line (`line`, with `above` the line before or zeros) into
// `out`: its filter's type byte, then the line, with the filter whose bytes
// weigh least (ties to the lower type), as libpng's adaptive filtering
// chooses.
void filterLine(const unsigned char* line, const unsigned char* above, std::size_t bytes, int pixelBytes,
    unsigned char* out)
{
    const auto bpp = std::size_t(pixelBytes);
    const unsigned sums[5] = { filteredWeight<0>(line, above, bytes, bpp),
        filteredWeight<1>(line, above, bytes, bpp), filteredWeight<2>(line, above, bytes, bpp),
        filteredWeight<3>(line, above, bytes, bpp), filteredWeight<4>(line, above, bytes, bpp) };
    int best = 0;
    for (int f = 1; f < 5; ++f) {
        if (sums[f] < sums[best])
            best = f;
    }
    out[0] = uchar(best);
    switch (best) {
    case 0:
        std::memcpy(out + 1, line, bytes);
        break;
    case 1:
        writeFiltered<1>(line, above, bytes, bpp, out + 1);
        break;
    case 2:
        writeFiltered<2>(line, above, bytes, bpp, out + 1);
        break;
    case 3:
        writeFiltered<3>(line, above, bytes, bpp, out + 1);
        break;
    default:
        writeFiltered<4>(line, above, bytes, bpp, out + 1);
        break;
    }
}

struct Band {
    std::vector<unsigned char> deflated;
    uLong adler = 0;
    bool ok = false;
};

// The helpers run a few steps below the caller: a record is written while
// the user goes on, and the GUI thread comes first.
constexpr int kHelperNiceSteps = 5;

// What one thread keeps from band to band: buffers are allocated once and
// the compressor reset, where a fresh one would cost its pages' first
// touches (and the process's memory map lock) again for each band.
struct BandWorker {
    BandWorker()
    {
        // Raw deflate at the fastest level, with libpng's strategy for
        // filtered lines; the zlib header and check are written around all
        // the bands.
        ready = deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_FILTERED) == Z_OK;
    }
    ~BandWorker()
    {
        if (ready)
            deflateEnd(&stream);
    }
    BandWorker(const BandWorker&) = delete;
    BandWorker& operator=(const BandWorker&) = delete;

    z_stream stream {};
    bool ready = false;
    std::vector<unsigned char> above;
    std::vector<unsigned char> line;
    std::vector<unsigned char> filtered;
    std::vector<unsigned char> deflated;
};

bool takesFormat(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB888:
    case QImage::Format_RGBA8888:
        return true;
    default:
        return false;
    }
}

} // namespace

QByteArray writeBandedPng(const QImage& image, int threads)
{
    if (image.isNull() || !takesFormat(image.format()) || image.colorSpace().isValid()
        || !image.textKeys().isEmpty())
        return {};
    const bool alpha = image.hasAlphaChannel();
    const int pixelBytes = alpha ? 4 : 3;
    const std::size_t lineBytes = std::size_t(image.width()) * std::size_t(pixelBytes);
    const std::size_t rowBytes = lineBytes + 1; // with its filter's type
    const int height = image.height();

    const int linesPerBand = int(std::max<std::size_t>(1, kBandBytes / rowBytes));
    const int bandCount = (height + linesPerBand - 1) / linesPerBand;
    // The lines before a band whose filtered bytes are its compressor's
    // dictionary: the last 32 KiB the band before it compressed.
    const int dictionaryLines = int((kWindowBytes + rowBytes - 1) / rowBytes);
    const auto linesOf = [&](int index) { return std::min(linesPerBand, height - index * linesPerBand); };
    std::vector<Band> bands(static_cast<std::size_t>(bandCount));
    if (threads <= 0)
        threads = std::max(1, bandThreads(kMostThreads + 1, 0, 1) - 1);
    threads = std::clamp(threads, 1, kMostThreads);

    const std::thread::id caller = std::this_thread::get_id();
    const auto writeBand = [&](int index, BandWorker& worker) {
        Band& band = bands[std::size_t(index)];
        if (!worker.ready)
            return;
        const int firstLine = index * linesPerBand;
        const int lineCount = linesOf(index);
        // The band's lines and the dictionary's before them, filtered as
        // the band before filters them: a filter sees only its line and the
        // one above.
        const int first = std::max(0, firstLine - dictionaryLines);
        const int end = firstLine + lineCount;
        worker.above.assign(lineBytes, 0);
        worker.line.resize(lineBytes);
        worker.filtered.resize(std::size_t(end - first) * rowBytes);
        const int top = std::max(0, first - 1);
        const QImage lines = bandLines(image, top, end);
        if (first > 0)
            fileLine(lines, first - 1 - top, alpha, worker.above.data());
        for (int y = first; y < end; ++y) {
            fileLine(lines, y - top, alpha, worker.line.data());
            filterLine(worker.line.data(), worker.above.data(), lineBytes, pixelBytes,
                worker.filtered.data() + std::size_t(y - first) * rowBytes);
            worker.line.swap(worker.above);
        }
        const std::size_t before = std::size_t(firstLine - first) * rowBytes;
        const unsigned char* begin = worker.filtered.data() + before;
        const std::size_t size = std::size_t(lineCount) * rowBytes;
        band.adler = adler32_z(adler32_z(0, nullptr, 0), begin, size);

        z_stream& stream = worker.stream;
        bool ok = deflateReset(&stream) == Z_OK;
        if (ok && before > 0) {
            const std::size_t window = std::min(kWindowBytes, before);
            ok = deflateSetDictionary(&stream, begin - window, uInt(window)) == Z_OK;
        }
        const std::size_t bound = deflateBound(&stream, uLong(size)) + 16;
        if (worker.deflated.size() < bound)
            worker.deflated.resize(bound);
        stream.next_in = const_cast<Bytef*>(begin);
        stream.avail_in = uInt(size);
        stream.next_out = worker.deflated.data();
        stream.avail_out = uInt(worker.deflated.size());
        const bool last = index == bandCount - 1;
        // Each band but the last ends on a byte boundary with an empty
        // stored block, so the next band's blocks follow on.
        const int result = ok ? deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH) : Z_STREAM_ERROR;
        ok = ok && (last ? result == Z_STREAM_END : result == Z_OK && stream.avail_in == 0);
        if (ok) {
            const std::size_t written = worker.deflated.size() - stream.avail_out;
            band.deflated.assign(worker.deflated.data(), worker.deflated.data() + written);
        }
        band.ok = ok;
    };
    forEachBand(bandCount, threads, 1, [&](int begin, int end) {
        if (std::this_thread::get_id() != caller)
            platform::lowerThisThreadPriority(kHelperNiceSteps);
        BandWorker worker;
        for (int index = begin; index < end; ++index)
            writeBand(index, worker);
    });

    uLong adler = adler32_z(0, nullptr, 0);
    std::size_t deflatedBytes = 0;
    for (int i = 0; i < bandCount; ++i) {
        const Band& band = bands[std::size_t(i)];
        if (!band.ok)
            return {};
        adler = adler32_combine(adler, band.adler, z_off_t(std::size_t(linesOf(i)) * rowBytes));
        deflatedBytes += band.deflated.size();
    }

    QByteArray out;
    out.reserve(qsizetype(deflatedBytes + std::size_t(bandCount) * 12 + 128));
    out.append("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    putBigEndian(header, quint32(image.width()));
    putBigEndian(header, quint32(height));
    const char rest[5]
        = { 8, char(alpha ? 6 : 2), 0, 0, 0 }; // depth, colour type, deflate, adaptive, progressive
    header.append(rest, 5);
    putChunk(out, "IHDR", header.constData(), std::size_t(header.size()));
    // The resolution as Qt's writer keeps it: in pixels a metre, when set.
    if (image.dotsPerMeterX() > 0 || image.dotsPerMeterY() > 0) {
        QByteArray resolution;
        putBigEndian(resolution, quint32(std::max(0, image.dotsPerMeterX())));
        putBigEndian(resolution, quint32(std::max(0, image.dotsPerMeterY())));
        resolution.append(char(1));
        putChunk(out, "pHYs", resolution.constData(), std::size_t(resolution.size()));
    }
    // One image data chunk a band; the zlib header leads the first, the
    // check of all the lines ends the last.
    for (int i = 0; i < bandCount; ++i) {
        std::vector<unsigned char>& data = bands[std::size_t(i)].deflated;
        if (i == 0)
            data.insert(data.begin(), { 0x78, 0x01 });
        if (i == bandCount - 1) {
            const unsigned char check[4]
                = { uchar(adler >> 24), uchar(adler >> 16), uchar(adler >> 8), uchar(adler) };
            data.insert(data.end(), check, check + 4);
        }
        putChunk(out, "IDAT", reinterpret_cast<const char*>(data.data()), data.size());
        data = {};
    }
    putChunk(out, "IEND", nullptr, 0);
    return out;
}

} // namespace kivrel
