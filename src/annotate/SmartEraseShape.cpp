#include "annotate/SmartEraseShape.h"

#include "annotate/AnnotationClock.h"
#include "annotate/HandlePainter.h"
#include "annotate/RenderContext.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace kivrel {

namespace {
constexpr double kEraseHitSlop = 4;
constexpr qint64 kSheenPeriodMs = 1500;
} // namespace

SmartEraseShape::SmartEraseShape()
    : RectGeometryShape(ToolType::SmartErase)
{ }

QRect SmartEraseShape::physicalRect(double ratio) const
{
    const double d = ratio > 0 ? ratio : 1.0;
    const auto scaled = [d](double v) { return int(std::lround(v * d)); };
    return QRect(scaled(rect.x()), scaled(rect.y()), scaled(rect.width()), scaled(rect.height()));
}

void SmartEraseShape::drawPlaceholder(QPainter& p, const QRectF& area) const
{
    p.save();
    p.fillRect(area, QColor(90, 169, 255, 46));
    if (processing) {
        const qint64 phase = (AnnotationClock::nowMs() % kSheenPeriodMs + kSheenPeriodMs) % kSheenPeriodMs;
        const double t = double(phase) / kSheenPeriodMs;
        const double band = std::max(0.35 * area.width(), 28.0);
        const double centre = area.left() - band / 2 + (area.width() + band) * t;
        QLinearGradient sheen(centre - band / 2, 0, centre + band / 2, 0);
        sheen.setColorAt(0, QColor(255, 255, 255, 0));
        sheen.setColorAt(0.5, QColor(255, 255, 255, 140));
        sheen.setColorAt(1, QColor(255, 255, 255, 0));
        p.setClipRect(area, Qt::IntersectClip);
        p.fillRect(area, sheen);
    }
    p.restore();
}

void SmartEraseShape::draw(QPainter& p, const RenderContext& ctx) const
{
    if (!(rect.width() > 0 && rect.height() > 0))
        return;
    const erase::EraseSource* source = ctx.erase;
    const double ratio = source ? source->devicePixelRatio() : 1.0;
    const double d = ratio > 0 ? ratio : 1.0;
    const QPoint origin(int(std::lround(ctx.origin.x() * d)), int(std::lround(ctx.origin.y() * d)));
    const QRect box = physicalRect(d).translated(-origin);
    const QRect repainted = source ? source->affectedRectFor(box) : QRect();
    if (!source || processing || source->image().isNull() || !repainted.isValid()) {
        drawPlaceholder(p, rect);
    } else if (const QRect shown = box & repainted; !shown.isEmpty()) {
        const QRectF target((shown.left() + origin.x()) / d, (shown.top() + origin.y()) / d,
            shown.width() / d, shown.height() / d);
        p.drawImage(target, source->image(), QRectF(shown));
    }
    if (selected) {
        const HandlePainter::UnitScope unit(ctx.effectiveHandleUnit());
        HandlePainter::drawRectCorners(p, rect);
    }
}

std::optional<QRectF> SmartEraseShape::drawnArea(const RenderContext& ctx) const
{
    return boundsGrownBy(strokeReach(ctx));
}

bool SmartEraseShape::isHit(double x, double y) const
{
    return x >= rect.left() - kEraseHitSlop && x <= rect.right() + kEraseHitSlop
        && y >= rect.top() - kEraseHitSlop && y <= rect.bottom() + kEraseHitSlop;
}

QJsonObject SmartEraseShape::toJson() const
{
    QJsonObject o = rectJson();
    o.insert(QStringLiteral("eraseSolver"), enumToString(eraseSolver));
    return o;
}

} // namespace kivrel
