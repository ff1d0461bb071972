#include "annotate/TextShape.h"

#include "annotate/HandlePainter.h"
#include "annotate/RenderContext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>

#include <cmath>
#include <numbers>

namespace kivrel {

thread_local double TextShape::selScale = 1;

namespace {

constexpr double kLineHeightFactor = 1.2;
constexpr double kHitSlop = 10;
// The turn handle sits this far above the box, whatever the scale.
constexpr double kRotateHandleGap = 18;
constexpr double kMinFontSize = 8;
constexpr double kMaxFontSize = 1200;
const QColor kFrameColour(120, 186, 255, 235);
const QColor kHandleBlue(0x0A, 0x84, 0xFF);

// A handle dot: a soft shadow, a white ring and a blue disc.
void drawDot(QPainter& p, double px, double py, double r, double s)
{
    p.setBrush(QColor(0, 0, 0, 36));
    p.drawEllipse(QPointF(px, py + 0.6 * s), r + 2.4 * s, r + 2.4 * s);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(px, py), r + 1.8 * s, r + 1.8 * s);
    p.setBrush(kHandleBlue);
    p.drawEllipse(QPointF(px, py), r, r);
}

QRectF squareAround(const QPointF& c, double side)
{
    return QRectF(c.x() - side / 2, c.y() - side / 2, side, side);
}

} // namespace

TextShape::TextShape()
    : BaseShape(ToolType::Text)
{
    thickness = 1;
}

double TextShape::lineHeight() const
{
    return kLineHeightFactor * fontSize;
}

QList<QString> TextShape::lines() const
{
    return text.split(QLatin1Char('\n'));
}

QFont TextShape::font() const
{
    QFont f;
    if (!fontFamily.isEmpty())
        f.setFamily(fontFamily);
    const int rounded = roundedPixelSize(fontSize);
    f.setPixelSize(rounded < 2 ? 1 : rounded);
    return f;
}

void TextShape::applyPadScale(double scale)
{
    const double k = scale > 0 ? scale : 1.0;
    padX = 12 * k;
    padY = 8 * k;
}

double TextShape::naturalTextWidth() const
{
    const QFontMetricsF metrics(font());
    double widest = 0;
    for (const QString& line : lines())
        widest = std::max(widest, line.isEmpty() ? 0.5 * fontSize : metrics.horizontalAdvance(line));
    return std::max(widest, fontSize);
}

double TextShape::minBoxWidth() const
{
    return naturalTextWidth() + 2 * padX;
}

void TextShape::updateSizeByText()
{
    w = std::max(w, minBoxWidth());
    h = lines().size() * lineHeight() + 2 * padY;
}

double TextShape::blockTop() const
{
    return padY - h / 2;
}

double TextShape::inkCenteredBaseline(
    const QFont& f, const QList<QString>& lineList, double lineHeightPx) const
{
    const QFontMetricsF metrics(f);
    qsizetype first = -1;
    qsizetype last = -1;
    double inkTop = 0;
    double inkBottom = 0;
    for (qsizetype i = 0; i < lineList.size(); ++i) {
        if (lineList[i].isEmpty())
            continue;
        const QRectF ink = metrics.tightBoundingRect(lineList[i]);
        // Lines of blanks leave no ink to centre.
        if (ink.height() <= 0)
            continue;
        if (first < 0)
            first = i;
        const double shift = double(i - first) * lineHeightPx;
        inkTop = last < 0 ? ink.top() + shift : std::min(inkTop, ink.top() + shift);
        inkBottom = last < 0 ? ink.bottom() + shift : std::max(inkBottom, ink.bottom() + shift);
        last = i;
    }
    if (first < 0) {
        const double a = metrics.ascent();
        const double d = metrics.descent();
        return a > 0 && a + d > 0 ? (lineHeightPx - (a + d)) / 2 + a : 0.875 * lineHeightPx;
    }
    return (double(last - first + 1) * lineHeightPx - (inkBottom - inkTop)) / 2 - inkTop;
}

void TextShape::drawStyleBackground(QPainter& p) const
{
    const double s = padX > 0 ? padX / 12 : 1.0;
    const double e = 5 * s;
    const double v = 2.5 * s;
    const QRectF box(
        padX - w / 2 - e, blockTop() - v, naturalTextWidth() + 2 * e, lines().size() * lineHeight() + 2 * v);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(hexToStrokeColor(color));
    if (textStyle == TextStyle::RoundBackground) {
        const double radius = std::min({ box.width() / 2, box.height() / 2, 12 * s });
        p.drawRoundedRect(box, radius, radius);
    } else {
        p.drawRect(box);
    }
    p.restore();
}

void TextShape::drawHandles(QPainter& p, double s) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    drawDot(p, -w / 2, 0, 6.5 * s, s);
    drawDot(p, w / 2, 0, 6.5 * s, s);
    const double turnY = -kRotateHandleGap - h / 2;
    drawDot(p, 0, turnY, 8.5 * s, s);
    HandlePainter::drawRotateIcon(p, 0, turnY, 0.55 * 8.5 * s);
    const QPointF corner(w / 2, h / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(squareAround(corner, 2 * 7.55 * s), 2.5 * s, 2.5 * s);
    p.setBrush(kHandleBlue);
    p.drawRoundedRect(squareAround(corner, 11.5 * s), 1.5 * s, 1.5 * s);
    p.restore();
}

void TextShape::resizeWidthByHandle(int index, double px, double py)
{
    if (index != 0 && index != 1)
        return;
    const QPointF u(std::cos(rotation), std::sin(rotation));
    const QPointF c = centre();
    const QPointF anchor = index == 0 ? c + (w / 2) * u : c - (w / 2) * u;
    const QPointF along = QPointF(px, py) - anchor;
    w = std::max(std::abs(along.x() * u.x() + along.y() * u.y()), minBoxWidth());
    updateSizeByText();
    placeCentre(index == 0 ? anchor - (w / 2) * u : anchor + (w / 2) * u);
}

void TextShape::scaleByCorner(double px, double py)
{
    const double diagonal = std::hypot(w, h);
    if (!(diagonal > 0))
        return;
    const QPointF topLeft = centre() + turned(-w / 2, -h / 2);
    const double ratio = std::clamp(std::hypot(px - topLeft.x(), py - topLeft.y()) / diagonal, 0.5, 2.0);
    const double oldSize = fontSize;
    const double newSize = std::clamp(oldSize * ratio, kMinFontSize, kMaxFontSize);
    if (oldSize > 0)
        w *= newSize / oldSize;
    fontSize = newSize;
    updateSizeByText();
    placeCentre(topLeft + turned(w / 2, h / 2));
}

void TextShape::draw(QPainter& p, const RenderContext& ctx) const
{
    if (text.isEmpty() && !editing && !selected)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.translate(centre());
    if (rotation != 0)
        p.rotate(rotation * 180 / std::numbers::pi);
    if (!text.isEmpty() && (textStyle == TextStyle::Background || textStyle == TextStyle::RoundBackground))
        drawStyleBackground(p);
    if (selected) {
        const double given = ctx.textSelectionScale > 0 ? ctx.textSelectionScale : selScale;
        const double s = given > 0 ? given : 1.0;
        p.save();
        p.setPen(QPen(kFrameColour, 1.2 * s));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(-w / 2, -h / 2, w, h), 6 * s, 6 * s);
        p.restore();
        const HandlePainter::UnitScope unit(ctx.effectiveHandleUnit());
        drawHandles(p, s);
    }
    if (!text.isEmpty() && !editing) {
        const QFont f = font();
        const QList<QString> lineList = lines();
        const double lh = lineHeight();
        const double baseline = blockTop() + inkCenteredBaseline(f, lineList, lh);
        const double left = padX - w / 2;
        if (textStyle == TextStyle::Border) {
            QPainterPath outline;
            for (qsizetype i = 0; i < lineList.size(); ++i) {
                if (!lineList[i].isEmpty())
                    outline.addText(QPointF(left, baseline + double(i) * lh), f, lineList[i]);
            }
            p.strokePath(outline,
                QPen(hexToStrokeColor(color), std::max(0.09 * fontSize, 3.0), Qt::SolidLine, Qt::RoundCap,
                    Qt::RoundJoin));
        }
        p.setFont(f);
        p.setPen(hexToColor(color));
        for (qsizetype i = 0; i < lineList.size(); ++i) {
            if (!lineList[i].isEmpty())
                p.drawText(QPointF(left, baseline + double(i) * lh), lineList[i]);
        }
    }
    p.restore();
}

std::optional<QRectF> TextShape::drawnArea(const RenderContext& ctx) const
{
    if (!std::isfinite(fontSize) || !std::isfinite(rotation))
        return std::nullopt;
    const QRectF box(-w / 2, -h / 2, w, h);
    const QRectF written(padX - w / 2, blockTop(), naturalTextWidth(), double(lines().size()) * lineHeight());
    QPolygonF points = QTransform()
                           .translate(centre().x(), centre().y())
                           .rotateRadians(rotation)
                           .map(QPolygonF(box.united(written)));
    for (const QPointF& point : controlPoints())
        points.append(point);
    const double given = ctx.textSelectionScale > 0 ? ctx.textSelectionScale : selScale;
    const double scale = std::max(given, 1.0);
    const double reach
        = 0.5 * std::abs(fontSize) + 8 + (selected ? 16 * scale * ctx.effectiveHandleUnit() + 6 : 0);
    const QRectF extent = points.boundingRect().adjusted(-reach, -reach, reach, reach);
    if (!std::isfinite(extent.x() + extent.y() + extent.width() + extent.height()))
        return std::nullopt;
    return extent;
}

bool TextShape::isHit(double px, double py) const
{
    const QPointF c = centre();
    const double dx = px - c.x();
    const double dy = py - c.y();
    const double cs = std::cos(rotation);
    const double sn = std::sin(rotation);
    const double lx = dx * cs + dy * sn;
    const double ly = -dx * sn + dy * cs;
    return std::abs(lx) <= w / 2 + kHitSlop && std::abs(ly) <= h / 2 + kHitSlop;
}

void TextShape::update(double x1, double y1, double, double)
{
    x = x1 - padX;
    y = y1 - padY - 0.6 * fontSize;
    selected = true;
}

void TextShape::move(double dx, double dy)
{
    x += dx;
    y += dy;
}

QList<QPointF> TextShape::controlPoints() const
{
    const QPointF c = centre();
    return { c + turned(-w / 2, 0), c + turned(w / 2, 0), c + turned(0, -(h / 2 + kRotateHandleGap)),
        c + turned(w / 2, h / 2) };
}

void TextShape::updateOneControlPoint(int index, double px, double py)
{
    switch (index) {
    case 0:
    case 1:
        resizeWidthByHandle(index, px, py);
        break;
    case 2: {
        const QPointF c = centre();
        rotation = std::atan2(py - c.y(), px - c.x()) + std::numbers::pi / 2;
        break;
    }
    case 3:
        scaleByCorner(px, py);
        break;
    default:
        break;
    }
}

std::optional<QRectF> TextShape::bounds() const
{
    return QRectF(x, y, w, h);
}

QJsonObject TextShape::toJson() const
{
    QJsonObject o = baseJson();
    o.insert(QStringLiteral("x"), x);
    o.insert(QStringLiteral("y"), y);
    o.insert(QStringLiteral("w"), w);
    o.insert(QStringLiteral("h"), h);
    o.insert(QStringLiteral("text"), text);
    o.insert(QStringLiteral("fontSize"), fontSize);
    o.insert(QStringLiteral("rotation"), rotation);
    o.insert(QStringLiteral("textStyle"), enumToString(textStyle));
    o.insert(QStringLiteral("fontFamily"), fontFamily);
    o.insert(QStringLiteral("padX"), padX);
    o.insert(QStringLiteral("padY"), padY);
    return o;
}

void TextShape::mapGeometry(const PointMap& map)
{
    const QPointF c = centre();
    const QPointF mapped = map(c);
    const QPointF u = map(c + turned(1, 0)) - mapped;
    const QPointF v = map(c + turned(0, 1)) - mapped;
    const bool mirrored = u.x() * v.y() - u.y() * v.x() < 0;
    rotation = mirrored ? std::atan2(-u.y(), -u.x()) : std::atan2(u.y(), u.x());
    placeCentre(mapped);
}

QPointF TextShape::centre() const
{
    return QPointF(x + w / 2, y + h / 2);
}

QPointF TextShape::turned(double lx, double ly) const
{
    const double cs = std::cos(rotation);
    const double sn = std::sin(rotation);
    return QPointF(lx * cs - ly * sn, lx * sn + ly * cs);
}

void TextShape::placeCentre(const QPointF& c)
{
    x = c.x() - w / 2;
    y = c.y() - h / 2;
}

} // namespace kivrel
