#include "ui/SettingsComboBox.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

SettingsComboBox::SettingsComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

SettingsComboBox::~SettingsComboBox() = default;

void SettingsComboBox::setTheme(const Theme& theme)
{
    m_theme = theme;
    update();
}

QFont SettingsComboBox::textFont() const
{
    QFont f = font();
    f.setPixelSize(13);
    return f;
}

QSize SettingsComboBox::sizeHint() const
{
    const QFontMetrics fm(textFont());
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        // An item's icon stands before its text, as the current one's does.
        const QSize icon = iconSize().isValid() ? iconSize() : QSize(16, 16);
        const int iconRoom = itemIcon(i).isNull() ? 0 : icon.width() + 6;
        widest = std::max(widest, fm.horizontalAdvance(itemText(i)) + iconRoom);
    }
    return { std::max(minimumWidth(), widest + 46), 30 };
}

void SettingsComboBox::enterEvent(QEnterEvent*)
{
    m_hovered = true;
    update();
}

void SettingsComboBox::leaveEvent(QEvent*)
{
    m_hovered = false;
    update();
}

double SettingsComboBox::textX() const
{
    double x = 0.5 + 11;
    if (currentIndex() >= 0 && !itemIcon(currentIndex()).isNull()) {
        const QSize size = iconSize().isValid() ? iconSize() : QSize(16, 16);
        x += size.width() + 6;
    }
    return x;
}

QList<ShownText> SettingsComboBox::shownTexts() const
{
    constexpr int kOwnChoicesAtMost = 16;
    const bool own = count() <= kOwnChoicesAtMost;
    QList<ShownText> texts;
    for (int i = 0; i < count(); ++i) {
        if (own || i == currentIndex())
            texts.append({ itemText(i), textFont(), textWidth(), QStringLiteral("entry"), textX() });
    }
    return texts;
}

double SettingsComboBox::textWidth() const
{
    const QRectF r(0.5, 0.5, width() - 1, height() - 1);
    return r.x() + r.width() - 22 - textX();
}

void SettingsComboBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r(0.5, 0.5, width() - 1, height() - 1);
    p.setPen(QPen(m_theme.controlBorder, 1));
    p.setBrush(m_theme.dark ? QColor(255, 255, 255, 18) : QColor(Qt::white));
    p.drawRoundedRect(r, 7, 7);
    if (m_hovered) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_theme.hoverFill);
        p.drawRoundedRect(r, 7, 7);
    }

    const double cy = r.center().y();
    const int index = currentIndex();
    if (index >= 0 && !itemIcon(index).isNull()) {
        const QSize size = iconSize().isValid() ? iconSize() : QSize(16, 16);
        const QRect box(int(std::lround(r.x() + 11)), int(std::lround(cy - size.height() / 2.0)),
            size.width(), size.height());
        itemIcon(index).paint(&p, box, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
    const double x = textX();
    const double available = textWidth();
    const QFont f = textFont();
    p.setFont(f);
    p.setPen(isEnabled() ? m_theme.text : m_theme.textMuted);
    const QString text
        = QFontMetrics(f).elidedText(currentText(), Qt::ElideRight, int(std::max(available, 0.0)));
    p.drawText(
        QRectF(x, r.y(), std::max(available, 0.0), r.height()), Qt::AlignLeft | Qt::AlignVCenter, text);

    const double cx = r.x() + r.width() - 14;
    p.setPen(QPen(m_theme.textMuted, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF up[] = { { cx - 3.2, cy - 1.8 }, { cx, cy - 5 }, { cx + 3.2, cy - 1.8 } };
    const QPointF down[] = { { cx - 3.2, cy + 1.8 }, { cx, cy + 5 }, { cx + 3.2, cy + 1.8 } };
    p.drawPolyline(up, 3);
    p.drawPolyline(down, 3);
}

} // namespace kivrel::ui
