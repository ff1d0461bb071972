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
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_pressGlobal = event->globalPosition();
    event->accept();
}

void WindowDragBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed && (event->buttons() & Qt::LeftButton)
        && (event->globalPosition() - m_pressGlobal).manhattanLength() >= QApplication::startDragDistance()) {
        m_pressed = false;
        if (QWindow* handle = window()->windowHandle())
            handle->startSystemMove();
    }
    QWidget::mouseMoveEvent(event);
}

void WindowDragBar::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void WindowDragBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    m_pressed = false;
    if (window()->isMaximized())
        window()->showNormal();
    else
        window()->showMaximized();
    event->accept();
}

} // namespace kivrel::ui
