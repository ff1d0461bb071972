#pragma once

// Kivrel's own global hotkeys pressed while a recording runs (the stop key
// above all) are how the user drives Kivrel, not part of what is shown:
// they stay out of the key captions and the recording's key file.

#include "config/KeyCombo.h"
#include "platform/InputMonitor.h"

#include <QList>

namespace kivrel::record {

// Whether a key down is one of `hotkeys`, judged by its Qt key and the
// modifiers held with it.
bool isOwnHotkey(const platform::InputEventRecord& event, const QList<KeyCombo>& hotkeys);

// Removes from `events` every key down of one of `hotkeys`, its key up, and
// the modifier keys held for it alone (pressed for no other key while down)
// with their key ups. Every other event stays, in its order.
void dropOwnHotkeys(QList<platform::InputEventRecord>& events, const QList<KeyCombo>& hotkeys);

} // namespace kivrel::record
