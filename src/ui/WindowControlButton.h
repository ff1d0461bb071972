#pragma once

#include "ui/Theme.h"

#include <QToolButton>

namespace kivrel::ui {

class WindowButtons;

// One of the minimise, maximise and close buttons of a frameless window.
class WindowControlButton : public QToolButton {
public:
    enum Kind { Minimize = 0, Maximize = 1, Close = 2 };

    WindowControlButton(int kind, const Theme& theme, WindowButtons* parent);
    ~WindowControlButton() override;

    int kind = Minimize;
    Theme theme;
    bool maximized = false; // the maximise button shows the restore glyph

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kivrel::ui
