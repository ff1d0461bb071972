#pragma once

#include "config/KeyCombo.h"

#include <QList>
#include <QString>

namespace kivrel {

struct SettingsConfig;

// The id the stop-recording hotkey is registered under. It is held only
// while a recording runs and takes no part in the conflict check.
inline constexpr int kRecordStopHotkeyId = 3;

// One global hotkey of the configuration as the controller registers it.
struct HotkeyPlanRow {
    int id = 0;
    QString name; // key of the status map: "capture", "long", ...
    const char* label = ""; // source text, translation context "QObject"
    KeyCombo combo;
    // Not empty when an earlier usable row has the same combination: that
    // row is named and this one is not registered.
    QString conflict;
};

// The usable global hotkeys (switched on, with a key) in registration
// order, each with its conflict text.
QList<HotkeyPlanRow> planGlobalHotkeys(const SettingsConfig& config);

// The combinations of every usable global hotkey, the stop-recording one
// included.
QList<KeyCombo> ownGlobalHotkeys(const SettingsConfig& config);

} // namespace kivrel
