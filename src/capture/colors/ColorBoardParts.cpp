#include "capture/colors/ColorBoardParts.h"

#include "capture/colors/ColorBoard.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

namespace kivrel::ui {

namespace {

// A knob: a thin dark ring around a disc with a white rim.
void paintKnob(QPainter& painter, const QPointF& centre, double ring, int ringAlpha, double disc,
    const QColor& fill, double rim)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, ringAlpha), 1));
    painter.drawEllipse(centre, ring / 2, ring / 2);
    painter.setBrush(fill);
    painter.setPen(QPen(Qt::white, rim));
    painter.drawEllipse(centre, disc / 2, disc / 2);
}

QRectF track(const QWidget* widget)
{
    return QRectF(0, (widget->height() - 12) / 2.0, widget->width(), 12);
}

} // namespace

ColorDragArea::ColorDragArea(ColorBoard* board)
    : QWidget(board)
    , m_board(board)
{ }

void ColorDragArea::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    m_dragging = true;
    drag(event->position(), Press);
}

void ColorDragArea::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (m_dragging)
        drag(event->position(), Move);
}

void ColorDragArea::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!m_dragging)
        return;
    m_dragging = false;
    drag(event->position(), Release);
}

void ColorDragArea::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

ColorSvArea::ColorSvArea(ColorBoard* board)
    : ColorDragArea(board)
{
    setFixedSize(240, 132);
    setCursor(Qt::CrossCursor);
}

void ColorSvArea::drag(const QPointF& pos, Phase phase)
{
    m_board->dragSv(pos, size(), phase);
}

void ColorSvArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath clip;
    clip.addRoundedRect(r, 10, 10);
    painter.setClipPath(clip);
    QLinearGradient across(r.topLeft(), r.topRight());
    across.setColorAt(0, Qt::white);
    across.setColorAt(1, QColor::fromHsvF(float(m_board->hue()), 1, 1, 1));
    painter.fillRect(r, across);
    QLinearGradient down(r.topLeft(), r.bottomLeft());
    down.setColorAt(0, QColor(0, 0, 0, 0));
    down.setColorAt(1, QColor(0, 0, 0, 255));
    painter.fillRect(r, down);
    painter.setClipping(false);
    const QPointF knob(
        9 + m_board->saturation() * (width() - 18), 9 + (1 - m_board->value()) * (height() - 18));
    QColor opaque = m_board->currentColor();
    opaque.setAlpha(255);
    paintKnob(painter, knob, 17, 90, 14, opaque, 2);
}

ColorHueBar::ColorHueBar(ColorBoard* board)
    : ColorDragArea(board)
{
    setFixedSize(240, 22);
    setCursor(Qt::PointingHandCursor);
}

void ColorHueBar::drag(const QPointF& pos, Phase phase)
{
    m_board->dragHue(pos, width(), phase);
}

void ColorHueBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = track(this);
    QLinearGradient hues(r.topLeft(), r.topRight());
    for (int i = 0; i <= 6; ++i)
        hues.setColorAt(i / 6.0, QColor::fromHsvF(i == 6 ? 0.9999f : float(i / 6.0), 1, 1, 1));
    painter.setPen(Qt::NoPen);
    painter.setBrush(hues);
    painter.drawRoundedRect(r, 6, 6);
    const QPointF knob(10 + m_board->hue() * (width() - 20), height() / 2.0);
    paintKnob(painter, knob, 20, 80, 17, QColor::fromHsvF(float(m_board->hue()), 1, 1, 1), 2.5);
}

ColorAlphaBar::ColorAlphaBar(ColorBoard* board, int width)
    : ColorDragArea(board)
{
    setFixedSize(width, 22);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tr("透明度"));
}

void ColorAlphaBar::drag(const QPointF& pos, Phase phase)
{
    m_board->dragAlpha(pos, width(), phase);
}

void ColorAlphaBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = track(this);
    paintChecker(painter, r, 6, m_board->theme().dark);
    QColor clear = m_board->currentColor();
    clear.setAlpha(0);
    QColor opaque = clear;
    opaque.setAlpha(255);
    QLinearGradient fade(r.topLeft(), r.topRight());
    fade.setColorAt(0, clear);
    fade.setColorAt(1, opaque);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fade);
    painter.drawRoundedRect(r, 6, 6);
    const QPointF knob(10 + (m_board->alpha() - 0.05) / 0.95 * (width() - 20), height() / 2.0);
    paintKnob(painter, knob, 20, 80, 17, opaque, 2.5);
}

ColorPreview::ColorPreview(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(44, 44);
    setToolTip(tr("左：原来的颜色　右：现在的颜色"));
}

void ColorPreview::setColors(bool dark, const QColor& oldColor, const QColor& newColor)
{
    m_dark = dark;
    m_old = oldColor;
    m_new = newColor;
    update();
}

void ColorPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, width() - 2, height() - 2);
    paintChecker(painter, r, 6, m_dark);
    QPainterPath clip;
    clip.addRoundedRect(r, 12, 12);
    painter.save();
    painter.setClipPath(clip);
    painter.fillRect(QRectF(r.left(), r.top(), r.width() / 2, r.height()), m_old);
    painter.fillRect(QRectF(r.center().x(), r.top(), r.width() / 2, r.height()), m_new);
    painter.restore();
    painter.setPen(QPen(QColor(0, 0, 0, 55), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(r, 12, 12);
}

EyedropperButton::EyedropperButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(tr("取色：点一下，再点画面上任意位置吸取颜色（Esc 取消）"));
    setObjectName(QStringLiteral("eyedropperButton"));
}

void EyedropperButton::setColors(const QColor& icon, const QColor& rest, const QColor& active)
{
    m_icon = icon;
    m_rest = rest;
    m_active = active;
    update();
}

void EyedropperButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, width() - 1, height() - 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(underMouse() || isDown() ? m_active : m_rest);
    painter.drawRoundedRect(r, 10, 10);

    painter.translate(r.center() - QPointF(12, 12));
    QPen pen(m_icon, 1.7);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath body;
    body.moveTo(14.2, 5.8);
    body.lineTo(18.2, 9.8);
    body.lineTo(10.4, 17.6);
    body.lineTo(6.4, 13.6);
    body.closeSubpath();
    painter.drawPath(body);
    painter.drawLine(QPointF(6.4, 13.6), QPointF(4.6, 19.4));
    painter.drawLine(QPointF(4.6, 19.4), QPointF(10.4, 17.6));
    painter.drawLine(QPointF(13.2, 8.8), QPointF(16.0, 11.6));
    QPainterPath bulb;
    bulb.moveTo(15.6, 4.4);
    bulb.cubicTo(QPointF(17.4, 2.8), QPointF(20.2, 3.6), QPointF(20.4, 6.2));
    bulb.cubicTo(QPointF(20.5, 7.4), QPointF(19.9, 8.2), QPointF(19.4, 8.6));
    painter.drawPath(bulb);
}

} // namespace kivrel::ui
