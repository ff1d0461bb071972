#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRectF>
#include <QSizeF>

// Pixel comparisons of the overlay self-test on exported selections. A
// logical point (x, y) of the overlay reads the image pixel
// (trunc(x * ratio) - origin.x, trunc(y * ratio) - origin.y), where origin
// is the physical top-left corner of the exported selection.
namespace kivrel::selftest {

struct Sampling {
    double ratio = 1.0;
    QPoint origin;

    // The pixel under the logical point; transparent black outside the image.
    QRgb at(const QImage& image, double x, double y) const;
};

// The largest difference of one colour channel of two pixels.
int channelDistance(QRgb a, QRgb b);

// The largest jump of one channel between a pixel and its right or lower
// neighbour, over the box shrunk by 6 on every side; 0 when that is empty.
int maxAdjacentJump(const QRectF& box, const QImage& image, const Sampling& sampling);

struct Deviation {
    int mean = -1; // -1 without samples
    int largest = 0;
};

// How far the box (shrunk by 6, every second pixel) lies from the synthetic
// picture's background: the diagonal gradient from #CFE3FF at the top left
// to #FFE0C8 at the bottom right of a display of `displaySize`.
Deviation backgroundDeviation(
    const QRectF& box, const QImage& image, const Sampling& sampling, const QSizeF& displaySize);

// The largest change between two exports over the selection shrunk by 8,
// every second pixel, leaving out the box grown by 30 (edges included).
int outsideDeviation(const QRectF& selection, const QRectF& box, const QImage& before, const QImage& after,
    const Sampling& sampling);

// A stitched picture against the page it was taken from (same size):
// the row offset of -3..+3 (the more negative one on a tie) that matches
// best on a grid of every third column and row, leaving 4 rows at each end,
// and the mean and largest channel difference there (mean -1 without
// samples).
struct RowMatch {
    int offset = 0;
    int mean = -1;
    int largest = 0;
};
// Whether a pixel of every third column of every third row (from 2) lies
// within 45 of `colour` in each channel.
bool containsColour(const QImage& image, QRgb colour);

RowMatch matchRows(const QImage& stitched, const QImage& truth);
// The best offset of -4..+4 in each of six horizontal bands, for the log.
QList<int> bandOffsets(const QImage& stitched, const QImage& truth);

} // namespace kivrel::selftest
