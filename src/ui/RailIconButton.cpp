#include "ui/RailIconButton.h"

#include <QPainter>

namespace kivrel::ui {

RailIconButton::RailIconButton(
    const QString& text, const IconRef& iconRef, const Theme& colours, QWidget* parent)
    : QToolButton(parent)
    , theme(colours)
    , icon(iconRef)
{
    setText(text);
    setToolTip(text);
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(40, 40);
    setAttribute(Qt::WA_Hover);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

RailIconButton::~RailIconButton() = default;

QSize RailIconButton::sizeHint() const
{
    return { 40, 40 };
}

void RailIconButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF box(1, 1, width() - 2, height() - 2);
    p.setPen(Qt::NoPen);
    if (isChecked()) {
        QColor fill = theme.accent;
        fill.setAlphaF(theme.dark ? 0.24f : 0.12f);
        p.setBrush(fill);
        p.drawRoundedRect(box, 10, 10);
    } else if (isEnabled() && testAttribute(Qt::WA_UnderMouse)) {
        p.setBrush(theme.controlHoverFill);
        p.drawRoundedRect(box, 10, 10);
    }
    const QColor ink = !isEnabled() ? theme.disabledText : isChecked() ? theme.accent : theme.primaryText;
    cachedIcon(icon, ink, 20)
        .paint(&p, QRect((width() - 20) / 2, (height() - 20) / 2, 20, 20), Qt::AlignCenter, QIcon::Normal,
            QIcon::Off);
}

} // namespace kivrel::ui
