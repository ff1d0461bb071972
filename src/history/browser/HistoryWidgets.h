#pragma once

#include "ui/IconCache.h"
#include "ui/ShellBar.h"
#include "ui/ShownTexts.h"
#include "ui/Theme.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include <functional>

namespace kivrel::ui {

// A draggable title strip in one colour.
using FlatBar = ShellBar;

// One sidebar entry: icon, name and record count; checkable. 32 px high.
class SideItem : public QAbstractButton, public ShownTexts {
public:
    SideItem(const QString& text, const Theme& theme, QWidget* parent = nullptr);
    ~SideItem() override;

    QSize sizeHint() const override;
    // The width that shows the whole name (bold, as when chosen) and count.
    int neededWidth() const;
    QList<ShownText> shownTexts() const override;

    Theme theme;
    int count = 0;
    QString iconName; // empty: no icon

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int nameX() const { return iconName.isEmpty() ? 12 : 37; }
    QFont nameFont(bool checked) const;
    QFont countFont() const;
    // The name's room: the row less its icon and count.
    int nameRoom() const;
};

// A flat coloured panel with a 1-px line along its right edge (`lineSide`
// 1) or its left edge.
class FlatPanel : public QWidget {
public:
    explicit FlatPanel(QWidget* parent = nullptr);
    ~FlatPanel() override;

    QColor fill;
    QColor line;
    int lineSide = 1;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The floating, rounded batch-action bar centred at the bottom of its
// parent; it follows the parent's size by itself. The transparent band
// around the pill holds its shadow.
class BatchPill : public QWidget {
public:
    BatchPill(const Theme& theme, QWidget* parent = nullptr);
    ~BatchPill() override;

    // Sizes the bar to its content, centres it 6 px above the parent's
    // bottom edge and raises it.
    void place();

    Theme theme;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// The thin vertical separator between button groups of the batch bar.
class PillSep : public QWidget {
public:
    explicit PillSep(QWidget* parent = nullptr);
    ~PillSep() override;

    QColor color;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A rounded card inside the information panel.
class InsetCard : public QWidget {
public:
    InsetCard(QWidget* parent, const Theme& theme);
    ~InsetCard() override;

    Theme theme;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A tag of the viewed record as a rounded chip with a remove cross; a click
// removes it. At most 200 px wide: a longer tag is elided.
class TagChip : public QToolButton {
public:
    TagChip(const QString& tag, const Theme& theme, QWidget* parent = nullptr);
    ~TagChip() override;

    QString tag;
    Theme theme;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A one-line label that elides its text to its width; optionally clickable.
// It swallows every mouse release. Its meta-object names it, so that casts
// and the clipped-text scans tell it from a plain label.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    ~ElidedLabel() override;

    // The text, with the whole text as tooltip.
    void setFullText(const QString& text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    std::function<void()> onClick;
    QColor color; // invalid: the palette's window-text colour
    bool clickable = false;
    Qt::TextElideMode elideMode = Qt::ElideRight;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// The box of recognised text, with a hint label kept in its bottom-right
// corner (left of the scroll bar while that shows).
class OcrTextEdit : public QPlainTextEdit {
public:
    explicit OcrTextEdit(QWidget* parent = nullptr);
    ~OcrTextEdit() override;

    void placeHint();

    QLabel* hint = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// The viewer's pill by which the viewed record is dragged out: a press that
// moves more than 6 px (Manhattan distance) starts the drag, once per press.
class DragPill : public QWidget {
public:
    DragPill(const QString& text, const Theme& theme, QWidget* parent = nullptr);
    ~DragPill() override;

    std::function<void()> onDragStart;
    QString text;
    Theme theme;
    QPointF pressPos;
    bool dragging = false;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kivrel::ui
