#pragma once

// A picture of random pixels for tests.

#include <QImage>
#include <QRandomGenerator>

namespace kivrel::test {

// Random opaque pixels, so that any misplaced or wrongly mixed pixel shows.
inline QImage noiseImage(int width, int height, double ratio = 1, quint32 seed = 7)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = random.generate() | 0xFF000000u;
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace kivrel::test
