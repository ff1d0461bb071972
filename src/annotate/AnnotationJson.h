#pragma once

#include <QJsonObject>
#include <QString>

#include <memory>
#include <vector>

namespace kivrel {

class BaseShape;

// Limits applied when reading stored annotations: a stored document is
// outside input and must not make Kivrel draw, allocate or loop without end.
namespace annotation_limits {
inline constexpr double kMaxCoordinate = 1e6;   // logical pixels from the origin
inline constexpr double kMaxStroke = 1000;      // stroke widths
inline constexpr double kMaxFontSize = 2000;
inline constexpr int kMaxPoints = 100000;       // points of one stroke
inline constexpr int kMaxTextLength = 100000;   // characters of one text
inline constexpr int kMaxShapes = 10000;        // shapes of one document
inline constexpr int kMaxSequenceNumber = 1000000;
inline constexpr double kMaxMosaicIntensity = 500;
inline constexpr double kMaxZoom = 64;
} // namespace annotation_limits

// A new shape from its stored object, or null when the object makes none
// (a missing, unknown or shapeless "type"). Numbers that are not finite
// count as missing; sizes and coordinates are kept within the limits above.
std::unique_ptr<BaseShape> createShapeFromJson(const QJsonObject& object);

// Reads an annotation document (a JSON array of shape objects). *ok is false
// when the text is not a JSON array; shapes past the limit are dropped.
std::vector<std::unique_ptr<BaseShape>> readAnnotationDocument(const QString& text, bool* ok = nullptr);

// Reads a number from a stored object: missing, ill-typed and non-finite
// values give `fallback`, others are clamped into [min, max].
double jsonNumber(const QJsonObject& object, const char* key, double fallback, double min, double max);

} // namespace kivrel
