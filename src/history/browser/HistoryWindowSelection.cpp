// Selecting records of the history window, their tags and their deletion.
#include "history/browser/HistoryWindow.h"

#include "history/CaptureHistory.h"
#include "history/browser/HistoryGrid.h"
#include "history/browser/HistoryModel.h"

#include <QItemSelection>

#include <algorithm>

namespace kivrel::ui {

void HistoryWindow::selectIds(const QList<qint64>& ids)
{
    QList<int> rows;
    rows.reserve(ids.size());
    for (const qint64 id : ids) {
        const int row = m_model->rowOfId(id);
        if (row >= 0)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Neighbouring rows go in as one range: the selection model compares
    // old and new selections range by range, which is slow for thousands
    // of one-row ranges (everything selected).
    QItemSelection selection;
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype last = i;
        while (last + 1 < rows.size() && rows.at(last + 1) == rows.at(last) + 1)
            ++last;
        selection.append(QItemSelectionRange(m_model->index(rows.at(i)), m_model->index(rows.at(last))));
        i = last + 1;
    }
    m_grid->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

int HistoryWindow::visibleCount() const
{
    return int(m_model->records.size());
}

void HistoryWindow::removeTag(const QList<qint64>& ids, const QString& tag)
{
    mutate(ids, [tag](HistoryRecord& r) {
        r.tags.removeIf([&](const QString& t) { return t.compare(tag, Qt::CaseInsensitive) == 0; });
    });
}

} // namespace kivrel::ui
