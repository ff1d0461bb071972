#include "history/browser/TimelineRail.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kivrel::ui {

TimelineRail::TimelineRail(const Theme& theme, QWidget* parent)
    : QWidget(parent)
    , theme(theme)
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

TimelineRail::~TimelineRail() = default;

void TimelineRail::setMarks(const QList<Mark>& marks)
{
    m_marks = marks;
    if (m_active >= m_marks.size())
        m_active = -1;
    m_hover = -1;
    update();
}

void TimelineRail::setActive(int index)
{
    if (index == m_active)
        return;
    m_active = index;
    update();
}

int TimelineRail::markY(int index) const
{
    const double f = std::clamp(m_marks.at(index).fraction, 0.0, 1.0);
    return 6 + int(std::lround(f * std::max(0, height() - 12)));
}

int TimelineRail::markAt(int y) const
{
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < m_marks.size(); ++i) {
        const int distance = std::abs(markY(i) - y);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void TimelineRail::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_expanded) {
        painter.setPen(QPen(theme.surfaceBorder, 1));
        painter.setBrush(theme.surface);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
    const int x = width() - 10;
    painter.setPen(Qt::NoPen);
    QColor track = theme.secondaryText;
    track.setAlphaF(0.25f);
    painter.setBrush(track);
    painter.drawRoundedRect(QRectF(x - 1, 6, 2, std::max(0, height() - 12)), 1, 1);
    QFont font = this->font();
    font.setPixelSize(11);
    painter.setFont(font);
    int lastTextY = -100;
    for (int i = 0; i < m_marks.size(); ++i) {
        const int y = markY(i);
        const bool strong = i == m_active || i == m_hover;
        painter.setPen(Qt::NoPen);
        painter.setBrush(strong ? theme.accent : theme.secondaryText);
        const double r = strong ? 4.0 : 2.5;
        painter.drawEllipse(QPointF(x, y), r, r);
        if (m_expanded && (strong || y - lastTextY >= 16)) {
            painter.setPen(strong ? theme.accent : theme.primaryText);
            painter.drawText(QRect(8, y - 8, x - 16, 16), Qt::AlignRight | Qt::AlignVCenter,
                QFontMetrics(font).elidedText(m_marks.at(i).text, Qt::ElideRight, x - 16));
            lastTextY = y;
        }
    }
}

void TimelineRail::enterEvent(QEnterEvent* event)
{
    m_expanded = true;
    if (onExpandedChanged)
        onExpandedChanged();
    update();
    QWidget::enterEvent(event);
}

void TimelineRail::leaveEvent(QEvent* event)
{
    m_expanded = false;
    m_hover = -1;
    if (onExpandedChanged)
        onExpandedChanged();
    update();
    QWidget::leaveEvent(event);
}

void TimelineRail::mouseMoveEvent(QMouseEvent* event)
{
    const int hover = markAt(event->position().toPoint().y());
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
}

void TimelineRail::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = markAt(event->position().toPoint().y());
    if (index >= 0 && onJump)
        onJump(index);
}

} // namespace kivrel::ui
