#pragma once

// The attribute bar's own controls. Private to the bar: nothing outside
// capture/attributes includes this header.

#include "ui/Theme.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSlider>
#include <QString>

#include <cmath>
#include <functional>

namespace kivrel::ui {

inline int roundToInt(double value)
{
    return int(std::lround(value));
}

// The slider of stroke widths: a thin track and a dot of the current colour
// as wide as the stroke it stands for. Pressing anywhere on it jumps there.
class ThicknessSlider : public QSlider {
public:
    ThicknessSlider(const Theme& theme, const QString& colour, QWidget* parent);

    QSize sizeHint() const override { return QSize(120, 34); }

    Theme theme;
    QString colour;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int valueAt(double x) const;
};

// The magnifier's stroke width as a dot and a number; the wheel over it
// steps the width (40 units of wheel delta a step).
class ThicknessCapsule : public QWidget {
public:
    ThicknessCapsule(const Theme& theme, const QString& colour, double thickness, QWidget* parent);

    Theme theme;
    QString colour;
    double thickness = 0;
    std::function<void(int)> onStep;
    int wheelAccumulator = 0;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// The numbered marker's value box: a click into it selects the whole number.
// Leaving it with an entry the validator does not accept (an emptied box)
// ends the edit as well, where QLineEdit would stay silent.
class SeqValueEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    std::function<void()> onRejectedLeave;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool selectOnRelease = false;
};

// A round swatch of one colour, drawn selected.
class SwatchButton : public QAbstractButton {
public:
    SwatchButton(const QString& colour, QWidget* parent);

    QString colour;
    bool selected = true;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The colour wheel button that opens the colour board.
class MoreColorsButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kivrel::ui
