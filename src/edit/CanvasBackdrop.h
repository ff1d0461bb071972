#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace kivrel::ui {

struct Theme;

// The dotted backdrop behind a canvas: the theme's canvas colour with a dot
// every 20 pixels. With a radius above 0 the backdrop is a rounded card on
// the theme's window colour with a 1 px frame. Returns the backdrop's
// outline, to clip what is drawn on it.
QPainterPath paintCanvasBackdrop(QPainter& painter, const QRectF& rect, const Theme& theme, double radius);

// The square-cornered backdrop of a whole widget, from its top left corner:
// a thousand round dots cost more than the rest of a canvas's scene, so
// they are drawn once into a picture and copied from it while the size, the
// pixel ratio and the theme's colours stay. Where a copy would not give the
// very pixels of painting (a translucent canvas colour, a fractional ratio)
// it is painted as paintCanvasBackdrop does. The painter draws on its
// device untransformed.
class CanvasBackdropCache {
public:
    QPainterPath paint(QPainter& painter, const QSize& size, const Theme& theme);

private:
    QImage m_picture;
    QColor m_fill;
    QColor m_dots;
};

} // namespace kivrel::ui
