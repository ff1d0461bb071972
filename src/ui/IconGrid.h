#pragma once

// Shared by the icon painters of this folder: the 24-unit design grid, a
// painter that strokes and fills grid shapes in one colour, and the builder
// of two-scale icons. Not for use outside src/ui.

#include <QColor>
#include <QIcon>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <initializer_list>

class QPainter;

namespace kivrel::ui::icons {

// Maps design-grid points onto a target rectangle. Every grid point is first
// scaled by `scale` about the grid centre (12, 12); x then uses `unitX`,
// y `unitY`. Pen widths and corner radii use `unit` and ignore the scale.
struct Grid {
    QPointF origin;
    double unitX = 1.0;
    double unitY = 1.0;
    double unit = 1.0;
    double scale = 1.0;

    // Unit width/24 across and height/24 down (tool and attribute icons).
    static Grid stretched(const QRectF& rect, double scale = 1.0);
    // One unit, width/24, on both axes (glyphs).
    static Grid square(const QRectF& rect);

    QPointF p(double x, double y) const;
    QRectF box(double x, double y, double w, double h) const;
    QRectF circleBox(double cx, double cy, double r) const;
};

// Path in grid coordinates: M, L, Q and C segments as in the drawings.
class GridPath {
public:
    explicit GridPath(const Grid& grid)
        : m_grid(grid)
    { }
    GridPath& M(double x, double y);
    GridPath& L(double x, double y);
    GridPath& Q(double cx, double cy, double x, double y);
    GridPath& C(double c1x, double c1y, double c2x, double c2y, double x, double y);
    GridPath& Z();
    // Arc of the ellipse in the grid box, Qt angles in degrees.
    GridPath& arcMoveTo(double x, double y, double w, double h, double angle);
    GridPath& arcTo(double x, double y, double w, double h, double start, double sweep);
    const QPainterPath& path() const { return m_path; }
    operator const QPainterPath&() const { return m_path; }

private:
    Grid m_grid;
    QPainterPath m_path;
};

// Strokes and fills grid shapes in one colour C. Pen widths are in grid
// units; an alpha argument replaces C's own alpha (it does not multiply it).
class GridPainter {
public:
    GridPainter(QPainter& painter, const Grid& grid, const QColor& colour, double baseWidth);

    QPainter& painter() { return m_painter; }
    const Grid& grid() const { return m_grid; }
    const QColor& colour() const { return m_colour; }
    GridPath path() const { return GridPath(m_grid); }

    // The base pen (or one of another width / alpha), no brush.
    void basePen();
    void pen(double width, int alpha = -1, Qt::PenStyle style = Qt::SolidLine);

    void line(double x1, double y1, double x2, double y2);
    void polyline(std::initializer_list<QPointF> points);
    void polygon(std::initializer_list<QPointF> points);
    void circle(double cx, double cy, double r);
    void ellipse(double x, double y, double w, double h);
    void roundedRect(double x, double y, double w, double h, double r);
    void stroke(const QPainterPath& path);
    // A disc of the current pen's width: a stroke `length` units long.
    void dot(double x, double y, double length = 0.01);

    QPainterPath polygonPath(std::initializer_list<QPointF> points, bool closed = true) const;
    QPainterPath roundedRectPath(double x, double y, double w, double h, double r) const;
    QPainterPath circlePath(double cx, double cy, double r) const;

    // Fills with no pen in C (alpha < 0) or C at that alpha; the stroke pen
    // in force before is set again afterwards.
    void fill(const QPainterPath& path, int alpha = -1);
    void fillRoundedRect(double x, double y, double w, double h, double r, int alpha = -1);
    void fillCircle(double cx, double cy, double r, int alpha = -1);

    QColor withAlpha(int alpha) const;

private:
    QPainter& m_painter;
    Grid m_grid;
    QColor m_colour;
    double m_baseWidth = 1.8;
};

using IconPainting = std::function<void(QPainter&, const QRectF&)>;

// A size x size pixmap at device pixel ratio 1 and a 2size x 2size one at
// ratio 2, both transparent, painted by `paint` with QRectF(0, 0, size, size).
QIcon twoScaleIcon(int size, const IconPainting& paint);

// One drawing of a table of named drawings, kept in list order.
template <typename Paint> struct NamedDrawing {
    const char* name;
    Paint paint;
};

// The drawing named exactly `name`, or null.
template <typename Paint, std::size_t N>
Paint findDrawing(const NamedDrawing<Paint> (&table)[N], const QString& name)
{
    for (const NamedDrawing<Paint>& entry : table) {
        if (name == QLatin1String(entry.name))
            return entry.paint;
    }
    return nullptr;
}

template <typename Paint, std::size_t N> QStringList drawingNames(const NamedDrawing<Paint> (&table)[N])
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(N));
    for (const NamedDrawing<Paint>& entry : table)
        names.append(QLatin1String(entry.name));
    return names;
}

// Points around (cx, cy) at `count` evenly spaced angles from straight up,
// clockwise on screen, alternately `outer` and `inner` units away; closed.
QPainterPath starPath(const Grid& grid, double cx, double cy, int count, double outer, double inner);

// The outline every painter draws for a name or tool it does not know:
// circle (12, 12) radius 6 with the current pen.
void paintFallbackCircle(GridPainter& ink);

} // namespace kivrel::ui::icons
