#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>

#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace kivrel::edit {

// The pixels an editing canvas showed, kept so that a repaint redraws only
// what changed.
//
// Two view-sized pictures are kept: the scene (backdrop, background, shadows
// and pictures, all that the document view shows beneath the annotations)
// and the frame (the scene with the annotations over it). The scene is drawn
// again only when its key changes (view size, zoom and pan, document,
// theme). The frame is mended where shapes changed since it was drawn: each
// changed part gets the scene's pixels back, the shapes that reach into it
// are drawn over them as a full repaint draws them, and the part is put in
// place; so the frame always equals a full repaint.
//
// When a shape cannot say where it paints (a spotlight dims the whole
// picture), the annotations are drawn over the kept scene on every repaint.
class CanvasFrame {
public:
    // One annotation as the frame shows it, in drawing order.
    struct Shape {
        const void* id = nullptr;
        QByteArray state; // what its drawing depends on
        bool selected = false;
        bool animated = false; // drawn differently on every repaint
        QRectF bounds; // all it may paint, in view coordinates
    };
    using PaintScene = std::function<void(QPainter&)>;
    // Draws the annotations reaching into `viewArea` (all when it is empty)
    // with a painter in view coordinates.
    using PaintShapes = std::function<void(QPainter&, const QRectF& viewArea)>;

    struct View {
        QSize size; // logical pixels
        double ratio = 1; // device pixels per logical pixel
        QByteArray sceneKey;
        QByteArray shapesKey; // the shapes' surroundings (sources, zoom)
        // None: some shape cannot name its extent.
        std::optional<std::vector<Shape>> shapes;
    };

    // Whether canvases keep their pixels (the process's setting); off, every
    // repaint draws everything, which tests compare against.
    static bool enabled;
    // Larger views are drawn directly every time.
    static constexpr qint64 kMaxPixels = qint64(8192) * 8192;

    // Paints `view` with `painter`, a painter of the canvas in its logical
    // coordinates, keeping what it can for the next repaint.
    void paint(
        QPainter& painter, const View& view, const PaintScene& paintScene, const PaintShapes& paintShapes);

    // What the repaints of every canvas have done so far, for tests and
    // benchmarks.
    struct Counts {
        int scenes = 0; // scenes drawn
        int frames = 0; // frames drawn with every shape
        int mends = 0; // parts mended
        int direct = 0; // repaints with the annotations drawn over the scene
    };
    static Counts counts() { return s_counts; }

private:
    void clear();
    bool sceneMatches(const View& view) const;
    void drawFrame(const PaintShapes& paintShapes);
    // The device rectangles to mend, merged where they meet; none when the
    // whole frame must be drawn again.
    std::optional<std::vector<QRect>> damage(const std::vector<Shape>& shapes) const;
    void mend(const QRect& area, const PaintShapes& paintShapes);

    QImage m_scene;
    QByteArray m_sceneKey;
    QImage m_frame;
    QImage m_work; // where parts are drawn before they go into the frame
    QByteArray m_shapesKey;
    bool m_frameValid = false;
    std::vector<Shape> m_shown;
    static Counts s_counts;
};

} // namespace kivrel::edit
