#include "ui/ShellPanel.h"

#include <QPainter>

namespace kivrel::ui {

ShellPanel::ShellPanel(QWidget* parent)
    : QWidget(parent)
{ }

ShellPanel::~ShellPanel() = default;

void ShellPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), fill);
    p.setPen(QPen(line, 1));
    switch (edge) {
    case Left:
        p.drawLine(QPointF(0, 0), QPointF(0, height()));
        break;
    case Right:
        p.drawLine(QPointF(width() - 1, 0), QPointF(width() - 1, height()));
        break;
    case Top:
        p.drawLine(QPointF(0, 0), QPointF(width(), 0));
        break;
    default:
        break;
    }
}

} // namespace kivrel::ui
