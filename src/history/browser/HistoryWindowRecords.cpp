// Loading, scopes and the filter of the history window, and the operations
// that change records.
#include "history/browser/HistoryWindow.h"

#include "config/AppInfo.h"
#include "history/CaptureHistory.h"
#include "history/SaveService.h"
#include "history/browser/HistoryDelegate.h"
#include "history/browser/HistoryGrid.h"
#include "history/browser/HistoryModel.h"
#include "history/browser/HistoryTexts.h"
#include "history/browser/TimelineRail.h"
#include "net/ui/AccountTexts.h"
#include "platform/GuiThread.h"
#include "ui/ActionButton.h"
#include "ui/Dialogs.h"
#include "ui/ModernSlider.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>
#include <QStackedWidget>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace kivrel::ui {

namespace {

// Same records in the same state: same ids in the same order, none
// modified since.
bool sameRecords(const QList<HistoryRecord>& a, const QList<HistoryRecord>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).id != b.at(i).id || a.at(i).modifiedAt != b.at(i).modifiedAt)
            return false;
    }
    return true;
}

} // namespace

bool HistoryWindow::reload()
{
    ++m_reloadCount;
    QList<HistoryRecord> loaded = CaptureHistory(m_dir).readIndex();
    // Index order: the window sorts by itself, on times it works out once.
    // Stores write their index often (text recognition every few seconds);
    // when nothing a record shows has changed, model, sidebar and selection
    // stay as they are.
    if (m_reloadCount > 1 && sameRecords(loaded, m_records))
        return false;
    // A record's time costs a local time conversion (a system call per
    // record): kept from the last load for records not changed since.
    QHash<qint64, qsizetype> before;
    before.reserve(m_records.size());
    for (qsizetype i = 0; i < m_records.size(); ++i)
        before.insert(m_records.at(i).id, i);
    QList<qint64> activity;
    activity.reserve(loaded.size());
    for (const HistoryRecord& record : std::as_const(loaded)) {
        const auto it = before.constFind(record.id);
        const HistoryRecord* old = it == before.constEnd() ? nullptr : &m_records.at(*it);
        const bool same = old && old->modifiedAt == record.modifiedAt && old->editedAt == record.editedAt;
        activity.append(same ? m_activityMs.at(*it) : record.activityMs());
    }
    m_records = std::move(loaded);
    m_activityMs = std::move(activity);
    rebuildSidebar();
    applyFilter();
    fillUsage();
    return true;
}

void HistoryWindow::fillUsage()
{
    if (m_usageBytes < 0)
        m_usageBytes = CaptureHistory(m_dir).diskUsage();
    else
        measureUsage();
    showUsage();
}

void HistoryWindow::measureUsage()
{
    // A change during a measurement is measured again when it ends: the
    // running one may have read the index before it.
    if (m_usageRunning) {
        m_usageAgain = true;
        return;
    }
    m_usageRunning = true;
    m_usageAgain = false;
    const QPointer<HistoryWindow> self(this);
    QThreadPool::globalInstance()->start([self, dir = m_dir] {
        const qint64 bytes = CaptureHistory(dir).diskUsage();
        platform::onGuiThread(self, [bytes](HistoryWindow* window) {
            window->m_usageRunning = false;
            window->m_usageBytes = bytes;
            window->showUsage();
            if (window->m_usageAgain)
                window->measureUsage();
        });
    });
}

void HistoryWindow::showUsage()
{
    const qint64 bytes = std::max<qint64>(0, m_usageBytes);
    QString text = tr("占用 %1").arg(bytes > 0xFFFFF ? formatBytes(bytes) : tr("不到 1 MB"));
    if (m_ocrIndexEnabled && !m_records.isEmpty()) {
        const auto indexed = std::count_if(m_records.cbegin(), m_records.cend(),
            [](const HistoryRecord& r) { return !r.ocrState.isEmpty(); });
        text += QLatin1Char('\n') + tr("文字索引 %1 / %2").arg(indexed).arg(m_records.size());
    }
    m_usage->setText(text);
}

HistoryQuery HistoryWindow::currentQuery() const
{
    HistoryQuery base;
    const QDateTime now = QDateTime::currentDateTime();
    switch (m_scope) {
    case ScopeFavorites:
        base.favoritesOnly = true;
        break;
    case ScopeUploaded:
        base.uploadedOnly = true;
        break;
    case ScopeLocal:
        base.localOnly = true;
        break;
    case ScopeToday:
        base.from = QDateTime(QDate::currentDate(), QTime(0, 0));
        break;
    case ScopeWeek:
        base.from = now.addDays(-7);
        break;
    case ScopeMonth:
        base.from = now.addDays(-30);
        break;
    case ScopeCopied:
        base.actions = { QStringLiteral("copy"), QStringLiteral("cloud") };
        break;
    case ScopeSaved:
        base.actions = { QStringLiteral("save") };
        break;
    case ScopePinned:
        base.actions = { QStringLiteral("pin") };
        break;
    case ScopeEdited:
        base.actions = { QStringLiteral("edit") };
        break;
    case ScopeImported:
        base.actions = { QStringLiteral("import") };
        break;
    case ScopeTag:
        base.tags = { m_scopeTag };
        break;
    case ScopeImages:
        base.kinds = { QStringLiteral("image") };
        break;
    case ScopeVideos:
        base.kinds = { QStringLiteral("video") };
        break;
    case ScopeGifs:
        base.kinds = { QStringLiteral("gif") };
        break;
    case ScopeGuides:
        base.kinds = { QStringLiteral("steps") };
        break;
    default:
        break;
    }
    return HistoryQuery::parse(m_search ? m_search->text() : QString(), base);
}

void HistoryWindow::applyFilter()
{
    HistoryQuery query = currentQuery();
    // A time range is checked on the times worked out at load: comparing
    // local times converts each record's time again.
    const qint64 fromMs
        = query.from.isValid() ? query.from.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    const qint64 toMs
        = query.to.isValid() ? query.to.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
    query.from = QDateTime();
    query.to = QDateTime();
    QList<qsizetype> order;
    order.reserve(m_records.size());
    for (qsizetype i = 0; i < m_records.size(); ++i) {
        const qint64 ms = m_activityMs.at(i);
        if (ms >= fromMs && ms < toMs && query.matches(m_records.at(i)))
            order.append(i);
    }
    std::stable_sort(order.begin(), order.end(),
        [this](qsizetype a, qsizetype b) { return m_activityMs.at(a) > m_activityMs.at(b); });
    if (!m_newestFirst)
        std::reverse(order.begin(), order.end());
    QList<HistoryRecord> matching;
    QList<qint64> matchingMs;
    matching.reserve(order.size());
    matchingMs.reserve(order.size());
    for (const qsizetype i : std::as_const(order)) {
        matching.append(m_records.at(i));
        matchingMs.append(m_activityMs.at(i));
    }
    const QList<qint64> selected = selectedIds();
    m_model->setRecords(matching, matchingMs);
    m_delegate->recomputeJustified();
    if (!selected.isEmpty())
        selectIds(selected);
    const bool any = !matching.isEmpty();
    m_grid->setVisible(any);
    m_empty->setVisible(!any);
    m_empty->setText(m_records.isEmpty()
            ? tr("还没有历史记录。截图、录屏或录制指南之后，它们会出现在这里。\n也可以把图片拖进来导入。")
            : tr("没有符合条件的记录。"));
    if (matching.size() == m_records.size())
        m_count->setText(tr("%1 张").arg(m_records.size()));
    else
        m_count->setText(tr("%1 / %2 张").arg(matching.size()).arg(m_records.size()));
    if (m_viewedId != 0)
        updateViewer();
    updateBatchBar();
    updateRail();
}

QList<qint64> HistoryWindow::selectedIds() const
{
    QList<qint64> ids;
    if (!m_grid || !m_grid->selectionModel())
        return ids;
    const QModelIndexList indexes = m_grid->selectionModel()->selectedIndexes();
    ids.reserve(indexes.size());
    for (const QModelIndex& index : indexes) {
        if (const HistoryRecord* record = m_model->recordAtRow(index.row()))
            ids.append(record->id);
    }
    return ids;
}

void HistoryWindow::setLayoutMode(qint32 mode)
{
    m_layoutMode = mode;
    m_delegate->layout = mode;
    m_layoutButton->icon = IconRef { mode == 1 ? QStringLiteral("ed_layoutJustified")
            : mode == 2                        ? QStringLiteral("ed_layoutList")
                                               : QStringLiteral("ed_layoutGrid") };
    m_layoutButton->update();
    m_sizeSlider->setEnabled(mode != 2);
    relayoutGrid();
    appSettings().setValue(QStringLiteral("history/layout"), mode == 1 ? 1 : mode == 2 ? 2 : 0);
    updateRail();
}

QList<HistoryRecord> HistoryWindow::recordsOf(const QList<qint64>& ids) const
{
    QList<HistoryRecord> out;
    if (ids.isEmpty())
        return out;
    const QList<HistoryRecord> all = CaptureHistory(m_dir).readIndex();
    QHash<qint64, qsizetype> at;
    at.reserve(all.size());
    for (qsizetype i = all.size() - 1; i >= 0; --i)
        at.insert(all.at(i).id, i);
    for (const qint64 id : ids) {
        const auto it = at.constFind(id);
        if (it != at.constEnd())
            out.append(all.at(*it));
    }
    return out;
}

HistoryRecord HistoryWindow::viewedRecord() const
{
    if (m_viewedId == 0)
        return {};
    const QList<HistoryRecord> list = recordsOf({ m_viewedId });
    return list.isEmpty() ? HistoryRecord() : list.first();
}

void HistoryWindow::changeStore(std::function<void(const QString& dir)> change, std::function<void()> then)
{
    runOnStoreWorker(
        [change = std::move(change)](const QString& dir) {
            QMutexLocker lock(&historyMutex());
            change(dir);
        },
        std::move(then));
}

void HistoryWindow::runOnStoreWorker(std::function<void(const QString& dir)> work, std::function<void()> then)
{
    const QPointer<HistoryWindow> self(this);
    m_storePool->start([self, dir = m_dir, work = std::move(work), then = std::move(then)] {
        work(dir);
        platform::onGuiThread(self, [then](HistoryWindow*) {
            if (then)
                then();
        });
    });
}

void HistoryWindow::mutate(const QList<qint64>& ids, const std::function<void(HistoryRecord&)>& fn)
{
    if (ids.isEmpty())
        return;
    changeStore(
        [ids, fn](const QString& dir) { CaptureHistory(dir).updateMany(ids, fn); }, [this] { reload(); });
}

void HistoryWindow::toggleFavorite(const QList<qint64>& ids)
{
    if (ids.isEmpty())
        return;
    // Read where it is written: a toggle asked before the last one is
    // written sees that one's result.
    changeStore(
        [ids](const QString& dir) {
            const CaptureHistory history(dir);
            bool any = false;
            bool all = true;
            for (const HistoryRecord& r : history.readIndex()) {
                if (!ids.contains(r.id))
                    continue;
                any = true;
                all = all && r.favorite;
            }
            if (any)
                history.updateMany(ids, [value = !all](HistoryRecord& r) { r.favorite = value; });
        },
        [this] { reload(); });
}

QString HistoryWindow::cleanTag(const QString& answer)
{
    QString tag = answer.trimmed();
    if (tag.startsWith(QLatin1Char('#')))
        tag = tag.mid(1).trimmed();
    tag.replace(QLatin1Char(' '), QLatin1Char('-'));
    if (tag.size() > kMaxTagLength)
        return {};
    return tag;
}

void HistoryWindow::addTag(const QList<qint64>& ids, const QString& text)
{
    const QString tag = cleanTag(text);
    if (tag.isEmpty() || ids.isEmpty())
        return;
    mutate(ids, [tag](HistoryRecord& r) {
        if (!r.tags.contains(tag, Qt::CaseInsensitive))
            r.tags.append(tag);
    });
}

void HistoryWindow::saveMediaAs(const HistoryRecord& record)
{
    const QFileInfo media(record.mediaPath);
    if (!record.isMedia() || record.kind == QLatin1String("steps") || !media.isFile())
        return;
    const QString suggested
        = QDir(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)).filePath(media.fileName());
    const QString filter = QStringLiteral("*.%1 (*.%1)").arg(media.suffix());
    QPointer<HistoryWindow> self(this);
    dialogs::saveFile(
        this, tr("另存为"), suggested, filter,
        [self, source = record.mediaPath](const QString& path) {
            if (path.isEmpty() || !self)
                return;
            // The media file itself chosen as the target: it stays as it is.
            const QFileInfo target(path);
            if (target.exists() && target.canonicalFilePath() == QFileInfo(source).canonicalFilePath())
                return;
            // The copy replaces a file there only once it is whole.
            if (!SaveService::copyFile(source, path)) {
                dialogs::message(self, self->m_theme, dialogs::Icon::Warning, tr("另存为"),
                    tr("无法写入：%1").arg(path), {}, self);
                return;
            }
            Q_EMIT self->downloaded(path);
        },
        this);
}

bool HistoryWindow::isOpenableLink(const QString& url)
{
    const QUrl parsed = QUrl::fromUserInput(url.trimmed());
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace kivrel::ui
