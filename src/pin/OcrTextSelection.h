#pragma once

#include <QFont>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <utility>

class QColor;
class QPainter;

namespace kivrel::ui {

// Recognised text lines drawn over an image, selectable like text in an
// editor: character places are estimated from the font's advances inside
// each line's rectangle; a drag selects character ranges across lines, a
// click a whole line, and a modifier adds to what was selected. Points and
// rectangles are in the owner's coordinates. GUI thread only.
class OcrTextSelection {
public:
    struct Line {
        QRectF rect;
        QString text;
    };
    // Row -> [start, end) in UTF-16 code units of the row's text.
    using Ranges = QMap<int, std::pair<int, int>>;

    void setLines(const QList<Line>& lines, const QFont& font);
    void clear();
    // Empties the selection and keeps the lines.
    void clearSelection();
    // Replaces the selection (a selection made elsewhere, in a list of the
    // same lines); a gesture in progress keeps its anchor.
    void setRanges(const Ranges& ranges) { m_ranges = ranges; }
    bool isPressed() const { return m_pressed; }
    // The gesture has moved beyond the click slop.
    bool isDragged() const { return m_dragged; }

    const QList<Line>& lines() const { return m_lines; }
    const Ranges& ranges() const { return m_ranges; }

    // The x positions of the caret places of a line; empty for a bad row.
    QList<qreal> charEdges(int row) const;
    // The line containing the point (the smallest of several), or -1.
    int lineAt(const QPointF& point) const;
    // The nearest line and caret place; line -1 without lines.
    std::pair<int, int> caretAt(const QPointF& point) const;

    void press(const QPointF& point, bool additive);
    // True when the ranges changed.
    bool move(const QPointF& point);
    void release();

    bool hasSelection() const;
    void selectAll();
    // The selected text in row order joined with "\n"; without a selection
    // all lines when allIfEmpty, else empty.
    QString text(bool allIfEmpty) const;

    void paintSelection(QPainter& painter, const QColor& colour) const;
    qint64 flashDurationMs() const;
    // One frame of the flash that runs over the lines one after another;
    // true while it is still running.
    bool paintFlash(QPainter& painter, const QColor& colour, qint64 elapsedMs) const;

    static constexpr qreal kDragThreshold = 4.0;
    static constexpr qint64 kFlashStepMs = 70;
    static constexpr qint64 kFlashLineMs = 620;

private:
    QList<Line> m_lines;
    mutable QList<QList<qreal>> m_edgeCache;
    QFont m_font;
    Ranges m_ranges;
    bool m_pressed = false;
    bool m_dragged = false;
    bool m_additive = false;
    QPointF m_pressPos;
    Ranges m_baseRanges;
    int m_anchorLine = -1;
    int m_anchorChar = 0;
};

} // namespace kivrel::ui
