#pragma once

// The painted pictures the demo scenes work on: a 1280 x 800 desktop with one
// application window, the "Acme" dashboard inside it, a tall feature page and
// the pastel poster around a finished shot. Positions are logical pixels.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

class QColor;
class QPainter;

namespace kivrel::render {

inline constexpr QSize kDemoDesktopSize(1280, 800);
// The application's design canvas.
inline constexpr QSize kDemoAppCanvas(1100, 680);
inline constexpr int kFeaturePageHeight = 3000;

// Where the application window lies on the painted desktop.
struct DesktopLayout {
    QRectF window { 0, 0, 0, 0 };
    double titleBar = 38;
    double scale = 1;

    // A point of the application's canvas on the desktop. One factor serves
    // both axes, so low points land a little above what they name.
    QPointF toDesktop(double x, double y) const
    {
        return { window.x() + scale * x, window.y() + titleBar + scale * y };
    }
};

// The desktop at `devicePixelRatio`; fills `layout` when given.
QImage paintDemoDesktop(double devicePixelRatio, DesktopLayout* layout);
// The application at `pixelSize` (no pixel ratio of its own); `variant`
// shifts its colours and chart, `highlightedCard` (0..2, -1 none) gets an
// accent border.
QImage paintDemoApp(QSize pixelSize, int variant, int highlightedCard, const QString& title);
// A recorded or captured region on the desktop: everything outside it
// filled with `veil`, a 2 pixel `line` drawn `lineOutset` pixels outside its
// edge. Leaves the painter's pen and brush changed.
void veilAround(
    QPainter& painter, const QRectF& region, const QColor& veil, const QColor& line, double lineOutset);
// Eight feature cards, `widthPx` logical pixels wide and 3000 high.
QImage paintFeaturePage(int widthPx, double devicePixelRatio);
// `crop` (logical; null for all of it) of `shot` on a 1400 x 1500 poster.
QImage framePromoShot(const QImage& shot, const QRectF& crop);
// Where framePromoShot puts the card for a crop of that size.
QRectF promoCardRect(QSizeF cropSize);

} // namespace kivrel::render
