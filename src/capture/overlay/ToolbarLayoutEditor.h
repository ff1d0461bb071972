#pragma once

#include "config/ToolbarLayout.h"
#include "ui/Theme.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QWidget>

namespace kivrel::ui {

// Arranges the capture tool bar: the shown tools in order in the upper area,
// the collapsed ones (behind the bar's expand arrow) in the pool below.
// Cells are dragged within and between the areas or clicked to toggle;
// "restore default" brings the default layout back. Every change goes out at
// once as the layout's setting text (empty for the default layout); the
// editor stores nothing itself. GUI thread only.
class ToolbarLayoutEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimumWidth = 280;
    static constexpr int kCellSize = 42;
    // Movement (horizontal plus vertical) from the press that starts a drag.
    static constexpr int kDragDistance = 4;

    explicit ToolbarLayoutEditor(QWidget* parent = nullptr);

    void setTheme(const Theme& theme);
    // Takes the layout of a setting text unless a drag is running; never emits.
    void setConfig(const QString& json);
    const QList<ToolbarToolEntry>& entries() const { return m_entries; }

    void resetToDefault();
    void toggle(ToolType tool);
    // Shows `tool` in front of `before` (or after the last shown tool when
    // `before` is 0, the tool itself or not in the layout).
    void showTool(ToolType tool, ToolType before);
    // Collapses `tool`, keeping its place in the order.
    void hideTool(ToolType tool);
    void dropOnToolbar(ToolType tool, ToolType before) { showTool(tool, before); }
    void dropOnPool(ToolType tool) { hideTool(tool); }

    QRect cellRect(ToolType tool) const;
    ToolType cellAt(const QPoint& p) const;
    QRect toolbarArea() const { return m_toolbarArea; }
    QRect poolArea() const { return m_poolArea; }
    QRect resetRect() const { return m_resetRect; }
    QRect hintRect() const { return m_hintRect; }
    QRect titleRect() const { return m_titleRect; }
    QRect toolbarLabelRect() const { return m_toolbarLabelRect; }
    QRect poolLabelRect() const { return m_poolLabelRect; }
    // The fonts of the texts, for whoever checks that they fit their places.
    static QFont titleFont();
    static QFont textFont();
    static QFont cellFont();
    static QString titleText();
    static QString resetText();
    static QString toolbarLabelText();
    static QString poolLabelText();
    bool isDragging() const { return m_dragging; }
    void relayout();

Q_SIGNALS:
    void configChanged(const QString& json);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Cell {
        ToolType tool = ToolType::None;
        QRect rect;
        bool inToolbar = false;
    };
    enum DropTarget : int { NoTarget = 0, ToolbarTarget = 1, PoolTarget = 2 };

    void commit(const QList<ToolbarToolEntry>& list);
    void updateInsertion(const QPoint& p);
    void paintCellContent(QPainter& painter, ToolType tool, const QRect& rect, bool inToolbar) const;

    Theme m_theme = Theme::light();
    QList<ToolbarToolEntry> m_entries;
    QList<Cell> m_cells;
    QRect m_titleRect;
    QRect m_resetRect;
    QRect m_hintRect;
    QRect m_toolbarLabelRect;
    QRect m_toolbarArea;
    QRect m_poolLabelRect;
    QRect m_poolArea;
    int m_hintHeight = 0;
    // Cells are as wide as the longest tool label needs, at least kCellSize.
    int m_cellWidth = kCellSize;
    ToolType m_pressTool = ToolType::None;
    QPoint m_pressPos;
    bool m_dragging = false;
    QPoint m_dragPos;
    int m_dropTarget = NoTarget;
    ToolType m_insertBefore = ToolType::None;
    QRect m_insertionMarker;
    bool m_resetHovered = false;
};

} // namespace kivrel::ui
