#include "capture/overlay/PanelButton.h"

#include "ui/ToolIcons.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kivrel::ui {

QColor halfAlpha(QColor c)
{
    c.setAlphaF(c.alphaF() * 0.5f);
    return c;
}

// The tool icons are drawn in code; every tool bar of the process shares
// them per tool, colour and size, so an overlay opened later draws none.
QIcon sharedToolIcon(ToolType tool, const QColor& colour, int size)
{
    static QHash<QString, QIcon> cache;
    const QString key = QStringLiteral("%1/%2/%3").arg(int(tool)).arg(colour.rgba(), 0, 16).arg(size);
    auto it = cache.constFind(key);
    if (it == cache.constEnd())
        it = cache.insert(key, toolIcon(tool, colour, size));
    return *it;
}

PanelButton::PanelButton(const Theme& theme, QWidget* parent)
    : QToolButton(parent)
    , theme(theme)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

int PanelButton::textWidthFor(const QString& label, const QFont& font)
{
    QFont f = font;
    f.setPixelSize(10);
    const double w = QFontMetricsF(f).horizontalAdvance(label);
    return w < 32 ? 40 : (w < 81 ? int(std::ceil(w)) + 8 : 88);
}

QList<ShownText> PanelButton::shownTexts() const
{
    if (!showText || text().isEmpty())
        return {};
    return { { text(), labelFont(), double(width()), QStringLiteral("label") } };
}

QFont PanelButton::labelFont() const
{
    QFont f = font();
    f.setPixelSize(10);
    f.setWeight(isChecked() ? QFont::Medium : QFont::Normal);
    return f;
}

void PanelButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, width(), height());
    p.save();
    const bool checked = isChecked();
    if (checked) {
        p.setBrush(theme.tone16);
        p.setPen(QPen(theme.tone17, 1.0));
        p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 9, 9);
        p.translate(r.center());
        p.scale(1.05, 1.05);
        p.translate(-r.center());
    } else if (isEnabled() && underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(halfAlpha(theme.tone16));
        p.drawRoundedRect(r, 9, 9);
    }
    p.setOpacity(isEnabled() ? 1.0 : 0.4);
    const QFont f = labelFont();
    p.setFont(f);
    const QFontMetricsF fm(f);
    const double contentHeight = showText ? fm.height() + 21 : 18;
    const double x0 = (width() - 18) / 2.0;
    const double y0 = (height() - contentHeight) / 2.0;
    const QIcon& icon = checked ? checkedIcon : normalIcon;
    if (!icon.isNull()) {
        const double s = iconPixels;
        const QRect target = QRectF(x0 + 9 - s / 2, y0 + 9 - s / 2, s, s).toRect();
        icon.paint(&p, target, Qt::AlignCenter, QIcon::Normal, QIcon::On);
    }
    if (showText) {
        p.setPen(checked ? theme.cardText : theme.overlayText);
        p.drawText(QRectF(0, y0 + 21, width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, text());
    }
    p.restore();
}

BarDrag::Step BarDrag::follow(QEvent::Type type, const QPointF& globalPos, QPoint barPos)
{
    Step step;
    switch (type) {
    case QEvent::MouseButtonPress:
        m_pressed = true;
        m_dragging = false;
        m_pressPos = globalPos;
        m_startPos = barPos;
        break;
    case QEvent::MouseMove: {
        if (!m_pressed)
            break;
        const QPointF delta = globalPos - m_pressPos;
        if (!m_dragging) {
            if (std::abs(delta.x()) + std::abs(delta.y()) <= 4.0)
                break;
            m_dragging = true;
        }
        step.moveTo = m_startPos + QPoint(int(std::lround(delta.x())), int(std::lround(delta.y())));
        step.consumed = true;
        break;
    }
    case QEvent::MouseButtonRelease:
        step.consumed = m_dragging;
        m_pressed = false;
        m_dragging = false;
        break;
    default:
        break;
    }
    return step;
}

bool filterBarButtonDrag(QToolButton* button, QEvent* event, bool anyButton, const BarDrag& drag,
    const std::function<bool(QEvent*, const QPointF&)>& handleDrag)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (anyButton || me->button() == Qt::LeftButton)
            handleDrag(event, me->globalPosition());
        return false;
    }
    case QEvent::MouseMove:
        return drag.isPressed() && handleDrag(event, static_cast<QMouseEvent*>(event)->globalPosition());
    case QEvent::MouseButtonRelease:
        if (drag.isPressed() && handleDrag(event, static_cast<QMouseEvent*>(event)->globalPosition())) {
            button->setDown(false);
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace kivrel::ui
