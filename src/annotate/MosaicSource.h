#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSizeF>

#include <vector>

namespace kivrel {

// Pixelated and blurred copies of one canvas image, for the mosaic shapes.
// A drag repaints many times a second, so what was computed is kept: whole
// image copies per strength and the six most recently used regions. Images
// are handed out by value; a QImage shares its pixels, so this costs nothing
// and stays valid however the caches change later.
//
// One source belongs to one canvas image; a canvas whose image changes makes
// a new source. GUI thread only: the caches change inside const calls.
class MosaicSource {
public:
    // A pixelated or blurred part of the image: `image` is null when nothing
    // could be made, `offset` is where its top-left pixel lies in pixels of
    // the base image.
    struct Region {
        QImage image;
        QPoint offset;
    };

    // Regions kept at most.
    static constexpr int kMaxRegions = 6;
    // Whole-image copies of one kind kept at most.
    static constexpr int kMaxWholeImages = 8;
    // Bytes the whole-image copies may hold together, and bytes the regions
    // may hold together. The newest copy is always kept, even when it alone
    // is larger.
    static constexpr qint64 kDefaultByteBudget = qint64(256) << 20;

    // The canvas image in physical pixels, with its device pixel ratio.
    explicit MosaicSource(QImage base = QImage());

    const QImage& base() const { return m_base; }
    // The device pixel ratio of the image; 1 when it is 0 or less.
    double devicePixelRatio() const;
    // The image size in logical pixels.
    QSizeF logicalSize() const;
    // A logical length in physical pixels, rounded; at least 1.
    int toPhysical(double length) const;

    // The whole image pixelated in blocks of `block` pixels (at least 1).
    QImage pixelated(int block) const;
    // The whole image box-blurred with `radius` pixels (at least 1).
    QImage blurred(int radius) const;
    // A pixelated or blurred copy of an area that holds `rect` (in pixels of
    // the base image). Blocks are counted from the image's top-left pixel, so
    // every region of one block size shows the same blocks.
    Region pixelatedRegion(int block, const QRect& rect) const;
    Region blurredRegion(int radius, const QRect& rect) const;

    // Limits the bytes of the whole-image copies and of the regions (each).
    void setByteBudget(qint64 bytes);
    // Bytes held by the whole-image copies and by the regions.
    qint64 wholeImageBytes() const;
    qint64 regionBytes() const;

    // `image` as a grid of flat cells of `block` pixels counted from its
    // top-left pixel, each the rounded average of the pixels it covers; only
    // the last column and row of cells may be narrower.
    static QImage pixelate(const QImage& image, int block);
    // How box averages are rounded to whole channel values.
    enum class BoxRounding { Nearest, Down };
    // Three horizontal and vertical box passes of 2 * radius + 1 pixels, with
    // coordinates clamped to the edge: close to a Gaussian blur. The result
    // is premultiplied ARGB32 with the source's device pixel ratio. Safe on
    // any thread. Large images may be split over `threads` threads (0: one
    // per processor); the bytes do not depend on it. An image moved in is
    // blurred in place.
    static QImage boxBlur(
        QImage image, int radius, BoxRounding rounding = BoxRounding::Nearest, int threads = 1);

private:
    // A pixelated (blur false) or blurred copy of the area `rect` of the
    // image, at block size or radius `level`.
    struct Entry {
        bool blur = false;
        int level = 0;
        QRect rect;
        QImage image;
    };

    QImage wholeImage(bool blur, int level) const;
    // pixelate() of the part `area` of a 32-bit `source`, read in place.
    static QImage pixelateArea(const QImage& source, const QRect& area, int block);
    Region regionOf(bool blur, int level, const QRect& rect) const;

    QImage m_base;
    mutable std::vector<Entry> m_wholeImages; // least recently used first
    mutable std::vector<Entry> m_regions; // most recently used first
    qint64 m_byteBudget = kDefaultByteBudget;
};

} // namespace kivrel
