#pragma once

// Test pictures with a known clean background and marks drawn over them, for
// the smart-erase tests and benchmarks.

#include <QImage>
#include <QPainter>
#include <QRect>

#include <cmath>
#include <cstdint>

namespace kivrel::test {

enum class Background { Flat, Gradient, Texture, Photo };

inline QImage cleanBackground(Background kind, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            switch (kind) {
            case Background::Flat:
                line[x] = qRgb(246, 247, 249);
                break;
            case Background::Gradient:
                line[x] = qRgb(60 + 60 * x / width, 110 + 50 * y / height, 200 - 40 * x / width);
                break;
            case Background::Texture: {
                // A woven pattern with a period of 12 pixels and a fine
                // diagonal weave inside each block.
                const bool a = ((x / 6) + (y / 6)) % 2 == 0;
                const int fine = ((x + 2 * y) % 3) * 14;
                const int v = (a ? 160 + (x % 6) * 6 : 90 + (y % 6) * 8) + fine;
                line[x] = qRgb(v, v - 20, v - 50);
                break;
            }
            case Background::Photo: {
                // Smooth shapes with fine grain, like a photograph.
                const double s = std::sin(x * 0.021) * 40 + std::cos(y * 0.017) * 35;
                const uint32_t h = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u);
                const int grain = int(h % 9) - 4;
                line[x] = qRgb(std::clamp(int(120 + s) + grain, 0, 255),
                    std::clamp(int(140 + s / 2) + grain, 0, 255),
                    std::clamp(int(100 - s / 3) + grain, 0, 255));
                break;
            }
            }
        }
    }
    return image;
}

// Dark text-like strokes inside `area`.
inline void drawText(QImage& image, const QRect& area, const QColor& colour = QColor(20, 20, 24))
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(8, area.height() * 2 / 3));
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("Kivrel 42"));
}

// A solid blob with a soft edge, like an object on a photo.
inline void drawBlob(QImage& image, const QRect& area, const QColor& colour = QColor(200, 30, 60))
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(
        area.adjusted(area.width() / 5, area.height() / 5, -area.width() / 5, -area.height() / 5));
}

// Peak signal-to-noise ratio of `a` against `b` inside `rect`, in dB.
inline double psnr(const QImage& a, const QImage& b, const QRect& rect)
{
    double sum = 0;
    qint64 n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d[3] = { qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q) };
            for (int c : d)
                sum += double(c) * c;
            n += 3;
        }
    }
    if (sum == 0)
        return 99.0;
    return 10.0 * std::log10(255.0 * 255.0 / (sum / double(n)));
}

} // namespace kivrel::test
