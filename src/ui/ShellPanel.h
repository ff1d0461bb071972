#pragma once

#include <QColor>
#include <QWidget>

namespace kivrel::ui {

// Surface of a side panel: a fill and one edge line.
class ShellPanel : public QWidget {
public:
    enum Edge { Left = 0, Right = 1, Top = 2 };

    explicit ShellPanel(QWidget* parent = nullptr);
    ~ShellPanel() override;

    QColor fill;
    QColor line;
    int edge = -1; // Edge, any other value draws no line

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kivrel::ui
