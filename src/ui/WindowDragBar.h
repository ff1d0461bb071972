#pragma once

#include "ui/PendingPress.h"

#include <QWidget>

namespace kivrel::ui {

// A strip that moves its window when dragged with the left button (through
// the window manager) and toggles maximised on a left double-click. The
// window manager takes over once the pointer has moved the drag distance
// with the button held, so a plain click or double-click never leaves it
// in a move that waits for another click.
class WindowDragBar : public QWidget {
public:
    explicit WindowDragBar(QWidget* parent = nullptr);
    ~WindowDragBar() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PendingPress m_press;
};

} // namespace kivrel::ui
