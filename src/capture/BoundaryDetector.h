#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivrel::detect {

// Finds the nested UI regions (button, card, panel, window pane, ...) around
// a point of a capture from its pixels alone. prepare() reduces the capture
// once to a small grey image with running sums of its edge maps; each
// detectLevels() then grows a box from the point until straight edge lines
// bound it on all sides, and grows again past those lines, giving a chain of
// rectangles (levels) in logical coordinates, innermost first. A side that
// runs through a line of text (whose rows look like lines to the growth)
// moves on past the text, so no level cuts through one.
class BoundaryDetector {
public:
    // Reduces the capture; returns at once when it is the image prepared
    // last (same cache key and size). A null capture changes nothing.
    void prepare(const QImage& capture);

    // The nested levels around the point (logical coordinates of the
    // prepared capture), innermost first, at most six, the last one being
    // the whole capture. Empty when nothing is prepared, when the region
    // under the point is the whole capture, or when it is too small.
    QList<QRectF> detectLevels(const QPointF& point) const;

    // The same step as SelectionGeometry::pickNextLevel, with no value when
    // nothing qualifies.
    static std::optional<QRectF> pickNextLevel(
        const QRectF& current, const QList<QRectF>& levels, bool outward);

    // Full-resolution pixels per working pixel, and the working image's size.
    int scale() const { return m_scale; }
    int workingWidth() const { return m_workWidth; }
    int workingHeight() const { return m_workHeight; }

private:
    struct Box {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };

    // Share of the working column's rows top..bottom that are left-edge
    // pixels (1.0 for column 0 or an empty span); rowCoverage likewise for
    // a row and the top-edge map.
    double colCoverage(int column, int top, int bottom) const;
    double rowCoverage(int row, int left, int right) const;
    // Grows the box (inclusive working coordinates) until lines bound it.
    Box growFrom(int left, int right, int top, int bottom) const;
    // Grows the box as growFrom does and then, while one of its sides runs
    // through a line of text (rows of text stop the growth as lines do),
    // moves that side past the text and grows again.
    Box growClearOfText(const Box& box) const;
    // The box's full-resolution edges: [x0, x1) x [y0, y1).
    QRect fullEdges(const Box& box) const;
    // The sharp changes of brightness between neighbouring pixels within
    // the run from..to - 1 of a full-resolution row (column).
    int strokesInRow(int row, int from, int to) const;
    int strokesInColumn(int column, int from, int to) const;
    // What lies on the full-resolution edge before row (column) `at`, over
    // from..to - 1 along it.
    enum class TextOnEdge {
        None,
        Fringe, // strokes on both sides, too few for a line of text
        Through, // a line of text on one side goes on across the edge
    };
    TextOnEdge textOnEdge(Qt::Orientation edge, int at, int from, int to) const;
    // The rows top..bottom - 1 with strokes close on both sides of the
    // edge before `column`, each placed otherwise than in the row above.
    int rowsWithStrokesBeside(int column, int top, int bottom) const;
    // Through, or the fringe of a line of text a few pixels away.
    bool edgeInText(Qt::Orientation edge, int at, int from, int to) const;
    // The first full-resolution row (column) from `at`, going by `step`,
    // whose edge no text crosses, past the text's fringe.
    int clearOfText(Qt::Orientation edge, int at, int step, int from, int to) const;
    // Whether the edge between rows row - 1 and row over columns
    // left..right - 1 (columns column - 1 and column over rows
    // top..bottom - 1) is in text; crossesText for any side of a rectangle.
    bool crossesTextRow(int row, int left, int right) const;
    bool crossesTextCol(int column, int top, int bottom) const;
    bool crossesText(const QRect& edges) const;
    // The first full-resolution row (column) after the strongest transition
    // within `radius` of `row` (`column`), or -1.
    int refineRow(int left, int right, int row, int radius) const;
    int refineCol(int top, int bottom, int column, int radius) const;

    QImage m_image;
    qint64 m_cacheKey = 0;
    QSize m_size { -1, -1 };
    double m_dpr = 1.0;
    int m_scale = 1;
    int m_workWidth = 0;
    int m_workHeight = 0;
    std::vector<uint8_t> m_grey;
    std::vector<uint32_t> m_rowEdgeSums; // per row, workWidth + 1 entries
    std::vector<uint32_t> m_colEdgeSums; // per column, workHeight + 1 entries
    // Running counts of the strokes along each full-resolution row and
    // column, made when a text test first looks there.
    mutable std::vector<std::vector<uint32_t>> m_rowStrokeSums;
    mutable std::vector<std::vector<uint32_t>> m_colStrokeSums;
};

// What mergeLevels combines, all in the overlay's logical coordinates.
struct LevelSources {
    QList<QRectF> imageLevels; // detectLevels at the pointer
    QList<QRectF> elementLevels; // accessibility elements under the pointer
    std::optional<QRectF> window; // the window under the pointer, if any
    QRectF bounds; // the display, (0, 0, width, height)
};

// One level list ordered by area, smallest first, near-duplicates removed.
QList<QRectF> mergeLevels(const LevelSources& sources);

} // namespace kivrel::detect
