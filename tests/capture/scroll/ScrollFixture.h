#pragma once

// Synthetic scrolling content with ground truth: one tall page image cut into
// frames at known offsets, as a display capture would show them.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>

namespace kivrel::test {

enum class PageKind { Text, List, Photo };

// A tall page (Format_RGB32) of the given kind, the same for the same seed.
QImage makePage(PageKind kind, int width, int height, std::uint32_t seed = 1);

// A band of fixed content that does not scroll: a light tool bar with a few
// icons, or a dark title bar full of light text.
QImage makeFixedBar(int width, int height, std::uint32_t seed, bool dark = false);

struct FrameLayout {
    QSize frameSize { 1000, 700 }; // the whole captured display
    QRect selection { 40, 30, 600, 500 }; // where the page shows, in frame pixels
    QImage header; // drawn over the selection's top rows when set
    QImage footer; // drawn over the selection's bottom rows when set
    QPoint cursor { -1, -1 }; // a pointer drawn at this frame position when >= 0
};

// The display while the page is scrolled so that page row `offset` is at the
// selection's top. Fractional offsets interpolate between page rows.
QImage makeFrame(const QImage& page, double offset, const FrameLayout& layout);

// Page rows [from, to) as an ARGB32 image: what a stitched result must show.
QImage pageRows(const QImage& page, int from, int to);

// Mean absolute difference per colour channel, and the largest one.
struct ImageDiff {
    double mean = 0.0;
    int largest = 0;
    long long differingPixels = 0;
};
ImageDiff compareImages(const QImage& a, const QImage& b);

} // namespace kivrel::test
