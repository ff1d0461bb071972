#include "ui/Chip.h"

#include <QPainter>
#include <QPainterPath>

namespace kivrel::ui {

Chip::Chip(const QString& text, QWidget* parent)
    : QToolButton(parent)
{
    setText(text);
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(32);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

Chip::~Chip() = default;

QRectF Chip::imageRect() const
{
    const QRectF content(7, 5, width() - 14, height() - 10);
    return { content.x(), content.y(), content.width(), content.height() - 17 };
}

QRectF Chip::textRect() const
{
    const QRectF content(7, 5, width() - 14, height() - 10);
    if (!swatchImage.isNull()) {
        const QRectF image = imageRect();
        return { content.x(), content.y() + image.height() + 1, content.width(),
            content.height() - image.height() - 1 };
    }
    if (swatch.isValid())
        return content.adjusted(22, 0, 0, 0);
    return content;
}

void Chip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF box(1, 1, width() - 2, height() - 2);
    if (isChecked()) {
        p.setPen(QPen(theme.accent, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        QColor fill = theme.accent;
        fill.setAlphaF(theme.dark ? 0.2f : 0.1f);
        p.setBrush(fill);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(testAttribute(Qt::WA_UnderMouse) ? theme.controlHoverFill : theme.controlFill);
    }
    p.drawRoundedRect(box, 10, 10);

    const QRectF content(7, 5, width() - 14, height() - 10);
    if (!swatchImage.isNull()) {
        const QRectF image = imageRect();
        p.save();
        QPainterPath clip;
        clip.addRoundedRect(image, 7, 7);
        p.setClipPath(clip, Qt::ReplaceClip);
        p.drawImage(image, swatchImage);
        p.restore();
    } else if (swatch.isValid()) {
        p.setPen(QPen(theme.surfaceBorder, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.setBrush(swatch);
        p.drawEllipse(QRectF(content.x() + 2, content.y() + content.height() / 2 - 7, 14, 14));
    }

    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(isChecked() ? QFont::DemiBold : QFont::Normal);
    p.setFont(f);
    p.setPen(isChecked() ? theme.accent : theme.primaryText);
    const QRectF label = textRect();
    p.drawText(
        label, Qt::AlignCenter, p.fontMetrics().elidedText(text(), Qt::ElideRight, int(label.width())));
}

} // namespace kivrel::ui
