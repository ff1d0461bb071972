#pragma once

#include "annotate/AnnotationTypes.h"
#include "capture/overlay/PanelButton.h"
#include "config/ToolbarLayout.h"
#include "ui/Theme.h"

#include <QFrame>
#include <QList>
#include <QPoint>
#include <QPointF>

class QHBoxLayout;
class QToolButton;

namespace kivrel::ui {

class ExpandButton;

// The horizontal tool bar of the capture overlay: the configurable tools in
// the user's layout order (hidden ones behind an expand arrow), undo and
// redo, then the output actions. It never acts by itself: clicks, requests
// to configure the layout and drags of the bar go out as signals, and the
// host tells it the current tool, the undo state, the theme and the layout.
class ToolbarWidget : public QFrame {
    Q_OBJECT
public:
    enum Group : int { Tools = 0, History = 1, Output = 2 };

    explicit ToolbarWidget(QWidget* parent = nullptr);

    void setLayoutEntries(const QList<ToolbarToolEntry>& entries);
    void setCurrentTool(ToolType tool);
    void setExpanded(bool expanded);
    void setUndoRedoEnabled(bool undo, bool redo);
    void setTheme(const Theme& theme);
    const Theme& theme() const { return m_theme; }
    void setShowText(bool show);
    // The key that triggers a tool or action, shown in its tool tip ("Copy
    // (Ctrl+C)"); an empty text shows none.
    void setShortcutText(ToolType tool, const QString& keys);
    // A button whose feature this build cannot run yet: disabled, its tool
    // tip says why, and it emits nothing.
    void setUnavailable(ToolType tool, const QString& reason);
    bool isAvailable(ToolType tool) const;

    bool isExpanded() const { return m_expanded; }
    ToolType currentTool() const { return m_currentTool; }
    bool isCollapsedTool(ToolType tool) const;
    bool hasCollapsedTools() const;
    QToolButton* buttonFor(ToolType tool) const;
    QToolButton* expandButton() const;
    // Shown beside the gear while the bar is expanded: folds the collapsed
    // tools away again (not while one of them is the current tool).
    QToolButton* collapseButton() const;
    bool canCollapse() const;
    // The bar's width with its collapsed tools folded away, whatever it
    // shows now: the host keeps the bar on the same side of the selection
    // when it expands.
    int collapsedWidth() const;

    // The translated label of a tool or action; empty for tools without a
    // button of their own.
    static QString labelFor(ToolType tool);
    // The group head that stands for a tool on the bar (circle -> rect,
    // line -> arrow, mosaic pen -> mosaic).
    static ToolType representativeOf(ToolType tool);

    // Drag tracking shared by the bar's own mouse handlers and its filter on
    // the buttons; true when the event belongs to a drag.
    bool handleDrag(QEvent* event, const QPointF& globalPos);

Q_SIGNALS:
    void toolSelected(kivrel::ToolType tool);
    void actionTriggered(kivrel::ToolType action);
    void layoutChanged();
    void configRequested();
    void dragRequested(QPoint topLeft);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct ButtonEntry {
        ToolType tool = ToolType::None;
        QToolButton* button = nullptr;
        bool isAction = false;
        Group group = Tools;
        bool collapsed = false;
        QString shortcut;
        QString unavailableReason;
    };

    void build();
    void restyle();
    void relayout();
    QToolButton* addButton(ToolType tool, const QString& label, bool isAction, Group group);
    void updateCollapsedFlags();
    void updateToolTip(const ButtonEntry& entry);
    ButtonEntry* entryForButton(ToolType tool);
    const ToolbarToolEntry* entryFor(ToolType tool) const;
    void onExpandClicked();

    BarDrag m_drag;
    Theme m_theme = Theme::light();
    bool m_showText = true;
    bool m_expanded = false;
    ToolType m_currentTool = ToolType::None;
    QHBoxLayout* m_layout = nullptr;
    QList<ButtonEntry> m_buttons;
    QList<ToolbarToolEntry> m_entries;
    QFrame* m_separator1 = nullptr;
    QFrame* m_separator2 = nullptr;
    ExpandButton* m_expandButton = nullptr;
    ExpandButton* m_collapseButton = nullptr;
    QPair<QColor, QColor> m_iconColours;
};

} // namespace kivrel::ui
