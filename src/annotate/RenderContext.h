#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

class QImage;

namespace kivrel {

class BaseShape;
class MosaicSource;
namespace erase {
class EraseSource;
}

// What a canvas hands to the drawing of its shapes. Everything a shape needs
// to know about the canvas it is drawn on travels here, so two canvases, or a
// canvas and an export rendering on a worker thread, never see each other's
// state.
struct RenderContext {
    // Cached pixelated and blurred copies of the canvas image; may be null.
    MosaicSource* mosaic = nullptr;
    // The smart-erase engine of the canvas; may be null.
    const erase::EraseSource* erase = nullptr;
    // The canvas image without annotations; may be null.
    const QImage* base = nullptr;
    // Where the top-left pixel of the images above lies in annotation space.
    QPointF origin;
    // The spotlight shapes of the document in drawing order; may be null.
    const QList<const BaseShape*>* spotlights = nullptr;

    // The canvas rectangle in annotation coordinates. Empty (width or height
    // 0 or less) when no canvas is known.
    QRectF canvasRect;
    // Length of one screen point in annotation coordinates: 1 normally,
    // 1/zoom in a zoomed editor. Handles and glows are sized in it. 0 or
    // less: the drawing thread's HandlePainter::unit.
    double handleUnit = 0;
    // Scale of the selection frame and handles of text boxes. 0 or less:
    // the text shape's own default.
    double textSelectionScale = 0;
    // The part of the canvas being drawn, in annotation coordinates, when a
    // canvas repaints only part of itself into an image of its own (which
    // no clip or paint region tells): shapes whose painted extent misses it
    // are not drawn. Empty: no such limit.
    QRectF drawArea;

    // The canvas rectangle to draw against: `canvasRect` when known, else the
    // one the calling thread last set in CanvasBounds.
    QRectF effectiveCanvasRect() const;
    // The handle unit to draw with: `handleUnit` when set, else the thread's.
    double effectiveHandleUnit() const;
};

// The rectangle of the canvas the current thread is drawing or handling
// input for. Each thread has its own value, so an export rendering on a
// worker thread cannot move the lens of a magnifier on the GUI thread.
// Shapes that need the canvas while drawing read RenderContext first.
struct CanvasBounds {
    static thread_local QRectF s_rect;

    // Sets s_rect for the lifetime of the scope and puts the previous value
    // back afterwards.
    class Scope {
    public:
        explicit Scope(const QRectF& rect);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        QRectF m_previous;
    };
};

} // namespace kivrel
