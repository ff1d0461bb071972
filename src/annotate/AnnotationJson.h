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
inline constexpr double kMaxCoordinate = 1e6; // logical pixels from the origin
inline constexpr double kMaxStroke = 1000; // stroke widths
inline constexpr double kMaxFontSize = 2000;
inline constexpr int kMaxPoints = 100000; // points of one stroke
inline constexpr int kMaxTextLength = 100000; // characters of one text
inline constexpr int kMaxShapes = 10000; // shapes of one document
inline constexpr int kMaxSequenceNumber = 1000000;
inline constexpr double kMaxMosaicIntensity = 500;
inline constexpr double kMaxZoom = 64;
// What one document may ask of the painter. Strokes are simplified to a
// quarter of a logical pixel on load; the spotlights of a document are cut
// out of one shared dim layer, whose cost grows with their number.
inline constexpr int kMaxSpotlights = 64;
// Painting work of one document, in units of about a logical pixel filled:
// an outline counts its length times its width, a filled or image-drawn box
// (highlight, lens, spotlight, text, mosaic) its area, a watermark a 4K
// canvas. A stroke counts its length plus a width per point, times its
// width, four times over (wide strokes that turn or cross themselves are
// that much slower to fill). About 24 full 4K canvases, or 64 strokes
// 1,000 px wide across one.
inline constexpr double kMaxDocumentWork = 24.0 * 3840 * 2160;
inline constexpr double kStrokeWorkFactor = 4;
// Pixelating or blurring is far slower than filling, so the area a
// document's mosaics may cover has a limit of its own: pixelated area
// counts once, blurred area twice, up to two full 4K canvases (one 4K
// capture blurred whole).
inline constexpr double kMaxMosaicWork = 2.0 * 3840 * 2160;
inline constexpr double kBlurMosaicFactor = 2;
inline constexpr double kStrokeTolerance = 0.25;
} // namespace annotation_limits

// A new shape from its stored object, or null when the object makes none
// (a missing, unknown or shapeless "type"). Numbers that are not finite
// count as missing; sizes and coordinates are kept within the limits above.
std::unique_ptr<BaseShape> createShapeFromJson(const QJsonObject& object);

// Reads an annotation document (a JSON array of shape objects). *ok is false
// when the text is not a JSON array; shapes past the limits (count,
// spotlights, painting work) are dropped, a stroke that crosses the work
// limit is cut short, and the log says so.
std::vector<std::unique_ptr<BaseShape>> readAnnotationDocument(const QString& text, bool* ok = nullptr);

// Reads a number from a stored object: missing, ill-typed and non-finite
// values give `fallback`, others are clamped into [min, max].
double jsonNumber(const QJsonObject& object, const char* key, double fallback, double min, double max);

// The points of a stroke without those that change its line by less than
// `tolerance` (each dropped point lies within `tolerance` of a segment
// between kept points); the neighbours of kept corners stay, so the curve
// through the midpoints keeps its shape. Linear time.
QList<QPointF> simplifyStroke(const QList<QPointF>& points, double tolerance);

} // namespace kivrel
