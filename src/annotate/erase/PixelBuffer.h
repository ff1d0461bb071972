#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>
#include <vector>

namespace kivrel::erase {

// A rectangle of an image as R, G, B bytes, row-major, no alpha.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> data;

    PixelBuffer() = default;
    PixelBuffer(int w, int h)
        : width(w)
        , height(h)
        , data(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, 0)
    { }

    bool isEmpty() const { return width < 1 || height < 1; }
    uint8_t* pixel(int x, int y) { return data.data() + (static_cast<size_t>(y) * width + x) * 3; }
    const uint8_t* pixel(int x, int y) const
    {
        return data.data() + (static_cast<size_t>(y) * width + x) * 3;
    }

    // The image pixels of `rect`; coordinates past the image repeat its edge
    // pixels. Empty for a null image or an inverted rectangle. The image must
    // have a 32-bit format.
    static PixelBuffer fromImage(const QImage& image, const QRect& rect);
};

// Which pixels of a buffer are to be filled: 0 keep, 255 fill.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> data;

    Mask() = default;
    Mask(int w, int h)
        : width(w)
        , height(h)
        , data(static_cast<size_t>(w) * static_cast<size_t>(h), 0)
    { }

    bool isSet(int x, int y) const { return data[static_cast<size_t>(y) * width + x] != 0; }
    uint8_t& at(int x, int y) { return data[static_cast<size_t>(y) * width + x]; }
    QSize size() const { return { width, height }; }

    int count() const;
    void clear();
    void fillRect(const QRect& rect);
    QRect bounds() const;
};

// The channel-wise largest difference of two RGB pixels.
inline int colorDistance(const uint8_t* a, const uint8_t* b)
{
    int d = a[0] > b[0] ? a[0] - b[0] : b[0] - a[0];
    const int g = a[1] > b[1] ? a[1] - b[1] : b[1] - a[1];
    const int bl = a[2] > b[2] ? a[2] - b[2] : b[2] - a[2];
    if (g > d)
        d = g;
    if (bl > d)
        d = bl;
    return d;
}

// Square dilation: every pixel within Chebyshev distance `radius` of a set
// pixel becomes set.
void dilate(Mask& mask, int radius);

// Grows the mask through 4-connected pixels for which `predicate` holds,
// starting next to set pixels and never leaving `limit`.
void growMaskOutward(
    Mask& mask, const QSize& size, const QRect& limit, const std::function<bool(int x, int y)>& predicate);

// Size rules of a marked region.
int regionMargin(const QRect& rect);
int regionBand(const QRect& rect);
int regionGrowCap(const QRect& rect);
QRect regionWorkRect(const QRect& rect);

// A mask of `size` covering `rect` grown by its margin.
Mask wholeRegionMask(const QSize& size, const QRect& rect);

// Replaces the masked pixels with a harmonic interpolation of the unmasked
// ones, solved coarse to fine.
void harmonicFill(PixelBuffer& buffer, const Mask& mask, int iterations);

// Rounds to the nearest integer, halves away from zero.
inline int roundHalfAway(double v)
{
    return v >= 0 ? static_cast<int>(v + 0.5) : -static_cast<int>(-v + 0.5);
}

} // namespace kivrel::erase
