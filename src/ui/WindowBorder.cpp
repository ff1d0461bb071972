#include "ui/WindowBorder.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

WindowBorder::WindowBorder(const Theme& colours, QWidget* parent)
    : QWidget(parent)
    , theme(colours)
{
    setObjectName(QStringLiteral("windowBorder"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

WindowBorder::~WindowBorder() = default;

void WindowBorder::paintEvent(QPaintEvent* event)
{
    // The outline lies along the edges and in the four rounded corners; it
    // is drawn only in the pieces of them the repaint reaches. Stroked
    // whole, the rounded outline is rasterised across the full window on
    // every repaint of anything inside it.
    const int corner = int(std::ceil(kCornerRadius)) + 1;
    QRegion outline = QRegion(rect()) - QRegion(rect().adjusted(2, 2, -2, -2));
    for (const QPoint& at : { QPoint(0, 0), QPoint(width() - corner, 0), QPoint(0, height() - corner),
             QPoint(width() - corner, height() - corner) })
        outline += QRect(at, QSize(corner, corner));
    const QRegion reached = event->region() & outline;
    if (reached.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    const double px = 1.0 / std::max(devicePixelRatioF(), 1.0);
    p.setPen(QPen(theme.windowBorder, px, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const double radius = kCornerRadius - px / 2;
    for (const QRect& piece : reached) {
        p.setClipRect(piece);
        p.drawRoundedRect(QRectF(px / 2, px / 2, width() - px, height() - px), radius, radius);
    }
}

} // namespace kivrel::ui
