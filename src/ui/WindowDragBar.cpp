#include "ui/WindowDragBar.h"

#include <QMouseEvent>
#include <QWindow>

namespace kivrel::ui {

WindowDragBar::WindowDragBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("windowDragBar"));
    setCursor(Qt::ArrowCursor);
}

WindowDragBar::~WindowDragBar() = default;

void WindowDragBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (QWindow* handle = window()->windowHandle())
        handle->startSystemMove();
    event->accept();
}

void WindowDragBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    if (window()->isMaximized())
        window()->showNormal();
    else
        window()->showMaximized();
    event->accept();
}

} // namespace kivrel::ui
