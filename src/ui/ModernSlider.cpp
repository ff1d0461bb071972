#include "ui/ModernSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {
constexpr int kInset = 9; // the track runs from 9 px to width - 9 px
}

ModernSlider::ModernSlider(const Theme& theme, QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
    , theme(theme)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFixedHeight(22);
}

ModernSlider::~ModernSlider() = default;

int ModernSlider::valueAt(double x) const
{
    return QStyle::sliderValueFromPosition(
        minimum(), maximum(), int(std::lround(x - kInset)), width() - 2 * kInset, false);
}

QPointF ModernSlider::handleCenter() const
{
    const double span = width() - 2 * kInset;
    // A range of fewer than two steps divides by 1.
    const double f = double(value() - minimum()) / std::max(maximum() - minimum(), 1);
    return QPointF(f * span + kInset, height() / 2.0);
}

double ModernSlider::handleRadius() const
{
    return isSliderDown() || underMouse() ? 9.0 : 7.5;
}

void ModernSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QSlider::mousePressEvent(event);
        return;
    }
    setSliderDown(true);
    setValue(valueAt(event->position().x()));
    update();
    event->accept();
}

void ModernSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (isSliderDown()) {
        setValue(valueAt(event->position().x()));
        event->accept();
        return;
    }
    QSlider::mouseMoveEvent(event);
}

void ModernSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isSliderDown())
        setSliderDown(false); // emits sliderReleased
    update();
    event->accept();
}

void ModernSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double span = width() - 2 * kInset;
    const QPointF knob = handleCenter();
    const double cy = knob.y();
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.valueFill);
    painter.drawRoundedRect(QRectF(kInset, cy - 2, span, 4), 2, 2);
    painter.setBrush(theme.accent);
    painter.drawRoundedRect(QRectF(kInset, cy - 2, std::max(knob.x() - kInset, 0.0), 4), 2, 2);
    const double r = handleRadius();
    painter.setBrush(QColor(0, 0, 0, theme.dark ? 90 : 38));
    painter.drawEllipse(QPointF(knob.x(), cy + 1), r + 0.5, r + 0.5);
    painter.setPen(QPen(QColor(0x0f, 0x17, 0x2a, theme.dark ? 0 : 36), 1));
    painter.setBrush(theme.dark ? QColor(0xf4, 0xf5, 0xf7) : QColor(Qt::white));
    painter.drawEllipse(knob, r, r);
}

} // namespace kivrel::ui
