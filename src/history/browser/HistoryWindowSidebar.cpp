// The history window's sidebar, tag menu, date rail and batch bar.
#include "history/browser/HistoryWindow.h"

#include "config/AppInfo.h"
#include "history/CaptureHistory.h"
#include "history/browser/HistoryDelegate.h"
#include "history/browser/HistoryGrid.h"
#include "history/browser/HistoryModel.h"
#include "history/browser/HistoryWidgets.h"
#include "history/browser/TimelineRail.h"
#include "history/browser/MediaPreview.h"
#include "history/browser/ZoomView.h"
#include "ui/ActionButton.h"
#include "ui/Dialogs.h"
#include "ui/MenuPanel.h"

#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>

#include <algorithm>
#include <QStackedWidget>
#include <QStringListModel>
#include <QStyle>
#include <QVBoxLayout>

namespace kivrel::ui {

QWidget* HistoryWindow::buildSidebar()
{
    m_sidebar = new FlatPanel;
    m_sidebar->lineSide = 1;
    m_sidebar->setMinimumWidth(150); // widened by fitSidebarToRows()
    m_sidebar->setMaximumWidth(380);
    auto* box = new QVBoxLayout(m_sidebar);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    m_sidebarHead = new FlatBar(m_sidebar);
    m_sidebarHead->setFixedHeight(52);
    auto* head = new QHBoxLayout(m_sidebarHead);
    head->setContentsMargins(12, 0, 12, 0);
    head->setSpacing(4);
    head->addStretch(1);
    auto* collapse = headerButton(
        tr("收起侧栏"), QStringLiteral("ed_sidebar"), QStringLiteral("historyCollapseSidebar"), 34);
    head->addWidget(collapse);
    box->addWidget(m_sidebarHead);
    auto* scroll = new QScrollArea(m_sidebar);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sidebarContent = new QWidget;
    m_sidebarContent->setObjectName(QStringLiteral("panelContent"));
    m_sidebarLayout = new QVBoxLayout(m_sidebarContent);
    m_sidebarLayout->setContentsMargins(10, 4, 10, 8);
    m_sidebarLayout->setSpacing(1);
    scroll->setWidget(m_sidebarContent);
    box->addWidget(scroll, 1);
    m_usage = new QLabel(m_sidebar);
    m_usage->setObjectName(QStringLiteral("historyUsage"));
    m_usage->setProperty("role", QStringLiteral("hint"));
    m_usage->setContentsMargins(18, 6, 12, 12);
    box->addWidget(m_usage);
    connect(collapse, &QToolButton::clicked, this, [this] { setSidebarVisible(false); });
    return m_sidebar;
}

void HistoryWindow::addSideSection(const QString& text)
{
    auto* label = new QLabel(text, m_sidebarContent);
    label->setProperty("role", QStringLiteral("section"));
    label->setContentsMargins(12, 12, 0, 4);
    m_sidebarLayout->addWidget(label);
}

void HistoryWindow::addSideRow(
    const QString& text, qint32 scope, int count, const QString& tag, const QString& icon)
{
    auto* item = new SideItem(text, m_theme, m_sidebarContent);
    item->count = count;
    item->iconName = icon;
    item->setProperty("scope", scope);
    item->setProperty("tag", tag);
    item->setChecked(scope == m_scope && tag == m_scopeTag);
    connect(item, &QAbstractButton::clicked, this, [this, scope, tag] { selectScope(scope, tag); });
    if (scope == ScopeTag) {
        // A tag is the user's own name and may be longer than the widest
        // sidebar: the whole name shows on hover.
        item->setToolTip(text);
        item->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(item, &QWidget::customContextMenuRequested, this,
            [this, item, tag](const QPoint& pos) { tagMenu(tag, item->mapToGlobal(pos)); });
    }
    m_sidebarLayout->addWidget(item);
    m_sideItems.append(item);
}

void HistoryWindow::rebuildSidebar()
{
    const QDateTime todayStart(QDate::currentDate(), QTime(0, 0));
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 todayMs = todayStart.toMSecsSinceEpoch();
    const qint64 weekMs = now.addDays(-7).toMSecsSinceEpoch();
    const qint64 monthMs = now.addDays(-30).toMSecsSinceEpoch();
    int favorites = 0, uploaded = 0, images = 0, videos = 0, gifs = 0, guides = 0, today = 0, week = 0,
        month = 0;
    for (qsizetype i = 0; i < m_records.size(); ++i) {
        const HistoryRecord& r = m_records.at(i);
        favorites += r.favorite ? 1 : 0;
        uploaded += r.cloudObjectId.isEmpty() ? 0 : 1;
        images += r.isMedia() ? 0 : 1;
        videos += r.kind == QLatin1String("video") ? 1 : 0;
        gifs += r.kind == QLatin1String("gif") ? 1 : 0;
        guides += r.kind == QLatin1String("steps") ? 1 : 0;
        const qint64 t = m_activityMs.at(i);
        today += t >= todayMs ? 1 : 0;
        week += t >= weekMs ? 1 : 0;
        month += t >= monthMs ? 1 : 0;
    }
    // Counted from the records already loaded: the same numbers the store
    // would give, without reading the index a second time.
    QHash<QString, int> tagCounts;
    for (const HistoryRecord& r : std::as_const(m_records)) {
        for (const QString& tag : r.tags)
            ++tagCounts[tag];
    }
    QStringList names = tagCounts.keys();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.localeAwareCompare(b);
        return order != 0 ? order < 0 : a < b;
    });

    const int all = int(m_records.size());
    QList<SideRow> rows {
        { tr("全部"), ScopeAll, all, {}, QStringLiteral("ed_layoutGrid") },
        { tr("收藏"), ScopeFavorites, favorites, {}, QStringLiteral("ed_star") },
        { tr("已上传"), ScopeUploaded, uploaded, {}, QStringLiteral("ed_cloud") },
        { tr("未上传"), ScopeLocal, all - uploaded, {}, QStringLiteral("ed_cloudOff") },
        { tr("类型"), kSectionRow, 0, {}, {} },
        { tr("截图"), ScopeImages, images, {}, QStringLiteral("ed_image") },
        { tr("视频"), ScopeVideos, videos, {}, QStringLiteral("ed_video") },
        { QStringLiteral("GIF"), ScopeGifs, gifs, {}, QStringLiteral("ed_gif") },
        { tr("指南"), ScopeGuides, guides, {}, QStringLiteral("ed_steps") },
        { tr("时间"), kSectionRow, 0, {}, {} },
        { tr("今天"), ScopeToday, today, {}, QStringLiteral("ed_calendar") },
        { tr("近 7 天"), ScopeWeek, week, {}, QStringLiteral("ed_calendar") },
        { tr("近 30 天"), ScopeMonth, month, {}, QStringLiteral("ed_history") },
    };
    if (!names.isEmpty()) {
        rows.append({ tr("标签"), kSectionRow, 0, {}, {} });
        for (const QString& name : std::as_const(names))
            rows.append({ name, ScopeTag, tagCounts.value(name), name, QStringLiteral("ed_tag") });
    }
    showSideRows(rows);

    if (m_tagInput && (names != m_sidebarTags || !m_tagInput->completer())) {
        auto* completer = m_tagInput->completer();
        auto* model = completer ? qobject_cast<QStringListModel*>(completer->model()) : nullptr;
        if (model) {
            model->setStringList(names);
        } else {
            completer = new QCompleter(m_tagInput);
            model = new QStringListModel(names, completer);
            completer->setModel(model);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            m_tagInput->setCompleter(completer);
        }
    }
    m_sidebarTags = names;
}

void HistoryWindow::showSideRows(const QList<SideRow>& rows)
{
    // The same rows as shown (a new record changes counts, seldom the tags):
    // only the counts change. Making the rows' widgets again would restyle
    // and lay out the whole sidebar.
    const bool sameRows = rows.size() == m_sideRows.size()
        && std::equal(
            rows.cbegin(), rows.cend(), m_sideRows.cbegin(), [](const SideRow& a, const SideRow& b) {
                return a.scope == b.scope && a.text == b.text && a.tag == b.tag && a.icon == b.icon;
            });
    if (sameRows) {
        qsizetype item = 0;
        for (const SideRow& row : rows) {
            if (row.scope == kSectionRow)
                continue;
            SideItem* side = m_sideItems.at(item++);
            if (side->count != row.count) {
                side->count = row.count;
                side->update();
            }
        }
        m_sideRows = rows;
        fitSidebarToRows();
        return;
    }
    ++m_sidebarBuilds;
    while (QLayoutItem* item = m_sidebarLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_sideItems.clear();
    for (const SideRow& row : rows) {
        if (row.scope == kSectionRow)
            addSideSection(row.text);
        else
            addSideRow(row.text, row.scope, row.count, row.tag, row.icon);
    }
    m_sidebarLayout->addStretch(1);
    m_sideRows = rows;
    fitSidebarToRows();
}

void HistoryWindow::fitSidebarToRows()
{
    int widest = 0;
    for (const SideItem* item : std::as_const(m_sideItems))
        widest = std::max(widest, item->neededWidth());
    for (const QLabel* section : m_sidebarContent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        widest = std::max(widest, section->sizeHint().width());
    const QMargins margins = m_sidebarLayout->contentsMargins();
    const int scrollBar = m_sidebar->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    constexpr int kNarrowest = 150;
    constexpr int kWidest = 380;
    m_sidebar->setMinimumWidth(
        std::clamp(widest + margins.left() + margins.right() + scrollBar, kNarrowest, kWidest));
}

void HistoryWindow::selectScope(qint32 scope, const QString& tag)
{
    m_scope = scope;
    m_scopeTag = tag;
    QString title;
    for (SideItem* item : std::as_const(m_sideItems)) {
        const bool on = item->property("scope").toInt() == scope && item->property("tag").toString() == tag;
        item->setChecked(on);
        if (on)
            title = item->text();
    }
    closeViewer();
    m_scopeTitle->setText(title.isEmpty() ? tr("全部") : title);
    applyFilter();
}

void HistoryWindow::tagMenu(const QString& tag, const QPoint& globalPos)
{
    if (!m_tagMenu)
        m_tagMenu = new MenuPanel(m_theme, this);
    m_tagMenu->setTheme(m_theme);
    MenuPanel::Item rename;
    rename.icon = IconRef { QStringLiteral("ed_tag") };
    rename.text = tr("重命名标签…");
    rename.id = QStringLiteral("tagRename");
    QPointer<HistoryWindow> self(this);
    rename.action = [self, tag] {
        if (!self)
            return;
        dialogs::askText(
            self, self->m_theme, tr("重命名标签"),
            tr("把标签「%1」改名为（改成已有的标签名 = 合并）：").arg(tag), tag,
            [self, tag](const std::optional<QString>& answer) {
                if (self && answer)
                    self->renameTag(tag, *answer);
            },
            self);
    };
    MenuPanel::Item remove;
    remove.icon = IconRef { QStringLiteral("ed_trash") };
    remove.text = tr("删除标签");
    remove.id = QStringLiteral("tagRemove");
    remove.danger = true;
    remove.action = [self, tag] {
        if (!self)
            return;
        dialogs::ConfirmOptions options;
        options.confirmText = tr("移除");
        options.destructive = true;
        options.confirmIsDefault = false;
        dialogs::confirm(
            self, self->m_theme, dialogs::Icon::Warning, tr("删除标签"),
            tr("从所有截图上移除标签「%1」吗？\n\n截图本身不会被删除。").arg(tag), options,
            [self, tag](bool ok) {
                if (self && ok)
                    self->removeTag(tag);
            },
            self);
    };
    m_tagMenu->setItems({ rename, remove });
    m_tagMenu->showAt(globalPos);
}

void HistoryWindow::renameTag(const QString& from, const QString& answer)
{
    const QString to = cleanTag(answer);
    if (to.isEmpty() || to == from)
        return;
    changeStore(
        [from, to](const QString& dir) { CaptureHistory(dir).renameTag(from, to); }, [this] { reload(); });
    if (m_scope == ScopeTag && m_scopeTag == from) {
        m_scopeTag = to;
        m_scopeTitle->setText(to);
    }
}

void HistoryWindow::removeTag(const QString& tag)
{
    changeStore(
        [tag](const QString& dir) { CaptureHistory(dir).renameTag(tag, QString()); }, [this] { reload(); });
    if (m_scope == ScopeTag && m_scopeTag == tag) {
        m_scope = ScopeAll;
        m_scopeTag.clear();
        m_scopeTitle->setText(tr("全部"));
    }
}

void HistoryWindow::setSidebarVisible(bool visible)
{
    m_sidebar->setVisible(visible);
    m_expandSidebar->setVisible(!visible);
    m_viewerExpandSidebar->setVisible(!visible);
    for (ShellBar* bar : { m_headerBar, m_viewerHeader }) {
        QMargins margins = bar->layout()->contentsMargins();
        margins.setLeft(18);
        bar->layout()->setContentsMargins(margins);
    }
    appSettings().setValue(QStringLiteral("history/sidebar"), visible);
    // Once the layout has settled: the rail follows the grid's new width.
    QTimer::singleShot(0, this, [this] {
        updateRail();
        if (m_zoom)
            m_zoom->update();
    });
}

void HistoryWindow::updateRail()
{
    m_railTimer.start();
}

void HistoryWindow::refreshRail()
{
    const bool show = m_model->days.size() >= 2 && m_pages->currentIndex() == 0;
    m_rail->setVisible(show);
    m_railPositions.clear();
    if (!show)
        return;
    m_grid->doItemsLayout();
    QScrollBar* bar = m_grid->verticalScrollBar();
    const double contentHeight = bar->maximum() + m_grid->viewport()->height();
    const int offset = bar->value();
    const QDate today = QDate::currentDate();
    QList<TimelineRail::Entry> marks;
    marks.reserve(m_model->days.size());
    for (const HistoryModel::Day& day : std::as_const(m_model->days)) {
        const double position = m_grid->visualRect(m_model->index(day.firstRow)).top() + offset;
        m_railPositions.append(position);
        const double fraction = std::clamp(position / std::max(1.0, contentHeight), 0.0, 1.0);
        QString label;
        if (day.date == today)
            label = tr("今天");
        else if (day.date == today.addDays(-1))
            label = tr("昨天");
        else
            label = QLocale().toString(day.date,
                day.date.year() == today.year() ? QStringLiteral("MM-dd ddd")
                                                : QStringLiteral("yyyy-MM-dd ddd"));
        marks.append({ fraction, tr("%1 · %2 张").arg(label).arg(day.count) });
    }
    m_rail->setEntries(marks);
    m_rail->place();
    updateRailActive();
}

void HistoryWindow::updateRailActive()
{
    if (m_railPositions.isEmpty())
        return;
    // The tops are those of each day's first tile, under its 40-px header:
    // a day is current once its header has reached the top of the view.
    const double top = m_grid->verticalScrollBar()->value() + 40.0;
    int active = 0;
    for (int i = 0; i < m_railPositions.size(); ++i) {
        if (m_railPositions.at(i) <= top)
            active = i;
        else
            break;
    }
    if (m_rail->current != active) {
        m_rail->current = active;
        m_rail->update();
    }
}

void HistoryWindow::buildBatchBar(QWidget* parent)
{
    m_batchBar = new BatchPill(m_theme, parent);
    const auto pillSeparator = [this] {
        auto* separator = new PillSep(m_batchBar);
        separator->color = m_theme.surfaceBorder;
        separator->setFixedSize(9, 18);
        return separator;
    };
    m_batchBar->setObjectName(QStringLiteral("historyBatchBar"));
    auto* row = static_cast<QHBoxLayout*>(m_batchBar->layout());
    m_batchCount = new QLabel(m_batchBar);
    m_batchCount->setObjectName(QStringLiteral("historyBatchCount"));
    m_batchCount->setProperty("role", QStringLiteral("title"));
    row->addWidget(m_batchCount);
    row->addWidget(pillSeparator());
    const auto button = [&](const QString& text, const char* name, const char* icon, bool iconOnly) {
        auto* b = new ActionButton(
            text, IconRef { QString::fromLatin1(icon) }, ActionButton::Ghost, m_theme, m_batchBar);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumHeight(32);
        b->iconOnly = iconOnly;
        b->setToolTip(text);
        b->updateGeometry();
        row->addWidget(b);
        return b;
    };
    auto* all = button(tr("全选"), "historyBatchAll", "ed_check", false);
    auto* tag = button(tr("加标签"), "historyBatchTag", "ed_tag", false);
    m_batchFavorite = button(tr("收藏"), "historyBatchFavorite", "ed_star", false);
    auto* share = button(tr("分享"), "historyBatchShare", "ed_cloud", false);
    row->addWidget(pillSeparator());
    auto* remove = button(tr("删除"), "historyBatchDelete", "ed_trash", false);
    row->addWidget(pillSeparator());
    auto* clear = button(tr("取消选择"), "historyBatchClear", "ed_close", true);
    m_batchBar->hide();
    connect(all, &QToolButton::clicked, this, [this] { m_grid->selectAll(); });
    connect(tag, &QToolButton::clicked, this, [this] {
        const QList<qint64> ids = selectedIds();
        QPointer<HistoryWindow> self(this);
        dialogs::askText(
            this, m_theme, tr("添加标签"), tr("给选中的 %1 张截图添加标签：").arg(ids.size()), QString(),
            [self, ids](const std::optional<QString>& answer) {
                if (self && answer)
                    self->addTag(ids, *answer);
            },
            this);
    });
    connect(m_batchFavorite, &QToolButton::clicked, this, [this] { toggleFavorite(selectedIds()); });
    connect(share, &QToolButton::clicked, this, [this] {
        const QList<HistoryRecord> list = recordsOf(selectedIds());
        if (!list.isEmpty())
            Q_EMIT shareRequested(list);
    });
    connect(remove, &QToolButton::clicked, this, [this] { deleteIds(selectedIds()); });
    connect(clear, &QToolButton::clicked, this, [this] { m_grid->clearSelection(); });
}

void HistoryWindow::updateBatchBar()
{
    const QList<qint64> ids = selectedIds();
    const bool show = !ids.isEmpty() && m_viewedId == 0;
    m_batchBar->setVisible(show);
    if (!show)
        return;
    m_batchCount->setText(tr("已选 %1 项").arg(ids.size()));
    // As stored now (the index is cached until it changes on disk), so a
    // change made elsewhere shows before the window reloads.
    const QList<HistoryRecord> selected = recordsOf(ids);
    const bool allFavorite
        = std::all_of(selected.cbegin(), selected.cend(), [](const HistoryRecord& r) { return r.favorite; });
    m_batchFavorite->setText(allFavorite ? tr("取消收藏") : tr("收藏"));
    m_batchFavorite->setToolTip(m_batchFavorite->text());
    m_batchFavorite->icon
        = IconRef { allFavorite ? QStringLiteral("ed_starFill") : QStringLiteral("ed_star") };
    m_batchFavorite->updateGeometry();
    m_batchFavorite->update();
}

} // namespace kivrel::ui
