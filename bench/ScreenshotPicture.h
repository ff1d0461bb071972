#pragma once
// A screenshot-like 3840 x 2160 picture that does not compress to nothing:
// bands of text-sized strokes over a gradient.
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace kivrel::bench {

inline QImage screenshotPicture(QImage::Format format = QImage::Format_RGB32)
{
    QImage image(3840, 2160, format);
    QPainter p(&image);
    QLinearGradient fill(0, 0, 3840, 2160);
    fill.setColorAt(0, QColor(240, 244, 250));
    fill.setColorAt(1, QColor(180, 200, 230));
    p.fillRect(image.rect(), fill);
    for (int y = 20; y < 2160; y += 24) {
        for (int x = 20 + (y % 7) * 9; x < 3800; x += 37)
            p.fillRect(x, y, 8 + (x * y) % 23, 12, QColor::fromHsv((x + y) % 360, 90, 90));
    }
    return image;
}

} // namespace kivrel::bench
