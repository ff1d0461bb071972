#pragma once

#include "ui/IconCache.h"
#include "ui/ShownTexts.h"
#include "ui/Theme.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kivrel::ui {

// The application's own popup menu, themed and able to live inside
// frameless windows. Without a host it is its own frameless popup window in
// screen coordinates; with a host it is a child placed inside the host.
// A click on a row hides the panel and then runs the row's action; presses
// outside the card, Escape, scrolling and losing focus close it.
class MenuPanel : public QWidget, public ShownTexts {
public:
    struct Item {
        IconRef icon;
        QString text;
        QString shortcut;
        bool separatorBefore = false;
        std::function<void()> action;
        bool checked = false;
        bool danger = false;
        QString section;
        QString id;
        bool disabled = false;
        // Shown when the pointer rests on the row, disabled or not: says
        // why a disabled row cannot be used.
        QString toolTip;
    };

    explicit MenuPanel(const Theme& theme, QWidget* host = nullptr);
    ~MenuPanel() override;

    void setItems(QList<Item> items);
    const QList<Item>& items() const { return m_items; }
    void setTheme(const Theme& theme);

    void showAt(const QPoint& globalPos, bool above = false);
    void showAtGlobal(const QPoint& globalPos, bool above = false);
    // Next to an anchor given by its inclusive edges in host coordinates;
    // alignment 1 lines up the right edges, anything else the left edges.
    void showInHost(int left, int right, int top, int bottom, int alignment, bool above);
    void showBelow(QWidget* anchor, int alignment = 0);
    // For a button that opens the panel: opens it, or closes it when open.
    // The press that just closed the panel does not reopen it.
    void toggleAt(QWidget* anchor, int alignment = 0);
    void dismiss();

    bool isTopLevelPanel() const { return m_topLevel; }
    int hoverIndex() const { return m_hover; }
    QWidget* anchor() const { return m_anchor; }

    // Geometry in widget pixels.
    int contentWidth() const;
    int contentHeight() const;
    QRect cardRect() const;
    QRect rowRect(int index) const;
    // Header of the section a row opens; empty when it opens none.
    QRect headerRect(int index) const;
    bool opensSection(int index) const;
    int rowAt(const QPoint& pos) const;
    // The room of a row's label, after its icon, check mark and shortcut;
    // a longer label is elided.
    QRectF labelRect(int index) const;

    // The fonts of the row labels and of the section headers.
    QFont labelFont() const;
    QFont headerFont() const;
    // Every row label and section header with its room.
    QList<ShownText> shownTexts() const override;

    // How long a press that closed the panel over its anchor keeps the
    // anchor from reopening it, and the grace period after opening during
    // which wheel turns and application deactivation are ignored.
    static constexpr qint64 kReopenSuppressMs = 600;
    static constexpr qint64 kOpenGraceMs = 300;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Layout {
        QList<int> rowTops;
        QList<int> headerTops; // -1 where the row opens no section
        int contentHeight = 12;
        int contentWidth = 216;
    };

    QFont shortcutFont() const;
    bool anyIcon() const;
    void relayout();
    void showSequence(const QPoint& widgetPos);
    void removeFilter();
    // The shadow and the card body, painted once per size, scale and theme:
    // the layered shadow costs milliseconds, and hover repaints are frequent.
    const QPixmap& cardPixmap();

    Theme m_theme;
    QWidget* m_host = nullptr;
    QPointer<QWidget> m_anchor;
    QList<Item> m_items;
    int m_hover = -1;
    bool m_filterInstalled = false;
    bool m_showing = false;
    qint64 m_shownAt = 0;
    bool m_topLevel = false;
    qint64 m_suppressUntil = 0;
    Layout m_layout;
    QPixmap m_cardPixmap;
};

} // namespace kivrel::ui
