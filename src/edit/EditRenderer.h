#pragma once

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPoint>
#include <QRectF>

class QPainter;

namespace kivrel {
class AnnotationManager;
class MosaicSource;
namespace erase {
class EraseSource;
}
} // namespace kivrel

namespace kivrel::edit {

struct BackgroundSettings;
struct EditDocument;
struct EditLayout;

// Pictures derived from a document that the document does not hold.
struct EditAssets {
    QImage generated; // the generated background pattern; may be null
};

// Paints an image-editor document: background fill, soft shadows, the
// pieces with rounded corners, the stitch layers and the annotations. All
// painting is in document coordinates.
//
// Every function may run on any thread, several at once: the background
// blur cache is per thread and the shadow cache is locked.
class EditRenderer {
public:
    struct Options {
        bool drawBackground = true; // fill and shadows, when the layout has a background
        // The pictures (and with them the background); false: the annotations alone.
        bool drawPictures = true;
        // When not empty, only annotations whose painted extent meets it
        // (document coordinates) are drawn.
        QRectF shapeArea;
        MosaicSource* mosaic = nullptr; // borrowed; null: a temporary one
        erase::EraseSource* erase = nullptr; // borrowed; null: a temporary one
        const QImage* samplingImage = nullptr; // borrowed; null: ops::samplingBase
        QPoint samplingOrigin; // document position of samplingImage's top-left
    };

    // Background pictures are blurred on thumbnails of at most this side.
    static constexpr int kBackgroundThumbnailSide = 320;
    // Shadow images are drawn at most this large and scaled up.
    static constexpr int kShadowImageSide = 600;
    // Shadow images kept; one more empties the cache.
    static constexpr int kShadowCacheLimit = 25;

    static void paint(QPainter& painter, const EditDocument& document, const EditLayout& layout,
        const EditAssets& assets, const AnnotationManager* annotations, const Options& options);
    // The finished picture of the layout's output size, annotations without
    // selection frames. Null for a document without base image, and for one
    // whose output passes the size bounds (see EditLayout::outputLimit).
    static QImage render(
        const EditDocument& document, const EditAssets& assets, const AnnotationManager* annotations);
    // The same with sources the caller keeps (an editing canvas's), so that
    // mosaic, blur and smart-erase shapes are not worked out again.
    static QImage render(const EditDocument& document, const EditAssets& assets,
        const AnnotationManager* annotations, const Options& options);

    // The background (when `drawBackground`), the pieces and the stitch
    // layers, without annotations; paint() with the painter's hints set.
    static void paintPictures(QPainter& painter, const EditDocument& document, const EditLayout& layout,
        const EditAssets& assets, bool drawBackground);
    static void paintBackground(
        QPainter& painter, const EditDocument& document, const EditLayout& layout, const EditAssets& assets);
    // Fills `rect` with the background; callers pass the base picture as
    // `blurSource` when they have no separate one.
    static void paintBackgroundFill(QPainter& painter, const QRectF& rect, const BackgroundSettings& settings,
        const QImage& photo, const QImage& blurSource, const QImage& generated);
    static void paintShadows(QPainter& painter, const EditLayout& layout, const QList<QPainterPath>& paths);
    // Soft drop shadows of `paths`, never on the paths themselves; nothing
    // for a size of 0 or less.
    static void paintBoxShadows(
        QPainter& painter, const QRectF& canvasRect, double shadowSize, const QList<QPainterPath>& paths);

    static QPainterPath piecePath(const QRectF& rect, double radius, bool squareTopLeft, bool squareTopRight,
        bool squareBottomLeft, bool squareBottomRight);
    static QList<QPainterPath> piecePaths(const EditLayout& layout);

    // Entries in the process-wide shadow cache, and emptying it.
    static int shadowCacheSize();
    static void clearShadowCache();
};

// Three box blurs that approximate a Gaussian of `radius`; premultiplied
// ARGB32. A radius of 0.3 or less only converts. Large images may be split
// over `threads` threads (0: one per processor) with the same result. An
// image moved in is blurred in place.
QImage gaussianBlur(QImage image, double radius, int threads = 1);
// The image reduced to at most `maxSide` on its longer side, then blurred by
// radius times the reduction; the reduction factor goes to `scale`.
QImage blurredThumbnail(const QImage& image, double radius, int maxSide, double* scale);

} // namespace kivrel::edit
