#pragma once

#include <QCursor>
#include <QImage>

class QColor;

namespace kivrel::ui {

// The cursor for a Qt cursor shape. The move shape becomes the open hand
// of the cursor theme; every other shape is the theme's own.
QCursor platformCursor(Qt::CursorShape shape);

// The round brush cursor of tools with a stroke size: a disc of the brush
// colour and opacity, a contrasting rim and, for small brushes, a
// crosshair. diameter is in logical pixels; scale is the screen's device
// pixel ratio (<= 0 counts as 1); the image carries that ratio and is never
// larger than 255 x 255 pixels.
QImage brushCursorImage(double diameter, const QColor& colour, double opacity, double scale);
QCursor brushCursor(double diameter, const QColor& colour, double opacity, double scale);

} // namespace kivrel::ui
