#include "history/ImageFileReader.h"

#include "annotate/ParallelBands.h"
#include "platform/KeptPictures.h"

#include <QFile>
#include <QImageReader>

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kivrel {

namespace {

// Larger files are rare enough to leave to the general reader.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;
// Lines converted to Qt's pixel format as one piece of work.
constexpr int kConvertBandLines = 64;

quint32 bigEndian32(const unsigned char* p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

bool isChunk(const unsigned char* type, const char* name)
{
    return std::memcmp(type, name, 4) == 0;
}

struct PlainPng {
    quint32 width = 0;
    quint32 height = 0;
    int channels = 0;
    // The image data of every IDAT chunk, one after the other.
    const std::vector<unsigned char>* compressed = nullptr;
    int dotsPerMeterX = 0;
    int dotsPerMeterY = 0;
};

// Buffers a decoding thread keeps from one picture to the next. A fresh
// buffer of a few megabytes costs a page fault for each of its pages at its
// first use, which on a virtual machine takes longer than reading the file.
struct DecodeBuffers {
    std::vector<unsigned char> file;
    std::vector<unsigned char> compressed;

    // Larger buffers than a big screenshot's are given back after use.
    static constexpr std::size_t kKeptBytes = std::size_t(64) << 20;
    void release()
    {
        for (std::vector<unsigned char>* buffer : { &file, &compressed }) {
            if (buffer->capacity() > kKeptBytes)
                std::vector<unsigned char>().swap(*buffer);
        }
    }
};

thread_local DecodeBuffers t_decodeBuffers;

// The header, resolution and image data of a PNG file of the plain kind,
// the image data gathered into `compressed`; nothing for any other file, or
// one with a flaw of any kind.
std::optional<PlainPng> parsePlainPng(
    const std::vector<unsigned char>& file, std::vector<unsigned char>& compressed)
{
    static constexpr unsigned char kSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    const unsigned char* data = file.data();
    const std::size_t size = file.size();
    compressed.clear();
    compressed.reserve(size);
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0)
        return {};
    PlainPng png;
    enum { BeforeData, InData, AfterData } dataState = BeforeData;
    bool header = false;
    bool resolution = false;
    for (std::size_t at = 8;;) {
        if (size - at < 12)
            return {};
        const quint32 length = bigEndian32(data + at);
        if (length > 0x7fffffffu || length > size - at - 12)
            return {};
        const unsigned char* type = data + at + 4;
        const unsigned char* body = type + 4;
        if (libdeflate_crc32(0, type, std::size_t(length) + 4) != bigEndian32(body + length))
            return {};
        at += std::size_t(length) + 12;
        if (!header) {
            if (!isChunk(type, "IHDR") || length != 13)
                return {};
            png.width = bigEndian32(body);
            png.height = bigEndian32(body + 4);
            const bool plain = body[8] == 8 && (body[9] == 2 || body[9] == 6) && body[10] == 0
                && body[11] == 0 && body[12] == 0;
            if (!plain || png.width == 0 || png.height == 0 || png.width > 0x7fffffffu
                || png.height > 0x7fffffffu)
                return {};
            png.channels = body[9] == 6 ? 4 : 3;
            header = true;
        } else if (isChunk(type, "IDAT")) {
            if (dataState == AfterData)
                return {};
            dataState = InData;
            compressed.insert(compressed.end(), body, body + length);
        } else if (isChunk(type, "IEND")) {
            if (dataState == BeforeData || length != 0)
                return {};
            png.compressed = &compressed;
            return png;
        } else if (isChunk(type, "pHYs") && length == 9 && dataState == BeforeData && !resolution) {
            resolution = true;
            const quint32 x = bigEndian32(body);
            const quint32 y = bigEndian32(body + 4);
            if (body[8] > 1 || x > quint32(std::numeric_limits<int>::max())
                || y > quint32(std::numeric_limits<int>::max()))
                return {};
            if (body[8] == 1) {
                png.dotsPerMeterX = int(x);
                png.dotsPerMeterY = int(y);
            }
        } else {
            return {};
        }
        if (dataState == InData && !isChunk(type, "IDAT"))
            dataState = AfterData;
    }
}

unsigned char paeth(int left, int up, int upLeft)
{
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return static_cast<unsigned char>(left);
    return static_cast<unsigned char>(toUp <= toUpLeft ? up : upLeft);
}

#if defined(__SSE2__)
// The Paeth filter undone a pixel at a time, its channels side by side in
// 16-bit lanes: the byte-wise loop is the bulk of a screenshot's decoding.
template <int Step> void unpaethLine(unsigned char* line, const unsigned char* above, std::size_t bytes)
{
    static_assert(Step == 3 || Step == 4);
    const auto load = [](const unsigned char* p) {
        int value = 0;
        std::memcpy(&value, p, Step);
        return _mm_unpacklo_epi8(_mm_cvtsi32_si128(value), _mm_setzero_si128());
    };
    const auto absolute = [](__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); };
    const auto select = [](__m128i mask, __m128i yes, __m128i no) {
        return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
    };
    __m128i left = _mm_setzero_si128();
    __m128i upLeft = _mm_setzero_si128();
    for (std::size_t i = 0; i + Step <= bytes; i += Step) {
        const __m128i up = load(above + i);
        const __m128i toLeft = _mm_sub_epi16(up, upLeft);
        const __m128i toUp = _mm_sub_epi16(left, upLeft);
        const __m128i toUpLeft = absolute(_mm_add_epi16(toLeft, toUp));
        const __m128i leftDistance = absolute(toLeft);
        const __m128i upDistance = absolute(toUp);
        const __m128i least = _mm_min_epi16(toUpLeft, _mm_min_epi16(leftDistance, upDistance));
        const __m128i predicted = select(_mm_cmpeq_epi16(leftDistance, least), left,
            select(_mm_cmpeq_epi16(upDistance, least), up, upLeft));
        // Bytes wrap as the filter wants; the high byte of each lane stays 0.
        const __m128i pixel = _mm_add_epi8(load(line + i), predicted);
        const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(pixel, pixel));
        std::memcpy(line + i, &packed, Step);
        upLeft = up;
        left = pixel;
    }
}
#endif

// Undoes the filter of one line in place; false for an unknown filter.
bool unfilterLine(
    int filter, unsigned char* line, const unsigned char* above, std::size_t bytes, std::size_t step)
{
    const std::size_t first = std::min(step, bytes);
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (std::size_t i = first; i < bytes; ++i)
            line[i] = static_cast<unsigned char>(line[i] + line[i - step]);
        return true;
    case 2:
        for (std::size_t i = 0; i < bytes; ++i)
            line[i] = static_cast<unsigned char>(line[i] + above[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < first; ++i)
            line[i] = static_cast<unsigned char>(line[i] + (above[i] >> 1));
        for (std::size_t i = first; i < bytes; ++i)
            line[i] = static_cast<unsigned char>(line[i] + ((line[i - step] + above[i]) >> 1));
        return true;
    case 4:
#if defined(__SSE2__)
        if (step == 4) {
            unpaethLine<4>(line, above, bytes);
            return true;
        }
        if (step == 3) {
            unpaethLine<3>(line, above, bytes);
            return true;
        }
#endif
        for (std::size_t i = 0; i < first; ++i)
            line[i] = static_cast<unsigned char>(line[i] + above[i]);
        for (std::size_t i = first; i < bytes; ++i)
            line[i] = static_cast<unsigned char>(line[i] + paeth(line[i - step], above[i], above[i - step]));
        return true;
    default:
        return false;
    }
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* decompressor) const noexcept
    {
        libdeflate_free_decompressor(decompressor);
    }
};

// The decoded picture, or null to leave the file to the general reader.
QImage decodePlainPng(const PlainPng& png, bool premultiplied)
{
    const std::size_t width = png.width;
    const std::size_t height = png.height;
    // The general reader's limit on one picture's memory is kept.
    if (width > std::numeric_limits<std::size_t>::max() / 4 / height)
        return {};
    const int limitMb = QImageReader::allocationLimit();
    if (limitMb > 0 && width * height * 4 > std::size_t(limitMb) << 20)
        return {};
    const std::size_t lineBytes = width * std::size_t(png.channels);
    const std::size_t stride = lineBytes + 1;
    if (stride > std::numeric_limits<std::size_t>::max() / height)
        return {};
    const platform::LargeBlock raw = platform::allocateLarge(stride * height);
    const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(
        libdeflate_alloc_decompressor());
    if (!raw || !decompressor)
        return {};
    std::size_t used = 0;
    if (libdeflate_zlib_decompress_ex(decompressor.get(), png.compressed->data(), png.compressed->size(),
            raw.get(), stride * height, &used, nullptr)
            != LIBDEFLATE_SUCCESS
        || used != png.compressed->size())
        return {};
    const QImage::Format format = premultiplied ? QImage::Format_ARGB32_Premultiplied
        : png.channels == 3                     ? QImage::Format_RGB32
                                                : QImage::Format_ARGB32;
    QImage image = platform::newLargeImage(QSize(int(width), int(height)), format);
    if (image.isNull())
        return {};
    const auto convertLines = [&](int top, int bottom) {
        for (std::size_t y = std::size_t(top); y < std::size_t(bottom); ++y) {
            const unsigned char* line = raw.get() + y * stride + 1;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
            if (png.channels == 3) {
                for (std::size_t x = 0; x < width; ++x, line += 3)
                    out[x] = qRgb(line[0], line[1], line[2]);
            } else {
                for (std::size_t x = 0; x < width; ++x, line += 4) {
                    const QRgb pixel = qRgba(line[0], line[1], line[2], line[3]);
                    out[x] = premultiplied && line[3] != 255 ? qPremultiply(pixel) : pixel;
                }
            }
        }
    };
    // With one thread for the work each line is converted as soon as it is
    // unfiltered, while it is still in the cache; with more, the lines are
    // converted in bands afterwards, this thread taking its share.
    const bool convertEach = bandThreads(int(height), 0, kConvertBandLines) == 1;
    const std::vector<unsigned char> blank(lineBytes, 0);
    const unsigned char* above = blank.data();
    for (std::size_t y = 0; y < height; ++y) {
        unsigned char* line = raw.get() + y * stride + 1;
        if (!unfilterLine(line[-1], line, above, lineBytes, std::size_t(png.channels)))
            return {};
        if (convertEach)
            convertLines(int(y), int(y) + 1);
        above = line;
    }
    if (!convertEach)
        forEachBand(int(height), 0, kConvertBandLines, convertLines);
    if (png.dotsPerMeterX > 0 && png.dotsPerMeterY > 0) {
        image.setDotsPerMeterX(png.dotsPerMeterX);
        image.setDotsPerMeterY(png.dotsPerMeterY);
    }
    return image;
}

} // namespace

void readyImageFileReading(std::size_t fileBytes)
{
    if (fileBytes > DecodeBuffers::kKeptBytes)
        return;
    DecodeBuffers& buffers = t_decodeBuffers;
    for (std::vector<unsigned char>* buffer : { &buffers.file, &buffers.compressed }) {
        // Growing the buffer writes its new part, which maps those pages.
        const std::size_t used = buffer->size();
        buffer->resize(std::max(used, fileBytes));
        buffer->resize(used);
    }
}

QImage readImageFile(const QString& path, bool premultiplied)
{
    QFile file(path);
    // Pipes and devices go to the general reader, as before.
    if (file.open(QIODevice::ReadOnly) && !file.isSequential() && file.size() <= kMaxFileBytes) {
        DecodeBuffers& buffers = t_decodeBuffers;
        buffers.file.resize(std::size_t(file.size()));
        const bool read = file.read(reinterpret_cast<char*>(buffers.file.data()), file.size()) == file.size();
        const std::optional<PlainPng> png
            = read ? parsePlainPng(buffers.file, buffers.compressed) : std::nullopt;
        QImage image = png ? decodePlainPng(*png, premultiplied) : QImage();
        buffers.release();
        if (!image.isNull())
            return image;
    }
    QImage image(path);
    if (premultiplied && !image.isNull())
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

} // namespace kivrel
