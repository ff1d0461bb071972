#include "edit/panel/PositionPicker.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

using edit::BackgroundPosition;

constexpr double kFreeHeight = PositionPicker::kHeight - PositionPicker::kMarkerHeight;

constexpr BackgroundPosition kCells[3][3] = {
    { BackgroundPosition::TopLeft, BackgroundPosition::Top, BackgroundPosition::TopRight },
    { BackgroundPosition::Left, BackgroundPosition::Center, BackgroundPosition::Right },
    { BackgroundPosition::BottomLeft, BackgroundPosition::Bottom, BackgroundPosition::BottomRight },
};

} // namespace

PositionPicker::PositionPicker(const Theme& theme, QWidget* parent)
    : QWidget(parent)
    , theme(theme)
{
    setObjectName(QStringLiteral("positionPicker"));
    // Narrower than this the marker would leave no room to move in.
    setMinimumWidth(kMinWidth);
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
}

PositionPicker::~PositionPicker() = default;

QSize PositionPicker::sizeHint() const
{
    return { 240, kHeight };
}

double PositionPicker::effectiveWidth() const
{
    return width() < 2 ? 1.0 : double(width());
}

double PositionPicker::markerWidth() const
{
    return std::max(40.0, std::floor(0.4 * effectiveWidth()));
}

double PositionPicker::freeWidth() const
{
    return effectiveWidth() - markerWidth();
}

QPointF PositionPicker::markerCorner() const
{
    const QPointF anchor = edit::positionAnchor(position, fx, fy);
    // No free room (a picker squeezed below its minimum): the marker stays put.
    return { std::max(0.0, anchor.x() * freeWidth()), anchor.y() * kFreeHeight };
}

void PositionPicker::mousePressEvent(QMouseEvent* event)
{
    const QPointF point = event->position();
    const QPointF corner = markerCorner();
    const QRectF marker(corner, QSizeF(markerWidth(), kMarkerHeight));
    if (point.x() >= marker.left() && point.x() <= marker.right() && point.y() >= marker.top()
        && point.y() <= marker.bottom()) {
        dragging = true;
        moved = false;
        pressPos = point;
        pressMarkerPos = corner;
        dragMarkerPos = corner;
        return;
    }
    const double w = effectiveWidth();
    const int column = std::clamp(int(std::floor(point.x() / (w / 3))), 0, 2);
    const int row = std::clamp(int(std::floor(point.y() / (kHeight / 3.0))), 0, 2);
    position = kCells[row][column];
    update();
    if (onChanged)
        onChanged(position, 0.5, 0.5, true);
}

void PositionPicker::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging)
        return;
    const QPointF d = event->position() - pressPos;
    if (std::abs(d.x()) + std::abs(d.y()) > 2)
        moved = true;
    const double free = freeWidth();
    const double x = std::clamp(pressMarkerPos.x() + d.x(), 0.0, std::max(0.0, free));
    const double y = std::clamp(pressMarkerPos.y() + d.y(), 0.0, kFreeHeight);
    dragMarkerPos = QPointF(x, y);
    // Without free room across the picture can only be centred.
    fx = free > 0 ? x / free : 0.5;
    fy = y / kFreeHeight;
    position = BackgroundPosition::Custom;
    update();
    if (onChanged)
        onChanged(position, fx, fy, false);
}

void PositionPicker::mouseReleaseEvent(QMouseEvent*)
{
    if (!dragging)
        return;
    dragging = false;
    if (moved && onChanged)
        onChanged(position, fx, fy, true);
    update();
}

void PositionPicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(theme.controlFill);
    p.drawRoundedRect(QRectF(0, 0, width(), height()), 12, 12);

    const double w = effectiveWidth();
    p.setPen(QPen(theme.valueFill, 1, Qt::DashLine));
    p.drawLine(QPointF(w / 3, 8), QPointF(w / 3, 96));
    p.drawLine(QPointF(2 * w / 3, 8), QPointF(2 * w / 3, 96));
    p.drawLine(QPointF(8, kHeight / 3.0), QPointF(w - 8, kHeight / 3.0));
    p.drawLine(QPointF(8, 2 * kHeight / 3.0), QPointF(w - 8, 2 * kHeight / 3.0));

    const QPointF corner = dragging ? dragMarkerPos : markerCorner();
    QColor fill = theme.accent;
    fill.setAlphaF(0.22f);
    p.setPen(QPen(theme.accent, 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(corner, QSizeF(markerWidth(), kMarkerHeight)), 8, 8);
}

} // namespace kivrel::ui
