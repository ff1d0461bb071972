#include "annotate/MosaicSource.h"

#include "annotate/ParallelBands.h"
#include "platform/KeptPictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <emmintrin.h>

namespace kivrel {

namespace {

// Regions reach this far past what was asked for, so that a shape dragged a
// little is still inside the region computed for it.
constexpr int kRegionMargin = 64;
// Larger radii only come from damaged documents; they blur like this one.
constexpr int kMaxBlurRadius = 1 << 20;
// Pixels a blur thread takes at least: below that, starting the thread costs
// more than it saves, above all on a busy machine.
constexpr int kMinBlurPixels = 1 << 17;

qint64 bytesOf(const QImage& image)
{
    return image.sizeInBytes();
}

// The four channel sums of one pixel, in one vector register.
using Quad = quint32 __attribute__((vector_size(16)));

// Exact division of window sums (below 256 times the window length) by the
// window length d, through a reciprocal. Windows of up to 255 pixels use
// 32-bit products, which vectorise well; up to 4095 pixels 64-bit ones.
struct NarrowDivider {
    explicit NarrowDivider(quint32 d)
        : m((quint32(1) << 24) / d + 1)
    { }
    quint32 operator()(quint32 x) const { return (x * m) >> 24; }
    Quad operator()(Quad x) const { return (x * m) >> 24; }
    quint32 m;
};

struct WideDivider {
    explicit WideDivider(quint32 d)
        : m((quint64(1) << 32) / d + 1)
    { }
    quint32 operator()(quint32 x) const { return quint32((quint64(x) * m) >> 32); }
    Quad operator()(Quad x) const
    {
        using Wide = quint64 __attribute__((vector_size(32)));
        return __builtin_convertvector((__builtin_convertvector(x, Wide) * m) >> 32, Quad);
    }
    quint64 m;
};

// Beyond 4095 pixels the reciprocal is no longer exact.
struct PlainDivider {
    explicit PlainDivider(quint32 d)
        : d(d)
    { }
    quint32 operator()(quint32 x) const { return x / d; }
    Quad operator()(Quad x) const { return x / d; }
    quint32 d;
};

// The passes are built for AVX2 and for any x86-64, and the loader picks the
// one the processor runs: twice the window sums per instruction, the same
// integer results.
// Clang builds (the fuzzers) take the one plain build: it makes no clones
// of function templates.
#if defined(__clang__)
#define KIVREL_BLUR_CLONES
#else
#define KIVREL_BLUR_CLONES __attribute__((target_clones("avx2", "default")))
#endif

// The passes treat a pixel as four independent bytes; the channel order does
// not matter to a box filter.
using Byte = uchar;

// A pixel's four bytes as four sums, and back (each below 256 by then).
// The compiler's own conversions of these move byte by byte.
[[gnu::always_inline]] inline Quad widenPixel(const Byte* p)
{
    int bytes = 0;
    std::memcpy(&bytes, p, 4);
    const __m128i zero = _mm_setzero_si128();
    return Quad(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero), zero));
}

[[gnu::always_inline]] inline void narrowPixel(Quad q, Byte* p)
{
    const __m128i words = _mm_packs_epi32(__m128i(q), __m128i(q));
    const int bytes = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
    std::memcpy(p, &bytes, 4);
}

// One box pass along a row of `width` pixels; coordinates past either end
// read the end pixel.
template <typename Divider>
KIVREL_BLUR_CLONES void horizontalPass(
    const Byte* in, Byte* out, int width, int radius, quint32 rounding, const Divider& div)
{
    const auto pixel = [in](int x) { return widenPixel(in + x * 4); };
    const int last = width - 1;
    const int inside = std::min(radius, last);
    // `radius` copies of the first pixel, the pixels up to `radius`, and
    // copies of the last pixel for what lies past the end.
    Quad sums = pixel(0) * quint32(radius) + pixel(last) * quint32(radius - inside);
    for (int i = 0; i <= inside; ++i)
        sums += pixel(i);
    for (int x = 0; x < width; ++x) {
        narrowPixel(div(sums + rounding), out + x * 4);
        sums += pixel(std::min(x + radius + 1, last)) - pixel(std::max(x - radius, 0));
    }
}

// Writes one row of averages and slides the window sums down by a row. The
// pointers never overlap the written ones, which lets the compiler use
// vector instructions.
template <typename Divider>
[[gnu::always_inline]] inline void slideRow(quint32* __restrict sums, Byte* __restrict out,
    const Byte* __restrict entering, const Byte* __restrict leaving, qsizetype n, quint32 rounding,
    Divider div)
{
    for (qsizetype k = 0; k < n; ++k) {
        out[k] = Byte(div(sums[k] + rounding));
        sums[k] += quint32(entering[k]) - quint32(leaving[k]);
    }
}

// The vertical pass keeps one running sum per column and channel and walks
// the rows, so that it reads memory in order.
template <typename Divider>
KIVREL_BLUR_CLONES void verticalPass(const Byte* in, qsizetype inStride, Byte* out, qsizetype outStride,
    int width, int height, int radius, quint32 rounding, Divider div)
{
    const qsizetype n = qsizetype(width) * 4;
    std::vector<quint32> sums(size_t(n), 0);
    const auto row = [&](int y) { return in + qsizetype(std::clamp(y, 0, height - 1)) * inStride; };
    const int inside = std::min(radius, height - 1);
    for (int i = 0; i <= inside; ++i) {
        const Byte* r = row(i);
        for (qsizetype k = 0; k < n; ++k)
            sums[size_t(k)] += r[k];
    }
    const Byte* first = row(0);
    const Byte* lastRow = row(height - 1);
    for (qsizetype k = 0; k < n; ++k)
        sums[size_t(k)]
            += quint32(first[k]) * quint32(radius) + quint32(lastRow[k]) * quint32(radius - inside);
    for (int y = 0; y < height; ++y)
        slideRow(sums.data(), out + qsizetype(y) * outStride, row(y + radius + 1), row(y - radius), n,
            rounding, div);
}

// `rounding` is added to every window sum before the division: the radius
// rounds averages to the nearest value, 0 truncates them.
template <typename Divider>
void boxBlurPasses(QImage& image, int radius, quint32 rounding, const Divider& div, int threads)
{
    const int w = image.width();
    const int h = image.height();
    const qsizetype stride = image.bytesPerLine();
    // Every byte is written before it is read: no need to clear it, and the
    // memory of an earlier picture of this size serves without touching a
    // fresh page (a fault each, 8,000 of them at 4K).
    QImage scratchPicture = platform::pictureOnKeptMemory(QSize(w, h));
    std::unique_ptr<Byte[]> scratchBytes;
    if (scratchPicture.isNull())
        scratchBytes.reset(new Byte[size_t(w) * size_t(h) * 4]);
    Byte* const scratch = scratchBytes ? scratchBytes.get() : scratchPicture.bits();
    Byte* bits = image.bits();
    // Rows of the horizontal pass and columns of the vertical one are
    // independent, so bands of them give the same bytes on any thread count.
    for (int pass = 0; pass < 3; ++pass) {
        forEachBand(h, threads, std::max(1, kMinBlurPixels / w), [&](int begin, int end) {
            for (int y = begin; y < end; ++y)
                horizontalPass(bits + y * stride, scratch + qsizetype(y) * w * 4, w, radius, rounding, div);
        });
        forEachBand(w, threads, std::max(1, kMinBlurPixels / h), [&](int begin, int end) {
            verticalPass(scratch + qsizetype(begin) * 4, qsizetype(w) * 4, bits + qsizetype(begin) * 4,
                stride, end - begin, h, radius, rounding, div);
        });
    }
}

} // namespace

MosaicSource::MosaicSource(QImage base)
    : m_base(std::move(base))
{
    // Scaling, blurring and drawing all work on 32-bit pixels; convert once.
    const QImage::Format format = m_base.format();
    if (!m_base.isNull() && format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        m_base = m_base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

double MosaicSource::devicePixelRatio() const
{
    const double ratio = m_base.devicePixelRatio();
    return ratio > 0 ? ratio : 1.0;
}

QSizeF MosaicSource::logicalSize() const
{
    const double ratio = devicePixelRatio();
    return QSizeF(m_base.width() / ratio, m_base.height() / ratio);
}

int MosaicSource::toPhysical(double length) const
{
    const double scaled = length * devicePixelRatio();
    if (!(scaled > 1))
        return 1;
    return int(std::lround(std::min(scaled, 1e9)));
}

QImage MosaicSource::pixelated(int block) const
{
    return wholeImage(false, std::max(block, 1));
}

QImage MosaicSource::blurred(int radius) const
{
    return wholeImage(true, std::max(radius, 1));
}

MosaicSource::Region MosaicSource::pixelatedRegion(int block, const QRect& rect) const
{
    return regionOf(false, std::max(block, 1), rect);
}

MosaicSource::Region MosaicSource::blurredRegion(int radius, const QRect& rect) const
{
    return regionOf(true, std::max(radius, 1), rect);
}

void MosaicSource::setByteBudget(qint64 bytes)
{
    m_byteBudget = bytes;
}

qint64 MosaicSource::wholeImageBytes() const
{
    qint64 total = 0;
    for (const Entry& e : m_wholeImages)
        total += bytesOf(e.image);
    return total;
}

qint64 MosaicSource::regionBytes() const
{
    qint64 total = 0;
    for (const Entry& e : m_regions)
        total += bytesOf(e.image);
    return total;
}

QImage MosaicSource::pixelate(const QImage& image, int block)
{
    if (image.isNull())
        return {};
    const QImage source
        = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied
        ? image
        : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out = pixelateArea(source, source.rect(), block);
    out.setDevicePixelRatio(image.devicePixelRatio());
    return out;
}

QImage MosaicSource::pixelateArea(const QImage& source, const QRect& area, int block)
{
    const int k = std::max(block, 1);
    const int w = area.width();
    const int h = area.height();
    const int columns = (w - 1) / k + 1;
    QImage out(w, h, source.format());
    if (out.isNull())
        return out;
    // Channel sums of the cells of one row of cells, then each cell filled
    // with its rounded average. Only the last cell of a row or column is
    // smaller than k. A cell's part of one row fits 32 bits (k is far below
    // 2^24 pixels); the cell's sums are 64-bit.
    std::vector<quint64> sums(size_t(columns) * 4);
    for (int top = 0; top < h; top += k) {
        const int bottom = std::min(top + k, h);
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = top; y < bottom; ++y) {
            const QRgb* row
                = reinterpret_cast<const QRgb*>(source.constScanLine(area.top() + y)) + area.left();
            for (int c = 0; c < columns; ++c) {
                const int left = c * k;
                const int right = std::min(left + k, w);
                quint32 a = 0, r = 0, g = 0, b = 0;
                for (int x = left; x < right; ++x) {
                    const QRgb p = row[x];
                    a += qAlpha(p);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                }
                quint64* cell = &sums[size_t(c) * 4];
                cell[0] += a;
                cell[1] += r;
                cell[2] += g;
                cell[3] += b;
            }
        }
        for (int c = 0; c < columns; ++c) {
            const int left = c * k;
            const int right = std::min(left + k, w);
            const quint64 n = quint64(right - left) * quint64(bottom - top);
            const quint64* cell = &sums[size_t(c) * 4];
            const auto average = [&](int i) { return int((cell[i] + n / 2) / n); };
            const QRgb value = qRgba(average(1), average(2), average(3), average(0));
            for (int y = top; y < bottom; ++y)
                std::fill_n(reinterpret_cast<QRgb*>(out.scanLine(y)) + left, right - left, value);
        }
    }
    return out;
}

QImage MosaicSource::boxBlur(QImage image, int radius, BoxRounding rounding, int threads)
{
    const qreal ratio = image.devicePixelRatio();
    // An image handed over (moved in) is blurred in place.
    QImage out = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius < 1 || out.isNull())
        return out;
    // Window sums stay within 32 bits.
    const int r = std::min(radius, kMaxBlurRadius);
    const quint32 window = quint32(2 * r + 1);
    const quint32 added = rounding == BoxRounding::Nearest ? quint32(r) : 0;
    if (window <= 255)
        boxBlurPasses(out, r, added, NarrowDivider(window), threads);
    else if (window <= 4095)
        boxBlurPasses(out, r, added, WideDivider(window), threads);
    else
        boxBlurPasses(out, r, added, PlainDivider(window), threads);
    out.setDevicePixelRatio(ratio);
    return out;
}

QImage MosaicSource::wholeImage(bool blur, int level) const
{
    const auto same = [&](const Entry& e) { return e.blur == blur && e.level == level; };
    const auto found = std::find_if(m_wholeImages.begin(), m_wholeImages.end(), same);
    if (found != m_wholeImages.end()) {
        // Most recently used last, so that the byte limit drops the oldest.
        std::rotate(found, found + 1, m_wholeImages.end());
        return m_wholeImages.back().image;
    }
    const auto ofKind = [&](const Entry& e) { return e.blur == blur; };
    if (std::count_if(m_wholeImages.begin(), m_wholeImages.end(), ofKind) >= kMaxWholeImages)
        std::erase_if(m_wholeImages, ofKind);

    QImage image;
    if (!m_base.isNull())
        image = blur ? boxBlur(m_base, level) : pixelate(m_base, level);
    image.setDevicePixelRatio(m_base.devicePixelRatio());
    m_wholeImages.push_back(Entry { blur, level, m_base.rect(), image });
    qint64 total = wholeImageBytes();
    while (m_wholeImages.size() > 1 && total > m_byteBudget) {
        total -= bytesOf(m_wholeImages.front().image);
        m_wholeImages.erase(m_wholeImages.begin());
    }
    return image;
}

MosaicSource::Region MosaicSource::regionOf(bool blur, int k, const QRect& rect) const
{
    const QRect bounds = m_base.rect();
    const QRect wanted = rect & bounds;
    if (wanted.isEmpty())
        return {};

    const auto hit = std::find_if(m_regions.begin(), m_regions.end(),
        [&](const Entry& e) { return e.blur == blur && e.level == k && e.rect.contains(wanted); });
    if (hit != m_regions.end()) {
        std::rotate(m_regions.begin(), hit, hit + 1);
        return Region { m_regions.front().image, m_regions.front().rect.topLeft() };
    }

    QRect area = wanted.adjusted(-kRegionMargin, -kRegionMargin, kRegionMargin, kRegionMargin) & bounds;
    QImage image;
    if (blur) {
        // Blur a wider piece so that the border pixels of the area mix with
        // their real neighbours, then keep the area.
        const int reach = 3 * k + 2;
        const QRect source = area.adjusted(-reach, -reach, reach, reach) & bounds;
        image = boxBlur(m_base.copy(source), k).copy(area.translated(-source.topLeft()));
    } else {
        // Start and end on the block grid of the whole image.
        const int left = area.left() / k * k;
        const int top = area.top() / k * k;
        const int right = std::min((area.right() / k + 1) * k - 1, bounds.right());
        const int bottom = std::min((area.bottom() / k + 1) * k - 1, bounds.bottom());
        area = QRect(QPoint(left, top), QPoint(right, bottom));
        const bool direct = m_base.format() == QImage::Format_RGB32
            || m_base.format() == QImage::Format_ARGB32_Premultiplied;
        image = direct ? pixelateArea(m_base, area, k) : pixelate(m_base.copy(area), k);
    }
    image.setDevicePixelRatio(m_base.devicePixelRatio());

    if (int(m_regions.size()) >= kMaxRegions)
        m_regions.pop_back();
    m_regions.insert(m_regions.begin(), Entry { blur, k, area, image });
    qint64 total = regionBytes();
    while (m_regions.size() > 1 && total > m_byteBudget) {
        total -= bytesOf(m_regions.back().image);
        m_regions.pop_back();
    }
    return Region { image, area.topLeft() };
}

} // namespace kivrel
