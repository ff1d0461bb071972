#pragma once

#include <QWidget>

namespace kivrel::ui {

// An invisible strip along an edge or a corner of a frameless window that
// resizes the window through the window manager when dragged with the left
// button, with the matching resize cursor.
class WindowResizeEdge : public QWidget {
public:
    WindowResizeEdge(Qt::Edges edges, QWidget* parent);
    ~WindowResizeEdge() override;

    const Qt::Edges edges;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace kivrel::ui
