#pragma once

#include "ui/Theme.h"

#include <QAbstractButton>
#include <QPropertyAnimation>

namespace kivrel::ui {

// An animated on/off switch, 42 x 24. Every change of the checked state
// (click, space key, setChecked) slides the knob in 130 ms while the switch
// is visible and jumps while it is hidden.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(double position READ position WRITE setPosition)
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    ~ToggleSwitch() override;

    void setTheme(const Theme& theme);
    const Theme& theme() const { return m_theme; }

    double position() const { return m_position; }
    void setPosition(double position);
    void animateTo(double target);

    // Track colour at the present position and enabled state.
    QColor trackColour() const;
    // Left edge of the knob.
    double knobX() const;

    QSize sizeHint() const override;
    const QPropertyAnimation& animation() const { return m_animation; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    Theme m_theme = Theme::light();
    double m_position = 0;
    QPropertyAnimation m_animation;
};

} // namespace kivrel::ui
