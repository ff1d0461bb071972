// The pages of the settings window.
#include "config/Languages.h"
#include "config/SettingsStore.h"
#include "platform/Permissions.h"
#include "settings/HotkeyEdit.h"
#include "settings/SettingsCard.h"
#include "settings/SettingsWindow.h"
#include "ui/SettingsComboBox.h"
#include "ui/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace kivrel::ui {

const std::array<GlobalHotkeyDef, 9> kGlobalHotkeys = { {
    { "capture", QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "截图"),
        QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "框选区域并标注。"), &SettingsConfig::captureHotkey },
    { "long", QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "长截图"),
        QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "框选后自动滚动拼接。"),
        &SettingsConfig::longCaptureHotkey },
    { "record", QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "录屏"),
        QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "开始 / 停止录屏。"), &SettingsConfig::recordHotkey },
    { "steps", QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "录制指南"),
        QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "开始 / 结束录制指南。"),
        &SettingsConfig::stepRecordHotkey },
    { "pin", QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "贴图剪贴板"),
        QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "贴剪贴板里的图片。"),
        &SettingsConfig::pinClipboardHotkey },
    { "history", QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "截图历史"),
        QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "打开截图历史。"), &SettingsConfig::historyHotkey },
    { "edit", QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "图片编辑"),
        QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "打开图片编辑。"), &SettingsConfig::editHotkey },
    { "ocr", QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "文字识别"),
        QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "框选后自动识别文字。"), &SettingsConfig::ocrHotkey },
    { "stop", QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "停止录屏（可选）"),
        QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "可选，通常再按「录屏」键即可停止。"),
        &SettingsConfig::recordStopHotkey },
} };

namespace {

using Builtin = SettingsConfig::BuiltinHotkeys;
HotkeyConfig Builtin::*const kBuiltinFields[6] = { &Builtin::selectFullScreen, &Builtin::copySelection,
    &Builtin::saveScreenshot, &Builtin::pin, &Builtin::prevHistory, &Builtin::nextHistory };

QWidget* hbox(QWidget* parent, int spacing, const QList<QWidget*>& children)
{
    auto* row = new QWidget(parent);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing);
    for (QWidget* child : children)
        box->addWidget(child);
    return row;
}

} // namespace

QWidget* SettingsWindow::buildGeneral()
{
    auto* startCard = new SettingsCard(this);
    m_autoStartSwitch = makeSwitch(QStringLiteral("autoStart"));
    startCard->addRow(tr("登录时自动启动"), tr("登录后在托盘运行。"), m_autoStartSwitch);
    connect(m_autoStartSwitch, &QAbstractButton::toggled, this, &SettingsWindow::onAutoStartToggled);

    auto* looksCard = new SettingsCard(this);
    m_themeCombo = makeCombo(QStringLiteral("theme"));
    m_themeCombo->addItem(tr("跟随系统"), QStringLiteral("system"));
    m_themeCombo->addItem(tr("浅色"), QStringLiteral("light"));
    m_themeCombo->addItem(tr("深色"), QStringLiteral("dark"));
    looksCard->addRow(tr("外观"), QString(), m_themeCombo);
    connect(m_themeCombo, &QComboBox::activated, this, [this](int i) {
        const QString mode = m_themeCombo->itemData(i).toString();
        edit([&](SettingsConfig& c) { c.theme = mode; });
    });

    m_languageCombo = makeCombo(QStringLiteral("language"));
    m_languageCombo->addItem(tr("跟随系统"), QStringLiteral("system"));
    for (const LanguageInfo& language : supportedLanguages())
        m_languageCombo->addItem(QString::fromUtf8(language.nativeName), QString::fromLatin1(language.code));
    looksCard->addRow(tr("语言"), QString(), m_languageCombo);
    connect(m_languageCombo, &QComboBox::activated, this, [this](int i) {
        const QString code = m_languageCombo->itemData(i).toString();
        edit([&](SettingsConfig& c) { c.language = code; });
    });

    m_wheelCombo = makeCombo(QStringLiteral("wheelZoomDirection"));
    m_wheelCombo->addItem(tr("向上滚 = 变大"), false);
    m_wheelCombo->addItem(tr("向下滚 = 变大"), true);
    looksCard->addRow(tr("滚轮缩放方向"), tr("缩放、调粗细 / 字号都按这个方向"), m_wheelCombo);
    connect(m_wheelCombo, &QComboBox::activated, this, [this](int i) {
        const bool reversed = m_wheelCombo->itemData(i).toBool();
        edit([&](SettingsConfig& c) { c.wheelZoomReversed = reversed; });
    });

    // Shown once a permissions service is attached.
    m_permissionCard = new SettingsCard(this);
    buildPermissionRows(m_permissionCard);
    m_permissionCard->hide();
    m_permissionSection = sectionLabel(tr("权限"));
    m_permissionSection->hide();

    return wrapPage(tr("通用"),
        { sectionLabel(tr("启动")), startCard, sectionLabel(tr("外观与语言")), looksCard, m_permissionSection,
            m_permissionCard });
}

void SettingsWindow::onAutoStartToggled(bool on)
{
    if (m_syncing)
        return;
    if (m_autoStart) {
        QString error;
        if (!m_autoStart->setEnabled(on, &error)) {
            m_syncing = true;
            m_autoStartSwitch->setChecked(!on);
            m_syncing = false;
            m_autoStartSwitch->setToolTip(tr("设置失败：%1").arg(error.toHtmlEscaped()));
            return;
        }
    }
    m_autoStartSwitch->setToolTip(QString());
    edit([on](SettingsConfig& c) { c.autoStart = on; });
}

QWidget* SettingsWindow::buildPin()
{
    auto* card = new SettingsCard(this);
    m_opacitySlider = new QSlider(Qt::Horizontal, this);
    m_opacitySlider->setObjectName(QStringLiteral("opacity"));
    m_opacitySlider->setRange(10, 100);
    m_opacitySlider->setMinimumWidth(180);
    m_opacityLabel = new QLabel(this);
    m_opacityLabel->setObjectName(QStringLiteral("opacityValue"));
    m_opacityLabel->setMinimumWidth(40);
    card->addRow(tr("贴图初始透明度"), tr("Ctrl + 滚轮可随时调整。"),
        hbox(this, 10, { m_opacitySlider, m_opacityLabel }));
    // While the handle is held only the label follows; the value is stored
    // once it is let go, so a drag writes the configuration once.
    const auto store
        = [this](int value) { edit([value](SettingsConfig& c) { c.pinInitialOpacity = value / 100.0; }); };
    connect(m_opacitySlider, &QSlider::valueChanged, this, [this, store](int value) {
        m_opacityLabel->setText(QStringLiteral("%1%").arg(value));
        if (!m_opacitySlider->isSliderDown())
            store(value);
    });
    connect(
        m_opacitySlider, &QSlider::sliderReleased, this, [this, store] { store(m_opacitySlider->value()); });
    card->addRow(tr("新贴图默认点击穿透"), tr("可在托盘图标里取消穿透。"),
        fieldSwitch(QStringLiteral("clickThrough"), &SettingsConfig::pinClickThrough));
    return wrapPage(tr("贴图"), { card });
}

QWidget* SettingsWindow::buildRecording()
{
    auto* card = new SettingsCard(this);
    card->addRow(tr("录制系统声音"), tr("录屏面板里的默认值。"),
        fieldSwitch(QStringLiteral("recordSystemAudio"), &SettingsConfig::recordSystemAudio));
    card->addRow(tr("点击效果"), tr("点击处显示涟漪。"),
        fieldSwitch(QStringLiteral("recordClickEffect"), &SettingsConfig::recordClickEffect));
    card->addRow(tr("按键提示"), tr("显示按下的键。"),
        fieldSwitch(QStringLiteral("recordKeyOsd"), &SettingsConfig::recordKeyOsd));
    auto* hint = new QLabel(tr("麦克风和摄像头在录屏面板里按需开启，首次使用时才会请求权限。"), this);
    hint->setWordWrap(true);
    hint->setProperty("role", QStringLiteral("hint"));
    return wrapPage(tr("录屏"), { sectionLabel(tr("默认开关")), card, hint });
}

QWidget* SettingsWindow::buildSteps()
{
    auto* card = new SettingsCard(this);
    card->addRow(tr("录完自动打开编辑页"), QString(),
        fieldSwitch(QStringLiteral("stepOpenEditor"), &SettingsConfig::stepOpenEditor));
    card->addRow(tr("在点击处标出红圈"), tr("每一步自动加一个标记，可在编辑页修改。"),
        fieldSwitch(QStringLiteral("stepMarkClicks"), &SettingsConfig::stepMarkClicks));
    m_stepKeyEdit = makeHotkeyEdit(QStringLiteral("stepKeyTrigger"));
    card->addRow(tr("按键触发"), tr("按下这个键时也记一步；清空则只记点击。"), m_stepKeyEdit);
    connect(m_stepKeyEdit, &HotkeyEdit::comboChanged, this, [this](const KeyCombo& combo) {
        edit([&](SettingsConfig& c) { c.stepKeyTrigger = { !combo.isEmpty(), combo }; });
    });
    return wrapPage(tr("指南"), { sectionLabel(tr("录制指南")), card });
}

QWidget* SettingsWindow::buildHotkeys()
{
    auto* globalCard = new SettingsCard(this);
    m_hotkeyRows.clear();
    for (int i = 0; i < static_cast<int>(kGlobalHotkeys.size()); ++i) {
        const GlobalHotkeyDef& def = kGlobalHotkeys[i];
        HotkeyRow row;
        row.id = QString::fromLatin1(def.id);
        row.label = tr(def.label);
        row.field = def.field;
        row.status = new QLabel(this);
        row.status->setObjectName(QStringLiteral("status_%1").arg(row.id));
        row.status->setProperty("role", QStringLiteral("error"));
        row.status->setTextFormat(Qt::PlainText);
        row.edit = makeHotkeyEdit(QStringLiteral("hotkey_%1").arg(row.id));
        row.edit->requireModifier = true;
        globalCard->addRow(row.label, tr(def.hint), hbox(this, 10, { row.status, row.edit }));
        connect(row.edit, &HotkeyEdit::comboChanged, this,
            [this, i](const KeyCombo& c) { onGlobalHotkey(i, c); });
        m_hotkeyRows.append(row);
    }

    auto* appCard = new SettingsCard(this);
    const char* const labels[6] = { QT_TR_NOOP("框选全屏"), QT_TR_NOOP("复制选区"), QT_TR_NOOP("保存截图"),
        QT_TR_NOOP("贴图"), QT_TR_NOOP("上一个历史"), QT_TR_NOOP("下一个历史") };
    for (int k = 0; k < 6; ++k) {
        HotkeyEdit* keyEdit = makeHotkeyEdit(QStringLiteral("builtinKey%1").arg(k));
        ToggleSwitch* toggle = makeSwitch(QStringLiteral("builtin%1").arg(k));
        m_builtinEdits[k] = keyEdit;
        m_builtinSwitches[k] = toggle;
        appCard->addRow(tr(labels[k]), QString(), hbox(this, 12, { keyEdit, toggle }));
        HotkeyConfig Builtin::*field = kBuiltinFields[k];
        connect(keyEdit, &HotkeyEdit::comboChanged, this, [this, field](const KeyCombo& combo) {
            // A cleared key is switched off: an empty key that stayed on
            // would read back as its default.
            edit([&](SettingsConfig& c) {
                (c.builtin.*field).combo = combo;
                if (combo.isEmpty())
                    (c.builtin.*field).enabled = false;
            });
            if (combo.isEmpty())
                reload();
        });
        connect(toggle, &QAbstractButton::toggled, this,
            [this, field](bool on) { edit([&](SettingsConfig& c) { (c.builtin.*field).enabled = on; }); });
    }
    auto* hint = new QLabel(tr("截图界面里 Ctrl 与 Super 通用。"), this);
    hint->setWordWrap(true);
    hint->setProperty("role", QStringLiteral("hint"));

    auto* reset = new QPushButton(tr("恢复默认快捷键"), this);
    reset->setObjectName(QStringLiteral("resetHotkeys"));
    reset->setFocusPolicy(Qt::NoFocus);
    connect(reset, &QPushButton::clicked, this, &SettingsWindow::resetHotkeys);
    QWidget* resetRow = hbox(this, 0, { reset });
    static_cast<QHBoxLayout*>(resetRow->layout())->addStretch();

    return wrapPage(tr("快捷键"),
        { sectionLabel(tr("全局快捷键")), globalCard, sectionLabel(tr("截图界面快捷键")), appCard, hint,
            resetRow });
}

void SettingsWindow::onGlobalHotkey(int index, const KeyCombo& combo)
{
    const HotkeyRow& row = m_hotkeyRows[index];
    const SettingsConfig& stored = m_store->config();
    if (!combo.isEmpty()) {
        for (int j = 0; j < m_hotkeyRows.size(); ++j) {
            const HotkeyConfig& other = stored.*(m_hotkeyRows[j].field);
            if (j == index || !other.enabled || other.combo.isEmpty() || other.combo != combo)
                continue;
            row.status->setText(tr("与「%1」冲突").arg(m_hotkeyRows[j].label));
            const HotkeyConfig& own = stored.*(row.field);
            row.edit->setCombo(own.enabled ? own.combo : KeyCombo {});
            return;
        }
    }
    row.status->clear();
    HotkeyConfig SettingsConfig::*field = row.field;
    edit([&](SettingsConfig& c) { c.*field = { !combo.isEmpty(), combo }; });
}

void SettingsWindow::resetHotkeys()
{
    const SettingsConfig defaults = SettingsConfig::defaults();
    edit([&](SettingsConfig& c) {
        for (const GlobalHotkeyDef& def : kGlobalHotkeys)
            c.*(def.field) = defaults.*(def.field);
        c.builtin = defaults.builtin;
    });
    reload();
}

} // namespace kivrel::ui
