// The side panel's pages: annotate (tool tiles and the attribute bar), crop
// (ratios, rotation, mirror), background and stitch.

#include "edit/window/EditWindow.h"

#include "capture/attributes/AttributeBar.h"
#include "edit/BackgroundGenerator.h"
#include "edit/EditCanvas.h"
#include "edit/panel/BackgroundPanel.h"
#include "ui/ActionButton.h"
#include "ui/Chip.h"
#include "ui/Dialogs.h"
#include "ui/FlowLayout.h"
#include "ui/GroupCard.h"
#include "ui/PanelBuilders.h"
#include "ui/ToggleSwitch.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace kivrel::ui {

namespace {

struct RatioEntry {
    const char* key;
    const char* label;
};

constexpr RatioEntry kRatios[] = {
    { "free", QT_TRANSLATE_NOOP("kivrel::ui::EditWindow", "自由") },
    { "original", QT_TRANSLATE_NOOP("kivrel::ui::EditWindow", "原始") },
    { "1:1", "1:1" },
    { "4:3", "4:3" },
    { "16:9", "16:9" },
};

// The generated pattern is drawn at most this large; the renderer stretches it.
constexpr int kGeneratedMaxSide = 640;

// What a generated pattern depends on: its style, seed, colours and
// parameters, and the size it is drawn at.
QString generatedInputs(const edit::BackgroundSettings& background, QSize outputSize)
{
    const QSize drawn
        = edit::backgroundOutputSize(outputSize.width(), outputSize.height(), kGeneratedMaxSide);
    QStringList params;
    for (auto it = background.genParams.constBegin(); it != background.genParams.constEnd(); ++it)
        params.append(it.key() + u'=' + QString::number(it.value(), 'g', 17));
    params.sort();
    return QStringList { background.genStyle, QString::number(background.genSeed),
        background.genColors.join(u','), params.join(u','), QString::number(drawn.width()),
        QString::number(drawn.height()) }
        .join(u'|');
}

void widenRow(ActionButton* button, int minHeight)
{
    button->setMinimumHeight(minHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

} // namespace

QWidget* EditWindow::buildToolsPanel()
{
    auto* page = new QWidget(this);
    QVBoxLayout* content = makePanelPage(page, tr("标注"), m_theme, QString());
    content->addWidget(makeSectionLabel(tr("工具"), m_theme, page));

    m_toolsGrid = new QWidget(page);
    m_toolsGrid->setObjectName(QStringLiteral("editToolsGrid"));
    m_toolsLayout = new QGridLayout(m_toolsGrid);
    m_toolsLayout->setContentsMargins(0, 0, 0, 0);
    m_toolsLayout->setSpacing(6);
    m_toolColumns = toolColumnsFor(m_panelWidth);
    populateTools();
    content->addWidget(m_toolsGrid);

    m_styleHint = makeHintLabel(tr("选择一个工具后，在这里调整它的样式。"), m_theme, page);
    m_styleHint->setObjectName(QStringLiteral("styleHint"));
    content->addWidget(m_styleHint);
    m_styleTitle = makeSectionLabel(tr("样式"), m_theme, page);
    m_styleTitle->setObjectName(QStringLiteral("styleSectionTitle"));
    content->addWidget(m_styleTitle);
    m_styleGroup = new GroupCard(m_theme, page);
    m_styleGroup->setObjectName(QStringLiteral("styleGroup"));
    m_styleGroup->layout->setContentsMargins(10, 10, 10, 10);
    m_attributeBar = new AttributeBar(&m_canvas->annotations, m_styleGroup, m_panelWidth - 50);
    m_styleGroup->layout->addWidget(m_attributeBar);
    content->addWidget(m_styleGroup);
    content->addStretch(1);
    updateStyleSection();

    connect(m_attributeBar, &AttributeBar::toolVariantChanged, this,
        [this](ToolType tool) { m_canvas->setTool(tool); });
    connect(m_attributeBar, &AttributeBar::attributesChanged, this, &EditWindow::onAttributesChanged);
    connect(m_attributeBar, &AttributeBar::previewChanged, this, [this] {
        if (m_canvas->editingText || m_canvas->editingSequence)
            m_canvas->positionEditor();
        m_canvas->updateCursor(m_canvas->hoverPos);
        m_canvas->update();
    });
    return page;
}

void EditWindow::onAttributesChanged()
{
    m_canvas->keepToolStyle();
    m_attributeBar->setTool(m_canvas->annotations.tool);
    if (m_canvas->editingText || m_canvas->editingSequence)
        m_canvas->positionEditor();
    m_canvas->requestSmartEraseUpdate();
    const bool snap = m_canvas->annotations.markerSnapText;
    if (snap != m_config.markerSnapText) {
        m_config.markerSnapText = snap;
        Q_EMIT markerSnapChanged(snap);
    }
    m_canvas->ensureSnapLines();
    m_canvas->updateCursor(m_canvas->hoverPos);
    m_canvas->update();
}

void EditWindow::updateStyleSection()
{
    if (!m_styleHint)
        return;
    const bool withTool = m_canvas->annotations.tool != ToolType::None;
    m_styleTitle->setVisible(withTool);
    m_styleGroup->setVisible(withTool);
    m_styleHint->setVisible(!withTool);
}

QWidget* EditWindow::buildCropPanel()
{
    auto* page = new QWidget(this);
    QVBoxLayout* content = makePanelPage(page, tr("裁剪"), m_theme, QString());
    content->addWidget(makeSectionLabel(tr("比例"), m_theme, page));
    auto* chips = new QWidget(page);
    auto* flow = new FlowLayout(chips, 6, 6);
    auto* ratios = new QButtonGroup(chips);
    ratios->setExclusive(true);
    for (const RatioEntry& entry : kRatios) {
        auto* chip = new Chip(tr(entry.label), chips);
        chip->setCheckable(true);
        chip->setFixedSize(84, 36);
        chip->theme = m_theme;
        const QString key = QString::fromLatin1(entry.key);
        chip->setProperty("ratio", key);
        chip->setObjectName(QStringLiteral("editRatio_") + key);
        chip->setChecked(key == QLatin1String("free"));
        ratios->addButton(chip);
        flow->addWidget(chip);
        connect(chip, &QToolButton::clicked, this, [this, key] { m_canvas->setCropRatioPreset(key); });
    }
    content->addWidget(chips);

    content->addWidget(makeSectionLabel(tr("旋转与翻转"), m_theme, page));
    // A transform bakes the background and the annotations into the picture
    // first, so it asks before it runs.
    const auto addTransform
        = [&](const QString& text, const char* icon, const char* name, const QString& title,
              const QString& question, void (EditCanvas::*transform)()) {
              auto* button = new ActionButton(
                  text, IconRef { QString::fromLatin1(icon) }, ActionButton::Soft, m_theme, page);
              button->setObjectName(QString::fromLatin1(name));
              widenRow(button, 38);
              connect(button, &QToolButton::clicked, this,
                  [this, title, question, transform] { confirmThenTransform(title, question, transform); });
              content->addWidget(button);
          };
    addTransform(tr("向左旋转 90°"), "ed_rotate", "editRotate", tr("旋转图片"),
        tr("旋转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？"),
        &EditCanvas::rotateCcw);
    addTransform(tr("水平翻转"), "ed_flip", "editMirror", tr("镜像翻转"),
        tr("翻转需要先将背景和标注合成到图片上，合成后背景和标注将无法编辑。是否继续？"),
        &EditCanvas::flipHorizontal);
    content->addStretch(1);
    return page;
}

void EditWindow::confirmThenTransform(
    const QString& title, const QString& text, void (EditCanvas::*transform)())
{
    if (m_canvas->document.background.type == edit::BackgroundType::Transparent) {
        (m_canvas->*transform)();
        return;
    }
    dialogs::ConfirmOptions options;
    options.confirmIsDefault = true;
    dialogs::confirm(
        this, m_theme, dialogs::Icon::Question, title, text, options,
        [this, transform](bool ok) {
            if (ok)
                (m_canvas->*transform)();
        },
        this);
}

QWidget* EditWindow::buildBackgroundPanel()
{
    BackgroundPanel::Binding binding;
    binding.settings = [this]() -> edit::BackgroundSettings& { return m_canvas->document.background; };
    binding.photo = [this]() -> QImage& { return m_canvas->document.photo; };
    binding.blurSource = [this]() -> QImage& { return m_canvas->document.blurSource; };
    binding.baseImage = [this] { return m_canvas->document.base; };
    m_backgroundPanel = new BackgroundPanel(binding, m_theme, this);
    m_backgroundPanel->simpleMode = true;
    m_backgroundPanel->showRatio = true;
    m_backgroundPanel->title = tr("背景");
    // A ratio is refused when the canvas would grow past what can be output
    // (a wide ratio on a tall stitch).
    m_backgroundPanel->canvasAllowed = [this](const edit::BackgroundSettings& settings) {
        edit::EditDocument next = m_canvas->document;
        next.background = settings;
        return !edit::computeLayout(next).outputTooLarge();
    };
    connect(m_backgroundPanel, &BackgroundPanel::aboutToChange, this, [this](const QString& key) {
        m_backgroundKey = key;
        m_canvas->beginDocEdit(key);
    });
    connect(m_backgroundPanel, &BackgroundPanel::changed, this, &EditWindow::backgroundApplied);

    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumHeight(120);
    scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    scroll->setWidget(m_backgroundPanel);
    layout->addWidget(scroll, 1);
    return page;
}

void EditWindow::rebuildBackgroundPanel()
{
    m_backgroundPanel->theme = m_theme;
    m_backgroundPanel->rebuild();
}

void EditWindow::mutateBackground(
    const QString& key, const std::function<void(edit::BackgroundSettings&)>& change, bool refit)
{
    m_canvas->beginDocEdit(key);
    change(m_canvas->document.background);
    backgroundApplied(refit);
}

void EditWindow::backgroundApplied(bool refit)
{
    if (m_backgroundKey.isEmpty()) {
        refreshGenerated();
    } else if (!m_regenerateQueued) {
        // A slider being dragged: the pattern is drawn once per turn of the
        // event loop, however many values the turn brought.
        m_regenerateQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_regenerateQueued = false;
            refreshGenerated();
            m_canvas->update();
        });
    }
    m_backgroundKey.clear();
    m_canvas->documentChanged(refit);
    m_canvas->update();
    if (!m_canvas->document.base.isNull())
        m_autosave.start();
}

void EditWindow::regenerateBackground()
{
    const edit::EditDocument& document = m_canvas->document;
    const QSize size = edit::computeLayout(document).outputSize();
    m_canvas->assets.generated
        = edit::generateBackground(document.background, size.width(), size.height(), kGeneratedMaxSide);
    m_generatedFor = generatedInputs(document.background, size);
}

void EditWindow::refreshGenerated()
{
    const edit::EditDocument& document = m_canvas->document;
    if (document.background.type != edit::BackgroundType::Generated)
        return;
    const QSize size = edit::computeLayout(document).outputSize();
    if (m_canvas->assets.generated.isNull() || generatedInputs(document.background, size) != m_generatedFor)
        regenerateBackground();
}

QWidget* EditWindow::buildStitchPanel()
{
    auto* page = new QWidget(this);
    QVBoxLayout* content = makePanelPage(page, tr("拼接"), m_theme, QString());
    auto* pick = new ActionButton(
        tr("选择截图"), IconRef { QStringLiteral("ed_pick") }, ActionButton::Soft, m_theme, page);
    pick->setObjectName(QStringLiteral("editStitchPick"));
    widenRow(pick, 38);
    connect(pick, &QToolButton::clicked, this, &EditWindow::stitchCaptureRequested);
    auto* import = new ActionButton(
        tr("导入图片"), IconRef { QStringLiteral("ed_addImage") }, ActionButton::Soft, m_theme, page);
    import->setObjectName(QStringLiteral("editStitchImport"));
    widenRow(import, 38);
    connect(import, &QToolButton::clicked, this, &EditWindow::importImageForStitch);
    content->addWidget(makeButtonRow({ pick, import }, page));

    m_stitchCount = new QLabel(tr("已插入 %1 张").arg(0), page);
    m_stitchCount->setObjectName(QStringLiteral("editStitchCount"));
    m_stitchCount->setProperty("role", QStringLiteral("hint"));
    content->addWidget(m_stitchCount);

    auto* card = new GroupCard(m_theme, page);
    m_snapRow
        = makeToggleRow(tr("自动吸附"), true, m_theme, card, [this](bool on) { m_canvas->stitchSnap = on; });
    m_snapRow->setObjectName(QStringLiteral("editStitchSnap"));
    card->addRow(m_snapRow, true);
    content->addWidget(card);

    m_flattenButton = new ActionButton(tr("拼合"), IconRef {}, ActionButton::Primary, m_theme, page);
    m_flattenButton->setObjectName(QStringLiteral("editStitchFlatten"));
    widenRow(m_flattenButton, 40);
    connect(m_flattenButton, &QToolButton::clicked, this, [this] { m_canvas->flattenLayers(); });
    content->addWidget(m_flattenButton);

    content->addWidget(makeHintLabel(
        tr("拖入图片或点上面的按钮添加；拖动图片移动位置，拖四角缩放，点右上角 × 删除。"), m_theme, page));
    content->addWidget(makeHintLabel(tr("图片可以随时回到这里继续调整位置和大小，标注不会跟着动。"
                                        "裁剪和旋转前要先点「拼合」合成一张图片，空隙会变成透明。"),
        m_theme, page));
    content->addStretch(1);
    onLayersChanged();
    return page;
}

void EditWindow::onLayersChanged()
{
    if (!m_stitchCount)
        return;
    const qsizetype layers = m_canvas->document.layers.size();
    m_stitchCount->setText(tr("已插入 %1 张").arg(layers));
    m_flattenButton->setEnabled(layers > 0);
    if (auto* toggle = m_snapRow->findChild<ToggleSwitch*>())
        toggle->setEnabled(layers > 0);
}

QWidget* EditWindow::panel(Section section) const
{
    switch (section) {
    case Annotate:
        return m_toolsPage;
    case Crop:
        return m_cropPage;
    case Background:
        return m_backgroundPage;
    case Stitch:
        return m_stitchPage;
    }
    return nullptr;
}

} // namespace kivrel::ui
