#pragma once

#include "ui/IconCache.h"
#include "ui/ShellBar.h"
#include "ui/Theme.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include <functional>

namespace kivrel::ui {

// A draggable title strip in one colour.
using FlatBar = ShellBar;

// A checkable sidebar row: icon, text and a record count at the right.
class SideItem : public QAbstractButton {
public:
    SideItem(const QString& text, const Theme& theme, QWidget* parent = nullptr);
    ~SideItem() override;

    QSize sizeHint() const override;

    Theme theme;
    IconRef icon;
    int count = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hovered = false;
};

// A panel filled with one colour and a one-pixel line along its right edge
// (`rightEdge`) or its left edge.
class FlatPanel : public QWidget {
public:
    explicit FlatPanel(QWidget* parent = nullptr);
    ~FlatPanel() override;

    QColor fill;
    QColor edge;
    bool rightEdge = true;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The rounded container of the batch bar, with its own horizontal layout.
class BatchPill : public QFrame {
public:
    BatchPill(const Theme& theme, QWidget* parent = nullptr);
    ~BatchPill() override;

    Theme theme;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A 9 x 18 vertical separator between pill buttons.
class PillSep : public QWidget {
public:
    explicit PillSep(const QColor& colour, QWidget* parent = nullptr);
    ~PillSep() override;

    QColor colour;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A rounded inset card for blocks of the information panel.
class InsetCard : public QFrame {
public:
    InsetCard(QWidget* parent, const Theme& theme);
    ~InsetCard() override;

    Theme theme;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A tag of the viewed record as a rounded chip; a click removes it.
class TagChip : public QToolButton {
public:
    TagChip(const QString& tag, const Theme& theme, QWidget* parent = nullptr);
    ~TagChip() override;

    QSize sizeHint() const override;

    Theme theme;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A one-line label that elides its plain text to its width; it may be
// clickable.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    ~ElidedLabel() override;

    void setFullText(const QString& text);
    QString fullText() const { return m_text; }
    QSize minimumSizeHint() const override;

    Qt::TextElideMode elideMode = Qt::ElideRight;
    bool clickable = false;
    std::function<void()> onClick;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refresh();

    QString m_text;
};

// A plain-text box with a badge label kept in its bottom-right corner.
class OcrTextEdit : public QPlainTextEdit {
public:
    explicit OcrTextEdit(QWidget* parent = nullptr);
    ~OcrTextEdit() override;

    QLabel* badge = nullptr;

    void placeBadge();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// The viewer's drag handle: dragging it starts a drag of the viewed file.
class DragPill : public QWidget {
public:
    DragPill(const QString& text, const Theme& theme, QWidget* parent = nullptr);
    ~DragPill() override;

    QSize sizeHint() const override;

    Theme theme;
    std::function<void()> onDrag;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString m_text;
    QPoint m_pressAt;
    bool m_pressed = false;
};

} // namespace kivrel::ui
