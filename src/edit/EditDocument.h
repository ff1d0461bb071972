#pragma once

#include "config/PictureBounds.h"
#include "edit/BackgroundSettings.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>

namespace kivrel::edit {

// A stitch layer: a further picture placed around the base image.
struct EditLayer {
    qint32 id = 0;
    QImage image;
    QPointF pos; // top-left corner, document coordinates
    double scale = 1; // image pixels to document units

    QRectF rect() const;
};

// What the image editor works on. Document coordinates are pixels of `base`
// with the origin at its top-left corner.
struct EditDocument {
    QImage base;
    // Parts of a stitched picture inside `base`; empty means one piece
    // covering the whole image.
    QList<QRectF> pieces;
    QList<EditLayer> layers; // in drawing order
    BackgroundSettings background;
    QImage photo; // picture of the "image" background type; may be null
    QImage blurSource; // blurred by the "blurred" type; null: `base`

    // One more than the highest layer id, at least 1.
    int nextLayerId() const;
};

// The largest picture the editor hands out: what the scrolling capture
// composes at most, and what every output format can store.
inline constexpr int kMaxOutputSide = kMaxPictureSide;
inline constexpr qint64 kMaxOutputBytes = kMaxPictureBytes;

// Whether an image of this many pixels (32 bits each) stays within the bounds
// above; false for sizes below 1 as well.
bool outputSizeAllowed(double width, double height);

// Why a layout cannot be rendered.
enum class OutputLimit {
    None = 0,
    SideTooLong, // a side longer than kMaxOutputSide
    TooManyBytes, // more than kMaxOutputBytes of pixels
};

// Where everything of a document lies, in document coordinates.
struct EditLayout {
    QRectF imageRect; // (0, 0, base size)
    // The document's pieces (or imageRect alone), then one per layer.
    QList<QRectF> pieces;
    QRectF contentRect; // what the annotations may cover
    QRectF canvasRect; // content plus background margins
    bool hasBackground = false;
    double cornerRadius = 0; // pixels
    double shadowSize = 0; // pixels

    // The canvas size rounded, at least 1 x 1.
    QSize outputSize() const;
    // Whether the output would be larger than the editor renders
    // (kMaxOutputSide, kMaxOutputBytes), and which bound it passes.
    OutputLimit outputLimit() const;
    bool outputTooLarge() const { return outputLimit() != OutputLimit::None; }
};

// The canvas around the base image alone and where the image lies in it.
struct BaseCanvasInfo {
    double canvasWidth = 0;
    double canvasHeight = 0;
    double imageX = 0;
    double imageY = 0;
};

// Corners of a piece that meet a neighbour and stay square.
struct CornerFlags {
    bool topLeft = false;
    bool topRight = false;
    bool bottomLeft = false;
    bool bottomRight = false;
};

// The largest corner rounding as a share of the picture's shorter side. At 8 %
// a rounded corner reaches at most about 2.3 % of that side into the picture
// along its diagonal, less than the margin any screenshot of text has.
inline constexpr double kMaxCornerShareOfSide = 0.08;

EditLayout computeLayout(const EditDocument& document);
BaseCanvasInfo baseCanvasInfo(QSize size, const BackgroundSettings& background);
// Which corners of rects[index] touch another rectangle (within 2 units).
CornerFlags seamCorners(const QList<QRectF>& rects, int index);
// Whether the rectangles form one gapless column of equal widths or row of
// equal heights (within 2 units).
bool isSeamlessStack(const QList<QRectF>& rects);

} // namespace kivrel::edit
