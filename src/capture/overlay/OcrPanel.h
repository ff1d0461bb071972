#pragma once

#include "ui/Theme.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>

#include <utility>

class QLabel;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace kivrel::ui {

// The side panel of the overlay's text recognition: the recognised lines as
// paragraphs of a read-only text view, the selected characters (set from the
// image or made in the view), the row under the pointer, a copy and a close
// button. It knows nothing of images or recognition results. GUI thread only.
class OcrPanel : public QFrame {
    Q_OBJECT
public:
    // Row -> [start, end) in UTF-16 code units of the row's text.
    using Ranges = QMap<int, std::pair<int, int>>;

    explicit OcrPanel(QWidget* parent = nullptr);

    void setTheme(const Theme& theme);
    void setLines(const QList<QString>& texts);
    int lineCount() const { return int(m_lines.size()); }
    // The view's own selection when it has one, else the ranges set from outside.
    Ranges selectedRanges() const;
    QList<int> selectedRows() const;
    // Replaces the selection shown without emitting selectionChanged; with
    // `reveal` the first selected row is scrolled into view.
    void setSelectedRanges(const Ranges& ranges, bool reveal);
    void setSelectedRows(const QList<int>& rows, bool reveal);
    // The selected text, or all lines without a selection, joined by "\n".
    QString copyText() const;
    // At least 200 px, growing with the text up to max(maxHeight, 200).
    int preferredHeight(int maxHeight) const;
    // The row under a point of the view's viewport; -1 for none (the lowest
    // 6 px of a paragraph count as none).
    int rowAtViewportPos(const QPoint& pos) const;

    // For tests and tools.
    QTextEdit* textView() const { return m_view; }
    QPushButton* copyButton() const { return m_copyButton; }
    QLabel* countLabel() const { return m_countLabel; }
    int hoverRow() const { return m_hoverRow; }

Q_SIGNALS:
    // The user selected in the view (never for the setters).
    void selectionChanged();
    void hoveredRow(int row);
    void copyRequested();
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();
    void updateFooter();
    void applyExtraSelections();
    Ranges rangesFromCursor() const;
    void onViewSelectionChanged();
    void setHoverRow(int row);

    Theme m_theme = Theme::light();
    QList<QString> m_lines;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_countLabel = nullptr;
    QToolButton* m_closeButton = nullptr;
    QTextEdit* m_view = nullptr;
    Ranges m_ranges;
    // The view's own selection as last reported.
    Ranges m_ownRanges;
    int m_hoverRow = -1;
    bool m_pressed = false;
    bool m_dragged = false;
    QPoint m_pressPos;
    QPushButton* m_copyButton = nullptr;
};

} // namespace kivrel::ui
