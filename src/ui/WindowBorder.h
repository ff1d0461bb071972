#pragma once

#include "ui/Theme.h"

#include <QWidget>

namespace kivrel::ui {

// One-device-pixel rounded border drawn over the whole window; transparent
// for the mouse.
class WindowBorder : public QWidget {
public:
    WindowBorder(const Theme& theme, QWidget* parent);
    ~WindowBorder() override;

    // Corner radius of studio windows.
    static constexpr double kCornerRadius = 10.0;

    Theme theme;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kivrel::ui
