// The grid's tiles by menu and keyboard: a tile's context menu offers what
// the viewer page offers for its record, and the arrow keys move a visible
// focus over the tiles that Return opens.
#include "history/browser/HistoryWindow.h"

#include "history/CaptureHistory.h"
#include "history/browser/HistoryGrid.h"
#include "history/browser/HistoryModel.h"
#include "ui/Dialogs.h"
#include "ui/MenuPanel.h"

#include <QFileInfo>

#include <optional>

namespace kivrel::ui {

namespace {

MenuPanel::Item menuItem(const QString& text, const char* icon, const char* id, std::function<void()> action)
{
    MenuPanel::Item item;
    item.text = text;
    item.icon = IconRef { QString::fromLatin1(icon) };
    item.id = QString::fromLatin1(id);
    item.action = std::move(action);
    return item;
}

} // namespace

QString HistoryWindow::recordFilePath(const HistoryRecord& record) const
{
    if (record.isMedia())
        return record.kind == QLatin1String("steps") && !record.ownedDir.isEmpty() ? record.ownedDir
                                                                                   : record.mediaPath;
    if (!record.savedPath.isEmpty() && QFileInfo::exists(record.savedPath))
        return record.savedPath;
    return CaptureHistory(m_dir).imagePath(record);
}

QList<qint64> HistoryWindow::tileTargets(qint64 id) const
{
    // A tile of a larger selection stands for all of it; any other tile
    // for itself.
    const QList<qint64> selected = selectedIds();
    return selected.contains(id) ? selected : QList<qint64> { id };
}

void HistoryWindow::tileMenu(qint64 id, const QPoint& globalPos)
{
    const QList<HistoryRecord> found = recordsOf({ id });
    if (found.isEmpty())
        return;
    const HistoryRecord record = found.first();
    const QList<qint64> ids = tileTargets(id);
    const bool image = !record.isMedia();
    const bool steps = record.kind == QLatin1String("steps");
    QPointer<HistoryWindow> self(this);
    const auto act = [self](std::function<void(HistoryWindow*)> fn) {
        return [self, fn = std::move(fn)] {
            if (self)
                fn(self);
        };
    };
    QList<MenuPanel::Item> items;
    if (image) {
        items.append(menuItem(tr("复制图片"), "ed_copy", "tileCopy",
            act([record](HistoryWindow* w) { Q_EMIT w->copyRequested(record); })));
    }
    if (!steps) {
        items.append(menuItem(image ? tr("下载（另存为…）") : tr("另存为…"), "ed_save", "tileSave",
            act([record, image](HistoryWindow* w) {
                if (image)
                    Q_EMIT w->saveRequested(record);
                else
                    w->saveMediaAs(record);
            })));
    }
    if (image) {
        items.append(menuItem(tr("贴图"), "ed_pin", "tilePin",
            act([record](HistoryWindow* w) { Q_EMIT w->pinRequested(record); })));
    }
    if (record.kind != QLatin1String("gif")) {
        items.append(menuItem(tr("编辑"), "ed_edit", "tileEdit",
            act([record](HistoryWindow* w) { Q_EMIT w->editRequested(record); })));
    }
    MenuPanel::Item tag = menuItem(tr("加标签"), "ed_tag", "tileTag", act([ids](HistoryWindow* w) {
        QPointer<HistoryWindow> window(w);
        dialogs::askText(
            w, w->m_theme, tr("添加标签"), tr("给选中的 %1 张截图添加标签：").arg(ids.size()), QString(),
            [window, ids](const std::optional<QString>& answer) {
                if (window && answer)
                    window->addTag(ids, *answer);
            },
            w);
    }));
    tag.separatorBefore = true;
    items.append(tag);
    items.append(
        menuItem(record.favorite ? tr("取消收藏") : tr("收藏"), record.favorite ? "ed_starFill" : "ed_star",
            "tileFavorite", act([ids](HistoryWindow* w) { w->toggleFavorite(ids); })));
    const QString path = recordFilePath(record);
    MenuPanel::Item reveal = menuItem(tr("在文件夹中显示"), "ed_folder", "tileReveal",
        act([path](HistoryWindow*) { revealInFileManager(path); }));
    reveal.disabled = path.isEmpty() || !QFileInfo::exists(path);
    items.append(reveal);
    MenuPanel::Item remove
        = menuItem(tr("删除"), "ed_trash", "tileDelete", act([ids](HistoryWindow* w) { w->deleteIds(ids); }));
    remove.danger = true;
    remove.separatorBefore = true;
    items.append(remove);
    if (!m_tileMenu)
        m_tileMenu = new MenuPanel(m_theme, this);
    m_tileMenu->setTheme(m_theme);
    m_tileMenu->setItems(items);
    m_tileMenu->showAt(globalPos);
}

MenuPanel* HistoryWindow::tileMenuPanel() const
{
    return m_tileMenu;
}

qint64 HistoryWindow::focusedTileId() const
{
    if (!m_grid->hasFocus())
        return 0;
    const HistoryRecord* record = m_model->recordAtRow(m_grid->currentIndex().row());
    return record ? record->id : 0;
}

bool HistoryWindow::focusGrid()
{
    if (m_grid->hasFocus() || m_model->records.isEmpty())
        return false;
    m_grid->setFocus(Qt::TabFocusReason);
    if (!m_model->recordAtRow(m_grid->currentIndex().row())) {
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (m_model->recordAtRow(row)) {
                m_grid->selectionModel()->setCurrentIndex(m_model->index(row), QItemSelectionModel::NoUpdate);
                break;
            }
        }
    }
    m_grid->scrollTo(m_grid->currentIndex());
    m_grid->viewport()->update();
    return true;
}

} // namespace kivrel::ui
