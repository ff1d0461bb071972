#pragma once

#include "ui/WindowDragBar.h"

#include <QColor>

namespace kivrel::ui {

// Top bar of a studio window: a drag strip filled with `fill`.
class ShellBar : public WindowDragBar {
public:
    explicit ShellBar(QWidget* parent = nullptr);
    ~ShellBar() override;

    QColor fill;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kivrel::ui
