#include "ui/ShellHeadBar.h"

#include <QPainter>

#include <algorithm>

namespace kivrel::ui {

ShellHeadBar::ShellHeadBar(QWidget* parent)
    : WindowDragBar(parent)
{ }

ShellHeadBar::~ShellHeadBar() = default;

void ShellHeadBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), fill);
    p.setPen(QPen(line, 0));
    p.drawLine(QPointF(width() - 1, 0), QPointF(width() - 1, height()));
    if (bottomLine && width() > 2 * lineInset) {
        const double px = 1.0 / std::max(devicePixelRatioF(), 1.0);
        p.setPen(QPen(line, px, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.drawLine(
            QPointF(lineInset, height() - px / 2), QPointF(width() - 1 - lineInset, height() - px / 2));
    }
}

} // namespace kivrel::ui
