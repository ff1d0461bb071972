// Which global hotkeys the controller registers, and the conflicts between
// its own settings.

#include "app/HotkeyPlan.h"
#include "config/SettingsConfig.h"

#include <gtest/gtest.h>

using kivrel::HotkeyConfig;
using kivrel::HotkeyPlanRow;
using kivrel::KeyCombo;
using kivrel::SettingsConfig;

namespace {

KeyCombo ctrl(int key)
{
    KeyCombo combo;
    combo.key = key;
    combo.meta = true;
    return combo;
}

SettingsConfig allOff()
{
    SettingsConfig config = SettingsConfig::defaults();
    for (HotkeyConfig* hotkey : { &config.captureHotkey, &config.longCaptureHotkey, &config.recordHotkey,
             &config.stepRecordHotkey, &config.pinClipboardHotkey, &config.historyHotkey, &config.editHotkey,
             &config.ocrHotkey, &config.recordStopHotkey })
        hotkey->enabled = false;
    return config;
}

QString describe(const QList<HotkeyPlanRow>& plan)
{
    QStringList rows;
    for (const HotkeyPlanRow& row : plan)
        rows += QStringLiteral("%1:%2:%3").arg(row.id).arg(row.name, row.conflict);
    return rows.join(u' ');
}

} // namespace

TEST(HotkeyPlan, UsableRowsInOrderWithTheirConflicts)
{
    struct Case {
        const char* what;
        std::function<void(SettingsConfig&)> set;
        const char* expected;
    };
    const Case cases[] = {
        { "everything off", [](SettingsConfig&) {}, "" },
        { "defaults", [](SettingsConfig& c) { c = SettingsConfig::defaults(); }, "1:capture: 2:pin:" },
        { "capture and long capture share a key",
            [](SettingsConfig& c) {
                c.captureHotkey = { true, ctrl(Qt::Key_A) };
                c.longCaptureHotkey = { true, ctrl(Qt::Key_A) };
            },
            "1:capture: 7:long:与「截图」冲突" },
        { "three rows on one key all name the first",
            [](SettingsConfig& c) {
                c.recordHotkey = { true, ctrl(Qt::Key_R) };
                c.historyHotkey = { true, ctrl(Qt::Key_R) };
                c.ocrHotkey = { true, ctrl(Qt::Key_R) };
            },
            "6:record: 4:history:与「录屏」冲突 9:ocr:与「录屏」冲突" },
        { "a switched-off row causes no conflict",
            [](SettingsConfig& c) {
                c.captureHotkey = { false, ctrl(Qt::Key_A) };
                c.pinClipboardHotkey = { true, ctrl(Qt::Key_A) };
            },
            "2:pin:" },
        { "a row without key is not usable",
            [](SettingsConfig& c) {
                c.editHotkey = { true, KeyCombo {} };
            },
            "" },
        { "the stop key never takes part",
            [](SettingsConfig& c) {
                c.recordStopHotkey = { true, ctrl(Qt::Key_S) };
                c.stepRecordHotkey = { true, ctrl(Qt::Key_S) };
            },
            "5:steps:" },
    };
    for (const Case& c : cases) {
        SettingsConfig config = allOff();
        c.set(config);
        EXPECT_EQ(describe(kivrel::planGlobalHotkeys(config)), QString::fromUtf8(c.expected)) << c.what;
    }
}
