#pragma once

// Small pictures for tests of image code.

#include "support/NoiseImage.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace kivrel::test {

inline QImage filledImage(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// The largest difference of one colour channel between two images of one
// size and 32-bit format.
inline int maxChannelDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            worst = std::max({ worst, std::abs(qRed(la[x]) - qRed(lb[x])),
                std::abs(qGreen(la[x]) - qGreen(lb[x])), std::abs(qBlue(la[x]) - qBlue(lb[x])) });
        }
    }
    return worst;
}

} // namespace kivrel::test
