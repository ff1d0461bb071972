#include "annotate/HandlePainter.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace kivrel {

thread_local double HandlePainter::unit = 1.0;

const QColor HandlePainter::kBlue(0x00, 0x7D, 0xFF);
const QColor HandlePainter::kLight(0xFF, 0xFF, 0xFF);
const QColor HandlePainter::kBlueSoft(0x4D, 0xAD, 0xFF);

namespace {

// Alphas of the three black shadow passes under every mark.
constexpr int kShadowAlphas[3] = { 44, 88, 140 };

QColor black(int alpha)
{
    return QColor(0, 0, 0, alpha);
}

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

void strokePass(QPainter& p, const QPainterPath& path, const QColor& colour, double width, bool dashed)
{
    QPen pen = HandlePainter::makePen(colour, width);
    if (dashed) {
        const double u = HandlePainter::unit;
        const double w = width > 0 ? width : 1;
        pen.setDashPattern({ 6 * u / w, 5 * u / w });
    }
    p.setPen(pen);
    p.drawPath(path);
}

} // namespace

HandlePainter::UnitScope::UnitScope(double value)
    : m_previous(unit)
{
    unit = value > 0 ? value : 1.0;
}

HandlePainter::UnitScope::~UnitScope()
{
    unit = m_previous;
}

QPen HandlePainter::makePen(const QColor& colour, double width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void HandlePainter::strokePath(
    QPainter& p, const QPainterPath& path, bool dashed, double width, const QColor& colour)
{
    const double u = unit;
    const double w = width > 0 ? width : 3.2;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    const double extra[3] = { 4.4, 2.4, 1.0 };
    for (int i = 0; i < 3; ++i)
        strokePass(p, path, black(kShadowAlphas[i]), (extra[i] + w) * u, dashed);
    strokePass(p, path, colour, w * u, dashed);
    p.restore();
}

void HandlePainter::strokeThinFrame(QPainter& p, const QRectF& rect, const QColor& colour)
{
    const double u = unit;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(makePen(black(140), 2.6 * u));
    p.drawRect(rect);
    p.setPen(makePen(colour, 1.6 * u));
    p.drawRect(rect);
    p.restore();
}

void HandlePainter::strokeHoverGlow(QPainter& p, const QRectF& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, 6 * unit, 6 * unit);
    strokeHoverGlowPath(p, path);
}

void HandlePainter::strokeHoverGlowPath(QPainter& p, const QPainterPath& path)
{
    const double u = unit;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    const struct {
        int alpha;
        double width;
    } passes[] = { { 24, 10 }, { 44, 6 }, { 86, 2.8 }, { 205, 1.6 } };
    for (const auto& pass : passes) {
        p.setPen(makePen(withAlpha(kBlueSoft, pass.alpha), pass.width * u));
        p.drawPath(path);
    }
    p.restore();
}

void HandlePainter::strokeRect(
    QPainter& p, const QRectF& rect, bool dashed, const QColor& colour, double radius, double width)
{
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(rect, radius, radius);
    else
        path.addRect(rect);
    strokePath(p, path, dashed, width, colour);
}

void HandlePainter::drawCorner(QPainter& p, double x, double y, int corner, double arm, double width,
    const QColor& colour, double verticalArm)
{
    const double v = verticalArm < 0 ? arm : verticalArm;
    // Horizontal arm direction and vertical arm direction per corner.
    double hx = 1;
    double vy = -1;
    switch (corner) {
    case 0:
        hx = 1;
        vy = 1;
        break;
    case 1:
        hx = -1;
        vy = 1;
        break;
    case 2:
        hx = -1;
        vy = -1;
        break;
    default:
        break;
    }
    QPainterPath path(QPointF(x + hx * arm, y));
    path.lineTo(x, y);
    path.lineTo(x, y + vy * v);
    strokePath(p, path, false, width > 0 ? width : 5, colour);
}

void HandlePainter::drawRectCorners(QPainter& p, const QRectF& rect)
{
    const QRectF r = rect.normalized();
    const double a = std::min(0.4 * r.width(), 12 * unit);
    const double b = std::min(0.4 * r.height(), 12 * unit);
    drawCorner(p, r.left(), r.top(), 0, a, 0, kLight, b);
    drawCorner(p, r.right(), r.top(), 1, a, 0, kLight, b);
    drawCorner(p, r.right(), r.bottom(), 2, a, 0, kLight, b);
    drawCorner(p, r.left(), r.bottom(), 3, a, 0, kLight, b);
}

void HandlePainter::drawEdge(QPainter& p, double x, double y, double length, bool vertical)
{
    const double h = length / 2;
    QPainterPath path;
    if (vertical) {
        path.moveTo(x, y - h);
        path.lineTo(x, y + h);
    } else {
        path.moveTo(x - h, y);
        path.lineTo(x + h, y);
    }
    strokePath(p, path, false, 4, kLight);
}

void HandlePainter::drawKnob(QPainter& p, double x, double y, double radius)
{
    const double u = unit;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    const double grow[3] = { 2.2, 1.2, 0.5 };
    const QPointF centre(x, y);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(black(kShadowAlphas[i]));
        p.drawEllipse(centre, radius + grow[i] * u, radius + grow[i] * u);
    }
    p.setBrush(Qt::white);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

void HandlePainter::drawArcWithHead(
    QPainter& p, double cx, double cy, double radius, double startDegrees, double spanDegrees)
{
    // Angles here grow clockwise on screen (y points down); QPainterPath's
    // grow counter-clockwise, hence the negated angles.
    const QRectF circle(cx - radius, cy - radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    arc.arcMoveTo(circle, -startDegrees);
    arc.arcTo(circle, -startDegrees, -spanDegrees);
    strokePath(p, arc, false, 2, kLight);

    const double a = (startDegrees + spanDegrees) * std::numbers::pi / 180.0;
    const QPointF tip(cx + radius * std::cos(a), cy + radius * std::sin(a));
    const QPointF travel(-std::sin(a), std::cos(a));
    const QPointF normal(std::cos(a), std::sin(a));
    QPainterPath head;
    head.moveTo(tip + 0.8 * radius * travel);
    head.lineTo(tip + 0.5 * radius * normal);
    head.lineTo(tip - 0.5 * radius * normal);
    head.closeSubpath();

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    for (const int alpha : kShadowAlphas)
        p.fillPath(head, black(alpha));
    p.fillPath(head, Qt::white);
    p.restore();
}

void HandlePainter::drawRotateIcon(QPainter& p, double cx, double cy, double radius)
{
    drawArcWithHead(p, cx, cy, radius, 180, 145);
    drawArcWithHead(p, cx, cy, radius, 0, 145);
}

} // namespace kivrel
