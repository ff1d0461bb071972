#include "ui/ToolTile.h"

#include "ui/IconCache.h"

#include <QPainter>

namespace kivrel::ui {

ToolTile::ToolTile(const QString& text, ToolType toolType, QWidget* parent)
    : QToolButton(parent)
    , tool(toolType)
{
    setText(text);
    setToolTip(text);
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(62, 56);
    setAttribute(Qt::WA_Hover);
}

ToolTile::~ToolTile() = default;

QFont ToolTile::captionFont() const
{
    QFont f = font();
    f.setPixelSize(9);
    f.setWeight(isChecked() ? QFont::DemiBold : QFont::Normal);
    if (QFontMetrics(f).horizontalAdvance(text()) > width() - 2)
        f.setPixelSize(8);
    return f;
}

void ToolTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    QColor fill = theme.controlFill;
    if (isChecked()) {
        fill = theme.accent;
        fill.setAlphaF(theme.dark ? 0.26f : 0.13f);
    } else if (testAttribute(Qt::WA_UnderMouse)) {
        fill = theme.controlHoverFill;
    }
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, width(), height()), 12, 12);

    const QColor ink = isChecked() ? theme.accent : theme.primaryText;
    cachedIcon(IconRef { QString(), tool }, ink, 22)
        .paint(&p, QRect((width() - 22) / 2, 9, 22, 22), Qt::AlignCenter, QIcon::Normal, QIcon::Off);

    const QFont f = captionFont();
    p.setFont(f);
    p.setPen(isChecked() ? theme.accent : theme.secondaryText);
    const QString caption = QFontMetrics(f).elidedText(text(), Qt::ElideRight, width() - 2);
    p.drawText(QRect(1, 34, width() - 2, 16), Qt::AlignHCenter | Qt::AlignTop, caption);
}

} // namespace kivrel::ui
