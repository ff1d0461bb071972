#include "capture/overlay/LongCaptureLayout.h"

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

QPoint longToolbarSpot(const QRectF& region, QSize bar, QSize area, bool* inside)
{
    const double bw = bar.width(), bh = bar.height();
    const double W = area.width(), H = area.height();
    const double x = std::clamp(region.left(), 0.0, std::max(0.0, W - bw));
    double y = 0;
    bool in = false;
    if (H >= region.bottom() + 8 + bh + 12) {
        y = region.bottom() + 8;
    } else if (region.top() - 8 - bh >= 20) {
        y = region.top() - 8 - bh;
    } else {
        y = std::max(8.0, region.bottom() - 8 - bh);
        in = true;
    }
    if (inside)
        *inside = in;
    return QPoint(int(std::lround(x)), int(std::lround(y)));
}

LongPreviewRects longPreviewRects(const QRectF& region, QSizeF image, QSize area, double devicePixelRatio)
{
    LongPreviewRects out;
    const QRectF& R = region;
    if (R.isEmpty())
        return out;
    const double W = area.width(), H = area.height();
    if (image.isEmpty())
        image = R.size();
    const double r = std::clamp(R.width(), 120.0, 264.0);
    double width = 0, left = 0;
    const double roomRight = W - (R.right() + 8);
    if (roomRight >= 132) {
        width = std::min({ r, roomRight, 264.0 });
        left = R.right() + 8;
    } else if (R.left() - 8 >= 132) {
        width = std::min({ r, R.left() - 8, 264.0 });
        left = R.left() - 8 - width;
    } else {
        return out;
    }
    width = std::max(1.0, std::min(width, W));
    left = left < 0 ? 0 : std::min(left, W - width);
    const double bottom = std::min(R.bottom(), H);
    const double imageW = std::max(1.0, image.width()), imageH = std::max(1.0, image.height());
    const double room = std::max(1.0, bottom);
    const double height = std::min(std::max(24.0, imageH / imageW * width), room);
    out.panel = QRectF(left, bottom - height, width, height);

    // The image always fills the panel's width; a stitch taller than the
    // panel shows its newest rows, the ones the user is scrolling to, and
    // its top lies above the panel (the painter clips it there).
    const double scale = width / imageW;
    const double h = imageH * scale;
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const auto snap = [ratio](double v) { return std::round(v * ratio) / ratio; };
    double x0 = snap(left), x1 = snap(left + width);
    double y0 = snap(bottom - h), y1 = snap(bottom);
    x1 = std::max(x1, x0 + 1 / ratio);
    y0 = std::min(y0, y1 - 1 / ratio);
    out.image = QRectF(QPointF(x0, y0), QPointF(x1, y1));
    return out;
}

} // namespace kivrel::ui
