#pragma once

#include "ui/Theme.h"

#include <QSlider>

namespace kivrel::ui {

// A flat horizontal slider painted from its own theme copy: a thin track
// from 9 px to 9 px before the right edge, the filled part in the accent
// colour and a round knob that grows while the pointer is over it or the
// slider is held. A press puts the value under the pointer at once.
class ModernSlider : public QSlider {
public:
    explicit ModernSlider(const Theme& theme, QWidget* parent = nullptr);
    ~ModernSlider() override;

    // The knob's centre and radius as painted now.
    QPointF handleCenter() const;
    double handleRadius() const;

    Theme theme;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int valueAt(double x) const;
};

} // namespace kivrel::ui
