#include "ui/ActionButton.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

const QColor kBrandBlue(0x00, 0x7D, 0xFF);

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

} // namespace

ActionButton::ActionButton(
    const QString& text, const IconRef& iconRef, Variant look, const Theme& colours, QWidget* parent)
    : QToolButton(parent)
    , icon(iconRef)
    , variant(look)
    , theme(colours)
{
    setText(text);
    setToolTip(text);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setMinimumHeight(32);
}

ActionButton::~ActionButton() = default;

QFont ActionButton::labelFont() const
{
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::Medium);
    return f;
}

QSize ActionButton::sizeHint() const
{
    if (iconOnly)
        return { 32, 32 };
    const int tw = QFontMetrics(labelFont()).horizontalAdvance(text());
    int width = tw + 24;
    if (!icon.isEmpty())
        width = text().isEmpty() ? tw + 42 : tw + 48;
    if (dropDown)
        width += 20;
    return { std::max(width, 32), 32 };
}

QList<ShownText> ActionButton::shownTexts() const
{
    if (iconOnly || text().isEmpty())
        return {};
    const int chrome = sizeHint().width() - QFontMetrics(labelFont()).horizontalAdvance(text());
    return { { text(), labelFont(), double(width() - chrome), QStringLiteral("label") } };
}

QSize ActionButton::minimumSizeHint() const
{
    return sizeHint();
}

QColor ActionButton::fillColour() const
{
    const bool enabled = isEnabled();
    const bool active = enabled && (testAttribute(Qt::WA_UnderMouse) || isDown());
    if (variant == Primary) {
        if (!enabled)
            return withAlpha(kBrandBlue, 0.4);
        if (isDown())
            return QColor(0x00, 0x6B, 0xE0);
        return active ? QColor(0x2B, 0x93, 0xFF) : kBrandBlue;
    }
    if (isChecked())
        return withAlpha(theme.accent, theme.dark ? 0.26 : 0.14);
    switch (variant) {
    case Outline:
        return active ? theme.controlFill : theme.surface;
    case Soft:
        return active ? theme.controlHoverFill : theme.controlFill;
    default:
        return active ? theme.controlFill : QColor(Qt::transparent);
    }
}

QColor ActionButton::textColour() const
{
    if (variant == Primary)
        return isEnabled() ? QColor(Qt::white) : withAlpha(Qt::white, 0.7);
    if (!isEnabled())
        return theme.disabledText;
    return isChecked() ? theme.accent : theme.primaryText;
}

void ActionButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r(0, 0, width(), height());
    const QColor fill = fillColour();
    const QColor ink = textColour();
    const double radius = round ? std::min(width(), height()) / 2.0 : 10.0;

    if (variant == Outline) {
        const QColor edge = theme.dark ? withAlpha(Qt::white, 0.14) : QColor::fromRgba(0x240F172A);
        p.setPen(QPen(edge, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.setBrush(fill);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(r, radius, radius);
    }

    const QFont f = labelFont();
    p.setFont(f);
    const bool hasText = !iconOnly && !text().isEmpty();
    const double tw = hasText ? QFontMetrics(f).horizontalAdvance(text()) : 0;
    const double iw = icon.isEmpty() ? 0 : 18;
    const double gap = (iw > 0 && hasText) ? iw + 6 : iw;
    const double content = tw + gap + (dropDown ? 20 : 0);
    double x = r.center().x() - content / 2;

    if (!icon.isEmpty()) {
        const QRect box(int(std::lround(x)), int(std::lround(height() / 2.0 - 9)), 18, 18);
        cachedIcon(icon, ink, 18).paint(&p, box, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        x += gap;
    }
    if (hasText) {
        p.setPen(ink);
        p.drawText(QRectF(x, 0, tw + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        x += tw;
    }
    if (dropDown) {
        const QRect box(int(std::lround(x + 6)), int(std::lround(height() / 2.0 - 7)), 14, 14);
        cachedIcon(IconRef { QStringLiteral("ed_chevronDown") }, ink, 14)
            .paint(&p, box, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
}

} // namespace kivrel::ui
