#include "annotate/WatermarkShape.h"

#include "annotate/AnnotationClock.h"
#include "annotate/RenderContext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace kivrel {

namespace {

constexpr const char* kContext = "kivrel::WatermarkShape";
constexpr double kTileAngleDegrees = -30;

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString noon(int hour)
{
    return hour < 12 ? QStringLiteral("上午") : QStringLiteral("下午");
}

// One token's inside, its patterns replaced left to right.
QString expandToken(QStringView token, const QDateTime& t)
{
    const QDate date = t.date();
    const QTime time = t.time();
    QString out;
    qsizetype i = 0;
    while (i < token.size()) {
        const QStringView rest = token.mid(i);
        if (rest.startsWith(u"yyyy")) {
            out += QString::number(date.year());
            i += 4;
        } else if (rest.startsWith(u"yy")) {
            out += twoDigits(((date.year() % 100) + 100) % 100);
            i += 2;
        } else if (rest.startsWith(u"MM")) {
            out += twoDigits(date.month());
            i += 2;
        } else if (rest.startsWith(u"dd")) {
            out += twoDigits(date.day());
            i += 2;
        } else if (rest.startsWith(u"HH")) {
            out += twoDigits(time.hour());
            i += 2;
        } else if (rest.startsWith(u"hh")) {
            const int h12 = time.hour() % 12;
            out += twoDigits(h12 == 0 ? 12 : h12);
            i += 2;
        } else if (rest.startsWith(u"mm")) {
            out += twoDigits(time.minute());
            i += 2;
        } else if (rest.startsWith(u"ss")) {
            out += twoDigits(time.second());
            i += 2;
        } else if (rest.startsWith(u'a')) {
            out += noon(time.hour());
            i += 1;
        } else {
            out += token[i];
            i += 1;
        }
    }
    return out;
}

} // namespace

QString WatermarkShape::Mode::label() const
{
    return QCoreApplication::translate(kContext, labelSource);
}

QString WatermarkShape::TokenChip::label() const
{
    return QCoreApplication::translate(kContext, labelSource);
}

WatermarkShape::WatermarkShape()
    : BaseShape(ToolType::Watermark)
    , stamp(AnnotationClock::nowMs())
{
    opacity = 0.3;
}

const QList<WatermarkShape::Mode>& WatermarkShape::modes()
{
    static const QList<Mode> list {
        { "tile", QT_TRANSLATE_NOOP("kivrel::WatermarkShape", "平铺") },
        { "br", QT_TRANSLATE_NOOP("kivrel::WatermarkShape", "右下角") },
        { "bl", QT_TRANSLATE_NOOP("kivrel::WatermarkShape", "左下角") },
        { "tr", QT_TRANSLATE_NOOP("kivrel::WatermarkShape", "右上角") },
        { "tl", QT_TRANSLATE_NOOP("kivrel::WatermarkShape", "左上角") },
        { "tc", QT_TRANSLATE_NOOP("kivrel::WatermarkShape", "顶部居中") },
        { "bc", QT_TRANSLATE_NOOP("kivrel::WatermarkShape", "底部居中") },
        { "center", QT_TRANSLATE_NOOP("kivrel::WatermarkShape", "居中") },
    };
    return list;
}

const QList<WatermarkShape::TokenChip>& WatermarkShape::tokenChips()
{
    static const QList<TokenChip> list {
        { QT_TRANSLATE_NOOP("kivrel::WatermarkShape", "年月日"), "{{yyyy-MM-dd}}" },
        { QT_TRANSLATE_NOOP("kivrel::WatermarkShape", "时分秒"), "{{HH:mm:ss}}" },
        { QT_TRANSLATE_NOOP("kivrel::WatermarkShape", "年"), "{{yyyy}}" },
        { QT_TRANSLATE_NOOP("kivrel::WatermarkShape", "月"), "{{MM}}" },
        { QT_TRANSLATE_NOOP("kivrel::WatermarkShape", "日"), "{{dd}}" },
        { QT_TRANSLATE_NOOP("kivrel::WatermarkShape", "时"), "{{HH}}" },
        { QT_TRANSLATE_NOOP("kivrel::WatermarkShape", "12时"), "{{hh}}" },
        { QT_TRANSLATE_NOOP("kivrel::WatermarkShape", "分"), "{{mm}}" },
        { QT_TRANSLATE_NOOP("kivrel::WatermarkShape", "秒"), "{{ss}}" },
        { QT_TRANSLATE_NOOP("kivrel::WatermarkShape", "上午/下午"), "{{a}}" },
    };
    return list;
}

QString WatermarkShape::expand(const QString& text, qint64 msecs)
{
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(msecs);
    const QLatin1StringView open("{{");
    const QLatin1StringView close("}}");
    QString out;
    qsizetype p = 0;
    while (p < text.size()) {
        const qsizetype start = text.indexOf(open, p);
        if (start < 0) {
            out += QStringView(text).mid(p);
            break;
        }
        const qsizetype end = text.indexOf(close, start + 2);
        if (end < 0) {
            out += QStringView(text).mid(p);
            break;
        }
        out += QStringView(text).mid(p, start - p);
        out += expandToken(QStringView(text).mid(start + 2, end - start - 2), t);
        p = end + 2;
    }
    return out;
}

int WatermarkShape::pixelSizeFor(double fontSize)
{
    const int pixels = roundedPixelSize(std::max(fontSize, 4.0));
    return pixels < 5 ? 4 : pixels;
}

void WatermarkShape::draw(QPainter& p, const RenderContext& ctx) const
{
    const QRectF r = ctx.effectiveCanvasRect();
    const QString s = expand(text, stamp);
    if (!(r.width() > 0 && r.height() > 0) || s.isEmpty())
        return;
    const double f = std::max(fontSize, 4.0);
    QFont font = fontFamily.isEmpty() ? p.font() : QFont(fontFamily);
    font.setPixelSize(pixelSizeFor(f));
    const QRectF b = QFontMetricsF(font).tightBoundingRect(s);
    if (!(b.width() > 0 && b.height() > 0))
        return;
    QColor colour = hexToColor(color);
    colour.setAlpha(int(std::lround(colour.alpha() * std::clamp(opacity, 0.0, 1.0))));

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setClipRect(r, Qt::ReplaceClip);
    p.setFont(font);
    p.setPen(colour);
    // Text is placed by the top-left corner of its ink.
    const auto drawAt = [&](double px, double py) { p.drawText(QPointF(px - b.x(), py - b.y()), s); };
    if (mode == QLatin1String("tile")) {
        p.translate(r.center());
        p.rotate(kTileAngleDegrees);
        const double reach = std::hypot(r.width(), r.height()) / 2;
        const double sx = b.width() + std::max(3 * f, 0.6 * b.width());
        const double sy = b.height() + 3.2 * f;
        int drawn = 0;
        int row = 0;
        for (double ty = -reach; ty <= reach && drawn < kMaxTiles; ty += sy, ++row) {
            for (double tx = -reach - sx + (row % 2 ? sx / 2 : 0); tx <= reach && drawn < kMaxTiles;
                 tx += sx) {
                drawAt(tx, ty);
                ++drawn;
            }
        }
    } else {
        const double m = std::max(0.6 * f, 8.0);
        const QPointF centred(r.x() + (r.width() - b.width()) / 2, r.y() + (r.height() - b.height()) / 2);
        QPointF at = centred;
        const auto is = [this](std::initializer_list<const char*> ids) {
            return std::any_of(
                ids.begin(), ids.end(), [this](const char* id) { return mode == QLatin1String(id); });
        };
        if (is({ "tl", "bl" }))
            at.setX(r.x() + m);
        else if (is({ "tr", "br" }))
            at.setX(r.x() + r.width() - m - b.width());
        if (is({ "tl", "tr", "tc" }))
            at.setY(r.y() + m);
        else if (is({ "bl", "br", "bc" }))
            at.setY(r.y() + r.height() - m - b.height());
        drawAt(at.x(), at.y());
    }
    p.restore();
}

bool WatermarkShape::isHit(double, double) const
{
    return false;
}

void WatermarkShape::update(double, double, double, double) { }

void WatermarkShape::move(double, double) { }

QJsonObject WatermarkShape::toJson() const
{
    QJsonObject o = baseJson();
    o.insert(QStringLiteral("text"), text);
    o.insert(QStringLiteral("mode"), mode);
    o.insert(QStringLiteral("fontSize"), fontSize);
    o.insert(QStringLiteral("fontFamily"), fontFamily);
    o.insert(QStringLiteral("stamp"), stamp);
    return o;
}

} // namespace kivrel
