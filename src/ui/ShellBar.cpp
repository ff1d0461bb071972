#include "ui/ShellBar.h"

#include <QPainter>

namespace kivrel::ui {

ShellBar::ShellBar(QWidget* parent)
    : WindowDragBar(parent)
{ }

ShellBar::~ShellBar() = default;

void ShellBar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), fill);
}

} // namespace kivrel::ui
