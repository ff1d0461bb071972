#pragma once

#include "annotate/BaseShape.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QTransform>

#include <optional>
#include <unordered_map>
#include <vector>

class QImage;
class QPainter;

namespace kivrel {

struct RenderContext;

// Draws the shapes of a document for one repaint of a canvas.
//
// A shape whose painted extent misses the part of the canvas being repainted
// (the painter's clip and the paint event's region) is not drawn at all.
// A shape that can say what it will paint (BaseShape::paintBounds) and whose
// pixels follow from its stored state (BaseShape::drawsFromStoredState) is
// drawn once into a layer of device pixels, of which only the pixels that
// are not fully transparent are kept; later repaints lay those down again
// while drawState() and the painter's transform stay the same. Layers missing
// at a repaint are drawn side by side on worker threads.
//
// Layers are laid down straight into the image the painter paints (a
// widget's backing store, or a QImage) with the arithmetic of QPainter's own
// blending, so they give the pixels of a direct drawing (within a level or
// two where a shape's parts overlap on an antialiased edge, and a level over
// a multiply box, which a direct drawing fills at its colour's alpha). Where the painter
// cannot be written that way (a clip of its own, another pixel format), the
// shapes are drawn directly. GUI thread only: layers belong to one canvas.
class ShapeLayers {
public:
    enum class Mode {
        Never, // always draw directly (culling still applies)
        WidgetsOnly, // keep layers when the painter paints a widget
        Always,
    };

    // Draws `shapes` in order with `ctx`.
    void draw(QPainter& painter, const QList<BaseShape*>& shapes, const RenderContext& ctx);
    // Ends a repaint with `painter`: drops the layers of shapes that draw()
    // has not met since the last call (deleted shapes, or ones no longer
    // shown), and forgets removed shapes whose place the repaint covered.
    void dropUnused(const QPainter& painter);
    void clear();

    // What a canvas must repaint to show `shapes` as they stand: the union
    // of the painted extents, before and after, of every shape added,
    // removed or changed since draw() last showed it on a kept canvas (in
    // annotation coordinates; empty when nothing changed). None when it
    // cannot tell: nothing shown yet, or a shape that cannot name its
    // extent, now or at the last repaint (it may still be on screen). A repaint that leaves part of a shape's
    // extent out keeps the shape counted as changed.
    std::optional<QRectF> changedArea(const QList<BaseShape*>& shapes, const RenderContext& ctx) const;
    // All that drawing `shape` may touch, in annotation coordinates, and the
    // bytes its drawing depends on besides the context; none when that
    // cannot be told. Besides the shapes that give their paint bounds, boxes
    // of mosaic, blur and smart erase (whose pixels come from the context's
    // sources) and text (which also depends on whether it is being edited)
    // say where they draw.
    static std::optional<QRectF> drawnExtent(
        const BaseShape& shape, const RenderContext& ctx, QByteArray& state);
    // Whether draws with `painter` keep layers and count as what a canvas
    // shows (a widget's painter by default).
    bool keepsLayersFor(const QPainter& painter) const;

    // Pixels held in layers (4 bytes each), and the number of layers.
    qint64 pixelCount() const { return m_pixels; }
    int layerCount() const { return int(m_layers.size()); }

    Mode mode = Mode::WidgetsOnly;
    // The most pixels all layers together may hold; shapes beyond it draw
    // directly.
    qint64 pixelBudget = qint64(16) * 1024 * 1024;

    // The part of the canvas `painter` can still change, in its logical
    // coordinates: its clip and the paint event's region; none when nothing
    // limits it.
    static std::optional<QRectF> repaintArea(const QPainter& painter);
    // Draws `shape` (its layer content) into a fresh layer in the device
    // pixels of `painter` covering `area`, and lays it down in `passes`.
    // False, drawing nothing, when the painter turns or shears, or the layer
    // would be too large; the caller then draws directly.
    static bool drawThroughLayer(QPainter& painter, const BaseShape& shape, const RenderContext& ctx,
        const QRectF& area, const QList<BaseShape::LayerPass>& passes);

    // The pixels of a layer that are not fully transparent, packed run by
    // run; a run is the stretch [x0, x1) of row y in device pixels, and its
    // pixels start at `offset`.
    struct Ink {
        struct Run {
            int y = 0;
            int x0 = 0;
            int x1 = 0;
            qsizetype offset = 0;
        };
        std::vector<Run> runs;
        std::vector<quint32> pixels;
    };
    // The ink of a premultiplied layer whose top-left pixel lies at
    // `topLeft` in the device.
    static Ink inkOf(const QImage& layer, const QPoint& topLeft);
    // Lays `ink` over the image the painter paints in `passes`, with the
    // arithmetic of QPainter::drawImage at the painter's opacity. False,
    // changing nothing, when the painter cannot be written directly.
    static bool layDown(QPainter& painter, const Ink& ink, const QList<BaseShape::LayerPass>& passes);

private:
    struct Layer {
        QByteArray state;
        QTransform device;
        QRect target; // in device pixels
        int hints = 0;
        Ink ink;
        bool rendered = false; // false when the layer could not be made
        bool used = false;
    };

    // A shape as a kept canvas last showed it.
    struct Shown {
        QByteArray state;
        bool selected = false;
        double unit = 0;
        QRectF bounds;
        bool seen = false;
    };

    std::unordered_map<const BaseShape*, Layer> m_layers;
    qint64 m_pixels = 0;
    // What a kept canvas follows of a shape: its drawn extent, and for the
    // shapes that cover the canvas (a spotlight's dimming, a watermark) the
    // canvas with the shape's own handles. None for a smart-erase box still
    // being worked on, whose sheen moves with the clock. `state` may be null.
    static std::optional<QRectF> trackedExtent(
        const BaseShape& shape, const RenderContext& ctx, QByteArray* state);
    // What the context's sources are as a kept canvas last showed them: the
    // base image, the erased image and where they lie.
    static QByteArray sourcesKey(const RenderContext& ctx);

    std::unordered_map<const BaseShape*, Shown> m_shown;
    QByteArray m_shownSources;
    bool m_tracking = false; // whether m_shown tells what a canvas shows
    // Whether the last repaint (draws up to dropUnused) met a shape that
    // cannot name its extent, and whether the current one has so far.
    bool m_shownUnbounded = false;
    bool m_drawnUnbounded = false;
};

} // namespace kivrel
