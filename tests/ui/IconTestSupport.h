#pragma once

// Pixel checks shared by the icon painter tests.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRect>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kivrel::test {

// The icon's pixmap at `ratio` (1 or 2) for `size` logical pixels.
inline QPixmap iconPixmap(const QIcon& icon, int size, int ratio)
{
    return icon.pixmap(QSize(size, size), ratio);
}

inline QImage straight(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

inline int inkCount(const QImage& image)
{
    const QImage argb = straight(image);
    int count = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) > 0)
                ++count;
        }
    }
    return count;
}

// Bounding box of the pixels with alpha above `threshold`.
inline QRect inkBounds(const QImage& image, int threshold = 0)
{
    const QImage argb = straight(image);
    QRect bounds;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) > threshold)
                bounds = bounds.united(QRect(x, y, 1, 1));
        }
    }
    return bounds;
}

// The colour of the most opaque pixel (un-premultiplied).
inline QColor strongestInk(const QImage& image)
{
    const QImage argb = straight(image);
    QRgb best = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) > qAlpha(best))
                best = argb.pixel(x, y);
        }
    }
    return QColor::fromRgba(best);
}

inline int alphaAt(const QImage& image, int x, int y)
{
    return qAlpha(straight(image).pixel(x, y));
}

inline bool sameRgb(const QColor& a, const QColor& b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// The icon holds a size x size pixmap at ratio 1 and a 2size one at ratio 2,
// both with ink of `colour`'s hue (alphas vary with fills and tints).
inline void expectTwoScaleIcon(const QIcon& icon, int size, const QColor& colour, const QString& what)
{
    SCOPED_TRACE(what.toStdString());
    for (const int ratio : { 1, 2 }) {
        const QPixmap pixmap = iconPixmap(icon, size, ratio);
        EXPECT_EQ(pixmap.size(), QSize(size * ratio, size * ratio));
        EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), ratio);
        const QImage image = pixmap.toImage();
        EXPECT_GT(inkCount(image), 0);
        EXPECT_TRUE(sameRgb(strongestInk(image), colour))
            << strongestInk(image).name(QColor::HexArgb).toStdString() << " at ratio " << ratio;
    }
}

inline QImage iconImage(const QIcon& icon, int size, int ratio = 1)
{
    return iconPixmap(icon, size, ratio).toImage();
}

} // namespace kivrel::test
