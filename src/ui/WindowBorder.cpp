#include "ui/WindowBorder.h"

#include <QPainter>

#include <algorithm>

namespace kivrel::ui {

WindowBorder::WindowBorder(const Theme& colours, QWidget* parent)
    : QWidget(parent)
    , theme(colours)
{
    setObjectName(QStringLiteral("windowBorder"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

WindowBorder::~WindowBorder() = default;

void WindowBorder::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    const double px = 1.0 / std::max(devicePixelRatioF(), 1.0);
    p.setPen(QPen(theme.windowBorder, px, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const double radius = kCornerRadius - px / 2;
    p.drawRoundedRect(QRectF(px / 2, px / 2, width() - px, height() - px), radius, radius);
}

} // namespace kivrel::ui
