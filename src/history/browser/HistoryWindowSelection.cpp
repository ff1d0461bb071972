// Selecting records of the history window, their tags and their deletion.
#include "history/browser/HistoryWindow.h"

#include "history/CaptureHistory.h"
#include "history/browser/HistoryGrid.h"
#include "history/browser/HistoryModel.h"
#include "ui/Dialogs.h"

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

void HistoryWindow::deleteIds(const QList<qint64>& ids)
{
    if (ids.isEmpty() || (ids.size() == 1 && ids.first() == 0))
        return;
    const QList<HistoryRecord> list = recordsOf(ids);
    const bool owned = std::any_of(list.cbegin(), list.cend(),
        [](const HistoryRecord& r) { return r.isMedia() && !r.ownedDir.isEmpty(); });
    const bool media
        = std::any_of(list.cbegin(), list.cend(), [](const HistoryRecord& r) { return r.isMedia(); });
    const QString detail = owned
        ? tr("操作指南和录制工程会一并删除，无法恢复；你自己保存的视频 / GIF 文件不会被删除。")
        : media ? tr("只删除历史记录和缩略图，视频 / GIF 文件本身不会被删除。")
                : tr("原图和缩略图会一并删除，无法恢复。");
    const QString question = ids.size() == 1 ? tr("确定删除这条截图历史吗？")
                                             : tr("确定删除选中的 %1 条截图历史吗？").arg(ids.size());
    dialogs::ConfirmOptions options;
    options.confirmText = tr("删除");
    options.destructive = true;
    options.confirmIsDefault = false;
    QPointer<HistoryWindow> self(this);
    dialogs::confirm(
        this, m_theme, dialogs::Icon::Warning, tr("删除截图历史"), question + QStringLiteral("\n\n") + detail,
        options,
        [self, ids](bool ok) {
            if (ok && self)
                self->performDelete(ids);
        },
        this);
}

void HistoryWindow::performDelete(const QList<qint64>& ids)
{
    // The store deletes a record's own folder only inside its records and
    // guides folders, whatever the index says.
    changeStore([ids](const QString& dir) { CaptureHistory(dir).removeMany(ids); },
        [this, ids] {
            // Where the viewed record stood before the list is read again.
            const bool viewedGone = m_viewedId != 0 && ids.contains(m_viewedId);
            const int index = viewedGone ? m_model->recordIndexOfId(m_viewedId) : -1;
            Q_EMIT recordsDeleted(ids);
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

} // namespace kivrel::ui
