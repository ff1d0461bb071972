#include "ui/IconGrid.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>

#include <cmath>

namespace kivrel::ui::icons {

Grid Grid::stretched(const QRectF& rect, double scale)
{
    return Grid { rect.topLeft(), rect.width() / 24.0, rect.height() / 24.0, rect.width() / 24.0, scale };
}

Grid Grid::square(const QRectF& rect)
{
    const double unit = rect.width() / 24.0;
    return Grid { rect.topLeft(), unit, unit, unit, 1.0 };
}

QPointF Grid::p(double x, double y) const
{
    const double sx = 12.0 + scale * (x - 12.0);
    const double sy = 12.0 + scale * (y - 12.0);
    return { origin.x() + unitX * sx, origin.y() + unitY * sy };
}

QRectF Grid::box(double x, double y, double w, double h) const
{
    return QRectF(p(x, y), p(x + w, y + h));
}

QRectF Grid::circleBox(double cx, double cy, double r) const
{
    return box(cx - r, cy - r, 2 * r, 2 * r);
}

GridPath& GridPath::M(double x, double y)
{
    m_path.moveTo(m_grid.p(x, y));
    return *this;
}

GridPath& GridPath::L(double x, double y)
{
    m_path.lineTo(m_grid.p(x, y));
    return *this;
}

GridPath& GridPath::Q(double cx, double cy, double x, double y)
{
    m_path.quadTo(m_grid.p(cx, cy), m_grid.p(x, y));
    return *this;
}

GridPath& GridPath::C(double c1x, double c1y, double c2x, double c2y, double x, double y)
{
    m_path.cubicTo(m_grid.p(c1x, c1y), m_grid.p(c2x, c2y), m_grid.p(x, y));
    return *this;
}

GridPath& GridPath::Z()
{
    m_path.closeSubpath();
    return *this;
}

GridPath& GridPath::arcMoveTo(double x, double y, double w, double h, double angle)
{
    m_path.arcMoveTo(m_grid.box(x, y, w, h), angle);
    return *this;
}

GridPath& GridPath::arcTo(double x, double y, double w, double h, double start, double sweep)
{
    m_path.arcTo(m_grid.box(x, y, w, h), start, sweep);
    return *this;
}

GridPainter::GridPainter(QPainter& painter, const Grid& grid, const QColor& colour, double baseWidth)
    : m_painter(painter)
    , m_grid(grid)
    , m_colour(colour)
    , m_baseWidth(baseWidth)
{
    basePen();
}

void GridPainter::basePen()
{
    pen(m_baseWidth);
}

void GridPainter::pen(double width, int alpha, Qt::PenStyle style)
{
    const QColor colour = alpha < 0 ? m_colour : withAlpha(alpha);
    m_painter.setPen(QPen(colour, width * m_grid.unit, style, Qt::RoundCap, Qt::RoundJoin));
    m_painter.setBrush(Qt::NoBrush);
}

void GridPainter::line(double x1, double y1, double x2, double y2)
{
    m_painter.drawLine(m_grid.p(x1, y1), m_grid.p(x2, y2));
}

QPainterPath GridPainter::polygonPath(std::initializer_list<QPointF> points, bool closed) const
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        const QPointF mapped = m_grid.p(point.x(), point.y());
        if (first)
            path.moveTo(mapped);
        else
            path.lineTo(mapped);
        first = false;
    }
    if (closed)
        path.closeSubpath();
    return path;
}

void GridPainter::polyline(std::initializer_list<QPointF> points)
{
    m_painter.drawPath(polygonPath(points, false));
}

void GridPainter::polygon(std::initializer_list<QPointF> points)
{
    m_painter.drawPath(polygonPath(points, true));
}

void GridPainter::circle(double cx, double cy, double r)
{
    m_painter.drawEllipse(m_grid.circleBox(cx, cy, r));
}

void GridPainter::ellipse(double x, double y, double w, double h)
{
    m_painter.drawEllipse(m_grid.box(x, y, w, h));
}

QPainterPath GridPainter::roundedRectPath(double x, double y, double w, double h, double r) const
{
    QPainterPath path;
    const double radius = r * m_grid.unit;
    path.addRoundedRect(m_grid.box(x, y, w, h), radius, radius, Qt::AbsoluteSize);
    return path;
}

QPainterPath GridPainter::circlePath(double cx, double cy, double r) const
{
    QPainterPath path;
    path.addEllipse(m_grid.circleBox(cx, cy, r));
    return path;
}

void GridPainter::roundedRect(double x, double y, double w, double h, double r)
{
    const double radius = r * m_grid.unit;
    m_painter.drawRoundedRect(m_grid.box(x, y, w, h), radius, radius, Qt::AbsoluteSize);
}

void GridPainter::stroke(const QPainterPath& path)
{
    m_painter.drawPath(path);
}

void GridPainter::dot(double x, double y, double length)
{
    line(x, y, x + length, y);
}

QColor GridPainter::withAlpha(int alpha) const
{
    QColor colour = m_colour;
    colour.setAlpha(alpha);
    return colour;
}

void GridPainter::fill(const QPainterPath& path, int alpha)
{
    const QPen strokePen = m_painter.pen();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(alpha < 0 ? m_colour : withAlpha(alpha));
    m_painter.drawPath(path);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(strokePen);
}

void GridPainter::fillRoundedRect(double x, double y, double w, double h, double r, int alpha)
{
    fill(roundedRectPath(x, y, w, h, r), alpha);
}

void GridPainter::fillCircle(double cx, double cy, double r, int alpha)
{
    fill(circlePath(cx, cy, r), alpha);
}

QIcon twoScaleIcon(int size, const IconPainting& paint)
{
    QIcon icon;
    if (size <= 0)
        return icon;
    for (const int ratio : { 1, 2 }) {
        QPixmap pixmap(ratio * size, ratio * size);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        paint(painter, QRectF(0, 0, size, size));
        painter.end();
        icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    }
    return icon;
}

QPainterPath starPath(const Grid& grid, double cx, double cy, int count, double outer, double inner)
{
    QPainterPath path;
    for (int i = 0; i < count; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double angle = (-90.0 + 360.0 * i / count) * M_PI / 180.0;
        const QPointF point = grid.p(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

void paintFallbackCircle(GridPainter& ink)
{
    ink.circle(12, 12, 6);
}

} // namespace kivrel::ui::icons
