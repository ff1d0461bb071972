#include "devtools/selftests/PixelChecks.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kivrel::selftest {

QRgb Sampling::at(const QImage& image, double x, double y) const
{
    const int px = int(std::trunc(x * ratio)) - origin.x();
    const int py = int(std::trunc(y * ratio)) - origin.y();
    if (!image.valid(px, py))
        return 0;
    return image.pixel(px, py);
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max(
        { std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)) });
}

int maxAdjacentJump(const QRectF& box, const QImage& image, const Sampling& sampling)
{
    int jump = 0;
    for (double y = box.y() + 6; y <= box.y() + box.height() - 7; y += 1) {
        for (double x = box.x() + 6; x <= box.x() + box.width() - 7; x += 1) {
            const QRgb here = sampling.at(image, x, y);
            jump = std::max({ jump, channelDistance(here, sampling.at(image, x + 1, y)),
                channelDistance(here, sampling.at(image, x, y + 1)) });
        }
    }
    return jump;
}

Deviation backgroundDeviation(
    const QRectF& box, const QImage& image, const Sampling& sampling, const QSizeF& displaySize)
{
    const QColor from(0xCF, 0xE3, 0xFF);
    const QColor to(0xFF, 0xE0, 0xC8);
    const double w = displaySize.width();
    const double h = displaySize.height();
    const double norm = w * w + h * h;
    const auto mix = [](int a, int b, double t) { return int(std::lround(a + (b - a) * t)); };
    qint64 sum = 0;
    qint64 count = 0;
    Deviation result;
    for (double y = box.y() + 6; y <= box.y() + box.height() - 7; y += 2) {
        for (double x = box.x() + 6; x <= box.x() + box.width() - 7; x += 2) {
            const double t = norm > 0 ? std::clamp((x * w + y * h) / norm, 0.0, 1.0) : 0.0;
            const QRgb expected = qRgb(mix(from.red(), to.red(), t), mix(from.green(), to.green(), t),
                mix(from.blue(), to.blue(), t));
            const int deviation = channelDistance(sampling.at(image, x, y), expected);
            sum += deviation;
            ++count;
            result.largest = std::max(result.largest, deviation);
        }
    }
    if (count > 0)
        result.mean = int(sum / count);
    return result;
}

int outsideDeviation(const QRectF& selection, const QRectF& box, const QImage& before, const QImage& after,
    const Sampling& sampling)
{
    const QRectF guard = box.adjusted(-30, -30, 30, 30);
    int largest = 0;
    for (double y = selection.y() + 8; y <= selection.y() + selection.height() - 8; y += 2) {
        for (double x = selection.x() + 8; x <= selection.x() + selection.width() - 8; x += 2) {
            if (x >= guard.left() && x <= guard.right() && y >= guard.top() && y <= guard.bottom())
                continue;
            largest = std::max(largest, channelDistance(sampling.at(after, x, y), sampling.at(before, x, y)));
        }
    }
    return largest;
}

} // namespace kivrel::selftest
