// The capture page: window and element detection, the magnifier and colour
// panel, what a screenshot and the history keep, and the tool bar's layout
// edited in place.
#include "capture/overlay/ToolbarLayoutEditor.h"
#include "ocr/PpOcrEngine.h"
#include "platform/ElementDetector.h"
#include "settings/SettingsCard.h"
#include "settings/SettingsWindow.h"
#include "ui/SettingsComboBox.h"
#include "ui/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivrel::ui {

template <typename T>
SettingsComboBox* SettingsWindow::fieldCombo(const QString& objectName, T SettingsConfig::*field)
{
    SettingsComboBox* combo = makeCombo(objectName);
    connect(combo, &QComboBox::activated, this, [this, combo, field](int i) {
        const T value = combo->itemData(i).template value<T>();
        edit([&](SettingsConfig& c) { c.*field = value; });
    });
    // A stored value no item carries shows the first item and stays stored.
    m_fieldCombos.append([combo, field](const SettingsConfig& c) { selectData(combo, QVariant(c.*field)); });
    return combo;
}
// Other pages' combo boxes of whole numbers.
template SettingsComboBox* SettingsWindow::fieldCombo<int>(const QString&, int SettingsConfig::*);

QWidget* SettingsWindow::buildCapture()
{
    auto* magnifierCard = new SettingsCard(this);
    magnifierCard->addRow(tr("显示像素放大镜"), QString(),
        fieldSwitch(QStringLiteral("magnifier"), &SettingsConfig::showMagnifier));
    magnifierCard->addRow(tr("显示取色面板"), tr("Shift 切换格式，C 复制。"),
        fieldSwitch(QStringLiteral("colorPicker"), &SettingsConfig::showColorPicker));
    SettingsComboBox* colorFormat = fieldCombo(QStringLiteral("colorFormat"), &SettingsConfig::colorFormat);
    colorFormat->addItem(QStringLiteral("HEX  #RRGGBB"), QStringLiteral("hex"));
    colorFormat->addItem(QStringLiteral("RGB  R, G, B"), QStringLiteral("rgb"));
    magnifierCard->addRow(tr("取色格式"), QString(), colorFormat);

    auto* detectionCard = new SettingsCard(this);
    m_autoDetectSwitch = makeSwitch(QStringLiteral("autoDetectWindow"));
    detectionCard->addRow(tr("自动识别窗口"), tr("悬停即框住窗口，点一下采纳。"), m_autoDetectSwitch);
    connect(m_autoDetectSwitch, &QAbstractButton::toggled, this, &SettingsWindow::onWindowDetectionToggled);

    auto* elementRow = new QWidget(this);
    auto* elementBox = new QHBoxLayout(elementRow);
    elementBox->setContentsMargins(0, 0, 0, 0);
    elementBox->setSpacing(10);
    m_elementStatus = new QLabel(elementRow);
    m_elementStatus->setObjectName(QStringLiteral("elementStatus"));
    m_elementButton = new QPushButton(tr("去授权"), elementRow);
    m_elementButton->setObjectName(QStringLiteral("elementAuth"));
    m_elementButton->setFocusPolicy(Qt::NoFocus);
    m_elementButton->setCursor(Qt::PointingHandCursor);
    m_detectElementsSwitch = makeSwitch(QStringLiteral("detectUiElements"));
    m_detectElementsSwitch->setParent(elementRow);
    elementBox->addWidget(m_elementStatus);
    elementBox->addWidget(m_elementButton);
    elementBox->addWidget(m_detectElementsSwitch);
    m_elementStatus->hide();
    m_elementButton->hide();
    detectionCard->addRow(
        tr("识别窗口里的按钮 / 输入框"), tr("需要打开桌面的辅助功能（AT-SPI）。"), elementRow);
    connect(
        m_detectElementsSwitch, &QAbstractButton::toggled, this, &SettingsWindow::onElementDetectionToggled);
    connect(m_elementButton, &QPushButton::clicked, this, [this] {
        if (m_elementDetector)
            m_elementDetector->requestElementAccess();
        refreshElementAccess();
    });

    auto* historyCard = new SettingsCard(this);
    historyCard->addRow(tr("截图中包含鼠标指针"), QString(),
        fieldSwitch(QStringLiteral("cursor"), &SettingsConfig::captureMousePointer));
    historyCard->addRow(tr("显示操作提示"), QString(),
        fieldSwitch(QStringLiteral("operationTips"), &SettingsConfig::showOperationTips));
    historyCard->addRow(tr("工具条显示文字"), QString(),
        fieldSwitch(QStringLiteral("toolbarText"), &SettingsConfig::showToolbarText));
    historyCard->addRow(tr("记录截图历史"), tr("截图时按 , 和 . 翻看。"),
        fieldSwitch(QStringLiteral("saveHistory"), &SettingsConfig::saveHistory));
    // Only the two browsers publish the address bar to the accessibility
    // tree in a form that can be read.
    historyCard->addRow(tr("记录截图所在网页的网址"),
        tr("需要辅助功能（AT-SPI）；支持 Chromium 和 Firefox。"),
        fieldSwitch(QStringLiteral("sourceUrl"), &SettingsConfig::recordSourceUrl));
    QWidget* historyOcrRow
        = historyCard->addRow(tr("给截图历史建立文字索引"), tr("识别历史截图里的文字，支持搜索。"),
            fieldSwitch(QStringLiteral("historyOcr"), &SettingsConfig::historyOcrIndex));
    // Without the recognition models installed the index could never be
    // built: the row is not offered.
    historyOcrRow->setVisible(
        ocr::PpOcrEngine::isAvailable() && !ocr::PpOcrEngine::findModelRoot().isEmpty());

    SettingsComboBox* retention
        = fieldCombo(QStringLiteral("historyRetention"), &SettingsConfig::historyRetentionDays);
    retention->addItem(tr("30 天"), 30);
    retention->addItem(tr("90 天"), 90);
    retention->addItem(tr("1 年"), 365);
    retention->addItem(tr("永久"), 0);
    historyCard->addRow(tr("历史保留时间"), tr("收藏和带标签的不清理。"), retention);
    SettingsComboBox* sizeLimit
        = fieldCombo(QStringLiteral("historyMax"), &SettingsConfig::historyMaxMegabytes);
    sizeLimit->addItem(tr("不限制"), 0);
    sizeLimit->addItem(QStringLiteral("2 GB"), 2048);
    sizeLimit->addItem(QStringLiteral("5 GB"), 5120);
    sizeLimit->addItem(QStringLiteral("10 GB"), 10240);
    sizeLimit->addItem(QStringLiteral("20 GB"), 20480);
    historyCard->addRow(tr("历史容量上限"), QString(), sizeLimit);

    auto* toolbarCard = new SettingsCard(this);
    auto* container = new QWidget(toolbarCard);
    auto* containerBox = new QVBoxLayout(container);
    containerBox->setContentsMargins(16, 14, 16, 16);
    m_toolbarEditor = new ToolbarLayoutEditor(container);
    m_toolbarEditor->setTheme(m_theme);
    containerBox->addWidget(m_toolbarEditor);
    toolbarCard->addWidget(container);
    // The editor sends "" for the default layout, so the default is stored
    // as no layout at all.
    connect(m_toolbarEditor, &ToolbarLayoutEditor::configChanged, this,
        [this](const QString& json) { edit([&](SettingsConfig& c) { c.toolbarConfig = json; }); });

    return wrapPage(tr("截图"),
        { sectionLabel(tr("智能识别")), detectionCard, sectionLabel(tr("放大镜与取色")), magnifierCard,
            sectionLabel(tr("截图与历史")), historyCard, sectionLabel(tr("工具栏")), toolbarCard });
}

void SettingsWindow::onWindowDetectionToggled(bool on)
{
    edit([on](SettingsConfig& c) { c.autoDetectWindow = on; });
    // Elements are found inside detected windows only: greyed, not cleared.
    m_detectElementsSwitch->setEnabled(on);
}

void SettingsWindow::onElementDetectionToggled(bool on)
{
    // Switching the desktop's accessibility on is the user's own act: a
    // reload showing a stored value never does it.
    const bool byUser = !m_syncing;
    edit([on](SettingsConfig& c) { c.detectUiElements = on; });
    if (byUser && on && m_elementDetector && !m_elementDetector->elementsAvailableNow())
        m_elementDetector->requestElementAccess();
    refreshElementAccess();
}

void SettingsWindow::reloadCapture(const SettingsConfig& c)
{
    m_autoDetectSwitch->setChecked(c.autoDetectWindow);
    m_detectElementsSwitch->setChecked(c.detectUiElements);
    m_detectElementsSwitch->setEnabled(c.autoDetectWindow);
    // The desktop's accessibility is not a setting: it is asked again (a
    // session-bus call) when the window is shown or the switch turned.
    m_toolbarEditor->setConfig(c.toolbarConfig);
}

} // namespace kivrel::ui
