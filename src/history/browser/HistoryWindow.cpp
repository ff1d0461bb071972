#include "history/browser/HistoryWindow.h"

#include "config/AppInfo.h"
#include "history/browser/HistoryDelegate.h"
#include "history/browser/HistoryGrid.h"
#include "history/browser/HistoryModel.h"
#include "history/browser/HistoryWidgets.h"
#include "history/browser/HistoryUploadsCard.h"
#include "history/browser/TimelineRail.h"
#include "history/browser/MediaPreview.h"
#include "history/browser/ZoomView.h"
#include "ui/ActionButton.h"
#include "ui/FieldWidth.h"
#include "ui/IconCache.h"
#include "ui/MenuPanel.h"
#include "ui/ModernSlider.h"
#include "ui/WindowBorder.h"
#include "ui/WindowButtons.h"
#include "ui/PanelStyle.h"
#include "ui/WidgetTree.h"
#include "ui/WindowChrome.h"

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kivrel::ui {

namespace {

// The window chrome's own buttons sit in the header's right end.
constexpr int kChromeButtonsWidth = 138;
// How long after the window is shown the hidden viewer page is prepared.
constexpr int kPrepareViewerDelayMs = 250;

} // namespace

HistoryWindow::HistoryWindow(const QString& historyDir, const Theme& theme, QWidget* parent)
    : QWidget(parent)
    , m_dir(historyDir)
    , m_theme(theme)
{
    setWindowTitle(tr("截图历史"));
    setAcceptDrops(true);
    setWindowFlag(Qt::FramelessWindowHint, true);
    setContentsMargins(0, 0, 0, 0);
    m_chrome = new WindowChrome(this, m_theme, 52, false);
    setObjectName(QStringLiteral("studioWindow"));
    setAttribute(Qt::WA_StyledBackground);
    // Wide enough for the header's search, sort and size controls beside a
    // sidebar in the longer translations.
    resize(1240, 720);
    m_infoPanelVisible = appSettings().value(QStringLiteral("history/infoPanel"), true).toBool();
    m_infoWidth = appSettings().value(QStringLiteral("history/infoWidth"), m_infoWidth).toInt();
    // The least width is the layout's: never so narrow that the header
    // squeezes its controls (the search field's hint, the sort button's
    // text) or the sidebar its rows, in the language shown.
    setMinimumHeight(540);
    build();
    restyle();
    if (m_chrome->buttons)
        m_chrome->buttons->raise();
    // The sidebar opens as the user last left it.
    if (!appSettings().value(QStringLiteral("history/sidebar"), true).toBool())
        setSidebarVisible(false);

    m_storePool = new QThreadPool(this);
    m_storePool->setMaxThreadCount(1);
    QDir().mkpath(m_dir);
    m_watcher.addPath(m_dir);
    m_reloadTimer.setSingleShot(true);
    m_reloadTimer.setInterval(300);
    connect(&m_reloadTimer, &QTimer::timeout, this, [this] { reloadAfterChange(false); });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { onDirectoryChanged(); });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { onDirectoryChanged(); });
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] { focusSearch(); });
    reload();
}

HistoryWindow::~HistoryWindow() = default;

void HistoryWindow::onDirectoryChanged()
{
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    m_reloadTimer.start();
}

void HistoryWindow::reloadAfterChange(bool waited)
{
    // A hidden window only notes the change; it reloads when shown.
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    // A change waits for one request at most: once it has waited, it is
    // shown even if another request has begun meanwhile.
    if (m_reloadHolds > 0 && !waited) {
        m_reloadHeld = true;
        return;
    }
    reload();
}

void HistoryWindow::holdReloads()
{
    ++m_reloadHolds;
}

void HistoryWindow::releaseReloads()
{
    m_reloadHolds = std::max(0, m_reloadHolds - 1);
    if (!m_reloadHeld)
        return;
    m_reloadHeld = false;
    // On the next turn, after the request's result has been handed on.
    QTimer::singleShot(0, this, [this] { reloadAfterChange(true); });
}

QColor HistoryWindow::contentColor() const
{
    return m_theme.dark ? m_theme.sunkenSurface : m_theme.surface;
}

QColor HistoryWindow::sidebarColor() const
{
    return m_theme.dark ? m_theme.surface : m_theme.sunkenSurface;
}

ActionButton* HistoryWindow::headerButton(
    const QString& text, const QString& icon, const QString& name, int size)
{
    auto* button = new ActionButton(text, IconRef { icon }, ActionButton::Ghost, m_theme);
    button->iconOnly = true;
    button->setToolTip(text);
    button->setObjectName(name);
    button->setFixedSize(size, size);
    button->updateGeometry();
    return button;
}

void HistoryWindow::build()
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(5);
    outer->addWidget(m_splitter);

    m_splitter->addWidget(buildSidebar());

    auto* right = new QWidget(m_splitter);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_headerStack = new QStackedWidget(right);
    m_headerStack->setFixedHeight(52);
    m_headerBar = new FlatBar(m_headerStack);
    m_headerBar->fill = contentColor();
    m_headerStack->addWidget(m_headerBar);
    column->addWidget(m_headerStack);

    auto* header = new QHBoxLayout(m_headerBar);
    header->setContentsMargins(18, 0, 16 + kChromeButtonsWidth, 0);
    header->setSpacing(10);
    m_expandSidebar = headerButton(
        tr("显示侧栏"), QStringLiteral("ed_sidebar"), QStringLiteral("historyExpandSidebar"), 34);
    m_expandSidebar->hide();
    connect(m_expandSidebar, &QToolButton::clicked, this, [this] { setSidebarVisible(true); });
    header->addWidget(m_expandSidebar);
    m_scopeTitle = new QLabel(tr("全部"), m_headerBar);
    m_scopeTitle->setObjectName(QStringLiteral("historyScopeTitle"));
    m_scopeTitle->setProperty("role", QStringLiteral("title"));
    m_scopeTitle->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700;"));
    m_scopeTitle->setTextFormat(Qt::PlainText);
    header->addWidget(m_scopeTitle);
    m_count = new QLabel(m_headerBar);
    m_count->setObjectName(QStringLiteral("historyCount"));
    m_count->setProperty("role", QStringLiteral("hint"));
    header->addWidget(m_count);
    header->addSpacing(8);
    m_sizeSlider = new ModernSlider(m_theme, m_headerBar);
    m_sizeSlider->setObjectName(QStringLiteral("historySizeSlider"));
    m_sizeSlider->setRange(150, 320);
    m_sizeSlider->setFixedWidth(120);
    m_sizeSlider->setToolTip(tr("缩略图大小"));
    m_sizeSlider->setValue(appSettings().value(QStringLiteral("history/tileWidth"), 204).toInt());
    header->addWidget(m_sizeSlider);
    header->addStretch(1);
    m_layoutButton
        = headerButton(tr("排列方式"), QStringLiteral("ed_layoutGrid"), QStringLiteral("historyLayout"), 34);
    header->addWidget(m_layoutButton);
    m_sortButton = new ActionButton(
        tr("最新在前"), IconRef { QStringLiteral("ed_chevronDown") }, ActionButton::Ghost, m_theme);
    m_sortButton->setObjectName(QStringLiteral("historySort"));
    m_sortButton->setToolTip(tr("最新在前"));
    header->addWidget(m_sortButton);
    // As wide as its hint in the language shown.
    constexpr int kSearchWidth = 280;
    constexpr int kWidestSearch = 380;
    m_search
        = new FittingLineEdit(kSearchWidth, kWidestSearch, FittingLineEdit::Fit::Placeholder, m_headerBar);
    m_search->setObjectName(QStringLiteral("historySearch"));
    m_search->setPlaceholderText(tr("搜索：文字、#标签、app:应用"));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(cachedIcon(IconRef { QStringLiteral("ed_search") }, m_theme.secondaryText, 18),
        QLineEdit::LeadingPosition);
    m_search->setFixedHeight(34);
    m_search->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    header->addWidget(m_search);

    m_pages = new QStackedWidget(right);
    m_pages->addWidget(buildCenter());
    m_pages->addWidget(buildViewer());
    column->addWidget(m_pages, 1);
    m_splitter->addWidget(right);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({ appSettings().value(QStringLiteral("history/sidebarWidth"), 184).toInt(), 900 });

    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = m_splitter->sizes();
        appSettings().setValue(QStringLiteral("history/sidebarWidth"), sizes.isEmpty() ? 0 : sizes.first());
        QTimer::singleShot(0, this, [this] { updateRail(); });
    });
    m_filterTimer.setSingleShot(true);
    m_filterTimer.setInterval(120);
    connect(&m_filterTimer, &QTimer::timeout, this, [this] { applyFilter(); });
    connect(m_search, &QLineEdit::textChanged, this, [this] { m_filterTimer.start(); });
    connect(m_layoutButton, &QToolButton::clicked, this, [this] {
        if (!m_layoutMenu)
            m_layoutMenu = new MenuPanel(m_theme, this);
        m_layoutMenu->setTheme(m_theme);
        const auto row = [this](const char* icon, const QString& text, const char* id, qint32 mode) {
            MenuPanel::Item item;
            item.icon = IconRef { QString::fromLatin1(icon) };
            item.text = text;
            item.id = QString::fromLatin1(id);
            item.checked = m_layoutMode == mode;
            item.action = [this, mode] { setLayoutMode(mode); };
            return item;
        };
        m_layoutMenu->setItems({ row("ed_layoutGrid", tr("网格"), "layoutGrid", 0),
            row("ed_layoutJustified", tr("等高行"), "layoutJustified", 1),
            row("ed_layoutList", tr("列表"), "layoutList", 2) });
        m_layoutMenu->toggleAt(m_layoutButton);
    });
    connect(m_sizeSlider, &QSlider::valueChanged, this, [this](int v) {
        m_delegate->tileWidth = std::clamp(v, 140, 360);
        relayoutGrid();
        appSettings().setValue(QStringLiteral("history/tileWidth"), v);
        updateRail();
    });
    connect(m_sortButton, &QToolButton::clicked, this, [this] {
        m_newestFirst = !m_newestFirst;
        const QString text = m_newestFirst ? tr("最新在前") : tr("最早在前");
        m_sortButton->setText(text);
        m_sortButton->setToolTip(text);
        m_sortButton->updateGeometry();
        applyFilter();
    });
}

void HistoryWindow::relayoutGrid()
{
    m_delegate->recomputeJustified();
    m_grid->doItemsLayout();
    m_grid->viewport()->update();
}

QWidget* HistoryWindow::buildCenter()
{
    auto* page = new QWidget;
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(10, 0, 4, 0);
    box->setSpacing(6);
    m_grid = new HistoryGrid(page);
    m_grid->setObjectName(QStringLiteral("historyGrid"));
    m_model = new HistoryModel(m_dir, this);
    m_delegate = new HistoryDelegate(m_model, m_theme, this);
    m_grid->delegate = m_delegate;
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(m_delegate);
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setMovement(QListView::Static);
    m_grid->setUniformItemSizes(false);
    m_grid->setSpacing(0);
    m_grid->setSelectionMode(QAbstractItemView::MultiSelection);
    m_grid->setMouseTracking(true);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->setDragEnabled(true);
    m_grid->setDragDropMode(QAbstractItemView::DragOnly);
    m_grid->exportFiles = [this](const QList<qint64>& ids) { return exportForDrag(ids); };
    m_grid->selectedIds = [this] { return selectedIds(); };
    m_grid->openIndex = [this](const QModelIndex& index) {
        if (const HistoryRecord* record = m_model->recordAtRow(index.row()))
            openViewer(record->id);
    };
    m_grid->tileMenu = [this](const QModelIndex& index, const QPoint& globalPos) {
        if (const HistoryRecord* record = m_model->recordAtRow(index.row()))
            tileMenu(record->id, globalPos);
    };
    // Tiles about to scroll in have their pictures read ahead, unless the
    // viewer, which reads ahead its own way, covers the grid.
    m_grid->rowsAhead = [this](const QList<int>& rows) {
        if (m_viewedId != 0 || (m_pages && m_pages->currentIndex() != 0))
            return;
        QList<HistoryRecord> ahead;
        for (const int row : rows) {
            if (const HistoryRecord* record = m_model->recordAtRow(row))
                ahead << *record;
        }
        m_model->readThumbnailsAhead(ahead);
    };
    m_grid->widthChanged = [this](int w) {
        m_delegate->viewWidth = std::max(w, 208) - 4;
        m_delegate->recomputeJustified();
    };
    m_delegate->tileWidth = std::clamp(m_sizeSlider->value(), 140, 360);
    int layout = appSettings().value(QStringLiteral("history/layout"), 0).toInt();
    if (layout != 1 && layout != 2)
        layout = 0;
    m_layoutMode = layout;
    m_delegate->layout = layout;
    m_layoutButton->icon = IconRef { layout == 1 ? QStringLiteral("ed_layoutJustified")
            : layout == 2                        ? QStringLiteral("ed_layoutList")
                                                 : QStringLiteral("ed_layoutGrid") };
    m_sizeSlider->setEnabled(layout != 2);
    box->addWidget(m_grid, 1);
    m_empty = new QLabel(page);
    m_empty->setObjectName(QStringLiteral("historyEmpty"));
    m_empty->setProperty("role", QStringLiteral("hint"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setTextFormat(Qt::PlainText);
    box->addWidget(m_empty, 1);
    buildBatchBar(page);
    buildTrashCard();

    m_rail = new TimelineRail(m_theme, page);
    m_rail->setObjectName(QStringLiteral("historyRail"));
    m_rail->hide();
    m_rail->onJump = [this](int day) { flashDay(day); };
    m_railTimer.setSingleShot(true);
    m_railTimer.setInterval(25);
    connect(&m_railTimer, &QTimer::timeout, this, [this] { refreshRail(); });
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateRailActive(); });
    // A tile the pointer rests on is rendered ahead of a click.
    m_prefetchTimer.setSingleShot(true);
    m_prefetchTimer.setInterval(150);
    connect(&m_prefetchTimer, &QTimer::timeout, this, [this] { prefetchRender(m_prefetchId); });
    connect(m_grid, &QAbstractItemView::entered, this, [this](const QModelIndex& index) {
        const HistoryRecord* record = m_model->recordAtRow(index.row());
        m_prefetchId = record ? record->id : 0;
        m_prefetchTimer.start();
    });
    connect(m_grid, &QAbstractItemView::viewportEntered, &m_prefetchTimer, &QTimer::stop);
    connect(
        m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { updateBatchBar(); });
    connect(
        m_delegate, &HistoryDelegate::favoriteClicked, this, [this](qint64 id) { toggleFavorite({ id }); });
    connect(m_delegate, &HistoryDelegate::shareClicked, this, [this](qint64 id) {
        const QList<HistoryRecord> list = recordsOf({ id });
        if (!list.isEmpty())
            Q_EMIT shareRequested(list);
    });
    return page;
}

void HistoryWindow::restyle()
{
    m_chrome->setTheme(m_theme);
    const auto c = [this](int index, double alpha = -1.0) {
        QColor colour = *m_theme.colorAt(index);
        if (alpha >= 0.0)
            colour.setAlphaF(float(alpha));
        return cssRgba(colour);
    };
    QString rules = QStringLiteral(
        "QLineEdit { background: %1; color: %2; border: 1px solid %4; border-radius: 10px; padding: 4px "
        "10px; "
        "font-size: 13px; selection-background-color: %3; }"
        "QLineEdit:focus { border: 1.5px solid %3; }"
        "QLineEdit#historySearch { background: %1; border: 1.5px solid %5; border-radius: 17px; padding: 4px "
        "12px; "
        "font-size: 13.5px; }"
        "QLineEdit#historySearch:focus { border: 1.5px solid %3; }"
        "QLineEdit#historyTagInput { background: transparent; border: 1px dashed %6; border-radius: 13px; "
        "padding: 0 10px; font-size: 12px; }"
        "QLineEdit#historyTagInput:focus { border: 1px solid %3; background: %1; }"
        "QLineEdit#historyNote { background: %1; border: 1px solid transparent; border-radius: 10px; "
        "padding: 0 12px; }"
        "QLineEdit#historyNote:focus { border: 1.5px solid %3; }"
        "QPlainTextEdit { background: %1; color: %2; border: 1px solid %4; border-radius: 10px; "
        "padding: 6px 8px 26px 8px; font-size: 12.5px; selection-background-color: %3; }"
        "QSplitter::handle { background: transparent; }"
        "QListView { background: transparent; border: none; outline: none; }"
        "QScrollBar::handle:vertical { background: %7; }"
        "QScrollBar::handle:vertical:hover { background: %8; }");
    rules = rules.arg(c(27), c(30), c(6), c(31, 0.28), c(31, 0.55), c(31, 0.5), c(31, 0.18), c(31, 0.4));
    setStyleSheet(QStringLiteral("QWidget#studioWindow { background: %1; }").arg(cssRgba(contentColor()))
        + panelStyleSheet(m_theme) + rules
        + QStringLiteral("QLabel#historyPreview { background: transparent; }"));
    m_headerBar->fill = contentColor();
    m_viewerHeader->fill = contentColor();
    m_headerBar->update();
    m_viewerHeader->update();
    for (FlatPanel* panel : { m_sidebar, m_infoPanel }) {
        panel->fill = sidebarColor();
        panel->line = m_theme.surfaceBorder;
        panel->update();
    }
    for (ShellBar* bar : descendantsOf<ShellBar>(m_sidebar)) {
        bar->fill = sidebarColor();
        bar->update();
    }
    giveTheme<ActionButton>(this, m_theme);
    giveTheme<SideItem>(this, m_theme);
    giveTheme<TagChip>(this, m_theme);
    giveTheme<ModernSlider>(this, m_theme);
    giveTheme<BatchPill>(this, m_theme);
    giveTheme<InsetCard>(this, m_theme);
    for (PillSep* w : descendantsOf<PillSep>(this)) {
        w->color = m_theme.surfaceBorder;
        w->update();
    }
    m_delegate->theme = m_theme;
    m_grid->viewport()->update();
    if (m_zoom)
        m_zoom->setTheme(m_theme);
    if (m_media)
        m_media->setTheme(m_theme);
    if (m_dragPill) {
        m_dragPill->theme = m_theme;
        m_dragPill->update();
    }
    m_rail->theme = m_theme;
    m_rail->update();
    if (m_ocrText) {
        m_ocrText->hint->setStyleSheet(QStringLiteral(
            "QLabel { color: %1; background: %2; border-radius: 9px; padding: 2px 8px; font-size: 11px; }")
                                           .arg(c(31), c(27, 0.92)));
    }
}

void HistoryWindow::applyTheme(const Theme& theme)
{
    m_theme = theme;
    restyle();
    // The viewer's rows, chips and uploads take their colours when filled.
    m_uploads->setTheme(theme);
    updateViewer();
}

void HistoryWindow::setOcrIndexEnabled(bool on)
{
    if (on == m_ocrIndexEnabled)
        return;
    m_ocrIndexEnabled = on;
    // An unchanged store keeps its records through the reload; the status
    // line still has to show or drop the index progress.
    if (!reload())
        showUsage();
}

void HistoryWindow::setSystemShareSupported(bool on)
{
    m_systemShareSupported = on;
    if (m_viewedId != 0)
        applyViewerKind(viewedRecord());
    else
        m_systemShareButton->setVisible(on);
}

void HistoryWindow::setSearchText(const QString& text)
{
    m_search->setText(text);
    m_filterTimer.stop();
    applyFilter();
}

void HistoryWindow::focusSearch()
{
    closeViewer();
    m_search->setFocus(Qt::OtherFocusReason);
    m_search->selectAll();
}

void HistoryWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateRail();
    if (m_viewedId != 0)
        QTimer::singleShot(0, this, [this] {
            if (m_zoom)
                m_zoom->update();
        });
}

void HistoryWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_stale = false;
    reload();
    Q_EMIT cloudStatusWanted();
    // After the grid's first paint, while the user looks for a record.
    if (!m_viewerPrepared) {
        m_viewerPrepared = true;
        QTimer::singleShot(kPrepareViewerDelayMs, this, [this] { prepareViewerPage(0); });
    }
}

} // namespace kivrel::ui
