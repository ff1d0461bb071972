#pragma once

#include <QRectF>
#include <QRegion>

class QWidget;

namespace kivrel::ui {

// The pixels of a rounded rectangle, as a window shape takes them.
QRegion roundedRegion(const QRectF& rect, double radius);

// A window that paints a rounded card inside a transparent margin. Without
// a compositor X11 shows that margin black, so the window is cut to the
// card (an X shape); with one the shape is cleared and the margin shows
// what the window paints there. A window without a translucent background
// stays cut, with a compositor too.
void fitWindowShape(QWidget* window, const QRectF& painted, double radius);

} // namespace kivrel::ui
