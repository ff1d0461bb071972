#include "record/ui/RegionMarker.h"

#include "record/ui/RecordPainting.h"

#include <QPainter>
#include <QPainterPath>

namespace kivrel::ui {
namespace {

constexpr int kGrowth = 6;
constexpr int kFrameWidth = 2;

} // namespace

QRect RegionMarker::windowRectFor(const QRect& region)
{
    return region.adjusted(-kGrowth, -kGrowth, kGrowth, kGrowth);
}

RegionMarker::RegionMarker(const QRect& region, QWidget* parent)
    : QWidget(parent)
    , m_region(region)
{
    setObjectName(QStringLiteral("regionMarker"));
    record::makeFloatingWindow(this, true);
    setGeometry(windowRectFor(region));
    record::shapeWithoutCompositor(this, frameShape());
}

QRegion RegionMarker::frameShape() const
{
    const QRect whole(QPoint(0, 0), size());
    return QRegion(whole).subtracted(whole.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth));
}

void RegionMarker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath frame;
    frame.setFillRule(Qt::OddEvenFill);
    frame.addRect(0, 0, width(), height());
    frame.addRect(kFrameWidth, kFrameWidth, width() - 2 * kFrameWidth, height() - 2 * kFrameWidth);
    p.fillPath(frame, QColor(0x00, 0x7D, 0xFF));
}

void RegionMarker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    record::keepInputTransparent(this);
}

} // namespace kivrel::ui
