#include "ui/WindowDragBar.h"

#include <QApplication>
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
    if (!m_press.press(event)) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
}

void WindowDragBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_press.travelled(event)) {
        if (QWindow* handle = window()->windowHandle())
            handle->startSystemMove();
    }
    QWidget::mouseMoveEvent(event);
}

void WindowDragBar::mouseReleaseEvent(QMouseEvent* event)
{
    m_press.cancel();
    QWidget::mouseReleaseEvent(event);
}

void WindowDragBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    m_press.cancel();
    if (window()->isMaximized())
        window()->showNormal();
    else
        window()->showMaximized();
    event->accept();
}

} // namespace kivrel::ui
