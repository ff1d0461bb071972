#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>

namespace kivrel {

class AnnotationManager;
namespace erase {
class EraseSource;
}

// The output of a canvas: its selection cut out of the canvas image at
// device pixels, with the annotation document painted on.
class ExportService {
public:
    // The selection (logical pixels) in device pixels of `image`, clipped to it.
    static QRect physicalRect(const QImage& image, const QRectF& selection);
    // The selection cut out at device pixels with the document's shapes
    // painted on, keeping the image's device pixel ratio; null when nothing
    // is selected. Mosaic and smart-erase shapes work on the whole image.
    // The shapes are drawn as they stand, so a document with a selected or
    // hovered shape shows its handles: canvases pass a copy of theirs.
    // `erased`, when given, is a canvas's erase source over the same image:
    // its result is used as it stands when it was made for exactly the
    // document's smart-erase boxes, so nothing is inpainted again.
    static QImage renderSelection(const QImage& image, const QRectF& selection,
        const AnnotationManager* annotations, const erase::EraseSource* erased = nullptr);
    // The same for a picture the caller gives up: when the selection is the
    // whole premultiplied picture and no shape reads the picture under it
    // (mosaics, magnifiers and smart erasing do), the shapes are drawn on
    // the picture itself, which spares a copy of a picture's size.
    static QImage renderSelection(
        QImage&& image, const QRectF& selection, const AnnotationManager* annotations);
};

struct OutputOptions {
    bool scaleRetinaTo1x = false; // one image pixel per logical pixel
    bool addImageBorder = false; // darken the outermost ring of device pixels
};

QImage applyOutputOptions(const QImage& image, const OutputOptions& options);

} // namespace kivrel
