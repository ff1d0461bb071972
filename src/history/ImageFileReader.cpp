#include "history/ImageFileReader.h"

#include "annotate/ParallelBands.h"
#include "config/PictureBounds.h"
#include "platform/KeptPictures.h"
#include "platform/ThreadPlacement.h"

#include <QColorSpace>
#include <QFile>
#include <QImageReader>

#include <libdeflate.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <smmintrin.h>
#include <tmmintrin.h>
#endif

namespace kivrel {

namespace {

// Larger files are rare enough to leave to the general reader.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;
// A picture is undone in strips side by side on several threads when each
// strip is at least this wide and the picture this high; smaller ones are
// done on the calling thread.
constexpr int kStripMinPixels = 256;
constexpr int kStripMinLines = 64;
// How far the strip to the left gets ahead before a strip that caught up
// with it goes on.
constexpr std::size_t kStripLeadLines = 16;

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
// One pixel of `Step` bytes at p, its channels in 16-bit lanes.
template <int Step> __m128i loadPixel(const unsigned char* p)
{
    int value = 0;
    std::memcpy(&value, p, Step);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(value), _mm_setzero_si128());
}

template <int Step> void storePixel(unsigned char* p, __m128i pixel)
{
    const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(pixel, pixel));
    std::memcpy(p, &packed, Step);
}

// The Paeth filter undone a pixel at a time over bytes begin .. end of a
// line, its channels side by side in 16-bit lanes: the byte-wise loop is the
// bulk of a screenshot's decoding. `begin` is a pixel's first byte; the
// pixels before it are undone already.
template <int Step>
void unpaethSpan(unsigned char* line, const unsigned char* above, std::size_t begin, std::size_t end)
{
    static_assert(Step == 3 || Step == 4);
    const auto absolute = [](__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); };
    const auto select = [](__m128i mask, __m128i yes, __m128i no) {
        return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
    };
    __m128i left = begin >= Step ? loadPixel<Step>(line + begin - Step) : _mm_setzero_si128();
    __m128i upLeft = begin >= Step ? loadPixel<Step>(above + begin - Step) : _mm_setzero_si128();
    for (std::size_t i = begin; i + Step <= end; i += Step) {
        const __m128i up = loadPixel<Step>(above + i);
        const __m128i toLeft = _mm_sub_epi16(up, upLeft);
        const __m128i toUp = _mm_sub_epi16(left, upLeft);
        const __m128i toUpLeft = absolute(_mm_add_epi16(toLeft, toUp));
        const __m128i leftDistance = absolute(toLeft);
        const __m128i upDistance = absolute(toUp);
        const __m128i least = _mm_min_epi16(toUpLeft, _mm_min_epi16(leftDistance, upDistance));
        const __m128i predicted = select(_mm_cmpeq_epi16(leftDistance, least), left,
            select(_mm_cmpeq_epi16(upDistance, least), up, upLeft));
        // Bytes wrap as the filter wants; the high byte of each lane stays 0.
        const __m128i pixel = _mm_add_epi8(loadPixel<Step>(line + i), predicted);
        storePixel<Step>(line + i, pixel);
        upLeft = up;
        left = pixel;
    }
}

// One pixel's Paeth filter undone with SSE4.1's blends and SSSE3's
// absolute values: fewer steps from one pixel to the next than with SSE2,
// which is what bounds the loop; the steps that depend only on the line
// above are off that path. Ties go to the left, then up, as the filter
// wants. Bytes wrap as the filter wants; the high byte of each lane stays 0.
__attribute__((target("sse4.1"))) inline __m128i undonePaeth(
    __m128i filtered, __m128i left, __m128i up, __m128i upLeft)
{
    const __m128i toLeft = _mm_sub_epi16(up, upLeft);
    const __m128i leftDistance = _mm_abs_epi16(toLeft);
    const __m128i toUp = _mm_sub_epi16(left, upLeft);
    const __m128i upDistance = _mm_abs_epi16(toUp);
    const __m128i toUpLeft = _mm_abs_epi16(_mm_add_epi16(toLeft, toUp));
    const __m128i upOrUpLeft = _mm_blendv_epi8(up, upLeft, _mm_cmpgt_epi16(upDistance, toUpLeft));
    const __m128i notLeft = _mm_cmpgt_epi16(leftDistance, _mm_min_epi16(upDistance, toUpLeft));
    return _mm_add_epi8(filtered, _mm_blendv_epi8(left, upOrUpLeft, notLeft));
}

// The same with SSE4.1 (see undonePaeth).
template <int Step>
__attribute__((target("sse4.1"))) void unpaethSpanSse41(
    unsigned char* line, const unsigned char* above, std::size_t begin, std::size_t end)
{
    static_assert(Step == 3 || Step == 4);
    __m128i left = begin >= Step ? loadPixel<Step>(line + begin - Step) : _mm_setzero_si128();
    __m128i upLeft = begin >= Step ? loadPixel<Step>(above + begin - Step) : _mm_setzero_si128();
    for (std::size_t i = begin; i + Step <= end; i += Step) {
        const __m128i up = loadPixel<Step>(above + i);
        const __m128i pixel = undonePaeth(loadPixel<Step>(line + i), left, up, upLeft);
        storePixel<Step>(line + i, pixel);
        upLeft = up;
        left = pixel;
    }
}

// Two Paeth lines undone at once, over bytes begin .. end of each: each
// pixel waits for the one to its left, so a line alone leaves most of the
// processor idle. The second line runs a pixel behind the first, in the
// upper half of the same registers: its pixel above is the first line's
// pixel just undone, and its pixel above to the left the one before.
template <int Step>
__attribute__((target("sse4.1"))) void unpaethTwoSpansSse41(unsigned char* first, unsigned char* second,
    const unsigned char* above, std::size_t begin, std::size_t end)
{
    static_assert(Step == 3 || Step == 4);
    const auto pair = [](__m128i low, __m128i high) { return _mm_unpacklo_epi64(low, high); };
    const __m128i zero = _mm_setzero_si128();
    const std::size_t end0 = begin + (end - begin) / Step * Step;
    if (end0 <= begin)
        return;
    // The first pixel of the first line; the second line's pixel before it
    // is undone already (or none).
    __m128i upLeft = begin >= Step ? loadPixel<Step>(above + begin - Step) : zero;
    __m128i left = begin >= Step ? loadPixel<Step>(first + begin - Step) : zero;
    __m128i up = loadPixel<Step>(above + begin);
    __m128i pixel = undonePaeth(loadPixel<Step>(first + begin), left, up, upLeft);
    storePixel<Step>(first + begin, pixel);
    const __m128i secondLeft = begin >= Step ? loadPixel<Step>(second + begin - Step) : zero;
    // Low half: the first line's pixel at i; high half: the second line's
    // at i - Step.
    upLeft = pair(up, left);
    left = pair(pixel, secondLeft);
    for (std::size_t i = begin + Step; i < end0; i += Step) {
        up = pair(loadPixel<Step>(above + i), left);
        pixel = undonePaeth(
            pair(loadPixel<Step>(first + i), loadPixel<Step>(second + i - Step)), left, up, upLeft);
        const __m128i bytes = _mm_packus_epi16(pixel, pixel);
        int packed = _mm_cvtsi128_si32(bytes);
        std::memcpy(first + i, &packed, Step);
        packed = _mm_cvtsi128_si32(_mm_srli_si128(bytes, 4));
        std::memcpy(second + i - Step, &packed, Step);
        upLeft = up;
        left = pixel;
    }
    // The second line's last pixel.
    up = pair(zero, left);
    pixel = undonePaeth(pair(zero, loadPixel<Step>(second + end0 - Step)), left, up, upLeft);
    const int packed = _mm_cvtsi128_si32(_mm_srli_si128(_mm_packus_epi16(pixel, pixel), 4));
    std::memcpy(second + end0 - Step, &packed, Step);
}

bool hasSse41()
{
    static const bool has = __builtin_cpu_supports("sse4.1");
    return has;
}

// The Sub and Average filters undone a pixel at a time: byte by byte, each
// byte waited for the one a pixel to its left through memory.
template <int Step> void unsubSpan(unsigned char* line, std::size_t begin, std::size_t end)
{
    __m128i left = begin >= Step ? loadPixel<Step>(line + begin - Step) : _mm_setzero_si128();
    for (std::size_t i = begin; i + Step <= end; i += Step) {
        left = _mm_add_epi8(loadPixel<Step>(line + i), left);
        storePixel<Step>(line + i, left);
    }
}

template <int Step>
void unaverageSpan(unsigned char* line, const unsigned char* above, std::size_t begin, std::size_t end)
{
    __m128i left = begin >= Step ? loadPixel<Step>(line + begin - Step) : _mm_setzero_si128();
    for (std::size_t i = begin; i + Step <= end; i += Step) {
        const __m128i mean = _mm_srli_epi16(_mm_add_epi16(left, loadPixel<Step>(above + i)), 1);
        left = _mm_add_epi8(loadPixel<Step>(line + i), mean);
        storePixel<Step>(line + i, left);
    }
}
#endif

// Undoes the filter of bytes begin .. end of one line in place (filters 0 to
// 4, checked beforehand). Every filter looks only at the bytes to the left
// and above, so with the part of the line before `begin` and the line above
// undone, a span can be undone on its own: a wide picture's lines are undone
// in strips on several threads.
void unfilterSpan(int filter, unsigned char* line, const unsigned char* above, std::size_t begin,
    std::size_t end, std::size_t step)
{
    const std::size_t first = std::clamp(step, begin, end);
    switch (filter) {
    case 1:
#if defined(__SSE2__)
        if (step == 4)
            return unsubSpan<4>(line, begin, end);
        if (step == 3)
            return unsubSpan<3>(line, begin, end);
#endif
        for (std::size_t i = first; i < end; ++i)
            line[i] = static_cast<unsigned char>(line[i] + line[i - step]);
        return;
    case 2:
        for (std::size_t i = begin; i < end; ++i)
            line[i] = static_cast<unsigned char>(line[i] + above[i]);
        return;
    case 3:
#if defined(__SSE2__)
        if (step == 4)
            return unaverageSpan<4>(line, above, begin, end);
        if (step == 3)
            return unaverageSpan<3>(line, above, begin, end);
#endif
        for (std::size_t i = begin; i < first; ++i)
            line[i] = static_cast<unsigned char>(line[i] + (above[i] >> 1));
        for (std::size_t i = first; i < end; ++i)
            line[i] = static_cast<unsigned char>(line[i] + ((line[i - step] + above[i]) >> 1));
        return;
    case 4:
#if defined(__SSE2__)
        if (step == 4)
            return hasSse41() ? unpaethSpanSse41<4>(line, above, begin, end)
                              : unpaethSpan<4>(line, above, begin, end);
        if (step == 3)
            return hasSse41() ? unpaethSpanSse41<3>(line, above, begin, end)
                              : unpaethSpan<3>(line, above, begin, end);
#endif
        for (std::size_t i = begin; i < first; ++i)
            line[i] = static_cast<unsigned char>(line[i] + above[i]);
        for (std::size_t i = first; i < end; ++i)
            line[i] = static_cast<unsigned char>(line[i] + paeth(line[i - step], above[i], above[i - step]));
        return;
    default:
        return;
    }
}

#if defined(__SSE2__)
// RGBA bytes to QRgb, four pixels at a time: red and blue swap places.
inline __m128i rgbaToArgb(__m128i pixels)
{
    const __m128i redBlue = _mm_set1_epi32(0x00ff00ff);
    const __m128i swapped = _mm_or_si128(_mm_srli_epi32(_mm_and_si128(pixels, redBlue), 16),
        _mm_slli_epi32(_mm_and_si128(pixels, redBlue), 16));
    return _mm_or_si128(_mm_andnot_si128(redBlue, pixels), swapped);
}

// Two pixels in 16-bit lanes multiplied by their alpha as qPremultiply
// does: (c * a + (c * a >> 8) + 128) >> 8, which keeps c where a is 255;
// the alpha lanes keep their value.
inline __m128i premultiplyWords(__m128i words)
{
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(words, 0xff), 0xff);
    const __m128i product = _mm_mullo_epi16(words, alpha);
    const __m128i rounded = _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(product, _mm_srli_epi16(product, 8)), _mm_set1_epi16(128)), 8);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    return _mm_or_si128(_mm_and_si128(alphaLanes, words), _mm_andnot_si128(alphaLanes, rounded));
}

// RGB bytes to opaque QRgb, four pixels (12 bytes) at a time; reads 16.
__attribute__((target("ssse3"))) std::size_t rgbToArgbSsse3(
    const unsigned char* in, QRgb* out, std::size_t count)
{
    const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    std::size_t x = 0;
    // Six pixels are 18 bytes: the 16 read stay within the span.
    for (; x + 6 <= count; x += 4, in += 12) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm_shuffle_epi8(bytes, order), opaque));
    }
    return x;
}

bool hasSsse3()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

// `count` pixels of RGB or RGBA bytes to QRgb (premultiplied if asked).
void convertPixels(const unsigned char* in, QRgb* out, std::size_t count, int channels, bool premultiplied)
{
    std::size_t x = 0;
    if (channels == 3) {
#if defined(__SSE2__)
        if (hasSsse3()) {
            x = rgbToArgbSsse3(in, out, count);
            in += 3 * x;
        }
#endif
        for (; x < count; ++x, in += 3)
            out[x] = qRgb(in[0], in[1], in[2]);
        return;
    }
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= count; x += 4, in += 16) {
        __m128i pixels = rgbaToArgb(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)));
        if (premultiplied) {
            pixels = _mm_packus_epi16(premultiplyWords(_mm_unpacklo_epi8(pixels, zero)),
                premultiplyWords(_mm_unpackhi_epi8(pixels, zero)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), pixels);
    }
#endif
    for (; x < count; ++x, in += 4) {
        const QRgb pixel = qRgba(in[0], in[1], in[2], in[3]);
        out[x] = premultiplied && in[3] != 255 ? qPremultiply(pixel) : pixel;
    }
}

// Whether two Paeth lines of pixels of `step` bytes can be undone together.
bool pairsPaeth([[maybe_unused]] std::size_t step)
{
#if defined(__SSE2__)
    return (step == 3 || step == 4) && hasSse41();
#else
    return false;
#endif
}

void unpaethTwoSpans([[maybe_unused]] unsigned char* first, [[maybe_unused]] unsigned char* second,
    [[maybe_unused]] const unsigned char* above, [[maybe_unused]] std::size_t begin,
    [[maybe_unused]] std::size_t end, [[maybe_unused]] std::size_t step)
{
#if defined(__SSE2__)
    if (step == 4)
        unpaethTwoSpansSse41<4>(first, second, above, begin, end);
    else
        unpaethTwoSpansSse41<3>(first, second, above, begin, end);
#endif
}

// The lines one strip of a picture has undone (a header's height fits an
// int), a cache line of its own. The strip to its right waits on it, asleep
// in the kernel once a short spin is over.
struct alignas(64) LinesDone {
    std::atomic<int> lines { 0 };
    std::atomic<int> processor { -1 }; // where the strip last went on
};

// The threads for a picture's strips. Unless the calling thread set its own
// limit (BandThreadLimit), one processor at hand is left to the GUI thread
// and the X server: a history copy reads its picture while they answer the
// user, and on two processors a second strip gained little beside them.
int stripThreads(int width)
{
    const int atHand = platform::processorsAtHand();
    const int wanted = t_bandThreadLimit > 0 ? std::min(t_bandThreadLimit, atHand) : atHand - 1;
    return bandThreads(width, std::max(1, wanted), kStripMinPixels);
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
    // Pixels x0 .. x1 of line y, undone, in Qt's pixel format. The lines are
    // found from the bits taken here: QImage's own accessors are not for
    // several threads at once.
    unsigned char* const bits = image.bits();
    const auto bytesPerLine = std::size_t(image.bytesPerLine());
    const auto convertSpan = [&](std::size_t y, std::size_t x0, std::size_t x1) {
        const unsigned char* in = raw.get() + y * stride + 1 + x0 * std::size_t(png.channels);
        auto* out = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
        convertPixels(in, out + x0, x1 - x0, png.channels, premultiplied);
    };
    for (std::size_t y = 0; y < height; ++y) {
        if (raw.get()[y * stride] > 4)
            return {};
    }
    // Each line depends on the one above, and within a line each pixel on
    // the one to its left: the lines cannot be shared out in bands. Instead
    // the picture is cut into strips side by side, a thread each, and a
    // strip's line is undone once the strip to its left has undone that
    // line; the threads follow one another down the picture.
    // Each pixel is converted as soon as it is undone, still in the cache.
    const int strips = height >= std::size_t(kStripMinLines) ? stripThreads(int(width)) : 1;
    std::vector<LinesDone> linesDone(static_cast<std::size_t>(strips));
    const std::vector<unsigned char> blank(lineBytes, 0);
    const auto undoStrip = [&](int strip) {
        const std::size_t x0 = width * std::size_t(strip) / std::size_t(strips);
        const std::size_t x1 = width * std::size_t(strip + 1) / std::size_t(strips);
        const std::size_t channels = std::size_t(png.channels);
        std::atomic<int>* left = strip > 0 ? &linesDone[std::size_t(strip - 1)].lines : nullptr;
        std::atomic<int>& done = linesDone[std::size_t(strip)].lines;
        const std::atomic<int>* leftProcessor
            = strip > 0 ? &linesDone[std::size_t(strip - 1)].processor : nullptr;
        std::atomic<int>& processor = linesDone[std::size_t(strip)].processor;
        const bool followed = strip + 1 < strips;
        const unsigned char* above = blank.data();
        std::size_t nextSaid = 0;
        for (std::size_t y = 0; y < height;) {
            unsigned char* line = raw.get() + y * stride + 1;
            // Two Paeth lines in a row are undone together.
            const bool two = y + 1 < height && line[-1] == 4 && line[stride - 1] == 4 && pairsPaeth(channels);
            const std::size_t lines = two ? 2 : 1;
            // Each strip says now and then where it runs, for the one to its
            // right to keep off that processor.
            if (followed && y >= nextSaid) {
                processor.store(::sched_getcpu(), std::memory_order_relaxed);
                nextSaid = y + kStripLeadLines;
            }
            if (left && std::size_t(left->load(std::memory_order_acquire)) < y + lines) {
                // Caught up: the strip resumes once the one to its left is
                // some lines ahead again. Resuming at every line it finishes
                // would wake this thread for each line, and the kernel
                // tends to put a thread it wakes that often on the waker's
                // processor, where the two take turns.
                const std::size_t ahead = std::min(height, y + kStripLeadLines);
                for (int seen = left->load(std::memory_order_acquire); std::size_t(seen) < ahead;
                     seen = left->load(std::memory_order_acquire))
                    left->wait(seen, std::memory_order_acquire);
                platform::leaveProcessor(leftProcessor->load(std::memory_order_relaxed));
                if (followed)
                    processor.store(::sched_getcpu(), std::memory_order_relaxed);
            }
            if (two) {
                unpaethTwoSpans(line, line + stride, above, x0 * channels, x1 * channels, channels);
                convertSpan(y, x0, x1);
                convertSpan(y + 1, x0, x1);
            } else {
                unfilterSpan(line[-1], line, above, x0 * channels, x1 * channels, channels);
                convertSpan(y, x0, x1);
            }
            y += lines;
            if (followed) {
                done.store(int(y), std::memory_order_release);
                done.notify_one();
            }
            above = line + (lines - 1) * stride;
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(std::size_t(strips - 1));
    for (int strip = 1; strip < strips; ++strip)
        workers.emplace_back(undoStrip, strip);
    undoStrip(0);
    for (std::thread& worker : workers)
        worker.join();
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

namespace {

// The picture of an open file by the fast path; null when the file is not a
// plain PNG (or, with `bounded`, one beyond the picture bounds).
QImage readPlainPng(QFile& file, bool premultiplied, bool bounded)
{
    // Pipes and devices go to the general reader, as before.
    if (file.isSequential() || file.size() > kMaxFileBytes || !file.seek(0))
        return {};
    DecodeBuffers& buffers = t_decodeBuffers;
    buffers.file.resize(std::size_t(file.size()));
    const bool read = file.read(reinterpret_cast<char*>(buffers.file.data()), file.size()) == file.size();
    const std::optional<PlainPng> png = read ? parsePlainPng(buffers.file, buffers.compressed) : std::nullopt;
    QImage image;
    if (png && (!bounded || pictureSizeAllowed(png->width, png->height)))
        image = decodePlainPng(*png, premultiplied);
    buffers.release();
    return image;
}

} // namespace

QImage readPlainPngFile(QFile* file, bool premultiplied)
{
    return file && file->isReadable() ? readPlainPng(*file, premultiplied, true) : QImage();
}

QImage convertedOnThisThread(const QImage& image, QImage::Format format)
{
    if (image.isNull() || image.format() == format)
        return image;
    // Qt converts a picture of fewer than 65,536 pixels in one piece on
    // the calling thread: the picture goes through in strips of rows that
    // stay below that, each converted alone and copied into place.
    constexpr int kStripPixels = 1 << 15;
    const int width = image.width();
    const int height = image.height();
    const int stripRows = std::max(1, kStripPixels / width);
    QImage out = platform::newLargeImage(image.size(), format);
    if (out.isNull())
        return {};
    platform::copyImageDetails(image, out);
    out.setDevicePixelRatio(image.devicePixelRatio());
    const QList<QRgb> colors = image.colorTable();
    const auto copyBytes = std::size_t(out.bytesPerLine());
    for (int top = 0; top < height; top += stripRows) {
        const int rows = std::min(stripRows, height - top);
        QImage strip(image.constScanLine(top), width, rows, image.bytesPerLine(), image.format());
        if (!colors.isEmpty())
            strip.setColorTable(colors);
        const QImage converted = strip.convertToFormat(format);
        if (converted.isNull() || std::size_t(converted.bytesPerLine()) < copyBytes)
            return {};
        for (int row = 0; row < rows; ++row)
            std::memcpy(out.scanLine(top + row), converted.constScanLine(row), copyBytes);
    }
    return out;
}

QImage readImageFile(const QString& path, bool premultiplied)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QImage image = readPlainPng(file, premultiplied, false);
        if (!image.isNull())
            return image;
    }
    QImage image(path);
    if (premultiplied && !image.isNull())
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

} // namespace kivrel
