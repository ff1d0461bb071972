// Deleting records of the history window: they go to the history's trash,
// and the card that says so puts them back (as Ctrl+Z does), as a file
// manager's delete does.
#include "history/browser/HistoryWindow.h"

#include "history/CaptureHistory.h"
#include "history/browser/HistoryModel.h"
#include "history/browser/HistoryWidgets.h"
#include "ui/ActionButton.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <memory>

namespace kivrel::ui {

void HistoryWindow::buildTrashCard()
{
    m_trashCard = new BatchPill(m_theme, this);
    m_trashCard->setObjectName(QStringLiteral("historyTrashCard"));
    auto* row = static_cast<QHBoxLayout*>(m_trashCard->layout());
    m_trashText = new QLabel(m_trashCard);
    m_trashText->setObjectName(QStringLiteral("historyTrashText"));
    row->addWidget(m_trashText);
    auto* undo = new ActionButton(
        tr("撤销"), IconRef { QStringLiteral("ed_undo") }, ActionButton::Soft, m_theme, m_trashCard);
    undo->setObjectName(QStringLiteral("historyTrashUndo"));
    undo->setMinimumHeight(32);
    undo->setToolTip(QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText));
    row->addSpacing(8);
    row->addWidget(undo);
    m_trashCard->hide();
    connect(undo, &QToolButton::clicked, this, [this] { undoDelete(); });
    m_trashCardTimer.setSingleShot(true);
    m_trashCardTimer.setInterval(kTrashCardMs);
    connect(&m_trashCardTimer, &QTimer::timeout, this, [this] {
        // The pointer on the card keeps it.
        if (m_trashCard->underMouse())
            m_trashCardTimer.start();
        else
            m_trashCard->hide();
    });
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
                showTrashCard(*moved);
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

void HistoryWindow::showTrashCard(int count)
{
    m_trashText->setText(tr("已将 %n 条记录移到废纸篓", nullptr, count));
    m_trashCard->show();
    m_trashCard->place(); // the text's width may have changed while shown
    m_trashCardTimer.start();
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
