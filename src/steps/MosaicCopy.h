#pragma once

// Copying the mosaic rectangles of one step onto other steps, so that a
// private detail hidden once is hidden in every screenshot of the guide.

#include <QJsonArray>
#include <QSize>
#include <QString>

namespace kivrel::steps {

// The rectangular mosaic shapes ("type" "mosaic") of an annotation text,
// whole, in their order; empty for a text that is not a JSON array.
QJsonArray mosaicShapesOf(const QString& annotationJson);

// The target's annotation text with `shapes` added, scaled from an image of
// `fromSize` to one of `toSize`, each with a new id; a shape the target
// already has (same mode, every edge within a pixel) is skipped. When
// nothing is added the text comes back unchanged. *added gets the count.
QString addMosaicShapes(const QString& annotationJson, const QJsonArray& shapes, QSize fromSize, QSize toSize,
    int* added = nullptr);

} // namespace kivrel::steps
