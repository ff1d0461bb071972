#include "edit/CanvasBackdrop.h"

#include "ui/Theme.h"

#include <QPainter>
#include <QPen>

#include <vector>

namespace kivrel::ui {

namespace {

QColor themeColour(const Theme& theme, int index)
{
    const QColor* colour = theme.colorAt(index);
    return colour ? *colour : QColor(Qt::transparent);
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

} // namespace kivrel::ui
