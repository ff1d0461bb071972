#pragma once

#include "history/browser/WindowPixels.h"

#include <QColor>
#include <QListView>
#include <QModelIndex>
#include <QTimer>

#include <functional>

class QVariantAnimation;

namespace kivrel::ui {

class HistoryDelegate;

// The history window's tile view. Without a selection a plain click opens
// the tile; with one, or on the tile's check box, clicks toggle tiles. A
// press on a tile's hover button is kept from selecting the tile and its
// release over the same tile triggers the button. Dragging tiles drags the
// selected records out as files.
class HistoryGrid : public QListView {
public:
    explicit HistoryGrid(QWidget* parent = nullptr);
    ~HistoryGrid() override;

    // Files to drag for a list of record ids; empty = no drag.
    std::function<QList<QString>(const QList<qint64>&)> exportFiles;
    std::function<QList<qint64>()> selectedIds;
    // Opens the record of a clicked tile; empty = no click-to-open.
    std::function<void(const QModelIndex&)> openIndex;
    // The window's delegate, not owned; may be null.
    HistoryDelegate* delegate = nullptr;
    // Receives the viewport width on every resize.
    std::function<void(int)> widthChanged;
    // Opens the context menu of a tile at a global position; empty = none.
    std::function<void(const QModelIndex&, const QPoint&)> tileMenu;
    // Told, once the view has moved or been laid out again, the rows about
    // to scroll into view: those of one view's height below the view and
    // above it, nearest first. Their pictures can be read before they show,
    // so that a tile never scrolls in as an empty card. Empty = not told.
    std::function<void(const QList<int>&)> rowsAhead;

    // The rows whose tiles reach into the band of view rows [top, bottom)
    // (view coordinates, above 0 or below the view height for rows out of
    // view), in order.
    QList<int> rowsInBand(int top, int bottom) const;
    // The rows rowsAhead is told: below the view, then above it.
    QList<int> rowsAheadOfView() const;

    // Lights rows firstRow..lastRow (a day's tiles) and fades them out.
    void flashRows(int firstRow, int lastRow, const QColor& colour);
    // The flash's strength now, 0 when none runs.
    double flashStrength() const;
    int flashFirst() const { return m_flashFirst; }
    int flashLast() const { return m_flashLast; }

    static constexpr int kFlashMs = 2200;
    // A press this close around a tile's check box only toggles the tile.
    static constexpr int kCheckSlop = 5;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Day headers are no stops of the keyboard focus: it passes over them.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    // Opens the menu of the tile at `pos`; false when no tile is there.
    bool openTileMenu(const QPoint& pos, const QPoint& globalPos);

    QModelIndex m_pressIndex;
    QModelIndex m_actionIndex;
    int m_flashFirst = -1;
    int m_flashLast = -1;
    QColor m_flashColor;
    QVariantAnimation* m_flashAnim = nullptr;
    WindowPixelsSettle* m_settle = nullptr;
    // Tells rowsAhead once per turn of the event loop, however often the
    // view moved.
    QTimer m_aheadTimer;
};

} // namespace kivrel::ui
