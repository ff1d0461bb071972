#include "app/HotkeyPlan.h"

#include "config/SettingsConfig.h"

#include <QCoreApplication>

namespace kivrel {

namespace {

struct HotkeyRow {
    int id;
    const char* name;
    const char* label;
    HotkeyConfig SettingsConfig::*setting;
};

// Registration order, which is also the order of the conflict check.
const HotkeyRow kRows[] = {
    { 1, "capture", QT_TRANSLATE_NOOP("QObject", "截图"), &SettingsConfig::captureHotkey },
    { 7, "long", QT_TRANSLATE_NOOP("QObject", "长截图"), &SettingsConfig::longCaptureHotkey },
    { 6, "record", QT_TRANSLATE_NOOP("QObject", "录屏"), &SettingsConfig::recordHotkey },
    { 5, "steps", QT_TRANSLATE_NOOP("QObject", "录制指南"), &SettingsConfig::stepRecordHotkey },
    { 2, "pin", QT_TRANSLATE_NOOP("QObject", "贴图剪贴板"), &SettingsConfig::pinClipboardHotkey },
    { 4, "history", QT_TRANSLATE_NOOP("QObject", "截图历史"), &SettingsConfig::historyHotkey },
    { 8, "edit", QT_TRANSLATE_NOOP("QObject", "图片编辑"), &SettingsConfig::editHotkey },
    { 9, "ocr", QT_TRANSLATE_NOOP("QObject", "文字识别"), &SettingsConfig::ocrHotkey },
};

bool usable(const HotkeyConfig& hotkey)
{
    return hotkey.enabled && !hotkey.combo.isEmpty();
}

} // namespace

QList<HotkeyPlanRow> planGlobalHotkeys(const SettingsConfig& config)
{
    QList<HotkeyPlanRow> plan;
    for (const HotkeyRow& row : kRows) {
        const HotkeyConfig& hotkey = config.*(row.setting);
        if (!usable(hotkey))
            continue;
        HotkeyPlanRow planned { row.id, QString::fromLatin1(row.name), row.label, hotkey.combo, {} };
        // The check reads the settings only: an earlier row counts even
        // when its own registration fails later.
        for (const HotkeyPlanRow& earlier : std::as_const(plan)) {
            if (earlier.combo == hotkey.combo) {
                planned.conflict = QCoreApplication::translate("QObject", "与「%1」冲突")
                                       .arg(QCoreApplication::translate("QObject", earlier.label));
                break;
            }
        }
        plan.append(planned);
    }
    return plan;
}

QList<KeyCombo> ownGlobalHotkeys(const SettingsConfig& config)
{
    QList<KeyCombo> combos;
    for (const HotkeyPlanRow& row : planGlobalHotkeys(config))
        combos.append(row.combo);
    if (usable(config.recordStopHotkey) && !combos.contains(config.recordStopHotkey.combo))
        combos.append(config.recordStopHotkey.combo);
    return combos;
}

} // namespace kivrel
