#include "steps/MosaicCopy.h"

#include "annotate/AnnotationTypes.h"
#include "steps/StepDocument.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace kivrel::steps {

namespace {

constexpr double kSameEdgePx = 1.0;

QJsonArray parseArray(const QString& annotationJson)
{
    if (annotationJson.isEmpty())
        return {};
    return QJsonDocument::fromJson(annotationJson.toUtf8()).array();
}

bool isMosaicRect(const QJsonValue& shape)
{
    return shape.toObject().value(QLatin1StringView("type")).toString() == enumToString(ToolType::Mosaic);
}

double coordinate(const QJsonObject& shape, QLatin1StringView key)
{
    return shape.value(key).toDouble(0.0);
}

bool isSameMosaic(const QJsonObject& a, const QJsonObject& b)
{
    if (!isMosaicRect(a)
        || a.value(QLatin1StringView("mosaicMode")) != b.value(QLatin1StringView("mosaicMode")))
        return false;
    for (const char* key : { "x", "y", "w", "h" }) {
        const QLatin1StringView k(key);
        if (!(std::abs(coordinate(a, k) - coordinate(b, k)) <= kSameEdgePx))
            return false;
    }
    return true;
}

} // namespace

QJsonArray mosaicShapesOf(const QString& annotationJson)
{
    QJsonArray result;
    for (const QJsonValue& shape : parseArray(annotationJson)) {
        if (isMosaicRect(shape))
            result.append(shape);
    }
    return result;
}

QString addMosaicShapes(
    const QString& annotationJson, const QJsonArray& shapes, QSize fromSize, QSize toSize, int* added)
{
    if (added)
        *added = 0;
    if (shapes.isEmpty() || fromSize.width() <= 0 || fromSize.height() <= 0 || toSize.width() <= 0
        || toSize.height() <= 0)
        return annotationJson;
    QJsonArray result = parseArray(annotationJson);
    const double sx = double(toSize.width()) / fromSize.width();
    const double sy = double(toSize.height()) / fromSize.height();
    int count = 0;
    for (const QJsonValue& value : shapes) {
        QJsonObject shape = value.toObject();
        shape.insert(QLatin1StringView("x"), coordinate(shape, QLatin1StringView("x")) * sx);
        shape.insert(QLatin1StringView("y"), coordinate(shape, QLatin1StringView("y")) * sy);
        shape.insert(QLatin1StringView("w"), coordinate(shape, QLatin1StringView("w")) * sx);
        shape.insert(QLatin1StringView("h"), coordinate(shape, QLatin1StringView("h")) * sy);
        const bool duplicate = std::any_of(result.begin(), result.end(),
            [&shape](const QJsonValue& existing) { return isSameMosaic(existing.toObject(), shape); });
        if (duplicate)
            continue;
        shape.insert(QLatin1StringView("id"), newStepId());
        result.append(shape);
        ++count;
    }
    if (added)
        *added = count;
    if (count == 0)
        return annotationJson;
    return QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact));
}

} // namespace kivrel::steps
