#pragma once

#include "ui/Theme.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <array>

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
    // The bands along the top, bottom, left and right edges that the
    // outline lies in.
    std::array<QRect, 4> edgeBands() const;

    // The outline in each band, drawn at the window's size and kept while
    // the size, the pixel ratio and the colour stay.
    std::array<QImage, 4> m_outline;
    QSize m_outlineSize;
    double m_outlineRatio = 0;
    QColor m_outlineColour;
};

} // namespace kivrel::ui
