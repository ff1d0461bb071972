#pragma once

#include "ui/Theme.h"

#include <QSlider>

namespace kivrel::ui {

// A flat horizontal slider painted from its own theme copy: a thin track,
// the filled part in the accent colour and a round white knob.
class ModernSlider : public QSlider {
public:
    explicit ModernSlider(const Theme& theme, QWidget* parent = nullptr);
    ~ModernSlider() override;

    Theme theme;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int valueAt(double x) const;
    QRectF trackRect() const;

    bool m_hovered = false;
};

} // namespace kivrel::ui
