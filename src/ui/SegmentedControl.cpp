#include "ui/SegmentedControl.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kivrel::ui {

SegmentedControl::SegmentedControl(const Theme& colours, QWidget* parent)
    : QWidget(parent)
    , theme(colours)
    , animation(this)
{
    setFixedHeight(34);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_MouseTracking);
    setMouseTracking(true);
    animation.setDuration(150);
    animation.setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(&animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        highlight = value.toDouble();
        update();
    });
}

SegmentedControl::~SegmentedControl()
{
    animation.stop();
}

QSize SegmentedControl::sizeHint() const
{
    return { std::max(200, 64 * int(segments.size())), 34 };
}

double SegmentedControl::segmentWidth() const
{
    return segments.isEmpty() ? 0.0 : (width() - 6) / double(segments.size());
}

int SegmentedControl::indexAt(const QPointF& pos) const
{
    const double s = segmentWidth();
    if (s <= 0)
        return -1;
    const double i = std::trunc((pos.x() - 3) / s);
    return (i >= 0 && i < segments.size()) ? int(i) : -1;
}

void SegmentedControl::setCurrentIndex(int index, bool animate)
{
    const int clamped = clampIndex(index);
    if (clamped == current)
        return;
    current = clamped;
    if (current >= 0) {
        if (animate && isVisible()) {
            animation.stop();
            animation.setStartValue(highlight);
            animation.setEndValue(double(current));
            animation.start();
            return;
        }
        // A running slide would carry the highlight off again.
        animation.stop();
        highlight = current;
    }
    update();
}

void SegmentedControl::mousePressEvent(QMouseEvent* event)
{
    if (segments.isEmpty() || event->button() != Qt::LeftButton)
        return;
    const int i = indexAt(event->position());
    if (i < 0)
        return;
    const int old = current;
    setCurrentIndex(i, true);
    if (i != old && onChanged)
        onChanged(i);
}

void SegmentedControl::mouseMoveEvent(QMouseEvent* event)
{
    const int i = segments.isEmpty() ? -1 : indexAt(event->position());
    if (i == hover)
        return;
    hover = i;
    setToolTip(i >= 0 && !segments.at(i).tooltip.isEmpty() ? segments.at(i).tooltip : QString());
    update();
}

void SegmentedControl::leaveEvent(QEvent*)
{
    hover = -1;
    update();
}

void SegmentedControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double w = width();
    const double h = height();
    p.setPen(Qt::NoPen);
    p.setBrush(theme.controlFill);
    p.drawRoundedRect(QRectF(0, 0, w, h), 11, 11);
    if (segments.isEmpty())
        return;

    const double s = segmentWidth();
    if (current >= 0) {
        const QRectF box(3 + highlight * s, 3, s, h - 6);
        if (!theme.dark) {
            p.setBrush(QColor::fromRgba(0x0E0F172A));
            p.drawRoundedRect(box.translated(0, 1), 9, 9);
        }
        p.setBrush(theme.thumbFill);
        p.drawRoundedRect(box, 9, 9);
    }

    QFont f = font();
    f.setPixelSize(11);
    const int elideWidth = std::max(int(std::trunc(s)), 24) - 4;
    for (int i = 0; i < segments.size(); ++i) {
        const Segment& segment = segments.at(i);
        f.setWeight(i == current ? QFont::DemiBold : QFont::Medium);
        const QColor colour = (i == current || i == hover) ? theme.primaryText : theme.secondaryText;
        const QFontMetrics fm(f);
        const QString label = fm.elidedText(segment.label, Qt::ElideRight, elideWidth);
        const int lw = label.isEmpty() ? 0 : fm.horizontalAdvance(label);
        const int iw = segment.icon.isEmpty() ? 0 : 16;
        const int gap = (iw > 0 && lw > 0) ? 5 : 0;
        double x = 3 + i * s + s / 2 - (iw + gap + lw) / 2.0;
        if (iw > 0) {
            const QRect box(int(std::lround(x)), int(std::lround((h - 6) / 2 + 3 - 8)), 16, 16);
            cachedIcon(segment.icon, colour, 16).paint(&p, box, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
            x += iw + gap;
        }
        if (lw > 0) {
            p.setFont(f);
            p.setPen(colour);
            p.drawText(QRectF(x, 3, lw + 2, h - 6), Qt::AlignLeft | Qt::AlignVCenter, label);
        }
    }
}

} // namespace kivrel::ui
