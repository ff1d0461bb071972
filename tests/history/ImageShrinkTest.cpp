// The viewer's shrinking of large pictures against Qt's smooth scaling, and
// the pixels it must keep exactly: flat colours, whole blocks, premultiplied
// alpha and opaque pictures.

#include "history/ImageShrink.h"

#include "annotate/ParallelBands.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <sched.h>

#include <cstdlib>
#include <thread>

using namespace kivrel;

namespace {

enum class Pattern { Noise, Gradient, TranslucentNoise };

// A picture of `from` in a pattern, shrunk to `to`.
struct ShrinkCase {
    QSize from;
    QSize to;
    Pattern pattern;
};

QImage patterned(QSize size, Pattern pattern, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage image(size, format);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            switch (pattern) {
            case Pattern::Noise:
                line[x] = 0xff000000u | (random.generate() & 0xffffffu);
                break;
            case Pattern::Gradient:
                line[x] = qRgb(x * 255 / size.width(), y * 255 / size.height(), (x + y) % 256);
                break;
            case Pattern::TranslucentNoise:
                line[x] = qPremultiply(random.generate());
                break;
            }
        }
    }
    return image;
}

// The largest and the mean difference of any channel.
struct Difference {
    int largest = 0;
    double mean = 0;
};

Difference differenceOf(const QImage& a, const QImage& b)
{
    Difference d;
    qint64 total = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            for (int shift = 0; shift < 32; shift += 8) {
                const int delta = std::abs(int((p[x] >> shift) & 0xff) - int((q[x] >> shift) & 0xff));
                d.largest = std::max(d.largest, delta);
                total += delta;
            }
        }
    }
    d.mean = double(total) / (4.0 * a.width() * a.height());
    return d;
}

} // namespace

// What the viewer shrinks (a 4K screenshot to the view's size, odd sizes,
// one side kept) looks as Qt's smooth scaling makes it; a shift of a line or
// column, or weights that do not add up, show as large differences on noise.
TEST(ImageShrinkTest, MatchesQtSmoothScaling)
{
    const ShrinkCase cases[] = {
        { { 3840, 2160 }, { 1130, 636 }, Pattern::Gradient },
        { { 640, 360 }, { 211, 119 }, Pattern::Noise },
        { { 640, 360 }, { 320, 180 }, Pattern::Noise },
        { { 333, 77 }, { 100, 77 }, Pattern::Gradient },
        { { 333, 77 }, { 333, 25 }, Pattern::TranslucentNoise },
    };
    for (const ShrinkCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 to %3x%4")
                         .arg(c.from.width())
                         .arg(c.from.height())
                         .arg(c.to.width())
                         .arg(c.to.height())
                         .toStdString());
        const QImage source = patterned(c.from, c.pattern);
        const QImage shrunk = shrinkImage(source, c.to);
        ASSERT_EQ(shrunk.size(), c.to);
        EXPECT_EQ(shrunk.format(), QImage::Format_ARGB32_Premultiplied);
        const QImage qt = source.scaled(c.to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const Difference d = differenceOf(shrunk, qt);
        EXPECT_LE(d.largest, 12);
        EXPECT_LE(d.mean, 1.5);
    }
}

// Pixels with one answer: a flat colour stays that colour, blocks of a whole
// factor and a picture shrunk to one pixel become their mean, an opaque picture stays opaque, premultiplied
// colours stay at or below their alpha, and the device pixel ratio is kept.
TEST(ImageShrinkTest, KeepsExactPixels)
{
    QImage flat(301, 203, QImage::Format_ARGB32_Premultiplied);
    flat.fill(qPremultiply(qRgba(200, 100, 50, 128)));
    flat.setDevicePixelRatio(2.0);
    const QImage flatShrunk = shrinkImage(flat, QSize(97, 41));
    EXPECT_EQ(flatShrunk.devicePixelRatio(), 2.0);
    for (int y = 0; y < flatShrunk.height(); ++y) {
        for (int x = 0; x < flatShrunk.width(); ++x)
            ASSERT_EQ(flatShrunk.pixel(x, y), flat.pixel(0, 0)) << x << "," << y;
    }

    // 2 x 2 blocks of black and white, each a grey of its own.
    QImage blocks(8, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int block = (y / 2) * 4 + x / 2;
            const bool white = ((block >> ((x % 2) + 2 * (y % 2))) & 1) != 0;
            blocks.setPixel(x, y, white ? 0xffffffffu : 0xff000000u);
        }
    }
    const QImage blocksShrunk = shrinkImage(blocks, QSize(4, 2));
    for (int block = 0; block < 8; ++block) {
        const int whites = __builtin_popcount(unsigned(block) & 0xfu);
        const int grey = (whites * 255 * 64 + 128) / 256;
        EXPECT_EQ(blocksShrunk.pixel(block % 4, block / 4), qRgb(grey, grey, grey)) << "block " << block;
    }

    const QImage gradient = patterned(QSize(97, 61), Pattern::Gradient);
    qint64 sums[3] = { 0, 0, 0 };
    for (int y = 0; y < gradient.height(); ++y) {
        for (int x = 0; x < gradient.width(); ++x) {
            sums[0] += qRed(gradient.pixel(x, y));
            sums[1] += qGreen(gradient.pixel(x, y));
            sums[2] += qBlue(gradient.pixel(x, y));
        }
    }
    const QRgb mean = shrinkImage(gradient, QSize(1, 1)).pixel(0, 0);
    const double count = 97.0 * 61.0;
    EXPECT_NEAR(qRed(mean), double(sums[0]) / count, 1.0);
    EXPECT_NEAR(qGreen(mean), double(sums[1]) / count, 1.0);
    EXPECT_NEAR(qBlue(mean), double(sums[2]) / count, 1.0);

    // An RGB32 picture's undefined alpha byte does not reach the result.
    QImage opaque = patterned(QSize(120, 80), Pattern::Noise, QImage::Format_RGB32);
    for (int y = 0; y < opaque.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x)
            line[x] &= 0x00ffffffu;
    }
    const QImage opaqueShrunk = shrinkImage(opaque, QSize(33, 21));
    for (int y = 0; y < opaqueShrunk.height(); ++y) {
        for (int x = 0; x < opaqueShrunk.width(); ++x)
            ASSERT_EQ(qAlpha(opaqueShrunk.pixel(x, y)), 255) << x << "," << y;
    }

    const QImage translucent
        = shrinkImage(patterned(QSize(500, 300), Pattern::TranslucentNoise), QSize(137, 71));
    for (int y = 0; y < translucent.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(translucent.constScanLine(y));
        for (int x = 0; x < translucent.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            ASSERT_TRUE(qRed(line[x]) <= alpha && qGreen(line[x]) <= alpha && qBlue(line[x]) <= alpha)
                << x << "," << y;
        }
    }
}

// Sizes the shrinking does not cover go to Qt: larger on a side, other
// formats; an empty size or picture gives nothing.
TEST(ImageShrinkTest, LeavesOtherCasesToQt)
{
    const QImage source = patterned(QSize(40, 30), Pattern::Gradient);
    EXPECT_EQ(shrinkImage(source, QSize(80, 20)).size(), QSize(80, 20));
    const QImage indexed = source.convertToFormat(QImage::Format_Indexed8);
    const QImage fromIndexed = shrinkImage(indexed, QSize(20, 15));
    EXPECT_EQ(fromIndexed.size(), QSize(20, 15));
    EXPECT_EQ(fromIndexed.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(shrinkImage(source, QSize(0, 10)).isNull());
    EXPECT_TRUE(shrinkImage(QImage(), QSize(10, 10)).isNull());
}

// The viewer shrinks on as many threads as it has processors, its tests and
// background work on fewer: the pixels are the same whatever the number.
TEST(ImageShrinkTest, SamePixelsOnAnyNumberOfThreads)
{
    const ShrinkCase cases[] = {
        { { 1920, 1080 }, { 565, 318 }, Pattern::Noise },
        { { 333, 977 }, { 100, 301 }, Pattern::TranslucentNoise },
    };
    for (const ShrinkCase& c : cases) {
        const QImage source = patterned(c.from, c.pattern);
        QImage alone;
        {
            const BandThreadLimit one(1);
            alone = shrinkImage(source, c.to);
        }
        ASSERT_EQ(alone.size(), c.to);
        for (const int threads : { 2, 3, 0 }) {
            const BandThreadLimit limit(threads == 0 ? platform::processorsAtHand() : threads);
            EXPECT_EQ(shrinkImage(source, c.to), alone)
                << threads << " threads, " << c.from.width() << " wide";
        }
    }
}

// The bands a shrink (or a decode) is split into run on no more threads than
// the processors this thread may use: pinned to one or two of a larger
// machine's, more threads would only take turns with the GUI thread.
TEST(ImageShrinkTest, BandsStayOnTheProcessorsAtHand)
{
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
    QList<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE && allowed.size() < 2; ++cpu) {
        if (CPU_ISSET(cpu, &all))
            allowed << cpu;
    }
    for (int count = 1; count <= int(allowed.size()); ++count) {
        cpu_set_t pinned;
        CPU_ZERO(&pinned);
        for (int i = 0; i < count; ++i)
            CPU_SET(allowed.at(i), &pinned);
        ASSERT_EQ(sched_setaffinity(0, sizeof(pinned), &pinned), 0);
        EXPECT_EQ(platform::processorsAtHand(), count);
        EXPECT_EQ(bandThreads(100000, 0, 1), count);
        // A caller that asks for a number gets it.
        EXPECT_EQ(bandThreads(100000, 3, 1), 3);
    }
    // Background work that leaves processors free: the limit holds on its
    // thread while it lives, and not for numbers asked for.
    ASSERT_EQ(sched_setaffinity(0, sizeof(all), &all), 0);
    {
        const BandThreadLimit limit(1);
        EXPECT_EQ(bandThreads(100000, 0, 1), 1);
        EXPECT_EQ(bandThreads(100000, 3, 1), 3);
        {
            const BandThreadLimit none(0);
            EXPECT_EQ(bandThreads(100000, 0, 1), 1) << "a limit is at least one thread";
        }
        int elsewhere = 0;
        std::thread([&] { elsewhere = bandThreads(100000, 0, 1); }).join();
        EXPECT_EQ(elsewhere, CPU_COUNT(&all));
    }
    EXPECT_EQ(bandThreads(100000, 0, 1), CPU_COUNT(&all));
    ASSERT_EQ(sched_setaffinity(0, sizeof(all), &all), 0);
    EXPECT_EQ(platform::processorsAtHand(), CPU_COUNT(&all));
}
