#pragma once

#include <QWidget>

namespace kivrel::ui {

// A strip that moves its window when dragged with the left button (through
// the window manager) and toggles maximised on a left double-click.
class WindowDragBar : public QWidget {
public:
    explicit WindowDragBar(QWidget* parent = nullptr);
    ~WindowDragBar() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace kivrel::ui
