#include "ui/WindowResizeEdge.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

namespace kivrel::ui {

namespace {

Qt::CursorShape cursorFor(Qt::Edges edges)
{
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        const bool falling
            = edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    return horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

} // namespace

WindowResizeEdge::WindowResizeEdge(Qt::Edges resizeEdges, QWidget* parent)
    : QWidget(parent)
    , edges(resizeEdges)
{
    setObjectName(QStringLiteral("windowResizeEdge"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setCursor(cursorFor(edges));
}

WindowResizeEdge::~WindowResizeEdge() = default;

void WindowResizeEdge::mousePressEvent(QMouseEvent* event)
{
    if (!m_press.press(event)) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
}

void WindowResizeEdge::mouseMoveEvent(QMouseEvent* event)
{
    if (m_press.travelled(event)) {
        if (QWindow* handle = window()->windowHandle())
            handle->startSystemResize(edges);
    }
    QWidget::mouseMoveEvent(event);
}

void WindowResizeEdge::mouseReleaseEvent(QMouseEvent* event)
{
    m_press.cancel();
    QWidget::mouseReleaseEvent(event);
}

} // namespace kivrel::ui
