#include "capture/attributes/AttributeControls.h"

#include "annotate/AnnotationTypes.h"
#include "config/ZoomInput.h"

#include <QConicalGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace kivrel::ui {

namespace {

const QColor kRingBlue(0x00, 0x7D, 0xFF);

// A round dot of a colour with the outline that keeps pale colours visible.
void paintColourDot(QPainter& p, const QString& colour, const QRectF& box)
{
    p.setBrush(QColor::fromString(colour));
    p.setPen(QPen(QColor::fromString(swatchStrokeColor(colour)), 1));
    p.drawEllipse(box);
}

} // namespace

// --- ThicknessSlider

ThicknessSlider::ThicknessSlider(const Theme& theme, const QString& colour, QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
    , theme(theme)
    , colour(colour)
{ }

void ThicknessSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    setSliderDown(true);
    setValue(valueAt(event->position().x()));
}

void ThicknessSlider::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (isSliderDown())
        setValue(valueAt(event->position().x()));
}

void ThicknessSlider::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!isSliderDown())
        return;
    setValue(valueAt(event->position().x()));
    setSliderDown(false);
}

void ThicknessSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double cy = height() / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(theme.dark ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 36));
    p.drawRoundedRect(QRectF(16, cy - 2, w - 32, 4), 2, 2);
    const double hx = 16 + (w - 32) * (value() - minimum()) / std::max(maximum() - minimum(), 1);
    QColor filled = theme.toolIcon;
    filled.setAlpha(110);
    p.setBrush(filled);
    p.drawRoundedRect(QRectF(16, cy - 2, std::max(hx - 16, 0.0), 4), 2, 2);
    const double d = std::clamp(value(), minimum(), maximum());
    if (d < 9) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(128, 128, 128, 140), 1));
        p.drawEllipse(QRectF(hx - 9, cy - 9, 18, 18));
    }
    paintColourDot(p, colour, QRectF(hx - d / 2, cy - d / 2, d, d));
}

int ThicknessSlider::valueAt(double x) const
{
    const double f = std::clamp((x - 16) / std::max(width() - 32.0, 1.0), 0.0, 1.0);
    return minimum() + roundToInt((maximum() - minimum()) * f);
}

// --- ThicknessCapsule

ThicknessCapsule::ThicknessCapsule(
    const Theme& theme, const QString& colour, double thickness, QWidget* parent)
    : QWidget(parent)
    , theme(theme)
    , colour(colour)
    , thickness(thickness)
{ }

void ThicknessCapsule::wheelEvent(QWheelEvent* event)
{
    event->accept();
    wheelAccumulator += int(input::zoomDeltaOf(*event));
    if (std::abs(wheelAccumulator) < 40)
        return;
    const int steps = wheelAccumulator / 40;
    wheelAccumulator -= 40 * steps;
    if (onStep)
        onStep(steps);
}

void ThicknessCapsule::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme.dark ? QColor(255, 255, 255, 20) : QColor(0, 0, 0, 13));
    p.drawRoundedRect(rect(), 10, 10);
    const double d = std::clamp(thickness, 3.0, 24.0);
    paintColourDot(p, colour, QRectF(20 - d / 2, height() / 2.0 - d / 2, d, d));
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(QFont::Medium);
    p.setFont(f);
    p.setPen(theme.toolIcon);
    p.drawText(QRectF(36, 0, width() - 44, height()), Qt::AlignLeft | Qt::AlignVCenter,
        QString::number(roundToInt(thickness)));
}

// --- SeqValueEdit

void SeqValueEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (selectOnRelease) {
        selectOnRelease = false;
        selectAll();
    }
}

void SeqValueEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectOnRelease = true;
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
}

void SeqValueEdit::focusOutEvent(QFocusEvent* event)
{
    selectOnRelease = false;
    QLineEdit::focusOutEvent(event);
    if (!hasAcceptableInput() && onRejectedLeave)
        onRejectedLeave();
}

// --- SwatchButton

SwatchButton::SwatchButton(const QString& colour, QWidget* parent)
    : QAbstractButton(parent)
    , colour(colour)
{
    setFixedSize(22, 22);
    setCursor(Qt::PointingHandCursor);
    setToolTip(colour);
    setObjectName(QStringLiteral("swatchButton"));
    setFocusPolicy(Qt::NoFocus);
}

void SwatchButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintColourDot(p, colour, QRectF(4, 4, width() - 8, height() - 8));
    if (selected) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kRingBlue, 1.6));
        p.drawEllipse(QRectF(1, 1, width() - 2, height() - 2));
    }
}

// --- MoreColorsButton

void MoreColorsButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(4, 4, width() - 8, height() - 8);
    QConicalGradient wheel(r.center(), 90);
    for (int i = 0; i <= 6; ++i)
        wheel.setColorAt(i / 6.0, QColor::fromHsvF(i == 6 ? 0.9999f : float(i) / 6.0f, 0.85f, 1.0f, 1.0f));
    p.setPen(Qt::NoPen);
    p.setBrush(wheel);
    p.drawEllipse(r);
    p.setBrush(QColor(255, 255, 255, testAttribute(Qt::WA_UnderMouse) ? 235 : 200));
    p.drawEllipse(r.center(), 2.6, 2.6);
}

} // namespace kivrel::ui
