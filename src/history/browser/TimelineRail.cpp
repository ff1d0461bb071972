#include "history/browser/TimelineRail.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kivrel::ui {

TimelineRail::TimelineRail(const Theme& theme, QWidget* parent)
    : QWidget(parent)
    , theme(theme)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    if (parent)
        parent->installEventFilter(this);
}

TimelineRail::~TimelineRail() = default;

bool TimelineRail::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void TimelineRail::setEntries(const QList<Entry>& list)
{
    entries = list;
    current = current < 0 ? 0 : std::min(std::max(int(entries.size()) - 1, 0), current);
    update();
}

double TimelineRail::markY(int index) const
{
    return entries.at(index).pos * (std::max(height(), 17) - 16) + 8;
}

int TimelineRail::nearestMark(double y) const
{
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < entries.size(); ++i) {
        const double distance = std::abs(markY(i) - y);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void TimelineRail::place()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    // Columns W - 196 (or W - 26) to W - 7 and rows 10 to max(H, 20) - 11,
    // both inclusive.
    const int w = expanded ? 190 : 20;
    setGeometry(parent->width() - 6 - w, 10, w, std::max(parent->height(), 20) - 20);
    raise();
}

void TimelineRail::mousePressEvent(QMouseEvent* event)
{
    pressed = true;
    const int n = nearestMark(event->position().y());
    if (n >= 0 && onJump) {
        lastJump = n;
        onJump(n);
    }
}

void TimelineRail::mouseMoveEvent(QMouseEvent* event)
{
    const int n = nearestMark(event->position().y());
    if (n != hover) {
        hover = n;
        update();
    }
    if (n >= 0 && pressed && n != lastJump) {
        lastJump = n;
        if (onJump)
            onJump(n);
    }
}

void TimelineRail::mouseReleaseEvent(QMouseEvent*)
{
    pressed = false;
    lastJump = -1;
}

void TimelineRail::enterEvent(QEnterEvent* event)
{
    expanded = true;
    place();
    QWidget::enterEvent(event);
}

void TimelineRail::leaveEvent(QEvent* event)
{
    expanded = false;
    hover = -1;
    place();
    update();
    QWidget::leaveEvent(event);
}

void TimelineRail::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double right = width() - 8;
    for (int i = 0; i < entries.size(); ++i) {
        const double y = markY(i);
        QColor colour = theme.secondaryText;
        double penWidth = 1.8;
        double length = 7;
        if (i == current) {
            colour = theme.accent;
            penWidth = 2.6;
            length = 12;
        } else if (i == hover) {
            colour = theme.primaryText;
            penWidth = 2.6;
            length = 12;
        } else {
            colour.setAlphaF(0.45f);
        }
        painter.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(right - length, y), QPointF(right, y));
    }
    if (!expanded || hover < 0 || hover >= entries.size())
        return;
    QFont font = this->font();
    font.setPixelSize(12);
    painter.setFont(font);
    const QString& label = entries.at(hover).label;
    const int tw = QFontMetrics(font).horizontalAdvance(label);
    const QRectF box(width() - tw - 50, markY(hover) - 13, tw + 20, 26);
    painter.setPen(QPen(theme.surfaceBorder, 1));
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(box, 13, 13);
    painter.setPen(theme.primaryText);
    painter.drawText(box, Qt::AlignCenter, label);
}

} // namespace kivrel::ui
