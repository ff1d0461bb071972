#pragma once

#include "ui/PendingPress.h"

#include <QWidget>

namespace kivrel::ui {

// An invisible strip along an edge or a corner of a frameless window that
// resizes the window through the window manager when dragged with the left
// button, with the matching resize cursor. As with the drag bar, the
// window manager takes over only once the pointer has moved.
class WindowResizeEdge : public QWidget {
public:
    WindowResizeEdge(Qt::Edges edges, QWidget* parent);
    ~WindowResizeEdge() override;

    const Qt::Edges edges;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PendingPress m_press;
};

} // namespace kivrel::ui
