#include "ui/ToggleSwitch.h"

#include <QPainter>

#include <cmath>

namespace kivrel::ui {

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : QAbstractButton(parent)
    , m_animation(this, "position")
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::TabFocus);
    m_animation.setDuration(130);
    m_animation.setEasingCurve(QEasingCurve::InOutQuad);
}

ToggleSwitch::~ToggleSwitch()
{
    m_animation.stop();
}

QSize ToggleSwitch::sizeHint() const
{
    return { 42, 24 };
}

void ToggleSwitch::setTheme(const Theme& theme)
{
    m_theme = theme;
    update();
}

void ToggleSwitch::setPosition(double position)
{
    m_position = position;
    update();
}

void ToggleSwitch::animateTo(double target)
{
    m_animation.stop();
    if (!isVisible()) {
        setPosition(target);
        return;
    }
    m_animation.setStartValue(m_position);
    m_animation.setEndValue(target);
    m_animation.start();
}

void ToggleSwitch::checkStateSet()
{
    QAbstractButton::checkStateSet();
    animateTo(isChecked() ? 1.0 : 0.0);
}

void ToggleSwitch::nextCheckState()
{
    QAbstractButton::nextCheckState();
    animateTo(isChecked() ? 1.0 : 0.0);
}

QColor ToggleSwitch::trackColour() const
{
    const QColor off = m_theme.dark ? QColor(255, 255, 255, 56) : QColor(0, 0, 0, 40);
    if (!isEnabled())
        return off;
    const QColor on = m_theme.accent;
    const auto mix = [this](int a, int b) { return int(std::round(a + (b - a) * m_position)); };
    return QColor(mix(off.red(), on.red()), mix(off.green(), on.green()), mix(off.blue(), on.blue()),
        mix(off.alpha(), on.alpha()));
}

double ToggleSwitch::knobX() const
{
    const double trackHeight = height() - 2;
    const double d = trackHeight - 4;
    const double travel = (width() - 2) - d - 4;
    return 1 + 2 + travel * m_position;
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    const QRectF track(1, 1, width() - 2, height() - 2);
    p.setBrush(trackColour());
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const double d = track.height() - 4;
    const double x = knobX();
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(QRectF(x, track.y() + 2.6, d, d));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.y() + 2, d, d));
}

} // namespace kivrel::ui
