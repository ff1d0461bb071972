#pragma once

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

} // namespace kivrel::ui
