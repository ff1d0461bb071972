// Deleting records of the history window: they go to the history's trash,
// and the card that says so puts them back (as Ctrl+Z does), as a file
// manager's delete does.
#include "history/browser/HistoryWindow.h"

#include "history/CaptureHistory.h"
#include "history/browser/HistoryModel.h"
#include "history/browser/HistoryTrashCard.h"

#include <algorithm>
#include <memory>

namespace kivrel::ui {

void HistoryWindow::buildTrashCard()
{
    m_trashCard = new HistoryTrashCard(m_theme, this);
    connect(m_trashCard, &HistoryTrashCard::undoRequested, this, [this] { undoDelete(); });
}

void HistoryWindow::deleteIds(const QList<qint64>& ids)
{
    if (ids.isEmpty() || (ids.size() == 1 && ids.first() == 0))
        return;
    performDelete(ids);
}

void HistoryWindow::performDelete(const QList<qint64>& ids)
{
    auto moved = std::make_shared<int>(0);
    changeStore([ids, moved](const QString& dir) { *moved = CaptureHistory(dir).moveToTrash(ids); },
        [this, ids, moved] {
            // Where the viewed record stood before the list is read again.
            const bool viewedGone = m_viewedId != 0 && ids.contains(m_viewedId);
            const int index = viewedGone ? m_model->recordIndexOfId(m_viewedId) : -1;
            Q_EMIT recordsDeleted(ids);
            if (*moved > 0)
                m_trashCard->showMoved(*moved);
            if (viewedGone)
                m_viewedId = 0;
            reload();
            if (!viewedGone)
                return;
            if (m_model->records.isEmpty())
                closeViewer();
            else if (index >= 0)
                openViewer(m_model->records.at(std::min(index, int(m_model->records.size()) - 1)).id);
            else
                closeViewer();
        });
}

void HistoryWindow::undoDelete()
{
    m_trashCard->hide();
    auto restored = std::make_shared<QList<qint64>>();
    changeStore([restored](const QString& dir) { *restored = CaptureHistory(dir).restoreLastTrashed(); },
        [this, restored] {
            if (restored->isEmpty())
                return;
            Q_EMIT recordsRestored(*restored);
            reload();
            if (m_viewedId == 0)
                selectIds(*restored);
        });
}

} // namespace kivrel::ui
