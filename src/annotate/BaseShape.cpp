#include "annotate/BaseShape.h"

#include "annotate/HandlePainter.h"
#include "annotate/RenderContext.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QPen>
#include <QRandomGenerator64>

#include <algorithm>
#include <cmath>

namespace kivrel {

namespace {

int roundChannel(double value)
{
    return static_cast<int>(std::lround(value));
}

QColor lighten(const QColor& c, double t)
{
    return QColor(roundChannel(c.red() + (255 - c.red()) * t),
        roundChannel(c.green() + (255 - c.green()) * t), roundChannel(c.blue() + (255 - c.blue()) * t),
        c.alpha());
}

// Reads a run of hexadecimal digits; false on any other character.
bool readHex(QStringView digits, quint32* value)
{
    quint32 v = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        int d = 0;
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (u >= u'a' && u <= u'f')
            d = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            d = u - u'A' + 10;
        else
            return false;
        v = v * 16 + static_cast<quint32>(d);
    }
    *value = v;
    return true;
}

} // namespace

BaseShape::BaseShape(ToolType toolType)
    : id(newId())
    , type(toolType)
    , color(defaultColor())
    , compositeOperation(QStringLiteral("source-over"))
{ }

QList<QPointF> BaseShape::controlPoints() const
{
    return {};
}

void BaseShape::updateOneControlPoint(int, double, double) { }

std::optional<QRectF> BaseShape::bounds() const
{
    return boundsOf(controlPoints());
}

void BaseShape::onPressAt(double, double) { }

std::optional<QRectF> BaseShape::paintBounds(const RenderContext&) const
{
    return std::nullopt;
}

std::optional<QRectF> BaseShape::drawnArea(const RenderContext& ctx) const
{
    return paintBounds(ctx);
}

QByteArray BaseShape::drawState() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

void BaseShape::appendBaseDrawState(QByteArray& out) const
{
    appendDrawState(out, type, thickness, opacity, arrowStyle);
    appendDrawState(out, id);
    appendDrawState(out, color);
    appendDrawState(out, compositeOperation);
}

void BaseShape::appendDrawState(QByteArray& out, const QString& text)
{
    appendDrawState(out, text.size());
    out.append(reinterpret_cast<const char*>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
}

bool BaseShape::drawsFromStoredState() const
{
    return !selected;
}

QList<BaseShape::LayerPass> BaseShape::layerPasses() const
{
    return { LayerPass {} };
}

void BaseShape::drawLayerContent(QPainter& painter, const RenderContext& ctx) const
{
    draw(painter, ctx);
}

std::optional<QRectF> BaseShape::boundsGrownBy(double margin) const
{
    const std::optional<QRectF> box = bounds();
    if (!box || !std::isfinite(margin))
        return std::nullopt;
    const QRectF r = box->normalized().adjusted(-margin, -margin, margin, margin);
    if (!std::isfinite(r.x()) || !std::isfinite(r.y()) || !std::isfinite(r.width())
        || !std::isfinite(r.height()))
        return std::nullopt;
    return r;
}

double BaseShape::strokeReach(const RenderContext& ctx) const
{
    // Knobs reach 8.2 units from their point, corner marks 4.7 units plus
    // their shadow; frames and rings a few pixels.
    const double handles = selected ? 10 * ctx.effectiveHandleUnit() + 6 : 0;
    return std::max(thickness, 1.0) / 2 + 2 + handles;
}

void BaseShape::transformRotate90(double h)
{
    mapGeometry([h](const QPointF& p) { return QPointF(h - p.y(), p.x()); });
}

void BaseShape::transformRotate90CCW(double w)
{
    mapGeometry([w](const QPointF& p) { return QPointF(p.y(), w - p.x()); });
}

void BaseShape::transformFlipH(double w)
{
    mapGeometry([w](const QPointF& p) { return QPointF(w - p.x(), p.y()); });
}

void BaseShape::mapGeometry(const PointMap& map)
{
    QList<QPointF> points = controlPoints();
    if (points.isEmpty())
        return;
    for (QPointF& p : points)
        p = map(p);
    setMappedControlPoints(points);
}

void BaseShape::setMappedControlPoints(const QList<QPointF>& points)
{
    for (int i = 0; i < points.size(); ++i)
        updateOneControlPoint(i, points[i].x(), points[i].y());
}

QString BaseShape::newId()
{
    static constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString result;
    result.reserve(7);
    auto* random = QRandomGenerator64::global();
    for (int i = 0; i < 7; ++i)
        result += QLatin1Char(kAlphabet[random->bounded(36u)]);
    return result;
}

std::optional<QRectF> BaseShape::boundsOf(const QList<QPointF>& points)
{
    if (points.isEmpty())
        return std::nullopt;
    double left = points.first().x();
    double right = left;
    double top = points.first().y();
    double bottom = top;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(left, top, right - left, bottom - top);
}

double BaseShape::squaredDistanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF d = b - a;
    const double lengthSquared = QPointF::dotProduct(d, d);
    QPointF nearest = a;
    if (lengthSquared > 0) {
        const double t = std::clamp(QPointF::dotProduct(p - a, d) / lengthSquared, 0.0, 1.0);
        nearest = a + t * d;
    }
    const QPointF e = p - nearest;
    return QPointF::dotProduct(e, e);
}

double BaseShape::distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    return std::sqrt(squaredDistanceToSegment(p, a, b));
}

QColor BaseShape::hexToColor(const QString& text)
{
    QStringView digits(text);
    if (digits.startsWith(QLatin1Char('#')))
        digits = digits.mid(1);
    QString doubled;
    if (digits.size() == 3) {
        for (const QChar c : digits)
            doubled += QString(2, c);
        digits = doubled;
    }
    int alpha = 255;
    if (digits.size() == 8) {
        quint32 a = 0;
        alpha = readHex(digits.left(2), &a) ? static_cast<int>(a) : 0;
        digits = digits.mid(2);
    }
    quint32 rgb = 0;
    if (digits.size() != 6 || !readHex(digits, &rgb))
        return QColor(0, 0, 0);
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, alpha);
}

QColor BaseShape::hexToLightColor(const QString& text, double t)
{
    return lighten(hexToColor(text), t);
}

QColor BaseShape::hexToStrokeColor(const QString& text)
{
    const QColor c = hexToColor(text);
    const double luma = 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
    if (luma >= 220)
        return QColor(0, 0, 0);
    return lighten(c, luma <= 40 ? 0.85 : 0.7);
}

const QString& BaseShape::defaultColor()
{
    static const QString colour = annotationColors().first().name(QColor::HexRgb).toUpper();
    return colour;
}

QJsonObject BaseShape::baseJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("type"), enumToString(type));
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("color"), color);
    o.insert(QStringLiteral("thickness"), thickness);
    o.insert(QStringLiteral("opacity"), opacity);
    o.insert(QStringLiteral("compositeOperation"), compositeOperation);
    o.insert(QStringLiteral("arrowStyle"), enumToString(arrowStyle));
    return o;
}

void BaseShape::readBaseJson(const QJsonObject& o)
{
    const QString readId = o.value(QLatin1String("id")).toString();
    if (!readId.isEmpty())
        id = readId;
    const QString readColor = o.value(QLatin1String("color")).toString();
    color = readColor.isEmpty() ? defaultColor() : readColor;
    const double readThickness = o.value(QLatin1String("thickness")).toDouble();
    thickness = readThickness == 0 ? 3 : readThickness;
    const double readOpacity = o.value(QLatin1String("opacity")).toDouble();
    opacity = readOpacity == 0 ? 1 : readOpacity;
    const QString readComposite = o.value(QLatin1String("compositeOperation")).toString();
    compositeOperation = readComposite.isEmpty() ? QStringLiteral("source-over") : readComposite;
    arrowStyle = arrowStyleFromString(o.value(QLatin1String("arrowStyle")).toString(), ArrowStyle::Standard);
}

int BaseShape::roundedPixelSize(double size)
{
    constexpr double kMaxPixelSize = 100000;
    return std::isfinite(size) ? int(std::lround(std::clamp(size, 0.0, kMaxPixelSize))) : 0;
}

QPen BaseShape::makeShapePen(double alphaFactor) const
{
    QColor c = hexToColor(color);
    c.setAlpha(std::clamp(roundChannel(c.alpha() * alphaFactor), 0, 255));
    QPen pen(c, thickness);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

} // namespace kivrel
