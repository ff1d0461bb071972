#pragma once

#include "history/browser/HistoryWidgets.h"

#include <QTimer>

class QLabel;

namespace kivrel::ui {

class ActionButton;

// The card at the bottom of a window that lists history records: it says
// how many records a delete moved to the history's trash and offers to put
// them back. It hides by itself after a while unless the pointer rests on
// it.
class HistoryTrashCard : public BatchPill {
    Q_OBJECT

public:
    static constexpr int kShownMs = 8000;

    HistoryTrashCard(const Theme& theme, QWidget* parent);
    ~HistoryTrashCard() override;

    // Shows the card for `count` records just moved to the trash.
    void showMoved(int count);
    QLabel* textLabel() const { return m_text; }
    ActionButton* undoButton() const { return m_undo; }

Q_SIGNALS:
    // Undo was clicked; the card has hidden.
    void undoRequested();

private:
    QLabel* m_text = nullptr;
    ActionButton* m_undo = nullptr;
    QTimer m_timer;
};

} // namespace kivrel::ui
