#include "annotate/MagnifierShape.h"

#include "annotate/HandlePainter.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kivrel {

namespace {

constexpr double kHitTolerance = 6;
const QColor kEmptyLens(0xEB, 0xEB, 0xEB);

// The point of an ellipse or rectangle (centre q, half sizes hx, hy) that
// lies toward `target`.
QPointF outlinePointToward(const QPointF& q, double hx, double hy, const QPointF& target, bool round)
{
    const QPointF v = target - q;
    const double length = std::hypot(v.x(), v.y());
    if (hx <= 0 || hy <= 0 || length < 1e-6)
        return q;
    const QPointF u = v / length;
    if (round)
        return q + u * (1 / std::hypot(u.x() / hx, u.y() / hy));
    const auto reach = [](double half, double component) {
        return std::abs(component) <= 1e-9 ? 1e12 : half / std::abs(component);
    };
    return q + u * std::min(reach(hx, u.x()), reach(hy, u.y()));
}

bool inFigure(const QPointF& c, double rx, double ry, double x, double y, bool round)
{
    if (round) {
        const double nx = (x - c.x()) / rx;
        const double ny = (y - c.y()) / ry;
        return nx * nx + ny * ny <= 1;
    }
    return std::abs(x - c.x()) <= rx && std::abs(y - c.y()) <= ry;
}

} // namespace

MagnifierShape::MagnifierShape()
    : BaseShape(ToolType::Magnifier)
{ }

QRectF MagnifierShape::source() const
{
    return QRectF(std::min(ax, bx), std::min(ay, by), std::abs(bx - ax), std::abs(by - ay));
}

QSizeF MagnifierShape::destSize() const
{
    const QRectF s = source();
    double w = s.width() * zoom;
    double h = s.height() * zoom;
    const double larger = std::max(w, h);
    if (larger > kMaxLensSize) {
        w *= kMaxLensSize / larger;
        h *= kMaxLensSize / larger;
    }
    return QSizeF(std::max(w, 1.0), std::max(h, 1.0));
}

QPointF MagnifierShape::destCenter(const QRectF& canvas) const
{
    const QRectF s = source();
    const QPointF c = s.center();
    if (hasOffset)
        return c + QPointF(offX, offY);
    const QSizeF size = destSize();
    const double hw = size.width() / 2;
    const double hh = size.height() / 2;
    const QPointF right(s.right() + kLensGap + hw, c.y());
    if (!(canvas.width() > 0 && canvas.height() > 0))
        return right;
    const auto fitsX = [&](double x) { return x - hw >= canvas.left() && x + hw <= canvas.right(); };
    const auto fitsY = [&](double y) { return y - hh >= canvas.top() && y + hh <= canvas.bottom(); };
    const auto fits = [&](const QPointF& p) { return fitsX(p.x()) && fitsY(p.y()); };
    if (fits(right))
        return right;
    const QPointF below(c.x(), s.bottom() + kLensGap + hh);
    const QPointF left(s.left() - kLensGap - hw, c.y());
    const QPointF above(c.x(), s.top() - kLensGap - hh);
    const bool centredFits = fitsX(c.x());
    if (centredFits && fits(below))
        return below;
    if (fits(left))
        return left;
    if (centredFits && fits(above))
        return above;
    // A lens larger than the canvas sticks to its left or top edge.
    const double x = std::max(std::min(right.x(), canvas.right() - hw), canvas.left() + hw);
    const double y = std::max(std::min(right.y(), canvas.bottom() - hh), canvas.top() + hh);
    return QPointF(x, y);
}

QRectF MagnifierShape::destRect(const QRectF& canvas) const
{
    const QSizeF size = destSize();
    const QPointF c = destCenter(canvas);
    return QRectF(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height());
}

bool MagnifierShape::inDest(double x, double y, double tolerance) const
{
    const QSizeF size = destSize();
    return inFigure(destCenter(), size.width() / 2 + tolerance, size.height() / 2 + tolerance, x, y, isRound);
}

bool MagnifierShape::inSrc(double x, double y, double tolerance) const
{
    const QRectF s = source();
    double rx = s.width() / 2 + tolerance;
    double ry = s.height() / 2 + tolerance;
    if (isRound) {
        rx = std::max(rx, 1.0);
        ry = std::max(ry, 1.0);
    }
    return inFigure(s.center(), rx, ry, x, y, isRound);
}

void MagnifierShape::draw(QPainter& p, const RenderContext& ctx) const
{
    const QRectF s = source();
    if (s.width() < 1 || s.height() < 1)
        return;
    const QRectF d = destRect(ctx.effectiveCanvasRect());

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.save();
    QPainterPath lens;
    if (isRound)
        lens.addEllipse(d);
    else
        lens.addRect(d);
    p.setClipPath(lens, Qt::IntersectClip);
    if (ctx.base && !ctx.base->isNull()) {
        const double r = ctx.base->devicePixelRatio() > 0 ? ctx.base->devicePixelRatio() : 1.0;
        const QPointF from = (s.topLeft() - ctx.origin) * r;
        p.drawImage(d, *ctx.base, QRectF(from, s.size() * r));
    } else {
        p.fillRect(d, kEmptyLens);
    }
    p.restore();

    QColor colour = hexToColor(color);
    colour.setAlpha(int(std::lround(std::clamp(colour.alpha() * opacity, 0.0, 255.0))));
    const double width = std::max(thickness, 1.0);
    QPen solid(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setBrush(Qt::NoBrush);
    p.setPen(solid);

    const QPointF sc = s.center();
    const QPointF dc = d.center();
    if (std::hypot(dc.x() - sc.x(), dc.y() - sc.y()) >= (s.width() + d.width()) / 4) {
        const QPointF from = outlinePointToward(sc, s.width() / 2, s.height() / 2, dc, isRound);
        const QPointF to = outlinePointToward(dc, d.width() / 2, d.height() / 2, sc, isRound);
        p.drawLine(from, to);
    }
    if (isRound)
        p.drawEllipse(d);
    else
        p.drawRect(d);

    // Flat caps keep every dash exactly `dash` long.
    const double dashLength = std::max(dash, 2 * width) / width;
    QPen dashed(colour, width, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    dashed.setDashPattern({ dashLength, dashLength });
    p.setPen(dashed);
    if (isRound)
        p.drawEllipse(s);
    else
        p.drawRect(s);
    p.restore();

    if (selected) {
        const HandlePainter::UnitScope unit(ctx.effectiveHandleUnit());
        HandlePainter::drawRectCorners(p, s);
        HandlePainter::drawKnob(p, dc.x(), dc.y(), 6 * HandlePainter::unit);
    }
}

bool MagnifierShape::isHit(double x, double y) const
{
    return inDest(x, y, kHitTolerance) || inSrc(x, y, kHitTolerance);
}

void MagnifierShape::update(double x1, double y1, double x2, double y2)
{
    ax = x1;
    ay = y1;
    bx = x2;
    by = y2;
    dragsLens = false;
}

void MagnifierShape::move(double dx, double dy)
{
    if (!dragsLens) {
        ax += dx;
        ay += dy;
        bx += dx;
        by += dy;
        return;
    }
    if (!hasOffset) {
        // Freeze the lens where the automatic placement had put it.
        const QPointF offset = destCenter() - source().center();
        offX = offset.x();
        offY = offset.y();
        hasOffset = true;
    }
    offX += dx;
    offY += dy;
}

QList<QPointF> MagnifierShape::controlPoints() const
{
    const QRectF s = source();
    return { s.topLeft(), s.topRight(), s.bottomRight(), s.bottomLeft(), destCenter() };
}

void MagnifierShape::updateOneControlPoint(int index, double x, double y)
{
    const QRectF s = source();
    const QPointF mn = s.topLeft();
    const QPointF mx = s.bottomRight();
    QPointF a;
    QPointF b;
    switch (index) {
    case 0:
        a = QPointF(x, y);
        b = mx;
        break;
    case 1:
        a = QPointF(mn.x(), y);
        b = QPointF(x, mx.y());
        break;
    case 2:
        a = mn;
        b = QPointF(x, y);
        break;
    case 3:
        a = QPointF(x, mn.y());
        b = QPointF(mx.x(), y);
        break;
    case 4: {
        const QPointF c = s.center();
        offX = x - c.x();
        offY = y - c.y();
        hasOffset = true;
        return;
    }
    default:
        return;
    }
    ax = a.x();
    ay = a.y();
    bx = b.x();
    by = b.y();
}

std::optional<QRectF> MagnifierShape::bounds() const
{
    return source().united(destRect());
}

void MagnifierShape::onPressAt(double x, double y)
{
    dragsLens = inDest(x, y, kHitTolerance) && !inSrc(x, y, 0);
}

void MagnifierShape::transformRotate90(double h)
{
    const double oldAx = ax;
    const double oldBx = bx;
    ax = h - ay;
    ay = oldAx;
    bx = h - by;
    by = oldBx;
    const double oldOffX = offX;
    offX = -offY;
    offY = oldOffX;
}

void MagnifierShape::transformRotate90CCW(double w)
{
    const double oldAx = ax;
    const double oldBx = bx;
    ax = ay;
    ay = w - oldAx;
    bx = by;
    by = w - oldBx;
    const double oldOffX = offX;
    offX = offY;
    offY = -oldOffX;
}

void MagnifierShape::transformFlipH(double w)
{
    ax = w - ax;
    bx = w - bx;
    offX = -offX;
}

QJsonObject MagnifierShape::toJson() const
{
    QJsonObject o = baseJson();
    o.insert(QStringLiteral("ax"), ax);
    o.insert(QStringLiteral("ay"), ay);
    o.insert(QStringLiteral("bx"), bx);
    o.insert(QStringLiteral("by"), by);
    o.insert(QStringLiteral("isRound"), isRound);
    o.insert(QStringLiteral("zoom"), zoom);
    o.insert(QStringLiteral("offX"), offX);
    o.insert(QStringLiteral("offY"), offY);
    o.insert(QStringLiteral("hasOffset"), hasOffset);
    o.insert(QStringLiteral("dash"), dash);
    return o;
}

} // namespace kivrel
