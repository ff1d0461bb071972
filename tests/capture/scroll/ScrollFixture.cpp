#include "capture/scroll/ScrollFixture.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

namespace kivrel::test {

namespace {

QRgb grey(int v)
{
    v = std::clamp(v, 0, 255);
    return qRgb(v, v, v);
}

// A line of "words": runs of glyph-like dark strokes of random widths.
void drawTextLine(QImage& image, int y, int lineHeight, std::mt19937& rng, QRgb ink)
{
    std::uniform_int_distribution<int> wordLength(2, 9);
    std::uniform_int_distribution<int> glyphWidth(5, 9);
    std::uniform_int_distribution<int> bit(0, 1);
    std::uniform_int_distribution<int> lineEnd(image.width() / 2, image.width() - 16);
    const int end = lineEnd(rng);
    int x = 16;
    while (x < end) {
        const int letters = wordLength(rng);
        for (int l = 0; l < letters && x < end; ++l) {
            const int gw = glyphWidth(rng);
            const int ascent = bit(rng) ? 2 : 5;
            const int descent = bit(rng) ? lineHeight - 4 : lineHeight - 7;
            // A random glyph with a stem and a bar.
            std::uint32_t cells[16];
            for (std::uint32_t& c : cells)
                c = static_cast<std::uint32_t>(rng());
            const int bar = ascent + (descent - ascent) / 2;
            for (int gy = ascent; gy < descent; ++gy) {
                if (y + gy >= image.height())
                    break;
                QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y + gy));
                for (int gx = 0; gx < gw - 1 && x + gx < image.width(); ++gx) {
                    const bool cell = (cells[(gy - ascent) & 15] >> gx) & 1;
                    const bool stroke = gx == 0 || gy == bar || (cell && ((gx + l) % 3 != 1));
                    if (stroke)
                        row[x + gx] = ink;
                }
            }
            x += gw;
        }
        x += 7;
    }
}

void fillText(QImage& page, std::mt19937& rng)
{
    page.fill(qRgb(252, 252, 250));
    std::uniform_int_distribution<int> paragraphGap(0, 6);
    int y = 8;
    while (y < page.height()) {
        drawTextLine(page, y, 18, rng, qRgb(30, 30, 40));
        y += 22;
        if (paragraphGap(rng) == 0)
            y += 14;
    }
}

void fillList(QImage& page, std::mt19937& rng)
{
    page.fill(qRgb(245, 246, 248));
    std::uniform_int_distribution<int> channel(40, 220);
    const int rowHeight = 56;
    for (int y = 0; y < page.height(); y += rowHeight) {
        const QRgb icon = qRgb(channel(rng), channel(rng), channel(rng));
        for (int iy = 8; iy < 48 && y + iy < page.height(); ++iy) {
            QRgb* row = reinterpret_cast<QRgb*>(page.scanLine(y + iy));
            for (int ix = 12; ix < 52; ++ix)
                row[ix] = ((ix / 8 + iy / 8) % 2) ? icon : qRgb(255, 255, 255);
        }
        drawTextLine(page, y + 8, 18, rng, qRgb(20, 20, 20));
        drawTextLine(page, y + 30, 16, rng, qRgb(120, 120, 130));
        if (y + rowHeight - 1 < page.height()) {
            QRgb* row = reinterpret_cast<QRgb*>(page.scanLine(y + rowHeight - 1));
            for (int x = 60; x < page.width(); ++x)
                row[x] = qRgb(210, 212, 216);
        }
    }
}

void fillPhoto(QImage& page, std::mt19937& rng)
{
    std::uniform_real_distribution<double> phase(0.0, 6.283);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> grain(0.0, 9.0);
    double p[6];
    for (double& v : p)
        v = phase(rng);
    // Soft shapes over smooth waves, with film grain.
    struct Blob {
        double x, y, r;
        int c[3];
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < page.height() / 40; ++i) {
        Blob b { unit(rng) * page.width(), unit(rng) * page.height(), 10 + unit(rng) * 40,
            { int(unit(rng) * 255), int(unit(rng) * 255), int(unit(rng) * 255) } };
        blobs.push_back(b);
    }
    for (int y = 0; y < page.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            const double r = 120 + 60 * std::sin(x * 0.013 + p[0]) + 50 * std::sin(y * 0.021 + p[1]);
            const double g
                = 110 + 55 * std::sin(x * 0.017 + y * 0.009 + p[2]) + 40 * std::sin(y * 0.033 + p[3]);
            const double b
                = 100 + 70 * std::sin(x * 0.008 - y * 0.015 + p[4]) + 30 * std::sin(y * 0.05 + p[5]);
            const double n = grain(rng);
            row[x] = qRgb(std::clamp(int(r + n), 0, 255), std::clamp(int(g + n), 0, 255),
                std::clamp(int(b + n), 0, 255));
        }
    }
    for (const Blob& b : blobs) {
        const int y0 = std::max(0, int(b.y - b.r));
        const int y1 = std::min(page.height(), int(b.y + b.r) + 1);
        for (int y = y0; y < y1; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(page.scanLine(y));
            for (int x = std::max(0, int(b.x - b.r)); x < std::min(page.width(), int(b.x + b.r) + 1); ++x) {
                const double dx = x - b.x;
                const double dy = y - b.y;
                const double t = std::clamp(1.0 - std::sqrt(dx * dx + dy * dy) / b.r, 0.0, 1.0);
                if (t <= 0)
                    continue;
                const QRgb old = row[x];
                row[x] = qRgb(int(qRed(old) * (1 - t) + b.c[0] * t), int(qGreen(old) * (1 - t) + b.c[1] * t),
                    int(qBlue(old) * (1 - t) + b.c[2] * t));
            }
        }
    }
}

} // namespace

QImage makePage(PageKind kind, int width, int height, std::uint32_t seed)
{
    QImage page(width, height, QImage::Format_RGB32);
    std::mt19937 rng(seed);
    switch (kind) {
    case PageKind::Text:
        fillText(page, rng);
        break;
    case PageKind::List:
        fillList(page, rng);
        break;
    case PageKind::Photo:
        fillPhoto(page, rng);
        break;
    }
    return page;
}

QImage makeFixedBar(int width, int height, std::uint32_t seed, bool dark)
{
    if (dark) {
        // A dark title bar with light text.
        QImage bar(width, height, QImage::Format_RGB32);
        bar.fill(qRgb(52, 58, 72));
        std::mt19937 rng(seed);
        for (int y = 4; y + 20 <= height; y += 24)
            drawTextLine(bar, y, 18, rng, qRgb(235, 235, 240));
        return bar;
    }
    // A light tool bar: a few icons, one short label and a border line.
    QImage bar(width, height, QImage::Format_RGB32);
    bar.fill(qRgb(236, 237, 240));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> channel(60, 200);
    const int iconTop = std::max(0, height / 2 - 10);
    for (int i = 0; i < 4; ++i) {
        const QRgb icon = qRgb(channel(rng), channel(rng), channel(rng));
        for (int y = iconTop; y < std::min(height, iconTop + 20); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(bar.scanLine(y));
            for (int x = 12 + 32 * i; x < 32 + 32 * i && x < width; ++x)
                row[x] = icon;
        }
    }
    QImage label(width / 3, std::min(height, 22), QImage::Format_RGB32);
    label.fill(qRgb(236, 237, 240));
    drawTextLine(label, 2, label.height() - 2, rng, qRgb(70, 70, 80));
    QPainter(&bar).drawImage(150, iconTop, label);
    QRgb* border = reinterpret_cast<QRgb*>(bar.scanLine(height - 1));
    std::fill_n(border, width, qRgb(200, 202, 206));
    return bar;
}

QImage makeFrame(const QImage& page, double offset, const FrameLayout& layout)
{
    QImage frame(layout.frameSize, QImage::Format_RGB32);
    // The desktop around the selection moves nothing.
    for (int y = 0; y < frame.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < frame.width(); ++x)
            row[x] = grey(90 + ((x / 32 + y / 32) % 2) * 20);
    }
    const QRect& sel = layout.selection;
    const int base = static_cast<int>(std::floor(offset));
    const double f = offset - base;
    for (int r = 0; r < sel.height(); ++r) {
        const int a = std::clamp(base + r, 0, page.height() - 1);
        const int b = std::clamp(base + r + 1, 0, page.height() - 1);
        const QRgb* rowA = reinterpret_cast<const QRgb*>(page.constScanLine(a));
        const QRgb* rowB = reinterpret_cast<const QRgb*>(page.constScanLine(b));
        QRgb* out = reinterpret_cast<QRgb*>(frame.scanLine(sel.y() + r)) + sel.x();
        const int w = std::min(sel.width(), page.width());
        if (f == 0.0) {
            std::copy(rowA, rowA + w, out);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            const auto mix = [f](int p, int q) { return static_cast<int>(std::lround(p * (1 - f) + q * f)); };
            out[x] = qRgb(mix(qRed(rowA[x]), qRed(rowB[x])), mix(qGreen(rowA[x]), qGreen(rowB[x])),
                mix(qBlue(rowA[x]), qBlue(rowB[x])));
        }
    }
    QPainter painter(&frame);
    if (!layout.header.isNull())
        painter.drawImage(sel.topLeft(), layout.header);
    if (!layout.footer.isNull())
        painter.drawImage(QPoint(sel.x(), sel.bottom() + 1 - layout.footer.height()), layout.footer);
    if (layout.cursor.x() >= 0) {
        // An arrow pointer: white outline, black body.
        const QPoint c = layout.cursor;
        QPolygon arrow({ c, c + QPoint(0, 17), c + QPoint(4, 13), c + QPoint(8, 20), c + QPoint(10, 19),
            c + QPoint(7, 12), c + QPoint(12, 12) });
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(Qt::black);
        painter.drawPolygon(arrow);
    }
    painter.end();
    return frame;
}

QImage pageRows(const QImage& page, int from, int to)
{
    return page.copy(0, from, page.width(), to - from).convertToFormat(QImage::Format_ARGB32);
}

ImageDiff compareImages(const QImage& a, const QImage& b)
{
    ImageDiff diff;
    if (a.size() != b.size()) {
        diff.mean = 255;
        diff.largest = 255;
        diff.differingPixels = -1;
        return diff;
    }
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    long long sum = 0;
    for (int r = 0; r < x.height(); ++r) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
        for (int c = 0; c < x.width(); ++c) {
            const int d[3] = { std::abs(qRed(p[c]) - qRed(q[c])), std::abs(qGreen(p[c]) - qGreen(q[c])),
                std::abs(qBlue(p[c]) - qBlue(q[c])) };
            sum += d[0] + d[1] + d[2];
            diff.largest = std::max({ diff.largest, d[0], d[1], d[2] });
            if (d[0] || d[1] || d[2])
                ++diff.differingPixels;
        }
    }
    diff.mean = x.isNull() ? 0.0 : static_cast<double>(sum) / (3.0 * x.width() * x.height());
    return diff;
}

} // namespace kivrel::test
