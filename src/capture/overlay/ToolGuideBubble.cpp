#include "capture/overlay/ToolGuideBubble.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kivrel::ui {

namespace {

QFont bubbleFont()
{
    QFont font;
    font.setPixelSize(12);
    font.setWeight(QFont::Weight(500));
    return font;
}

} // namespace

ToolGuideBubble::ToolGuideBubble(QWidget* parent)
    : QWidget(parent)
{
    setCursor(Qt::ArrowCursor);
    setFixedWidth(kWidth);
    setText(QString());
}

void ToolGuideBubble::setText(const QString& text)
{
    m_text = text;
    const QFontMetrics metrics(bubbleFont());
    const int h = std::max(metrics.boundingRect(QRect(0, 0, 214, 1000), Qt::TextWordWrap, text).height(), 20);
    m_bodyHeight = h + 16;
    setFixedHeight(h + 16 + kPointerHeight);
    update();
}

void ToolGuideBubble::setPointer(int x, bool below)
{
    m_pointerX = std::clamp(x, 16, 244);
    m_pointerBelow = below;
    update();
}

QRect ToolGuideBubble::closeRect() const
{
    const int y0 = (m_pointerBelow ? 0 : kPointerHeight) + (m_bodyHeight - 20) / 2;
    return QRect(232, y0, 20, 20);
}

void ToolGuideBubble::mousePressEvent(QMouseEvent* event)
{
    // The hit area is the close box grown by 4 px on every side.
    const QRect hit = closeRect().adjusted(-4, -4, 4, 4);
    if (hit.contains(event->position().toPoint()))
        Q_EMIT dismissed();
    event->accept();
}

void ToolGuideBubble::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double top = m_pointerBelow ? 0 : kPointerHeight;
    const double b = m_bodyHeight;
    const double px = m_pointerX;
    const QColor blue(0, 125, 255);
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawRoundedRect(QRectF(0, top, kWidth, b), 12, 12);
    QPainterPath pointer;
    if (m_pointerBelow) {
        pointer.moveTo(px - 7, top + b - 0.5);
        pointer.lineTo(px, top + b + kPointerHeight);
        pointer.lineTo(px + 7, top + b - 0.5);
    } else {
        pointer.moveTo(px - 7, top + 0.5);
        pointer.lineTo(px, 0);
        pointer.lineTo(px + 7, top + 0.5);
    }
    pointer.closeSubpath();
    p.drawPath(pointer);

    p.setPen(Qt::white);
    p.setFont(bubbleFont());
    p.drawText(QRect(12, int(top) + 8, 214, m_bodyHeight - 16),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_text);

    QPen cross(Qt::white, 1.6);
    cross.setCapStyle(Qt::RoundCap);
    p.setPen(cross);
    const double cy = closeRect().top() + 10;
    p.drawLine(QPointF(238, cy - 4), QPointF(246, cy + 4));
    p.drawLine(QPointF(238, cy + 4), QPointF(246, cy - 4));
}

} // namespace kivrel::ui
