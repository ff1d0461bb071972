// The step editor's face: the widget tree, its styling, the tool tiles, the
// floating zoom controls and status pill, the collapsible list, the
// title-and-description panel and the wiring of the canvas.

#include "steps/editor/StepEditorWindow.h"
#include "steps/editor/StepCoverPreview.h"

#include "capture/attributes/AttributeBar.h"
#include "capture/overlay/ToolbarWidget.h"
#include "config/AppInfo.h"
#include "config/ToolbarLayout.h"
#include "steps/StepTitles.h"
#include "edit/EditCanvas.h"
#include "edit/window/EditWindow.h"
#include "steps/editor/StepFormatBar.h"
#include "steps/editor/StepListView.h"
#include "steps/editor/StepNotePreview.h"
#include "ui/MenuPanel.h"
#include "ui/ActionButton.h"
#include "ui/BusyCard.h"
#include "ui/MenuPanel.h"
#include "ui/GroupCard.h"
#include "ui/PanelBuilders.h"
#include "ui/PanelResizeHandle.h"
#include "ui/PanelStyle.h"
#include "ui/ShellBar.h"
#include "ui/ShellPanel.h"
#include "ui/StudioCard.h"
#include "ui/ToggleSwitch.h"
#include "ui/ToolTile.h"
#include "ui/WidgetTree.h"
#include "ui/WindowChrome.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace kivrel::ui {

namespace {

const QString kTextPanelHeightKey = QStringLiteral("steps/textPanelHeight");

} // namespace

ActionButton* StepEditorWindow::makeButton(
    const QString& text, const char* glyph, int variant, bool iconOnly, QWidget* parent)
{
    auto* button = new ActionButton(
        text, IconRef { QString::fromLatin1(glyph) }, ActionButton::Variant(variant), theme, parent);
    button->iconOnly = iconOnly;
    if (iconOnly)
        button->setToolTip(text);
    button->updateGeometry();
    return button;
}

QWidget* StepEditorWindow::textPanelWidget() const
{
    return textPanel;
}

QWidget* StepEditorWindow::zoomControls() const
{
    return zoomHud;
}

void StepEditorWindow::buildUi()
{
    m_canvas = new EditCanvas(this);
    m_canvas->annotations.markerSnapText = config.markerSnapText;

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildListCard());

    auto* centreColumn = new QWidget(this);
    auto* column = new QVBoxLayout(centreColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildTopBar(column);
    column->addWidget(buildCenter(), 1);
    row->addWidget(centreColumn, 1);

    sidePanel = new ShellPanel(this);
    sidePanel->edge = ShellPanel::Left;
    sidePanel->setFixedWidth(304);
    auto* sideLayout = new QVBoxLayout(sidePanel);
    sideLayout->setContentsMargins(1, 0, 0, 0);
    sideStack = new QStackedWidget(sidePanel);
    sideStack->addWidget(buildToolsPanel());
    sideStack->addWidget(buildCoverPanel());
    sideLayout->addWidget(sideStack);
    row->addWidget(sidePanel);

    connectCanvas();
    m_canvas->installEventFilter(this);
    centerStack->installEventFilter(this);
}

QWidget* StepEditorWindow::buildListCard()
{
    listCard = new ShellPanel(this);
    listCard->edge = ShellPanel::Right;
    listCard->setFixedWidth(312);
    auto* layout = new QVBoxLayout(listCard);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The window buttons sit at the window's right end, so the list header
    // needs no room kept for them.
    listHeader = new ShellBar(listCard);
    listHeader->setFixedHeight(52);
    auto* header = new QHBoxLayout(listHeader);
    header->setContentsMargins(16, 0, 12, 0);
    header->addStretch(1);
    ActionButton* hideList
        = makeButton(tr("收起步骤列表"), "ed_sidebar", ActionButton::Ghost, true, listHeader);
    hideList->setObjectName(QStringLiteral("hideStepList"));
    hideList->setFixedSize(34, 34);
    connect(hideList, &QToolButton::clicked, this, [this] { setNavVisible(false); });
    header->addWidget(hideList);
    layout->addWidget(listHeader);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(18, 0, 10, 4);
    titleRow->setSpacing(2);
    titleRow->addWidget(roleLabel(tr("步骤"), "title", listCard));
    titleRow->addStretch(1);
    structUndoButton = makeButton(tr("撤销步骤操作"), "ed_undo", ActionButton::Ghost, true, listCard);
    structRedoButton = makeButton(tr("重做步骤操作"), "ed_redo", ActionButton::Ghost, true, listCard);
    addButton = makeButton(tr("添加步骤"), "ed_plus", ActionButton::Soft, true, listCard);
    addButton->setObjectName(QStringLiteral("addStep"));
    structUndoButton->setObjectName(QStringLiteral("structUndo"));
    structRedoButton->setObjectName(QStringLiteral("structRedo"));
    connect(structUndoButton, &QToolButton::clicked, this, [this] { undoStructure(); });
    connect(structRedoButton, &QToolButton::clicked, this, [this] { redoStructure(); });
    buildAddMenu();
    connect(addButton, &QToolButton::clicked, this, [this] { addMenu->toggleAt(addButton, 1); });
    titleRow->addWidget(structUndoButton);
    titleRow->addWidget(structRedoButton);
    importButton = makeButton(tr("从其他指南导入…"), "ed_folder", ActionButton::Ghost, true, listCard);
    importButton->setObjectName(QStringLiteral("importSteps"));
    connect(importButton, &QToolButton::clicked, this, &StepEditorWindow::promptImport);
    titleRow->addWidget(importButton);
    titleRow->addWidget(addButton);
    layout->addLayout(titleRow);

    auto* coverBox = new QHBoxLayout;
    coverBox->setContentsMargins(10, 0, 10, 8);
    coverBox->addWidget(buildCoverRow(listCard));
    layout->addLayout(coverBox);

    auto* listBox = new QVBoxLayout;
    listBox->setContentsMargins(8, 0, 4, 8);
    m_list = new StepListView(listCard);
    m_list->setObjectName(QStringLiteral("stepList"));
    listBox->addWidget(m_list);
    layout->addLayout(listBox, 1);

    connect(m_list, &StepListView::currentStepChanged, this, [this](const QString& id) {
        const int index = indexOfId(id);
        if (index >= 0 && index != currentIndex)
            selectStep(index);
    });
    connect(m_list, &StepListView::orderChanged, this, &StepEditorWindow::reorderSteps);
    connect(m_list, &StepListView::hideToggled, this, [this](const QString& id) {
        if (const steps::Step* step = stepAt(indexOfId(id)))
            setStepHidden(id, !step->hidden);
    });
    connect(m_list, &StepListView::subRequested, this, &StepEditorWindow::setStepSub);
    connect(m_list, &StepListView::deleteRequested, this, &StepEditorWindow::deleteStep);
    connect(m_list, &StepListView::duplicateRequested, this,
        [this](const QString& id) { duplicateStep(indexOfId(id)); });
    connect(m_list, &StepListView::insertNoteRequested, this,
        [this](const QString& afterId) { insertNoteAfter(indexOfId(afterId), steps::Callout::Plain); });
    connect(m_list, &StepListView::insertCalloutRequested, this, [this](const QString& afterId, int kind) {
        insertNoteAfter(indexOfId(afterId), steps::Callout(kind));
    });
    connect(m_list, &StepListView::calloutRequested, this,
        [this](const QString& id, int kind) { setStepCallout(id, steps::Callout(kind)); });
    return listCard;
}

void StepEditorWindow::buildAddMenu()
{
    addMenu = new MenuPanel(theme, this);
    addMenu->setObjectName(QStringLiteral("addStepMenu"));
    QList<MenuPanel::Item> items;
    const auto add = [&items](const char* glyph, const QString& text, std::function<void()> action) {
        MenuPanel::Item item;
        item.icon = IconRef { QString::fromLatin1(glyph) };
        item.text = text;
        item.action = std::move(action);
        items.append(item);
        return &items.last();
    };
    add("ed_text", tr("文字步骤"), [this] { insertNoteAfter(currentIndex, steps::Callout::Plain); });
    add("ed_tip", tr("提示"), [this] { insertNoteAfter(currentIndex, steps::Callout::Tip); });
    add("ed_warning", tr("警告"), [this] { insertNoteAfter(currentIndex, steps::Callout::Warning); });
    add("ed_info", tr("备注"), [this] { insertNoteAfter(currentIndex, steps::Callout::Note); });
    add("ed_clipboard", tr("粘贴剪贴板里的图片"), [this] { pasteImageStep(); })->separatorBefore = true;
    add("ed_addImage", tr("选择图片文件…"), [this] { chooseImageStep(); });
    addMenu->setItems(items);
}

void StepEditorWindow::buildTopBar(QVBoxLayout* column)
{
    topBar = new ShellBar(this);
    topBar->setFixedHeight(52);
    auto* layout = new QHBoxLayout(topBar);
    layout->setContentsMargins(16, 0, 14, 0);
    layout->setSpacing(6);
    showListButton = makeButton(tr("显示步骤列表"), "ed_sidebarOff", ActionButton::Ghost, true, topBar);
    showListButton->setObjectName(QStringLiteral("showStepList"));
    showListButton->hide();
    connect(showListButton, &QToolButton::clicked, this, [this] { setNavVisible(true); });
    layout->addWidget(showListButton);
    docTitleEdit = new QLineEdit(topBar);
    docTitleEdit->setObjectName(QStringLiteral("docTitle"));
    docTitleEdit->setPlaceholderText(tr("文档标题"));
    docTitleEdit->setMinimumWidth(180);
    docTitleEdit->setMaximumWidth(420);
    connect(docTitleEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        pushUndo(QStringLiteral("doc-title"));
        doc.title = text;
        setWindowTitle(tr("操作指南 - %1").arg(text));
        refreshCoverPreview();
        scheduleSave();
    });
    layout->addWidget(docTitleEdit);
    countLabel = roleLabel(QString(), "hint", topBar);
    layout->addWidget(countLabel);
    layout->addStretch(1);

    actionsBox = new QWidget(topBar);
    auto* actions = new QHBoxLayout(actionsBox);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(4);
    undoButton = makeButton(tr("撤销标注"), "ed_undo", ActionButton::Ghost, true, actionsBox);
    undoButton->setObjectName(QStringLiteral("stepUndo"));
    redoButton = makeButton(tr("重做标注"), "ed_redo", ActionButton::Ghost, true, actionsBox);
    redoButton->setObjectName(QStringLiteral("stepRedo"));
    undoButton->setEnabled(false);
    redoButton->setEnabled(false);
    connect(undoButton, &QToolButton::clicked, this, &StepEditorWindow::doUndo);
    connect(redoButton, &QToolButton::clicked, this, &StepEditorWindow::doRedo);
    // The top bar's undo acts where the focus is: typing in a text field,
    // else the canvas.
    connect(qApp, &QApplication::focusChanged, this, [this] { syncTopUndoButtons(); });
    actions->addWidget(undoButton);
    actions->addWidget(redoButton);
    actions->addSpacing(4);
    auto* divider = new QFrame(actionsBox);
    divider->setFixedSize(1, 20);
    divider->setProperty("role", QStringLiteral("hairline"));
    actions->addWidget(divider);
    actions->addSpacing(4);
    exportButton = makeButton(tr("导出"), "ed_export", ActionButton::Primary, false, actionsBox);
    exportButton->dropDown = true;
    exportButton->setObjectName(QStringLiteral("exportSteps"));
    actions->addWidget(exportButton);
    layout->addWidget(actionsBox);

    cropBox = new QWidget(topBar);
    auto* crop = new QHBoxLayout(cropBox);
    crop->setContentsMargins(0, 0, 0, 0);
    crop->setSpacing(6);
    ActionButton* cancel = makeButton(tr("取消"), "ed_close", ActionButton::Soft, false, cropBox);
    connect(cancel, &QToolButton::clicked, this, [this] { m_canvas->cancelCrop(); });
    crop->addWidget(cancel);
    cropConfirmButton = makeButton(tr("确认"), "ed_check", ActionButton::Primary, false, cropBox);
    cropConfirmButton->setObjectName(QStringLiteral("confirmCrop"));
    connect(cropConfirmButton, &QToolButton::clicked, this, &StepEditorWindow::confirmCropForCurrent);
    crop->addWidget(cropConfirmButton);
    cropBox->hide();
    layout->addWidget(cropBox);
    column->addWidget(topBar);
}

QWidget* StepEditorWindow::buildCenter()
{
    auto* centre = new QWidget(this);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    centerStack = new QStackedWidget(centre);
    centerStack->addWidget(m_canvas);
    notePreview = new StepNotePreview(theme, centerStack);
    centerStack->addWidget(notePreview);
    centerStack->addWidget(coverPreview);
    hintLabel = roleLabel(tr("这是一个文字步骤：在下面填写标题和说明即可。"), "hint", centerStack);
    hintLabel->setAlignment(Qt::AlignCenter);
    hintLabel->setObjectName(QStringLiteral("stepHint"));
    centerStack->addWidget(hintLabel);
    column->addWidget(centerStack, 1);

    zoomHud = new StudioCard(m_canvas);
    zoomHud->setObjectName(QStringLiteral("stepZoomHud"));
    zoomHud->theme = theme;
    zoomHud->radius = 20;
    auto* hud = new QHBoxLayout(zoomHud);
    hud->setContentsMargins(6, 5, 6, 5);
    hud->setSpacing(2);
    ActionButton* zoomOut = makeButton(tr("缩小"), "ed_minus", ActionButton::Ghost, true, zoomHud);
    connect(zoomOut, &QToolButton::clicked, this, [this] { m_canvas->zoomBy(0.8); });
    hud->addWidget(zoomOut);
    zoomLabel = roleLabel(QStringLiteral("100%"), "body", zoomHud);
    zoomLabel->setObjectName(QStringLiteral("stepZoomLabel"));
    zoomLabel->setAlignment(Qt::AlignCenter);
    zoomLabel->setMinimumWidth(46);
    hud->addWidget(zoomLabel);
    ActionButton* zoomIn = makeButton(tr("放大"), "ed_plus", ActionButton::Ghost, true, zoomHud);
    connect(zoomIn, &QToolButton::clicked, this, [this] { m_canvas->zoomBy(1.25); });
    hud->addWidget(zoomIn);
    ActionButton* fit = makeButton(tr("适应窗口"), "ed_fit", ActionButton::Ghost, true, zoomHud);
    connect(fit, &QToolButton::clicked, this, [this] { m_canvas->fitToView(); });
    hud->addWidget(fit);
    zoomHud->resize(zoomHud->sizeHint());

    // Over the whole centre page, so that a message shows over a text
    // step's card and the hints too.
    statusPill = roleLabel(QString(), "pill", centre);
    statusPill->setObjectName(QStringLiteral("stepStatus"));
    statusPill->setTextFormat(Qt::PlainText);
    statusPill->hide();

    buildTextPanel(column);
    return centre;
}

QWidget* StepEditorWindow::buildToolsPanel()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("sidePanel"));
    QVBoxLayout* content = makePanelPage(page, tr("标注"), theme, QString());
    // The window buttons sit over the side panel's top right corner.
    if (QLayoutItem* header = page->layout()->itemAt(0); header && header->widget()) {
        QMargins margins = header->widget()->layout()->contentsMargins();
        margins.setRight(margins.right() + EditWindow::kChromeButtonsWidth);
        header->widget()->layout()->setContentsMargins(margins);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    cropButton = makeButton(tr("裁剪"), "ed_crop", ActionButton::Soft, false, page);
    markerButton = makeButton(tr("重置点击标记"), "ed_reset", ActionButton::Soft, false, page);
    for (ActionButton* button : { cropButton, markerButton }) {
        button->setMinimumHeight(36);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(button);
    }
    content->addLayout(buttons);
    cropButton->setObjectName(QStringLiteral("cropStep"));
    markerButton->setObjectName(QStringLiteral("resetMarker"));
    connect(cropButton, &QToolButton::clicked, this, &StepEditorWindow::startCropForCurrent);
    connect(markerButton, &QToolButton::clicked, this, &StepEditorWindow::resetClickMarker);
    blurAllButton = makeButton(tr("打码应用到所有步骤"), "ed_auto", ActionButton::Soft, false, page);
    blurAllButton->setObjectName(QStringLiteral("blurAllSteps"));
    blurAllButton->setMinimumHeight(36);
    blurAllButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    blurAllButton->setToolTip(
        tr("先在当前步骤上用「马赛克」框住要遮住的内容，再点这里：其它步骤的同一位置也会被打码。"));
    content->addWidget(blurAllButton);
    connect(blurAllButton, &QToolButton::clicked, this, [this] { applyBlurToAllSteps(nullptr); });

    content->addWidget(makeSectionLabel(tr("工具"), theme, page));
    toolGrid = new QWidget(page);
    toolGrid->setObjectName(QStringLiteral("stepToolGrid"));
    toolLayout = new QGridLayout(toolGrid);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    toolLayout->setSpacing(6);
    populateTools();
    content->addWidget(toolGrid);

    styleHeader = makeSectionLabel(tr("样式"), theme, page);
    content->addWidget(styleHeader);
    styleCard = new GroupCard(theme, page);
    styleCard->layout->setContentsMargins(10, 10, 10, 10);
    attributeBar = new AttributeBar(&m_canvas->annotations, styleCard, 254);
    styleCard->layout->addWidget(attributeBar);
    content->addWidget(styleCard);
    content->addStretch(1);
    updateStyleSection();

    connect(attributeBar, &AttributeBar::toolVariantChanged, this,
        [this](ToolType tool) { m_canvas->setTool(tool); });
    connect(attributeBar, &AttributeBar::attributesChanged, this, [this] {
        // The tool keeps what was chosen for it, in this editor and the next.
        m_canvas->keepToolStyle();
        attributeBar->setTool(m_canvas->annotations.tool);
        if (m_canvas->editingText || m_canvas->editingSequence)
            m_canvas->positionEditor();
        m_canvas->requestSmartEraseUpdate();
        m_canvas->update();
    });
    connect(attributeBar, &AttributeBar::previewChanged, this, [this] {
        if (m_canvas->editingText || m_canvas->editingSequence)
            m_canvas->positionEditor();
        m_canvas->update();
    });
    return page;
}

void StepEditorWindow::buildTextPanel(QVBoxLayout* column)
{
    textPanel = new ShellPanel(this);
    textPanel->setObjectName(QStringLiteral("stepTextPanel"));
    textPanel->edge = ShellPanel::Top;
    auto* layout = new QVBoxLayout(textPanel);
    layout->setContentsMargins(16, 8, 12, 12);
    layout->setSpacing(6);

    auto* header = new QWidget(textPanel);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(4);
    headerRow->addWidget(roleLabel(tr("标题与说明"), "section", header));
    headerRow->addStretch(1);
    textPanelToggle = makeButton(tr("收起标题与说明"), "ed_chevronDown", ActionButton::Ghost, true, header);
    textPanelToggle->setObjectName(QStringLiteral("textPanelToggle"));
    textPanelToggle->setFixedSize(26, 26);
    connect(textPanelToggle, &QToolButton::clicked, this, [this] { setTextPanelOpen(!textPanelOpen); });
    headerRow->addWidget(textPanelToggle);
    layout->addWidget(header);

    textContent = new QWidget(textPanel);
    textContent->setObjectName(QStringLiteral("stepTextContent"));
    auto* fields = new QVBoxLayout(textContent);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(8);
    stepTitleEdit = new QLineEdit(textContent);
    stepTitleEdit->setObjectName(QStringLiteral("stepTitle"));
    stepTitleEdit->setPlaceholderText(tr("步骤标题，例如：点击「保存」按钮"));
    fields->addWidget(stepTitleEdit);
    m_formatBar = new StepFormatBar(theme, textContent);
    fields->addWidget(m_formatBar);
    descEdit = new QTextEdit(textContent);
    descEdit->setObjectName(QStringLiteral("stepDesc"));
    descEdit->setPlaceholderText(tr("添加说明（可选）：这一步为什么这样做、要注意什么……"));
    descEdit->setMinimumHeight(40);
    descEdit->setAcceptRichText(true);
    fields->addWidget(descEdit, 1);
    layout->addWidget(textContent, 1);
    column->addWidget(textPanel);

    connect(stepTitleEdit, &QLineEdit::textEdited, this, &StepEditorWindow::onStepTextEdited);
    connect(descEdit, &QTextEdit::textChanged, this, [this] {
        if (!loading)
            onStepTextEdited();
    });
    connect(descEdit, &QTextEdit::cursorPositionChanged, this, &StepEditorWindow::syncFormatButtons);
    connect(descEdit, &QTextEdit::currentCharFormatChanged, this, &StepEditorWindow::syncFormatButtons);
    connect(descEdit, &QTextEdit::undoAvailable, this, &StepEditorWindow::syncTopUndoButtons);
    connect(descEdit, &QTextEdit::redoAvailable, this, &StepEditorWindow::syncTopUndoButtons);
    connect(stepTitleEdit, &QLineEdit::textChanged, this, &StepEditorWindow::syncTopUndoButtons);
    connect(m_formatBar->bold, &QToolButton::clicked, this, &StepEditorWindow::toggleBold);
    connect(m_formatBar->italic, &QToolButton::clicked, this, &StepEditorWindow::toggleItalic);
    connect(m_formatBar->strike, &QToolButton::clicked, this, &StepEditorWindow::toggleStrike);
    connect(m_formatBar->bullets, &QToolButton::clicked, this, [this] { toggleList(false); });
    connect(m_formatBar->numbers, &QToolButton::clicked, this, [this] { toggleList(true); });
    connect(m_formatBar->link, &QToolButton::clicked, this, [this] {
        insertLink();
        syncFormatButtons();
    });
    connect(m_formatBar->textColour, &QToolButton::clicked, this, &StepEditorWindow::pickTextColor);
    connect(m_formatBar->background, &QToolButton::clicked, this, &StepEditorWindow::pickBackgroundColor);
    connect(m_formatBar->clear, &QToolButton::clicked, this, &StepEditorWindow::clearFormatting);

    // A value that is not a number reads as 0 and so becomes the lowest height.
    const int stored = appSettings().value(kTextPanelHeightKey, kDefaultPanelHeight).toInt();
    textPanelHeight = std::clamp(stored, kMinPanelHeight, kMaxStoredPanelHeight);

    textPanelHandle = new PanelResizeHandle(this, 2);
    textPanelHandle->setObjectName(QStringLiteral("textPanelHandle"));
    textPanelHandle->colour = theme.accent;
    textPanelHandle->onDrag = [this](int globalY) {
        const int bottom = textPanel->mapToGlobal(QPoint(0, textPanel->height())).y();
        const int wanted = bottom - globalY;
        textPanelHeight = wanted < kMinPanelHeight ? kMinPanelHeight : std::min(wanted, maxTextPanelHeight());
        syncTextPanel();
        layoutTextPanelHandle();
    };
    textPanelHandle->onDragEnd = [this] { storeTextPanelHeight(); };
    textPanelHandle->onDoubleClick = [this] {
        textPanelHeight = std::min(maxTextPanelHeight(), kDefaultPanelHeight);
        syncTextPanel();
        layoutTextPanelHandle();
        storeTextPanelHeight();
    };
    textPanel->installEventFilter(this);
    syncTextPanel();
}

void StepEditorWindow::storeTextPanelHeight()
{
    appSettings().setValue(kTextPanelHeightKey, textPanelHeight);
}

int StepEditorWindow::maxTextPanelHeight() const
{
    return std::max(height(), 472) - 300;
}

void StepEditorWindow::syncTextPanel()
{
    if (!textPanel)
        return;
    textPanel->setFixedHeight(textPanelOpen ? textPanelHeight : kCollapsedPanelHeight);
    if (textPanelHandle)
        textPanelHandle->setVisible(textPanelOpen && textPanel->isVisibleTo(this));
}

void StepEditorWindow::layoutTextPanelHandle()
{
    if (!textPanel || !textPanelHandle)
        return;
    const QPoint topLeft = textPanel->mapTo(this, QPoint(0, 0));
    const int width = std::max(textPanel->width(), 16);
    textPanelHandle->setGeometry(topLeft.x() + 8, topLeft.y() - 6, width - 16, 12);
    textPanelHandle->setVisible(textPanelOpen && textPanel->isVisibleTo(this));
    textPanelHandle->raise();
}

void StepEditorWindow::setTextPanelOpen(bool open)
{
    if (!textPanel)
        return;
    textPanelOpen = open;
    textContent->setVisible(open);
    textPanelToggle->icon = IconRef { QString::fromLatin1(open ? "ed_chevronDown" : "ed_chevronUp") };
    textPanelToggle->setToolTip(open ? tr("收起标题与说明") : tr("展开标题与说明"));
    textPanelToggle->update();
    syncTextPanel();
    if (open)
        textPanel->show();
    layoutTextPanelHandle();
}

void StepEditorWindow::setTextPanelHeight(int height)
{
    textPanelHeight = height < kMinPanelHeight ? kMinPanelHeight : std::min(height, maxTextPanelHeight());
    syncTextPanel();
    layoutTextPanelHandle();
}

void StepEditorWindow::syncStepTexts()
{
    const bool wasLoading = loading;
    loading = true;
    const steps::Step* step = stepAt(currentIndex);
    const bool block = step && step->image.isEmpty() && step->callout != steps::Callout::Plain;
    stepTitleEdit->setPlaceholderText(
        block ? tr("块标题（留空显示「提示 / 警告 / 备注」）") : tr("步骤标题，例如：点击「保存」按钮"));
    descEdit->setPlaceholderText(
        block ? tr("块内容：补充说明（可选）") : tr("添加说明（可选）：这一步为什么这样做、要注意什么……"));
    if (!step) {
        stepTitleEdit->clear();
        descEdit->clear();
    } else {
        if (stepTitleEdit->text() != step->title)
            stepTitleEdit->setText(step->title);
        if (step->descRich.trimmed().isEmpty()) {
            if (descEdit->toPlainText() != step->desc) {
                descEdit->setCurrentCharFormat(QTextCharFormat());
                descEdit->setPlainText(step->desc);
            }
        } else {
            descEdit->setHtml(step->descRich);
        }
    }
    loading = wasLoading;
    syncTopUndoButtons();
    syncFormatButtons();
}

void StepEditorWindow::syncNotePreview()
{
    const steps::Step* step = stepAt(currentIndex);
    if (!notePreview || !step || !step->image.isEmpty())
        return;
    StepNotePreview::Content content;
    content.callout = step->callout;
    content.label = steps::numberSteps(doc.steps).value(currentIndex);
    content.hidden = step->hidden;
    content.title = step->title;
    content.description = step->desc;
    content.richDescription = step->descRich;
    notePreview->setContent(content);
}

void StepEditorWindow::connectCanvas()
{
    connect(m_canvas, &EditCanvas::zoomChanged, this, [this](double percent) {
        zoomLabel->setText(QStringLiteral("%1%").arg(qRound(percent)));
        layoutHud();
    });
    connect(m_canvas, &EditCanvas::historyChanged, this, [this] {
        syncTopUndoButtons();
        if (loading)
            return;
        thumbRefreshTimer.start();
        saveTimer.start();
    });
    connect(m_canvas, &EditCanvas::modeChanged, this, [this] {
        cropping = m_canvas->mode == EditCanvas::Crop;
        actionsBox->setVisible(!cropping);
        cropBox->setVisible(cropping);
        cropButton->setEnabled(!cropping && stepAt(currentIndex) && !currentImageMissing);
    });
    connect(m_canvas, &EditCanvas::imageChanged, this, &StepEditorWindow::onCanvasImageChanged);
    connect(m_canvas, &EditCanvas::toolChanged, this, &StepEditorWindow::onToolChanged);
    connect(m_canvas, &EditCanvas::toast, this, &StepEditorWindow::setStatusText);
}

void StepEditorWindow::onToolChanged(ToolType tool)
{
    for (ToolTile* tile : std::as_const(toolTiles)) {
        const QSignalBlocker block(tile);
        tile->setChecked(tool != ToolType::None
            && int(ToolbarWidget::representativeOf(tool)) == tile->property("kivrelTool").toInt());
        tile->update();
    }
    attributeBar->setTool(tool);
    updateStyleSection();
    const bool picked = tool != shownTool;
    shownTool = tool;
    const steps::Step* step = stepAt(currentIndex);
    if (picked && tool != ToolType::None && step && !step->image.isEmpty())
        setTextPanelOpen(false);
}

void StepEditorWindow::updateStyleSection()
{
    const bool withTool = m_canvas->annotations.tool != ToolType::None;
    styleHeader->setVisible(withTool);
    styleCard->setVisible(withTool);
}

void StepEditorWindow::populateTools()
{
    for (ToolTile* tile : std::as_const(toolTiles)) {
        toolLayout->removeWidget(tile);
        tile->hide();
        tile->deleteLater();
    }
    toolTiles.clear();
    const QList<ToolbarToolEntry> entries = toolbar_layout::parse(config.toolbarConfig);
    QList<ToolType> tools;
    for (const bool visible : { true, false }) {
        for (const ToolbarToolEntry& entry : entries) {
            if (entry.visible != visible || entry.id == ToolType::Ocr || entry.id == ToolType::Record
                || entry.id == ToolType::LongScreenshot)
                continue;
            tools.append(entry.id);
        }
    }
    const ToolType current = m_canvas->annotations.tool;
    for (int k = 0; k < tools.size(); ++k) {
        const ToolType tool = tools.at(k);
        auto* tile = new ToolTile(ToolbarWidget::labelFor(tool), tool, toolGrid);
        tile->theme = theme;
        tile->setProperty("kivrelTool", int(tool));
        tile->setChecked(current == tool);
        connect(tile, &QToolButton::clicked, this,
            [this, tool] { m_canvas->setTool(m_canvas->annotations.tool == tool ? ToolType::None : tool); });
        toolTiles.append(tile);
        toolLayout->addWidget(tile, k / 4, k % 4);
        tile->show();
    }
}

void StepEditorWindow::applyConfig(const SettingsConfig& settings)
{
    const bool toolbarChanged = settings.toolbarConfig != config.toolbarConfig;
    config = settings;
    theme = Theme::fromMode(config.theme);
    if (toolbarChanged && toolGrid) {
        populateTools();
        syncActions();
    }
    restyle();
}

void StepEditorWindow::setTheme(const Theme& next)
{
    theme = next;
    restyle();
    exportMenuPanel->setTheme(theme);
    restyleCover();
    if (exportCardWidget)
        exportCardWidget->setTheme(theme);
}

void StepEditorWindow::restyle()
{
    chrome->setTheme(theme);
    m_canvas->setTheme(theme);
    attributeBar->setTheme(theme);
    m_list->setTheme(theme);
    notePreview->setTheme(theme);
    m_formatBar->setTheme(theme);
    addMenu->setTheme(theme);
    textPanelHandle->colour = theme.accent;
    textPanelHandle->update();
    for (ToggleSwitch* toggle : descendantsOf<ToggleSwitch>(this))
        toggle->setTheme(theme);
    const QColor windowColour = theme.dark ? theme.sunkenSurface : theme.surface;
    const QColor sideColour = theme.dark ? theme.surface : theme.sunkenSurface;
    const QString sheet
        = QStringLiteral("QWidget#studioWindow { background: %1; }").arg(cssRgba(windowColour))
        + panelStyleSheet(theme)
        + QStringLiteral(
            "QLineEdit#stepTitle, QTextEdit#stepDesc { background: %1; color: %2; border: 1px solid %3; "
            "border-radius: 9px; padding: 6px 10px; font-size: 13px; selection-background-color: %4; }"
            "QLineEdit#stepTitle { font-weight: 600; }"
            "QLineEdit#stepTitle:focus, QTextEdit#stepDesc:focus { border: 1px solid %4; }"
            // The cover's text fields, as the theme's other fields.
            "QLineEdit#coverSubtitle, QLineEdit#coverAuthor, QLineEdit#coverDate { background: %1; color: "
            "%2; "
            "border: 1px solid %3; border-radius: 8px; padding: 5px 8px; font-size: 12px; "
            "selection-background-color: %4; }"
            "QLineEdit#coverSubtitle:focus, QLineEdit#coverAuthor:focus, QLineEdit#coverDate:focus { "
            "border: 1px solid %4; }"
            "QLineEdit#docTitle { background: transparent; color: %2; border: 1px solid transparent; "
            "border-radius: 9px; padding: 4px 8px; font-size: 15px; font-weight: 600; }"
            "QLineEdit#docTitle:hover { background: %1; }"
            "QLineEdit#docTitle:focus { background: %1; border: 1px solid %4; }")
              .arg(cssRgba(theme.controlFill), cssRgba(theme.primaryText), cssRgba(theme.surfaceBorder),
                  cssRgba(theme.accent));
    // The same sheet set again would only polish every widget of the window
    // anew, some 20 ms on a window that is open.
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
    topBar->fill = windowColour;
    listHeader->fill = sideColour;
    for (ShellPanel* panel : { listCard, sidePanel }) {
        panel->fill = sideColour;
        panel->line = theme.surfaceBorder;
    }
    textPanel->fill = windowColour;
    textPanel->line = theme.surfaceBorder;
    giveTheme<StudioCard>(this, theme);
    giveTheme<ActionButton>(this, theme);
    giveTheme<ToolTile>(this, theme);
    update();
}

void StepEditorWindow::layoutHud()
{
    if (!zoomHud)
        return;
    const QSize hud = zoomHud->sizeHint();
    zoomHud->resize(hud);
    zoomHud->move((m_canvas->width() - hud.width()) / 2, m_canvas->height() - hud.height() - 16);
    zoomHud->raise();
    if (!statusPill)
        return;
    const QSize pill = statusPill->sizeHint();
    statusPill->resize(pill);
    const QRect page = centerStack->geometry();
    statusPill->move(
        page.x() + 16, page.y() + page.height() - 16 - pill.height() - (hud.height() - pill.height()) / 2);
    statusPill->raise();
}

void StepEditorWindow::setNavVisible(bool visible)
{
    listCard->setVisible(visible);
    showListButton->setVisible(!visible);
    m_canvas->fitToView();
}

bool StepEditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter confirms a crop here as the crop bar does: with its undo step
    // and the click point moved.
    if (watched == m_canvas && cropping && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            confirmCropForCurrent();
            return true;
        }
    }
    const bool placement = event->type() == QEvent::Show || event->type() == QEvent::Resize;
    if ((watched == m_canvas || watched == centerStack) && placement)
        layoutHud();
    else if (watched == textPanel && (placement || event->type() == QEvent::Move))
        layoutTextPanelHandle();
    return QWidget::eventFilter(watched, event);
}

} // namespace kivrel::ui
