#include "edit/window/EditWindow.h"

#include "capture/attributes/AttributeBar.h"
#include "capture/overlay/ToolbarWidget.h"
#include "config/AppInfo.h"
#include "config/ToolbarLayout.h"
#include "edit/BackgroundGenerator.h"
#include "edit/EditCanvas.h"
#include "edit/panel/BackgroundPanel.h"
#include "ui/ActionButton.h"
#include "ui/Dialogs.h"
#include "ui/PanelResizeHandle.h"
#include "ui/RailIconButton.h"
#include "ui/ShellBar.h"
#include "ui/ShellHeadBar.h"
#include "ui/ShellPanel.h"
#include "ui/StudioShell.h"
#include "ui/ToolTile.h"
#include "ui/WidgetTree.h"
#include "ui/WindowButtons.h"
#include "ui/WindowChrome.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSettings>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kivrel::ui {

namespace {

const QString kPanelWidthKey = QStringLiteral("edit/panelWidth");

struct RailEntry {
    EditWindow::Section section;
    const char* text;
    const char* icon;
};

constexpr RailEntry kRail[] = {
    { EditWindow::Annotate, QT_TRANSLATE_NOOP("kivrel::ui::EditWindow", "编辑"), "ed_edit" },
    { EditWindow::Crop, QT_TRANSLATE_NOOP("kivrel::ui::EditWindow", "裁剪"), "ed_crop" },
    { EditWindow::Background, QT_TRANSLATE_NOOP("kivrel::ui::EditWindow", "背景"), "ed_background" },
    { EditWindow::Stitch, QT_TRANSLATE_NOOP("kivrel::ui::EditWindow", "拼接"), "ed_stitch" },
};

} // namespace

EditWindow::EditWindow(const SettingsConfig& config, QWidget* parent)
    : QWidget(parent)
    , m_config(config)
    , m_theme(Theme::fromMode(config.theme))
{
    setWindowTitle(tr("图片编辑"));
    setAcceptDrops(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A studio window draws its own title band; the chrome adds the window
    // buttons at its right end and the resize edges.
    setWindowFlag(Qt::FramelessWindowHint, true);
    setContentsMargins(0, 0, 0, 0);
    m_chrome = new WindowChrome(this, m_theme, 52, false);
    setObjectName(QStringLiteral("studioWindow"));
    setAttribute(Qt::WA_StyledBackground);
    resize(1220, 780);
    setMinimumSize(820, 540);
    buildUi();
    restyle();
    setSection(Annotate);
    if (m_chrome->buttons)
        m_chrome->buttons->raise();
}

EditWindow::~EditWindow() = default;

QWidget* EditWindow::topBar() const
{
    return m_topBar;
}

QWidget* EditWindow::sideHeader() const
{
    return m_sideHeader;
}

void EditWindow::buildUi()
{
    m_canvas = new EditCanvas(this);
    m_canvas->annotations.markerSnapText = m_config.markerSnapText;

    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    m_grid->setColumnStretch(2, 1);
    m_grid->setRowStretch(1, 1);

    buildTopBar();
    buildSideHeader();

    m_sidePanel = new ShellPanel(this);
    m_sidePanel->edge = ShellPanel::Right;
    bool ok = false;
    const int stored = appSettings().value(kPanelWidthKey, kDefaultPanelWidth).toInt(&ok);
    m_panelWidth = std::clamp(ok ? stored : 0, kMinPanelWidth, kMaxPanelWidth);
    m_sidePanel->setFixedWidth(m_panelWidth);
    m_sidePanel->installEventFilter(this);
    auto* panelLayout = new QVBoxLayout(m_sidePanel);
    panelLayout->setContentsMargins(0, 0, 1, 0);
    m_pages = new QStackedWidget(m_sidePanel);
    panelLayout->addWidget(m_pages);

    m_toolsPage = buildToolsPanel();
    m_cropPage = buildCropPanel();
    m_backgroundPage = buildBackgroundPanel();
    m_stitchPage = buildStitchPanel();
    for (QWidget* page : { m_toolsPage, m_cropPage, m_backgroundPage, m_stitchPage }) {
        page->setObjectName(QStringLiteral("sidePanel"));
        m_pages->addWidget(page);
    }

    buildRail();

    m_grid->addWidget(m_sideHeader, 0, 0, 1, 2);
    m_grid->addWidget(m_topBar, 0, 2);
    m_grid->addWidget(m_rail, 1, 0);
    m_grid->addWidget(m_sidePanel, 1, 1);
    m_grid->addWidget(m_canvas, 1, 2);
    applyChromeLayout();

    m_resizeHandle = new PanelResizeHandle(this, 1);
    m_resizeHandle->colour = m_theme.accent;
    m_resizeHandle->onDrag
        = [this](int globalX) { setPanelWidth(globalX - m_sidePanel->mapToGlobal(QPoint(0, 0)).x()); };
    m_resizeHandle->onDragEnd = [this] { appSettings().setValue(kPanelWidthKey, m_panelWidth); };
    placePanelHandle();

    buildHud();
    connectCanvas();
}

void EditWindow::buildTopBar()
{
    m_topBar = new ShellBar(this);
    m_topBar->setFixedHeight(52);
    m_topLayout = new QHBoxLayout(m_topBar);
    m_topLayout->setContentsMargins(16, 0, 14 + kChromeButtonsWidth, 0);
    m_topLayout->setSpacing(6);
    m_topTitle = new QLabel(tr("图片编辑"), m_topBar);
    m_topTitle->setProperty("role", QStringLiteral("title"));
    m_topLayout->addWidget(m_topTitle);
    m_panelToggle = makeIconButton(tr("展开侧边栏"), "ed_sidebarOff", "editPanelToggle", m_topBar);
    connect(m_panelToggle, &QToolButton::clicked, this, [this] { setPanelVisible(true); });
    m_topLayout->addWidget(m_panelToggle);
    m_topLayout->addStretch(1);

    m_actionsBox = new QWidget(m_topBar);
    auto* actions = new QHBoxLayout(m_actionsBox);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(4);
    m_undo = makeIconButton(tr("撤销"), "ed_undo", "editUndo", m_actionsBox);
    connect(m_undo, &QToolButton::clicked, this, [this] { m_canvas->undo(); });
    m_redo = makeIconButton(tr("重做"), "ed_redo", "editRedo", m_actionsBox);
    connect(m_redo, &QToolButton::clicked, this, [this] { m_canvas->redo(); });
    actions->addWidget(m_undo);
    actions->addWidget(m_redo);
    actions->addSpacing(4);
    auto* divider = new QFrame(m_actionsBox);
    divider->setFixedSize(1, 20);
    divider->setProperty("role", QStringLiteral("hairline"));
    actions->addWidget(divider);
    actions->addSpacing(4);
    auto* pin = makeIconButton(tr("贴图"), "ed_pin", "editPin", m_actionsBox);
    connect(pin, &QToolButton::clicked, this, &EditWindow::outputPin);
    auto* upload = makeIconButton(tr("上传"), "ed_cloud", "editUpload", m_actionsBox);
    connect(upload, &QToolButton::clicked, this, &EditWindow::outputCloud);
    auto* save = makeIconButton(tr("保存"), "ed_save", "editSave", m_actionsBox);
    connect(save, &QToolButton::clicked, this, &EditWindow::outputSave);
    actions->addWidget(pin);
    actions->addWidget(upload);
    actions->addWidget(save);
    actions->addSpacing(4);
    auto* copy = new ActionButton(
        tr("复制"), IconRef { QStringLiteral("ed_copy") }, ActionButton::Primary, m_theme, m_actionsBox);
    copy->setObjectName(QStringLiteral("editCopy"));
    connect(copy, &QToolButton::clicked, this, &EditWindow::outputCopy);
    actions->addWidget(copy);
    m_topLayout->addWidget(m_actionsBox);

    m_cropActionsBox = new QWidget(m_topBar);
    auto* cropActions = new QHBoxLayout(m_cropActionsBox);
    cropActions->setContentsMargins(0, 0, 0, 0);
    cropActions->setSpacing(6);
    auto* cancel = new ActionButton(
        tr("取消"), IconRef { QStringLiteral("ed_close") }, ActionButton::Soft, m_theme, m_cropActionsBox);
    cancel->setObjectName(QStringLiteral("editCropCancel"));
    connect(cancel, &QToolButton::clicked, this, [this] { m_canvas->cancelCrop(); });
    auto* confirm = new ActionButton(
        tr("确认"), IconRef { QStringLiteral("ed_check") }, ActionButton::Primary, m_theme, m_cropActionsBox);
    confirm->setObjectName(QStringLiteral("editCropConfirm"));
    connect(confirm, &QToolButton::clicked, this, [this] { m_canvas->confirmCrop(); });
    cropActions->addWidget(cancel);
    cropActions->addWidget(confirm);
    m_cropActionsBox->hide();
    m_topLayout->addWidget(m_cropActionsBox);
    syncUndoRedo();
}

ActionButton* EditWindow::makeIconButton(
    const QString& text, const char* icon, const char* name, QWidget* parent)
{
    auto* button
        = new ActionButton(text, IconRef { QString::fromLatin1(icon) }, ActionButton::Ghost, m_theme, parent);
    button->iconOnly = true;
    button->setObjectName(QString::fromLatin1(name));
    button->updateGeometry();
    return button;
}

void EditWindow::buildSideHeader()
{
    m_sideHeader = new ShellHeadBar(this);
    m_sideHeader->setFixedHeight(52);
    m_sideHeader->bottomLine = true;
    m_sideHeader->lineInset = 14;
    auto* layout = new QHBoxLayout(m_sideHeader);
    layout->setContentsMargins(16, 0, 10, 0);
    layout->setSpacing(6);
    m_sideTitle = new QLabel(tr("图片编辑"), m_sideHeader);
    m_sideTitle->setProperty("role", QStringLiteral("title"));
    layout->addWidget(m_sideTitle);
    auto* collapse = makeIconButton(tr("收起侧边栏"), "ed_sidebar", "editSideCollapse", m_sideHeader);
    connect(collapse, &QToolButton::clicked, this, [this] { setPanelVisible(false); });
    layout->addWidget(collapse);
    layout->addStretch(1);
}

void EditWindow::buildRail()
{
    m_rail = new ShellPanel(this);
    m_rail->edge = ShellPanel::Right;
    m_rail->setFixedWidth(56);
    auto* layout = new QVBoxLayout(m_rail);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(2);
    for (const RailEntry& entry : kRail) {
        auto* button = new RailIconButton(
            tr(entry.text), IconRef { QString::fromLatin1(entry.icon) }, m_theme, m_rail);
        button->setProperty("section", int(entry.section));
        button->setObjectName(QStringLiteral("editRail%1").arg(int(entry.section)));
        const Section section = entry.section;
        connect(button, &QToolButton::clicked, this, [this, section] { onRailClicked(section); });
        // The generated backgrounds' context and code get ready on a thread
        // of their own once the user heads for the background page.
        if (section == Background)
            edit::prepareBackgroundsOnApproach(button);
        layout->addWidget(button, 0, Qt::AlignHCenter);
        m_railButtons.append(button);
    }
    layout->addStretch(1);
}

void EditWindow::onRailClicked(Section section)
{
    if (section != Crop && section == m_section) {
        setPanelVisible(!m_panelVisible);
        return;
    }
    m_panelVisible = true;
    setSection(section);
}

void EditWindow::connectCanvas()
{
    connect(m_canvas, &EditCanvas::zoomChanged, this, [this](double percent) {
        m_zoomLabel->setText(QStringLiteral("%1%").arg(qRound(percent)));
        layoutHud();
    });
    connect(m_canvas, &EditCanvas::historyChanged, this, [this] {
        syncUndoRedo();
        scheduleAutosave();
    });
    connect(&m_autosave, &QTimer::timeout, this, &EditWindow::autosaveRequested);
    connect(m_canvas, &EditCanvas::imageChanged, this, [this] {
        refreshGenerated();
        scheduleAutosave();
        const QImage& base = m_canvas->document.base;
        setStatusText(
            base.isNull() ? QString() : QStringLiteral("%1 × %2 px").arg(base.width()).arg(base.height()));
    });
    connect(m_canvas, &EditCanvas::backgroundChanged, this, [this] {
        refreshGenerated();
        scheduleAutosave();
        if (m_section == Background && m_backgroundPanel) {
            m_backgroundPanel->theme = m_theme;
            m_backgroundPanel->refresh();
        }
    });
    connect(m_canvas, &EditCanvas::layersChanged, this, [this] {
        refreshGenerated();
        scheduleAutosave();
        onLayersChanged();
    });
    connect(m_canvas, &EditCanvas::annotationActivated, this, [this] { onAnnotationActivated(); });
    connect(
        m_canvas, &EditCanvas::flattenRequired, this, [this] { askToFlatten([this] { setSection(Crop); }); });
    connect(m_canvas, &EditCanvas::toolChanged, this, &EditWindow::onToolChanged);
    connect(m_canvas, &EditCanvas::modeChanged, this, &EditWindow::onModeChanged);
    connect(m_canvas, &EditCanvas::toast, this, &EditWindow::setStatusText);
}

void EditWindow::setPanelWidth(int width)
{
    width = std::clamp(width, kMinPanelWidth, kMaxPanelWidth);
    if (width == m_panelWidth)
        return;
    m_panelWidth = width;
    m_sidePanel->setFixedWidth(width);
    if (m_attributeBar)
        m_attributeBar->setFlowWidth(width - 50);
    reflowTools();
    placePanelHandle();
    m_canvas->fitToView();
}

void EditWindow::placePanelHandle()
{
    if (!m_resizeHandle)
        return;
    if (!m_panelVisible) {
        m_resizeHandle->hide();
        return;
    }
    const bool shown = m_sidePanel->isVisibleTo(this);
    m_resizeHandle->setVisible(shown);
    if (!shown)
        return;
    const QRect panel = m_sidePanel->geometry();
    const int right = panel.x() + panel.width() - 1;
    m_resizeHandle->setGeometry(right - 3, panel.y(), 8, panel.height());
    m_resizeHandle->raise();
}

void EditWindow::setPanelVisible(bool visible)
{
    m_panelVisible = visible;
    syncChrome();
    m_canvas->fitToView();
}

void EditWindow::syncChrome()
{
    for (RailIconButton* button : std::as_const(m_railButtons))
        button->setChecked(m_panelVisible && button->property("section").toInt() == int(m_section));
    applyChromeLayout();
}

void EditWindow::applyChromeLayout()
{
    m_sideHeader->setVisible(m_panelVisible);
    m_sidePanel->setVisible(m_panelVisible);
    m_topTitle->setVisible(!m_panelVisible);
    m_panelToggle->setVisible(!m_panelVisible);
    const int wantedSpan = m_panelVisible ? 1 : 3;
    const int wantedColumn = m_panelVisible ? 2 : 0;
    const int index = m_grid->indexOf(m_topBar);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    if (index >= 0)
        m_grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    if (index < 0 || column != wantedColumn || columnSpan != wantedSpan) {
        m_grid->removeWidget(m_topBar);
        m_grid->addWidget(m_topBar, 0, wantedColumn, 1, wantedSpan);
    }
    placePanelHandle();
}

void EditWindow::setSection(Section section)
{
    if (m_sectionEntered && section == m_section && m_pages->currentIndex() == int(section)) {
        syncChrome();
        return;
    }
    if (m_sectionEntered && section == Crop && !m_canvas->document.layers.isEmpty()) {
        syncChrome();
        askToFlatten([this] { setSection(Crop); });
        return;
    }
    m_sectionEntered = true;
    m_section = section;
    if (section != Crop) {
        if (section != Stitch && m_canvas->mode == EditCanvas::Crop)
            m_canvas->cancelCrop();
        m_canvas->setMode(section == Stitch ? EditCanvas::Stitch : EditCanvas::Annotate);
        m_canvas->backgroundDrag = section == Background;
        if (section == Background) {
            m_canvas->setTool(ToolType::None);
            m_pages->setCurrentIndex(int(Background));
            rebuildBackgroundPanel();
        } else {
            m_pages->setCurrentIndex(int(section));
        }
    } else {
        m_canvas->startCrop();
        m_canvas->backgroundDrag = false;
        m_pages->setCurrentIndex(int(Crop));
    }
    syncChrome();
    m_canvas->fitToView();
}

void EditWindow::onModeChanged()
{
    const bool cropping = m_canvas->mode == EditCanvas::Crop;
    m_actionsBox->setVisible(!cropping);
    m_cropActionsBox->setVisible(cropping);
    if (cropping && m_section != Crop)
        setSection(Crop);
    else if (!cropping && m_section == Crop)
        setSection(Annotate);
    updateStyleSection();
}

void EditWindow::onAnnotationActivated()
{
    if (!m_panelVisible)
        setPanelVisible(true);
    if (m_section != Annotate)
        setSection(Annotate);
    else
        syncChrome();
}

void EditWindow::askToFlatten(std::function<void()> then)
{
    if (m_flattenOpen)
        return;
    m_flattenOpen = true;
    dialogs::ConfirmOptions options;
    options.confirmText = tr("合并");
    options.cancelText = tr("留在拼接");
    options.confirmIsDefault = true;
    dialogs::confirm(
        this, m_theme, dialogs::Icon::Question, tr("先合并成一张图片"),
        tr("裁剪和旋转要先把拼接的图片合并成一张图片，图片之间的空隙会变成透明。合并后就不能再单独调整每张图"
           "的位置和大小了。"),
        options,
        [this, then = std::move(then)](bool ok) {
            m_flattenOpen = false;
            if (!ok) {
                syncChrome();
                return;
            }
            m_canvas->flattenLayers();
            if (then)
                then();
        },
        this);
}

int EditWindow::toolColumnsFor(int width) const
{
    if (width < 226)
        return 3;
    return std::min((width - 22) / 68, 6);
}

void EditWindow::populateTools()
{
    for (ToolTile* tile : std::as_const(m_tiles)) {
        m_toolsLayout->removeWidget(tile);
        tile->hide();
        tile->deleteLater();
    }
    m_tiles.clear();
    const QList<ToolbarToolEntry> entries = toolbar_layout::parse(m_config.toolbarConfig);
    QList<ToolType> tools;
    for (const bool visible : { true, false }) {
        for (const ToolbarToolEntry& entry : entries) {
            if (entry.visible != visible)
                continue;
            if (entry.id == ToolType::Ocr || entry.id == ToolType::Record
                || entry.id == ToolType::LongScreenshot)
                continue;
            tools.append(entry.id);
        }
    }
    const ToolType current = m_canvas->annotations.tool;
    for (int i = 0; i < tools.size(); ++i) {
        const ToolType tool = tools.at(i);
        auto* tile = new ToolTile(ToolbarWidget::labelFor(tool), tool, m_toolsGrid);
        tile->theme = m_theme;
        tile->setProperty("kivrelTool", int(tool));
        tile->setChecked(current != ToolType::None && ToolbarWidget::representativeOf(current) == tool);
        connect(tile, &QToolButton::clicked, this, [this, tool] {
            m_canvas->setTool(
                ToolbarWidget::representativeOf(m_canvas->annotations.tool) == tool ? ToolType::None : tool);
        });
        m_tiles.append(tile);
        m_toolsLayout->addWidget(tile, i / m_toolColumns, i % m_toolColumns);
        tile->show();
    }
}

void EditWindow::reflowTools()
{
    const int columns = toolColumnsFor(m_panelWidth);
    if (columns == m_toolColumns || !m_toolsLayout)
        return;
    m_toolColumns = columns;
    for (ToolTile* tile : std::as_const(m_tiles))
        m_toolsLayout->removeWidget(tile);
    for (int i = 0; i < m_tiles.size(); ++i)
        m_toolsLayout->addWidget(m_tiles.at(i), i / columns, i % columns);
}

void EditWindow::onToolChanged(ToolType tool)
{
    for (ToolTile* tile : std::as_const(m_tiles)) {
        const QSignalBlocker block(tile);
        tile->setChecked(tool != ToolType::None
            && int(ToolbarWidget::representativeOf(tool)) == tile->property("kivrelTool").toInt());
        tile->update();
    }
    m_attributeBar->setTool(tool);
    updateStyleSection();
}

void EditWindow::applyConfig(const SettingsConfig& config)
{
    const bool toolbarChanged = config.toolbarConfig != m_config.toolbarConfig;
    m_config = config;
    m_canvas->annotations.markerSnapText = config.markerSnapText;
    m_theme = Theme::fromMode(config.theme);
    if (toolbarChanged && m_toolsGrid)
        populateTools();
    restyle();
}

void EditWindow::setTheme(const Theme& theme)
{
    m_theme = theme;
    restyle();
}

void EditWindow::restyle()
{
    m_chrome->setTheme(m_theme);
    m_canvas->setTheme(m_theme);
    m_attributeBar->setTheme(m_theme);
    styleStudioShell({ this, m_topBar, m_sideHeader, { m_rail, m_sidePanel } }, m_theme);
    m_resizeHandle->colour = m_theme.accent;
    m_resizeHandle->update();
    giveTheme<ToolTile>(this, m_theme);
    if (m_section == Background)
        rebuildBackgroundPanel();
    update();
}

bool EditWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sidePanel) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            QTimer::singleShot(0, this, [this] { placePanelHandle(); });
            break;
        default:
            break;
        }
    } else if (watched == m_canvas && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) {
        layoutHud();
    }
    return QWidget::eventFilter(watched, event);
}

void EditWindow::keyPressEvent(QKeyEvent* event)
{
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (command) {
        const bool editing = m_canvas->editingText || m_canvas->editingSequence;
        switch (event->key()) {
        case Qt::Key_C:
            if (!editing) {
                outputCopy();
                return;
            }
            break;
        case Qt::Key_W:
            close();
            return;
        case Qt::Key_S:
            outputSave();
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

void EditWindow::closeEvent(QCloseEvent* event)
{
    flushAutosave();
    Q_EMIT closed();
    QWidget::closeEvent(event);
}

void EditWindow::flushAutosave()
{
    if (!m_autosave.isActive())
        return;
    m_autosave.stop();
    Q_EMIT autosaveRequested();
}

} // namespace kivrel::ui
