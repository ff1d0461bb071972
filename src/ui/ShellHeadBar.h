#pragma once

#include "ui/WindowDragBar.h"

#include <QColor>

namespace kivrel::ui {

// Header of a side panel: a drag strip with a fill, a line along its right
// edge and an optional hairline at the bottom, inset by lineInset.
class ShellHeadBar : public WindowDragBar {
public:
    explicit ShellHeadBar(QWidget* parent = nullptr);
    ~ShellHeadBar() override;

    QColor fill;
    QColor line;
    bool bottomLine = false;
    int lineInset = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kivrel::ui
