#include "annotate/AnnotationJson.h"

#include "annotate/ArrowShape.h"
#include "annotate/CircleShape.h"
#include "annotate/LineShape.h"
#include "annotate/MagnifierShape.h"
#include "annotate/MarkerRectShape.h"
#include "annotate/MosaicPathShape.h"
#include "annotate/MosaicShape.h"
#include "annotate/PathShape.h"
#include "annotate/RectShape.h"
#include "annotate/SequenceShape.h"
#include "annotate/SmartEraseShape.h"
#include "annotate/SpotlightShape.h"
#include "annotate/TextShape.h"
#include "annotate/WatermarkShape.h"

#include <QDateTime>

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace kivrel {

using namespace annotation_limits;

double jsonNumber(const QJsonObject& object, const char* key, double fallback, double min, double max)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        return fallback;
    const double v = value.toDouble();
    if (!std::isfinite(v))
        return fallback;
    return std::clamp(v, min, max);
}

namespace {

double coordinate(const QJsonObject& o, const char* key)
{
    return jsonNumber(o, key, 0, -kMaxCoordinate, kMaxCoordinate);
}

// "0 → d": zero, missing or not a number reads as d.
double numberOr(const QJsonObject& o, const char* key, double d, double min, double max)
{
    const double v = jsonNumber(o, key, 0, min == 0 ? 0 : -max, max);
    return v == 0 ? d : std::clamp(v, min, max);
}

QString text(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString().left(kMaxTextLength);
}

bool flag(const QJsonObject& o, const char* key, bool fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isBool() ? v.toBool() : fallback;
}

QRectF rectangle(const QJsonObject& o)
{
    return QRectF(coordinate(o, "x"), coordinate(o, "y"), coordinate(o, "w"), coordinate(o, "h"));
}

QList<QPointF> points(const QJsonObject& o)
{
    QList<QPointF> list;
    const QJsonArray array = o.value(QLatin1String("points")).toArray();
    const qsizetype count = std::min<qsizetype>(array.size(), kMaxPoints);
    list.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const QJsonObject p = array.at(i).toObject();
        list.append(QPointF(coordinate(p, "x"), coordinate(p, "y")));
    }
    return list;
}

} // namespace

std::unique_ptr<BaseShape> createShapeFromJson(const QJsonObject& o)
{
    const ToolType type = toolTypeFromString(o.value(QLatin1String("type")).toString());
    std::unique_ptr<BaseShape> shape;
    switch (type) {
    case ToolType::Rect: {
        auto s = std::make_unique<RectShape>();
        s->rect = rectangle(o);
        shape = std::move(s);
        break;
    }
    case ToolType::Circle: {
        auto s = std::make_unique<CircleShape>();
        s->startX = coordinate(o, "startX");
        s->startY = coordinate(o, "startY");
        s->endX = coordinate(o, "endX");
        s->endY = coordinate(o, "endY");
        shape = std::move(s);
        break;
    }
    case ToolType::Line: {
        auto s = std::make_unique<LineShape>();
        s->x1 = coordinate(o, "x1");
        s->y1 = coordinate(o, "y1");
        s->x2 = coordinate(o, "x2");
        s->y2 = coordinate(o, "y2");
        shape = std::move(s);
        break;
    }
    case ToolType::Arrow: {
        auto s = std::make_unique<ArrowShape>();
        s->start = QPointF(coordinate(o, "startX"), coordinate(o, "startY"));
        s->end = QPointF(coordinate(o, "endX"), coordinate(o, "endY"));
        s->ctrlOffset = QPointF(coordinate(o, "ctrlOffX"), coordinate(o, "ctrlOffY"));
        shape = std::move(s);
        break;
    }
    case ToolType::Pen: {
        auto s = std::make_unique<PathShape>(ToolType::Pen);
        s->points = points(o);
        shape = std::move(s);
        break;
    }
    case ToolType::Marker:
        if (flag(o, "markerRect", false)) {
            auto s = std::make_unique<MarkerRectShape>();
            s->rect = rectangle(o);
            shape = std::move(s);
        } else {
            auto s = std::make_unique<PathShape>(ToolType::Marker);
            s->points = points(o);
            shape = std::move(s);
        }
        break;
    case ToolType::Sequence: {
        auto s = std::make_unique<SequenceShape>();
        s->centre = QPointF(coordinate(o, "cx"), coordinate(o, "cy"));
        s->end = QPointF(coordinate(o, "ex"), coordinate(o, "ey"));
        s->hasArrow = flag(o, "hasArrow", false);
        s->textOff = QPointF(coordinate(o, "textOffX"), coordinate(o, "textOffY"));
        const double number = std::trunc(jsonNumber(o, "seqNumber", 0, 0, kMaxSequenceNumber));
        s->seqNumber = number < 1 ? 1 : static_cast<int>(number);
        s->numberType = sequenceNumberTypeFromString(o.value(QLatin1String("numberType")).toString(),
                                                     SequenceNumberType::Arabic);
        s->seqText = text(o, "seqText");
        s->fontSize = numberOr(o, "fontSize", 28, 1, kMaxFontSize);
        shape = std::move(s);
        break;
    }
    case ToolType::Mosaic: {
        auto s = std::make_unique<MosaicShape>();
        s->rect = rectangle(o);
        s->mosaicMode = mosaicModeFromString(o.value(QLatin1String("mosaicMode")).toString(), MosaicMode::Mosaic);
        s->mosaicIntensity = numberOr(o, "mosaicIntensity", 15, 1, kMaxMosaicIntensity);
        shape = std::move(s);
        break;
    }
    case ToolType::MosaicPen: {
        auto s = std::make_unique<MosaicPathShape>();
        s->points = points(o);
        s->mosaicMode = mosaicModeFromString(o.value(QLatin1String("mosaicMode")).toString(), MosaicMode::Mosaic);
        s->mosaicIntensity = numberOr(o, "mosaicIntensity", 15, 1, kMaxMosaicIntensity);
        shape = std::move(s);
        break;
    }
    case ToolType::SmartErase: {
        auto s = std::make_unique<SmartEraseShape>();
        s->rect = rectangle(o);
        s->eraseSolver = eraseSolverFromString(o.value(QLatin1String("eraseSolver")).toString(), EraseSolver::Auto);
        shape = std::move(s);
        break;
    }
    case ToolType::Spotlight: {
        auto s = std::make_unique<SpotlightShape>();
        s->rect = rectangle(o);
        s->isRound = flag(o, "isRound", false);
        s->dim = jsonNumber(o, "dim", 0.6, 0, 1);
        shape = std::move(s);
        break;
    }
    case ToolType::Watermark: {
        auto s = std::make_unique<WatermarkShape>();
        s->text = text(o, "text");
        s->mode = text(o, "mode");
        if (s->mode.isEmpty())
            s->mode = QStringLiteral("tile");
        s->fontSize = numberOr(o, "fontSize", 20, 1, kMaxFontSize);
        s->fontFamily = text(o, "fontFamily");
        const double stamp = jsonNumber(o, "stamp", -1, 0, 4.0e15);
        s->stamp = stamp < 0 ? QDateTime::currentMSecsSinceEpoch() : static_cast<qint64>(std::trunc(stamp));
        shape = std::move(s);
        break;
    }
    case ToolType::Magnifier: {
        auto s = std::make_unique<MagnifierShape>();
        s->ax = coordinate(o, "ax");
        s->ay = coordinate(o, "ay");
        s->bx = coordinate(o, "bx");
        s->by = coordinate(o, "by");
        s->isRound = flag(o, "isRound", true);
        s->zoom = numberOr(o, "zoom", 2, 0.1, kMaxZoom);
        s->offX = coordinate(o, "offX");
        s->offY = coordinate(o, "offY");
        s->hasOffset = flag(o, "hasOffset", false);
        s->dash = numberOr(o, "dash", 7, 0.1, kMaxStroke);
        shape = std::move(s);
        break;
    }
    case ToolType::Text: {
        auto s = std::make_unique<TextShape>();
        s->x = coordinate(o, "x");
        s->y = coordinate(o, "y");
        s->w = numberOr(o, "w", 20, -kMaxCoordinate, kMaxCoordinate);
        s->h = numberOr(o, "h", 30, -kMaxCoordinate, kMaxCoordinate);
        s->text = text(o, "text");
        s->fontSize = numberOr(o, "fontSize", 28, 1, kMaxFontSize);
        s->rotation = jsonNumber(o, "rotation", 0, -1000, 1000);
        s->textStyle = textStyleFromString(o.value(QLatin1String("textStyle")).toString(), TextStyle::Standard);
        s->fontFamily = text(o, "fontFamily");
        s->padX = numberOr(o, "padX", 12, -kMaxCoordinate, kMaxCoordinate);
        s->padY = numberOr(o, "padY", 8, -kMaxCoordinate, kMaxCoordinate);
        shape = std::move(s);
        break;
    }
    default:
        return nullptr;
    }
    shape->readBaseJson(o);
    shape->thickness = std::clamp(shape->thickness, -kMaxStroke, kMaxStroke);
    shape->opacity = std::isfinite(shape->opacity) ? std::clamp(shape->opacity, 0.0, 1.0) : 1.0;
    return shape;
}

std::vector<std::unique_ptr<BaseShape>> readAnnotationDocument(const QString& textIn, bool* ok)
{
    std::vector<std::unique_ptr<BaseShape>> shapes;
    const QJsonDocument document = QJsonDocument::fromJson(textIn.toUtf8());
    if (ok)
        *ok = document.isArray();
    if (!document.isArray())
        return shapes;
    const QJsonArray array = document.array();
    for (const QJsonValue& element : array) {
        if (shapes.size() >= size_t(kMaxShapes))
            break;
        if (auto shape = createShapeFromJson(element.toObject()))
            shapes.push_back(std::move(shape));
    }
    return shapes;
}

} // namespace kivrel
