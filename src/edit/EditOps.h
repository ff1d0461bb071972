#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>

class QPoint;
class QRect;

namespace kivrel::edit {

struct EditDocument;

// Picture transforms of the image editor. Results are premultiplied ARGB32;
// an impossible request gives a null image. Safe on any thread.
namespace ops {

struct FlattenResult {
    QImage image; // base image and every layer in one picture
    // The document's pieces (or the whole base image), then one per layer,
    // in the coordinates of `image`.
    QList<QRectF> pieces;
    QPointF offset; // added to every old document position
};

// A quarter turn counter-clockwise on screen.
QImage rotateCCW(const QImage& image);
QImage flipHorizontal(const QImage& image);
// The part of the image inside `rect`; null when nothing of it is.
QImage crop(const QImage& image, const QRect& rect);
// Base image and layers composed into one picture. Null when that picture
// would be larger than the editor hands out (kMaxOutputSide, kMaxOutputBytes).
FlattenResult flattenLayers(const EditDocument& document);
// The picture that mosaic, blur and erase shapes sample: base image and
// layers in document units; `origin` receives its top-left document
// position. Null when too large, as above.
QImage samplingBase(const EditDocument& document, QPoint* origin);

} // namespace ops

} // namespace kivrel::edit
