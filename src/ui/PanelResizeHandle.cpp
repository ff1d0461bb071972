#include "ui/PanelResizeHandle.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kivrel::ui {

PanelResizeHandle::PanelResizeHandle(QWidget* parent, int handleOrientation)
    : QWidget(parent)
    , orientation(handleOrientation)
{
    setObjectName(QStringLiteral("panelResizeHandle"));
    setCursor(orientation == 1 ? Qt::SplitHCursor : Qt::SplitVCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
}

PanelResizeHandle::~PanelResizeHandle() = default;

void PanelResizeHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging = true;
    update();
    event->accept();
}

void PanelResizeHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging && onDrag) {
        const QPointF global = event->globalPosition();
        onDrag(int(std::trunc(orientation == 1 ? global.x() : global.y())));
    }
    event->accept();
}

void PanelResizeHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragging && event->button() == Qt::LeftButton) {
        dragging = false;
        update();
        if (onDragEnd)
            onDragEnd();
    }
    event->accept();
}

void PanelResizeHandle::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onDoubleClick) {
        onDoubleClick();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void PanelResizeHandle::enterEvent(QEnterEvent*)
{
    hovered = true;
    update();
}

void PanelResizeHandle::leaveEvent(QEvent*)
{
    hovered = false;
    update();
}

void PanelResizeHandle::paintEvent(QPaintEvent*)
{
    if (!hovered && !dragging && !showGrip)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    QColor c = colour;
    const double w = width();
    const double h = height();
    if (hovered || dragging) {
        c.setAlphaF(hovered && !dragging ? 0.55f : 0.9f);
        if (orientation == 1)
            p.fillRect(QRectF(w / 2 - 1, 0, 2, h), c);
        else
            p.fillRect(QRectF(0, h / 2 - 1, w, 2), c);
        return;
    }
    c.setAlphaF(0.32f);
    p.setBrush(c);
    for (const double offset : { -26.0, -14.0, -2.0 }) {
        const QRectF grip = orientation == 2 ? QRectF(w / 2 + offset, h / 2 - 1.5, 8, 3)
                                             : QRectF(w / 2 - 1.5, h / 2 + offset, 3, 8);
        p.drawRoundedRect(grip, 1.5, 1.5);
    }
}

} // namespace kivrel::ui
