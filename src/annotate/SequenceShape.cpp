#include "annotate/SequenceShape.h"

#include "annotate/HandlePainter.h"
#include "annotate/RenderContext.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace kivrel {

namespace {

// A default font at the given pixel size (rounded; 1 when below 2).
QFont fontOfSize(double size)
{
    const int rounded = BaseShape::roundedPixelSize(size);
    QFont font;
    font.setPixelSize(rounded < 2 ? 1 : rounded);
    return font;
}

} // namespace

SequenceShape::SequenceShape()
    : BaseShape(ToolType::Sequence)
{ }

QString SequenceShape::formatArabic(int n)
{
    return QString::number(n);
}

QString SequenceShape::formatUpperLetter(int n)
{
    QString result;
    // Work in 64 bits so that n - 1 never overflows.
    qint64 value = n;
    while (value >= 1) {
        const qint64 v = value - 1;
        result.prepend(QLatin1Char(static_cast<char>('A' + v % 26)));
        value = v / 26;
        if (v < 26)
            break;
    }
    return result;
}

QString SequenceShape::formatChinese(int n)
{
    static const char16_t kDigits[] = u"零一二三四五六七八九";
    const QChar ten(u'十');
    if (n < 0 || n > 99)
        return formatArabic(n);
    if (n < 10)
        return QString(QChar(kDigits[n]));
    if (n == 10)
        return QString(ten);
    if (n < 20)
        return QString(ten) + QChar(kDigits[n % 10]);
    QString result = QString(QChar(kDigits[n / 10])) + ten;
    if (n % 10 != 0)
        result += QChar(kDigits[n % 10]);
    return result;
}

QString SequenceShape::formatRoman(int n)
{
    if (n < 1 || n > 3999)
        return {};
    static const struct {
        int value;
        const char* symbol;
    } kSymbols[] = { { 1000, "M" }, { 900, "CM" }, { 500, "D" }, { 400, "CD" }, { 100, "C" }, { 90, "XC" },
        { 50, "L" }, { 40, "XL" }, { 10, "X" }, { 9, "IX" }, { 5, "V" }, { 4, "IV" }, { 1, "I" } };
    QString result;
    for (const auto& s : kSymbols) {
        while (n >= s.value) {
            result += QLatin1String(s.symbol);
            n -= s.value;
        }
    }
    return result;
}

QString SequenceShape::formatNumber(int n, SequenceNumberType type)
{
    QString text;
    switch (type) {
    case SequenceNumberType::Arabic:
        text = formatArabic(n);
        break;
    case SequenceNumberType::UpperLetter:
        text = formatUpperLetter(n);
        break;
    case SequenceNumberType::LowerLetter:
        text = formatUpperLetter(n).toLower();
        break;
    case SequenceNumberType::Chinese:
        text = formatChinese(n);
        break;
    case SequenceNumberType::RomanUpper:
        text = formatRoman(n);
        break;
    case SequenceNumberType::RomanLower:
        text = formatRoman(n).toLower();
        break;
    }
    return text.isEmpty() ? formatArabic(n) : text;
}

QString SequenceShape::displayText() const
{
    QString text = formatNumber(seqNumber, numberType);
    if (!seqText.isEmpty())
        text += QStringLiteral(". ") + seqText;
    return text;
}

double SequenceShape::radius() const
{
    return std::max(0.6 * fontSize, 4.0);
}

double SequenceShape::descriptionTextAnchorX() const
{
    return centre.x() + radius() + 6 + textOff.x();
}

double SequenceShape::descriptionTextBaselineY() const
{
    return centre.y() + 0.39 * fontSize + textOff.y();
}

QPointF SequenceShape::textHandle() const
{
    return QPointF(descriptionTextAnchorX() - 4, descriptionTextBaselineY() - 0.35 * fontSize);
}

bool SequenceShape::pointerVisible() const
{
    return hasArrow && std::hypot(end.x() - centre.x(), end.y() - centre.y()) > radius() + 5;
}

void SequenceShape::draw(QPainter& p, const RenderContext& ctx) const
{
    const double r = radius();
    const QColor colour = hexToColor(color);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    p.setPen(QPen(QColor(0, 0, 0, 76), 1));
    p.setBrush(colour);
    p.drawEllipse(centre, r, r);

    const QString number = formatNumber(seqNumber, numberType);
    QFont font = fontOfSize(1.3 * r);
    QRectF ink = QFontMetricsF(font).tightBoundingRect(number);
    if (ink.width() > 1.5 * r && ink.width() > 0) {
        font = fontOfSize(std::max(1.3 * r * 1.5 * r / ink.width(), 1.0));
        ink = QFontMetricsF(font).tightBoundingRect(number);
    }
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(
        QPointF(centre.x() - ink.x() - ink.width() / 2, centre.y() - ink.y() - ink.height() / 2), number);

    if (!seqText.isEmpty() && !editing) {
        p.setFont(fontOfSize(fontSize));
        p.setPen(colour);
        p.drawText(QPointF(descriptionTextAnchorX(), descriptionTextBaselineY()), seqText);
    }

    if (pointerVisible()) {
        const double k = std::clamp(fontSize / 28, 0.5, 3.0);
        const double t = thickness;
        const double a = std::atan2(end.y() - centre.y(), end.x() - centre.x());
        const QPointF u(std::cos(a), std::sin(a));
        const QPointF n(-std::sin(a), std::cos(a));
        const double w = std::max(1.5 * k * t, 2.0);
        const double hl = (2 * t + 24) * k;
        const double hw = (1.8 * t + 16) * k;
        const QPointF tail = centre + r * u;
        const QPointF neck = end - 0.75 * hl * u;
        const QPointF back = end - hl * u;
        QPainterPath pointer(tail + (w / 2) * n);
        pointer.lineTo(neck + (w / 2) * n);
        pointer.lineTo(back + (hw / 2) * n);
        pointer.lineTo(end);
        pointer.lineTo(back - (hw / 2) * n);
        pointer.lineTo(neck - (w / 2) * n);
        pointer.lineTo(tail - (w / 2) * n);
        // Half a turn about the tail, bulging toward the badge centre. Qt's
        // arc angles run counter-clockwise on screen.
        const double startDegrees = 90 - a * 180 / std::numbers::pi;
        pointer.arcTo(QRectF(tail.x() - w / 2, tail.y() - w / 2, w, w), startDegrees, 180);
        pointer.closeSubpath();
        QPen pen(colour, 0.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        p.setPen(pen);
        p.setBrush(colour);
        p.drawPath(pointer);
    }

    if (selected) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 235), 4));
        p.drawEllipse(centre, r + 4, r + 4);
        p.setPen(QPen(HandlePainter::kBlue, 2));
        p.drawEllipse(centre, r + 4, r + 4);
    }
    p.restore();

    if (selected) {
        const HandlePainter::UnitScope unit(ctx.effectiveHandleUnit());
        const double knob = 6 * HandlePainter::unit;
        if (!seqText.isEmpty() && !editing) {
            const QPointF handle = textHandle();
            HandlePainter::drawKnob(p, handle.x(), handle.y(), knob);
        }
        if (pointerVisible())
            HandlePainter::drawKnob(p, end.x(), end.y(), knob);
    }
}

bool SequenceShape::isHit(double x, double y) const
{
    const double dx = x - centre.x();
    const double dy = y - centre.y();
    const double reach = radius() + 8;
    return dx * dx + dy * dy <= reach * reach;
}

void SequenceShape::update(double x1, double y1, double x2, double y2)
{
    centre = QPointF(x1, y1);
    end = QPointF(x2, y2);
    hasArrow = true;
    selected = true;
}

void SequenceShape::move(double dx, double dy)
{
    centre += QPointF(dx, dy);
    end += QPointF(dx, dy);
}

QList<QPointF> SequenceShape::controlPoints() const
{
    QList<QPointF> points { centre, end };
    if (!seqText.isEmpty())
        points.append(textHandle());
    return points;
}

void SequenceShape::updateOneControlPoint(int index, double x, double y)
{
    switch (index) {
    case 0:
        centre = QPointF(x, y);
        break;
    case 1:
        end = QPointF(x, y);
        break;
    case 2:
        textOff = QPointF(
            x + 4 - (centre.x() + radius() + 6), y + 0.35 * fontSize - (centre.y() + 0.39 * fontSize));
        break;
    default:
        break;
    }
}

std::optional<QRectF> SequenceShape::bounds() const
{
    const double half = radius() + 5;
    QRectF box(centre.x() - half, centre.y() - half, 2 * half, 2 * half);
    if (pointerVisible())
        box = box.united(QRectF(end.x() - 4, end.y() - 4, 8, 8));
    if (!seqText.isEmpty()) {
        const QFontMetricsF metrics(fontOfSize(fontSize));
        box = box.united(QRectF(descriptionTextAnchorX(), descriptionTextBaselineY() - metrics.ascent(),
            metrics.horizontalAdvance(seqText), metrics.height()));
    }
    return box;
}

QJsonObject SequenceShape::toJson() const
{
    QJsonObject o = baseJson();
    o.insert(QStringLiteral("cx"), centre.x());
    o.insert(QStringLiteral("cy"), centre.y());
    o.insert(QStringLiteral("ex"), end.x());
    o.insert(QStringLiteral("ey"), end.y());
    o.insert(QStringLiteral("hasArrow"), hasArrow);
    o.insert(QStringLiteral("textOffX"), textOff.x());
    o.insert(QStringLiteral("textOffY"), textOff.y());
    o.insert(QStringLiteral("seqNumber"), seqNumber);
    o.insert(QStringLiteral("numberType"), enumToString(numberType));
    o.insert(QStringLiteral("seqText"), seqText);
    o.insert(QStringLiteral("fontSize"), fontSize);
    return o;
}

std::optional<QRectF> SequenceShape::paintBounds(const RenderContext& ctx) const
{
    // The pointer's barbs stand out (0.9 t + 8) k from its axis; glyphs may
    // overhang their advance; the selection ring lies 6 px outside the badge.
    const double t = std::max(thickness, 0.0);
    const double k = std::clamp(fontSize / 28, 0.5, 3.0);
    const double glyphs = 0.3 * std::max(fontSize, 0.0);
    return boundsGrownBy((0.9 * t + 8) * k + glyphs + 8 + strokeReach(ctx));
}

bool SequenceShape::drawsFromStoredState() const
{
    return !selected && !editing;
}

QByteArray SequenceShape::drawState() const
{
    QByteArray out;
    appendBaseDrawState(out);
    appendDrawState(out, centre, end, hasArrow, textOff, seqNumber, numberType, fontSize, editing);
    appendDrawState(out, seqText);
    return out;
}

} // namespace kivrel
