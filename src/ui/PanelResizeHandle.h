#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace kivrel::ui {

// A drag handle that resizes a side panel. Orientation 1 is a vertical
// strip dragged left and right, 2 a horizontal strip dragged up and down.
// The owner does the resizing in onDrag, which gets the pointer's global
// x (orientation 1) or y.
class PanelResizeHandle : public QWidget {
public:
    PanelResizeHandle(QWidget* parent, int orientation);
    ~PanelResizeHandle() override;

    std::function<void(int)> onDrag;
    std::function<void()> onDragEnd;
    std::function<void()> onDoubleClick;
    int orientation = 1;
    QColor colour { 0x00, 0x7D, 0xFF };
    bool hovered = false;
    bool dragging = false;
    bool showGrip = false;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kivrel::ui
