#pragma once

#include "ui/Theme.h"

#include <QImage>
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

private:
    // The outline drawn at the window's size, kept while the size, the pixel
    // ratio and the colour stay.
    QImage m_outline;
    QColor m_outlineColour;
};

} // namespace kivrel::ui
