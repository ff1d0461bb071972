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

namespace {

struct RowSum {
    qint64 total = 0;
    qint64 samples = 0;
    int largest = 0;
};

// Differences of `stitched` (x, y) against `truth` (x, y + offset) over the
// rows first, first + rowStep, ... below rowEnd and every colStep-th column.
RowSum sumRows(
    const QImage& stitched, const QImage& truth, int offset, int first, int rowEnd, int rowStep, int colStep)
{
    RowSum sum;
    for (int y = first; y < rowEnd; y += rowStep) {
        for (int x = 0; x < truth.width(); x += colStep) {
            const QRgb t = truth.valid(x, y + offset) ? truth.pixel(x, y + offset) : 0;
            const QRgb r = stitched.valid(x, y) ? stitched.pixel(x, y) : 0;
            const int d = channelDistance(r, t);
            sum.total += d;
            ++sum.samples;
            sum.largest = std::max(sum.largest, d);
        }
    }
    return sum;
}

int bestOffset(
    const QImage& stitched, const QImage& truth, int reach, int first, int rowEnd, int rowStep, int colStep)
{
    int best = -reach;
    qint64 bestSum = -1;
    for (int o = -reach; o <= reach; ++o) {
        const qint64 sum = sumRows(stitched, truth, o, first, rowEnd, rowStep, colStep).total;
        if (bestSum < 0 || sum < bestSum) {
            bestSum = sum;
            best = o;
        }
    }
    return best;
}

} // namespace

bool containsColour(const QImage& image, QRgb colour)
{
    for (int y = 2; y < image.height(); y += 3) {
        for (int x = 2; x < image.width(); x += 3) {
            if (channelDistance(image.pixel(x, y), colour) <= 45)
                return true;
        }
    }
    return false;
}

RowMatch matchRows(const QImage& stitched, const QImage& truth)
{
    RowMatch match;
    const int end = truth.height() - 4;
    match.offset = bestOffset(stitched, truth, 3, 4, end, 3, 3);
    const RowSum sum = sumRows(stitched, truth, match.offset, 4, end, 3, 3);
    match.largest = sum.largest;
    match.mean = sum.samples > 0 ? int(sum.total / sum.samples) : -1;
    return match;
}

QList<int> bandOffsets(const QImage& stitched, const QImage& truth)
{
    QList<int> offsets;
    const int h = truth.height();
    for (int i = 0; i < 6; ++i) {
        const int y0 = h * i / 6;
        const int y1 = h * (i + 1) / 6;
        offsets << bestOffset(stitched, truth, 4, std::max(4, y0), std::min(y1, h - 4), 5, 5);
    }
    return offsets;
}

} // namespace kivrel::selftest
