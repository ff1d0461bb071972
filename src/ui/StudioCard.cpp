#include "ui/StudioCard.h"

#include <QPainter>

namespace kivrel::ui {

StudioCard::StudioCard(QWidget* parent)
    : QWidget(parent)
{ }

StudioCard::~StudioCard() = default;

void StudioCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(theme.surfaceBorder, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(theme.surface);
    p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), radius, radius);
}

} // namespace kivrel::ui
