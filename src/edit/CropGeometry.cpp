#include "edit/CropGeometry.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kivrel::edit {

namespace crop {

int detectHandle(const QRectF& rect, const QPointF& point, double radius)
{
    const double l = rect.left();
    const double t = rect.top();
    const double w = rect.width();
    const double h = rect.height();
    const QPointF handles[] = {
        { l, t },
        { l + w, t },
        { l, t + h },
        { l + w, t + h },
        { l + w / 2, t },
        { l + w / 2, t + h },
        { l, t + h / 2 },
        { l + w, t + h / 2 },
    };
    for (int i = 0; i < 8; ++i) {
        if (std::hypot(point.x() - handles[i].x(), point.y() - handles[i].y()) <= radius)
            return i;
    }
    if (l < point.x() && point.x() < l + w && t < point.y() && point.y() < t + h)
        return Inside;
    return None;
}

QRectF applyDrag(const QRectF& rect, double dx, double dy, int handle)
{
    double x = rect.x();
    double y = rect.y();
    double w = rect.width();
    double h = rect.height();
    const bool left = handle == TopLeft || handle == BottomLeft || handle == Left;
    const bool right = handle == TopRight || handle == BottomRight || handle == Right;
    const bool top = handle == TopLeft || handle == TopRight || handle == Top;
    const bool bottom = handle == BottomLeft || handle == BottomRight || handle == Bottom;
    if (handle == Inside)
        return rect.translated(dx, dy);
    if (left) {
        x += dx;
        w -= dx;
    }
    if (right)
        w += dx;
    if (top) {
        y += dy;
        h -= dy;
    }
    if (bottom)
        h += dy;
    return QRectF(x, y, w, h);
}

QRectF constrainToRatio(const QRectF& rect, double ratio, int handle)
{
    const double w = rect.width();
    const double h = rect.height();
    if (!(ratio > 0 && w > 0 && h > 0) || std::abs(w / h - ratio) < 0.001)
        return rect;
    QRectF out = rect;
    if (w / h > ratio) {
        const double width = ratio * h;
        const bool leftSide = handle == TopLeft || handle == BottomLeft || handle == Left;
        out.setRect(leftSide ? rect.right() - width : rect.left(), rect.top(), width, h);
    } else {
        const double height = w / ratio;
        const bool topSide = handle == TopLeft || handle == TopRight || handle == Top;
        out.setRect(rect.left(), topSide ? rect.bottom() - height : rect.top(), w, height);
    }
    return out;
}

QRectF clampToBounds(const QRectF& rect, const QSizeF& bounds)
{
    double left = std::max(rect.left(), 0.0);
    double top = std::max(rect.top(), 0.0);
    double width = std::max(rect.width(), kMinSide);
    double height = std::max(rect.height(), kMinSide);
    if (left + width > bounds.width()) {
        width = bounds.width() - left;
        if (width < kMinSide) {
            left = bounds.width() - kMinSide;
            width = kMinSide;
        }
    }
    if (top + height > bounds.height()) {
        height = bounds.height() - top;
        if (height < kMinSide) {
            top = bounds.height() - kMinSide;
            height = kMinSide;
        }
    }
    return QRectF(left, top, width, height);
}

double ratioFor(const QString& key, const QSizeF& imageSize)
{
    if (key == QLatin1String("free"))
        return 0;
    if (key == QLatin1String("original"))
        return imageSize.height() > 0 ? imageSize.width() / imageSize.height() : 0;
    const QStringList parts = key.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return 0;
    bool okWidth = false;
    bool okHeight = false;
    const double width = parts.at(0).toDouble(&okWidth);
    const double height = parts.at(1).toDouble(&okHeight);
    if (!okWidth || !okHeight || !(width > 0 && height > 0))
        return 0;
    const double ratio = width / height;
    return std::isfinite(ratio) ? ratio : 0;
}

} // namespace crop

} // namespace kivrel::edit
