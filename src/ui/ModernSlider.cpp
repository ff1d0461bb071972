#include "ui/ModernSlider.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {
constexpr double kKnobRadius = 7.0;
}

ModernSlider::ModernSlider(const Theme& theme, QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
    , theme(theme)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setFixedHeight(22);
}

ModernSlider::~ModernSlider() = default;

QRectF ModernSlider::trackRect() const
{
    return QRectF(kKnobRadius, height() / 2.0 - 2.0, std::max(1.0, width() - 2 * kKnobRadius), 4.0);
}

int ModernSlider::valueAt(double x) const
{
    const QRectF track = trackRect();
    const double f = std::clamp((x - track.left()) / track.width(), 0.0, 1.0);
    return minimum() + int(std::lround(f * (maximum() - minimum())));
}

void ModernSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    const double span = std::max(1, maximum() - minimum());
    const double f = double(value() - minimum()) / span;
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.surfaceBorder);
    painter.drawRoundedRect(track, 2, 2);
    QColor accent = isEnabled() ? theme.accent : theme.disabledText;
    painter.setBrush(accent);
    painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * f, track.height()), 2, 2);
    const QPointF knob(track.left() + track.width() * f, height() / 2.0);
    const double r = (m_hovered || isSliderDown()) && isEnabled() ? kKnobRadius : kKnobRadius - 1;
    painter.setPen(QPen(theme.surfaceBorder, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knob, r, r);
}

void ModernSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QSlider::mousePressEvent(event);
        return;
    }
    setSliderDown(true);
    setValue(valueAt(event->position().x()));
    event->accept();
}

void ModernSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (isSliderDown() && event->buttons().testFlag(Qt::LeftButton)) {
        setValue(valueAt(event->position().x()));
        event->accept();
        return;
    }
    QSlider::mouseMoveEvent(event);
}

void ModernSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isSliderDown()) {
        setSliderDown(false); // emits sliderReleased
        event->accept();
        return;
    }
    QSlider::mouseReleaseEvent(event);
}

void ModernSlider::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QSlider::enterEvent(event);
}

void ModernSlider::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QSlider::leaveEvent(event);
}

} // namespace kivrel::ui
