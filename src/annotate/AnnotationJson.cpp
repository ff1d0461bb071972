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
#include <QLoggingCategory>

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

Q_LOGGING_CATEGORY(lcAnnotationJson, "kivrel.annotate")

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
        s->numberType = sequenceNumberTypeFromString(
            o.value(QLatin1String("numberType")).toString(), SequenceNumberType::Arabic);
        s->seqText = text(o, "seqText");
        s->fontSize = numberOr(o, "fontSize", 28, 1, kMaxFontSize);
        shape = std::move(s);
        break;
    }
    case ToolType::Mosaic: {
        auto s = std::make_unique<MosaicShape>();
        s->rect = rectangle(o);
        s->mosaicMode
            = mosaicModeFromString(o.value(QLatin1String("mosaicMode")).toString(), MosaicMode::Mosaic);
        s->mosaicIntensity = numberOr(o, "mosaicIntensity", 15, 1, kMaxMosaicIntensity);
        shape = std::move(s);
        break;
    }
    case ToolType::MosaicPen: {
        auto s = std::make_unique<MosaicPathShape>();
        s->points = points(o);
        s->mosaicMode
            = mosaicModeFromString(o.value(QLatin1String("mosaicMode")).toString(), MosaicMode::Mosaic);
        s->mosaicIntensity = numberOr(o, "mosaicIntensity", 15, 1, kMaxMosaicIntensity);
        shape = std::move(s);
        break;
    }
    case ToolType::SmartErase: {
        auto s = std::make_unique<SmartEraseShape>();
        s->rect = rectangle(o);
        s->eraseSolver
            = eraseSolverFromString(o.value(QLatin1String("eraseSolver")).toString(), EraseSolver::Auto);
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
        s->textStyle
            = textStyleFromString(o.value(QLatin1String("textStyle")).toString(), TextStyle::Standard);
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

QList<QPointF> simplifyStroke(const QList<QPointF>& points, double tolerance)
{
    // A point is needed when the run from the last needed point to the one
    // after it does not stay within `tolerance` of their segment; a run is
    // looked back over at most kWindow points, which keeps the work linear.
    // The neighbours of every needed point are kept too: the curve through
    // the midpoints then turns each corner exactly as before.
    constexpr qsizetype kWindow = 64;
    const qsizetype n = points.size();
    if (n <= 3)
        return points;
    const double limit = tolerance * tolerance;
    std::vector<char> keep(size_t(n), 0);
    const auto mark = [&keep, n](qsizetype i) {
        for (qsizetype k = std::max<qsizetype>(i - 1, 0); k <= std::min(i + 1, n - 1); ++k)
            keep[size_t(k)] = 1;
    };
    mark(0);
    qsizetype anchor = 0;
    for (qsizetype i = 2; i < n; ++i) {
        bool fits = i - anchor <= kWindow;
        for (qsizetype k = anchor + 1; fits && k < i; ++k)
            fits = BaseShape::squaredDistanceToSegment(points[k], points[anchor], points[i]) <= limit;
        if (!fits) {
            anchor = i - 1;
            mark(anchor);
        }
    }
    mark(n - 1);
    QList<QPointF> kept;
    for (qsizetype i = 0; i < n; ++i) {
        if (keep[size_t(i)])
            kept.append(points[i]);
    }
    return kept;
}

namespace {

double lengthOf(const QPointF& a, const QPointF& b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// A stroke along `points`: each piece costs its length times the width,
// and each point a square of the width (a wide stroke turning there, or
// folding back on itself, makes the painter work over that square).
double strokePieceWork(double length, double width)
{
    return (length + width) * width * kStrokeWorkFactor;
}

double strokeWork(const QList<QPointF>& points, double width)
{
    double work = points.isEmpty() ? 0 : strokePieceWork(0, width);
    for (qsizetype i = 1; i < points.size(); ++i)
        work += strokePieceWork(lengthOf(points[i - 1], points[i]), width);
    return work;
}

// How many of the first points a stroke can keep within `budget`.
qsizetype affordablePoints(const QList<QPointF>& points, double width, double budget)
{
    double work = strokePieceWork(0, width);
    if (work > budget)
        return 0;
    for (qsizetype i = 1; i < points.size(); ++i) {
        work += strokePieceWork(lengthOf(points[i - 1], points[i]), width);
        if (work > budget)
            return i;
    }
    return points.size();
}

double boxArea(const BaseShape& shape)
{
    const std::optional<QRectF> box = shape.bounds();
    return box ? std::abs(box->width() * box->height()) : 0;
}

// The pixelating or blurring one shape asks for (see kMaxMosaicWork).
double mosaicWork(const BaseShape& shape)
{
    const auto factor = [](MosaicMode mode) { return mode == MosaicMode::Blur ? kBlurMosaicFactor : 1.0; };
    if (const auto* mosaicPen = dynamic_cast<const MosaicPathShape*>(&shape))
        return boxArea(shape) * factor(mosaicPen->mosaicMode);
    if (const auto* mosaic = dynamic_cast<const MosaicShape*>(&shape))
        return boxArea(shape) * factor(mosaic->mosaicMode);
    return 0;
}

// The painting work of one shape (see kMaxDocumentWork).
double paintingWork(const BaseShape& shape)
{
    const double width = std::max(std::abs(shape.thickness), 1.0);
    if (const auto* path = dynamic_cast<const PathShape*>(&shape)) {
        const double stroke = strokeWork(path->points, width);
        return dynamic_cast<const MosaicPathShape*>(&shape) ? stroke + boxArea(shape) : stroke;
    }
    if (const auto* rect = dynamic_cast<const RectShape*>(&shape))
        return 2 * (std::abs(rect->rect.width()) + std::abs(rect->rect.height())) * width;
    if (const auto* circle = dynamic_cast<const CircleShape*>(&shape))
        return 2 * (std::abs(circle->endX - circle->startX) + std::abs(circle->endY - circle->startY))
            * width;
    if (const auto* line = dynamic_cast<const LineShape*>(&shape))
        return lengthOf({ line->x1, line->y1 }, { line->x2, line->y2 }) * width;
    if (const auto* arrow = dynamic_cast<const ArrowShape*>(&shape))
        return (lengthOf(arrow->start, arrow->end) + std::hypot(arrow->ctrlOffset.x(), arrow->ctrlOffset.y()))
            * width * 2;
    if (dynamic_cast<const WatermarkShape*>(&shape))
        return 3840.0 * 2160;
    return boxArea(shape);
}

} // namespace

std::vector<std::unique_ptr<BaseShape>> readAnnotationDocument(const QString& textIn, bool* ok)
{
    std::vector<std::unique_ptr<BaseShape>> shapes;
    const QJsonDocument document = QJsonDocument::fromJson(textIn.toUtf8());
    if (ok)
        *ok = document.isArray();
    if (!document.isArray())
        return shapes;
    const QJsonArray array = document.array();
    double work = 0;
    double mosaics = 0;
    int spotlights = 0;
    int dropped = 0;
    int shortened = 0;
    for (const QJsonValue& element : array) {
        if (shapes.size() >= size_t(kMaxShapes)) {
            ++dropped;
            continue;
        }
        std::unique_ptr<BaseShape> shape = createShapeFromJson(element.toObject());
        if (!shape)
            continue;
        if (dynamic_cast<const SpotlightShape*>(shape.get()) && ++spotlights > kMaxSpotlights) {
            ++dropped;
            continue;
        }
        auto* path = dynamic_cast<PathShape*>(shape.get());
        if (path)
            path->points = simplifyStroke(path->points, kStrokeTolerance);
        double cost = paintingWork(*shape);
        if (path && !dynamic_cast<const MosaicPathShape*>(path) && work + cost > kMaxDocumentWork) {
            // A stroke that crosses the limit keeps the points it can pay for.
            const double width = std::max(std::abs(shape->thickness), 1.0);
            const qsizetype affordable = affordablePoints(path->points, width, kMaxDocumentWork - work);
            if (affordable >= 2 && affordable < path->points.size()) {
                path->points.resize(affordable);
                ++shortened;
                cost = paintingWork(*shape);
            }
        }
        const double pixelating = mosaicWork(*shape);
        if (work + cost > kMaxDocumentWork || mosaics + pixelating > kMaxMosaicWork) {
            ++dropped;
            continue;
        }
        work += cost;
        mosaics += pixelating;
        shapes.push_back(std::move(shape));
    }
    if (dropped > 0 || shortened > 0)
        qCWarning(lcAnnotationJson) << "annotation document beyond what can be drawn promptly:" << dropped
                                    << "shapes dropped," << shortened << "strokes cut short";
    return shapes;
}

} // namespace kivrel
