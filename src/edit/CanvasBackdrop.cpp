#include "edit/CanvasBackdrop.h"

#include "ui/Theme.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kivrel::ui {

namespace {

QColor themeColour(const Theme& theme, int index)
{
    const QColor* colour = theme.colorAt(index);
    return colour ? *colour : QColor(Qt::transparent);
}

constexpr int kDotSpacing = 20;

// The backdrop of a widget of `size` at the whole pixel ratio `scale` into
// `picture`, as paintCanvasBackdrop paints it on a clear picture with an
// opaque canvas colour: one dot's square painted so, then copied row by row
// to every place where the backdrop has a dot, the canvas colour elsewhere.
// A dot keeps well within its square, and the squares are whole device
// pixels apart; a thousand dots drawn one by one cost a new window's first
// paint a few milliseconds.
void fillWithDots(QImage& picture, const QSize& size, int scale, const Theme& theme)
{
    const int cell = kDotSpacing * scale;
    QImage square(cell, cell, QImage::Format_ARGB32_Premultiplied);
    square.setDevicePixelRatio(scale);
    square.fill(Qt::transparent);
    {
        QPainter painter(&square);
        paintCanvasBackdrop(painter, QRectF(0, 0, kDotSpacing, kDotSpacing), theme, 0.0);
    }
    // The corner holds the canvas colour as painted, in the picture's own pixel format.
    picture.fill(uint(*reinterpret_cast<const quint32*>(square.constScanLine(0))));
    // The dots lie at 10, 30, ... short of the far edge.
    const int columns = std::max(0, (size.width() - kDotSpacing / 2 + kDotSpacing - 1) / kDotSpacing);
    const int rows = std::max(0, (size.height() - kDotSpacing / 2 + kDotSpacing - 1) / kDotSpacing);
    const int width = picture.width();
    const int height = std::min(picture.height(), rows * cell);
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const quint32*>(square.constScanLine(y % cell));
        auto* to = reinterpret_cast<quint32*>(picture.scanLine(y));
        for (int c = 0; c < columns; ++c) {
            const int left = c * cell;
            const int count = std::min(cell, width - left);
            if (count <= 0)
                break;
            std::copy(from, from + count, to + left);
        }
    }
}

} // namespace

QPainterPath paintCanvasBackdrop(QPainter& painter, const QRectF& rect, const Theme& theme, double radius)
{
    QPainterPath path;
    if (radius > 0) {
        painter.fillRect(rect, themeColour(theme, 22));
        path.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius, Qt::AbsoluteSize);
    } else {
        path.addRect(rect);
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.fillPath(path, themeColour(theme, 25));
    painter.setClipPath(path, Qt::IntersectClip);
    QPen dotPen(themeColour(theme, 26), 1.8);
    dotPen.setCapStyle(Qt::RoundCap);
    painter.setPen(dotPen);
    std::vector<QPointF> dots;
    for (double y = rect.y() + 10; y < rect.bottom(); y += 20)
        for (double x = rect.x() + 10; x < rect.right(); x += 20)
            dots.emplace_back(x, y);
    if (!dots.empty())
        painter.drawPoints(dots.data(), int(dots.size()));
    painter.restore();

    if (radius > 0) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(themeColour(theme, 24), 1.0));
        painter.drawPath(path);
        painter.restore();
    }
    return path;
}

QPainterPath CanvasBackdropCache::paint(QPainter& painter, const QSize& size, const Theme& theme)
{
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 0.0;
    const QRectF rect(QPointF(0, 0), QSizeF(size));
    const QColor fill = themeColour(theme, 25);
    const QColor dots = themeColour(theme, 26);
    // An opaque fill on whole device pixels covers every pixel at once,
    // whatever was below: the copy of what it gave on a clear picture is
    // what painting gives.
    if (fill.alpha() != 255 || ratio < 1 || std::floor(ratio) != ratio || size.isEmpty()
        || painter.transform().type() != QTransform::TxNone) {
        m_picture = QImage();
        return paintCanvasBackdrop(painter, rect, theme, 0.0);
    }
    const QSize pixels(size.width() * int(ratio), size.height() * int(ratio));
    if (m_picture.size() != pixels || m_picture.devicePixelRatio() != ratio || m_fill != fill
        || m_dots != dots) {
        m_picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        if (m_picture.isNull())
            return paintCanvasBackdrop(painter, rect, theme, 0.0);
        m_picture.setDevicePixelRatio(ratio);
        fillWithDots(m_picture, size, int(ratio), theme);
        m_fill = fill;
        m_dots = dots;
    }
    painter.drawImage(QPointF(0, 0), m_picture);
    QPainterPath path;
    path.addRect(rect);
    return path;
}

} // namespace kivrel::ui
