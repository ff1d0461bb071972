#include "devtools/selftests/PixelChecks.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kivrel::selftest {
namespace {

// The synthetic screen's background over a display of `size`, as the
// capturer paints it.
QImage gradient(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    const double norm = double(size.width()) * size.width() + double(size.height()) * size.height();
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const double t = std::clamp((x * size.width() + y * size.height()) / norm, 0.0, 1.0);
            image.setPixel(x, y,
                qRgb(int(std::lround(207 + 48 * t)), int(std::lround(227 - 3 * t)),
                    int(std::lround(255 - 55 * t))));
        }
    }
    return image;
}

TEST(PixelChecks, SamplingMapsLogicalPointsIntoTheExportedPixels)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(3, 1, qRgb(10, 20, 30));
    // Ratio 2, selection starting at physical (5, 3): logical (4.2, 2.4)
    // is physical (8, 4), pixel (3, 1) of the export.
    const Sampling sampling { 2.0, QPoint(5, 3) };
    EXPECT_EQ(sampling.at(image, 4.2, 2.4), qRgb(10, 20, 30));
    EXPECT_EQ(sampling.at(image, 0, 0), QRgb(0)) << "outside the export";
}

TEST(PixelChecks, AdjacentJumpFindsAGridLineAndNothingOnASmoothArea)
{
    QImage image = gradient(QSize(200, 120));
    const QRectF box(20, 20, 100, 60);
    const Sampling plain;
    EXPECT_LT(maxAdjacentJump(box, image, plain), 3);
    QPainter(&image).fillRect(QRect(60, 20, 1, 60), QColor(40, 40, 40));
    EXPECT_GE(maxAdjacentJump(box, image, plain), 150);
    // A line in the 6-pixel margin is left out.
    QImage margin = gradient(QSize(200, 120));
    QPainter(&margin).fillRect(QRect(22, 20, 1, 60), QColor(40, 40, 40));
    EXPECT_LT(maxAdjacentJump(box, margin, plain), 3);
    EXPECT_EQ(maxAdjacentJump(QRectF(20, 20, 10, 10), image, plain), 0) << "no room inside the margins";
}

TEST(PixelChecks, BackgroundDeviationAgainstTheSyntheticGradient)
{
    const QSize display(320, 200);
    const QImage truth = gradient(display);
    const Sampling plain;
    const QRectF box(40, 30, 120, 80);
    const Deviation exact = backgroundDeviation(box, truth, plain, QSizeF(display));
    EXPECT_EQ(exact.mean, 0);
    EXPECT_EQ(exact.largest, 0);

    QImage off = truth;
    off.fill(qRgb(128, 128, 128));
    const Deviation grey = backgroundDeviation(box, off, plain, QSizeF(display));
    EXPECT_GT(grey.mean, 20);
    EXPECT_GE(grey.largest, grey.mean);

    const Deviation empty = backgroundDeviation(QRectF(40, 30, 8, 8), truth, plain, QSizeF(display));
    EXPECT_EQ(empty.mean, -1) << "no sample fails the comparison";
}

TEST(PixelChecks, OutsideDeviationSeesChangesOnlyBeyondTheGuardBox)
{
    const QImage before = gradient(QSize(300, 200));
    const QRectF selection(0, 0, 300, 200);
    const QRectF erase(100, 80, 60, 40);
    const Sampling plain;
    QImage inside = before;
    // Inside the box and in its 30-pixel guard: not counted.
    QPainter(&inside).fillRect(QRect(75, 55, 110, 90), Qt::black);
    EXPECT_EQ(outsideDeviation(selection, erase, before, inside, plain), 0);
    QImage outside = before;
    QPainter(&outside).fillRect(QRect(20, 20, 10, 10), Qt::black);
    EXPECT_GT(outsideDeviation(selection, erase, before, outside, plain), 200);
}

TEST(PixelChecks, RowMatchFindsTheOffsetOfAShiftedStitch)
{
    const QImage page = gradient(QSize(90, 400));
    QImage striped = page;
    for (int y = 0; y < striped.height(); y += 7)
        QPainter(&striped).fillRect(QRect(0, y, 90, 2), QColor(30, 30, 30));
    const QImage truth = striped.copy(0, 100, 90, 200);
    struct Case {
        int shift; // rows the stitched picture starts below the truth
        int offset;
    };
    for (const Case c : { Case { 0, 0 }, Case { 2, 2 }, Case { -3, -3 } }) {
        const QImage stitched = striped.copy(0, 100 + c.shift, 90, 200);
        const RowMatch match = matchRows(stitched, truth);
        EXPECT_EQ(match.offset, c.offset) << c.shift;
        EXPECT_EQ(match.mean, 0) << c.shift;
        for (int band : bandOffsets(stitched, truth))
            EXPECT_EQ(band, c.offset) << c.shift;
    }
    // A uniform picture matches every offset alike: the most negative wins.
    QImage flat(60, 60, QImage::Format_RGB32);
    flat.fill(Qt::gray);
    EXPECT_EQ(matchRows(flat, flat).offset, -3);
    // Too short for any sample row.
    const RowMatch none = matchRows(flat.copy(0, 0, 60, 8), flat.copy(0, 0, 60, 8));
    EXPECT_EQ(none.mean, -1);
}

} // namespace
} // namespace kivrel::selftest
