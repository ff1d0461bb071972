#include "ui/Cursors.h"

#include <QColor>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

QCursor platformCursor(Qt::CursorShape shape)
{
    // The X cursor theme already has proper resize and hand cursors; only
    // the move shape is shown as the open hand, as everywhere on canvases.
    if (shape == Qt::SizeAllCursor)
        return QCursor(Qt::OpenHandCursor);
    return QCursor(shape);
}

QImage brushCursorImage(double diameter, const QColor& colour, double opacity, double scale)
{
    const double s = scale > 0 ? scale : 1.0;
    const double d = std::round(diameter * s);
    const double r = d < 1 ? 0.5 : std::min(d, 200.0) / 2;
    const double a = std::max(std::round(9 * s), 6.0);
    const double k = r >= 3 ? std::min(r - 2, std::clamp(r / 2, 3.0, 8.0)) : 0.0;
    const int h = int(std::min(std::ceil(std::max(r + 3, a + 1)) + 2, 127.0));
    const int size = 2 * h + 1;
    const double c = h + 0.5;

    const double alpha = colour.alphaF() * std::clamp(opacity, 0.0, 1.0);
    const double red = colour.redF();
    const double green = colour.greenF();
    const double blue = colour.blueF();
    const double luma = (299.0 * colour.red() + 587.0 * colour.green() + 114.0 * colour.blue()) / 1000.0;
    const double tone = luma > 140 ? 0.0 : 1.0;
    const double ringWidth = r / 2 < 1 ? 1.0 : std::min(2.0, r / 2);
    const double armStart = r >= 3 ? r + 1.5 : 0.0;

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    const auto channel = [](double value) { return int(std::round(std::min(value, 1.0) * 255)); };
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - c;
            const double dy = y + 0.5 - c;
            const double adx = std::abs(dx);
            const double ady = std::abs(dy);
            const double delta = std::hypot(dx, dy);
            double cr = 0, cg = 0, cb = 0, ca = 0;
            const double v = std::clamp(r - delta + 0.5, 0.0, 1.0);
            if (v > 0) {
                ca = alpha * v;
                cr = red * ca;
                cg = green * ca;
                cb = blue * ca;
                const double k1 = std::min(std::clamp(ringWidth - r + delta + 0.5, 0.0, 1.0), v) * 0.95;
                if (k1 > 0) {
                    cr = cr * (1 - k1) + red * k1;
                    cg = cg * (1 - k1) + green * k1;
                    cb = cb * (1 - k1) + blue * k1;
                    ca = ca * (1 - k1) + k1;
                }
                if (r >= 3) {
                    const double k2 = std::min(std::clamp(delta - (r - 1) + 0.5, 0.0, 1.0), v) * 0.55;
                    if (k2 > 0) {
                        cr = cr * (1 - k2) + tone * k2;
                        cg = cg * (1 - k2) + tone * k2;
                        cb = cb * (1 - k2) + tone * k2;
                        ca = ca * (1 - k2) + k2;
                    }
                }
            }
            if (k > 0 && ((adx <= k && ady < 0.75) || (ady <= k && adx < 0.75))) {
                cr *= 0.6;
                cg *= 0.6;
                cb *= 0.6;
                ca = ca * 0.6 + 0.4;
            }
            if ((ady < 0.75 && armStart <= adx && adx <= a) || (adx < 0.75 && armStart <= ady && ady <= a)) {
                cr = cg = cb = 0;
                ca = 1;
            } else if ((ady < 1.75 && armStart - 1 <= adx && adx <= a + 1)
                || (adx < 1.75 && armStart - 1 <= ady && ady <= a + 1)) {
                cr = cg = cb = 1;
                ca = 1;
            }
            line[x] = qRgba(channel(cr), channel(cg), channel(cb), channel(ca));
        }
    }
    image.setDevicePixelRatio(s);
    return image;
}

QCursor brushCursor(double diameter, const QColor& colour, double opacity, double scale)
{
    const double s = scale > 0 ? scale : 1.0;
    const QImage image = brushCursorImage(diameter, colour, opacity, scale);
    const int hot = int(std::lround(((image.width() - 1) / 2.0) / s));
    return QCursor(QPixmap::fromImage(image), hot, hot);
}

} // namespace kivrel::ui
