#pragma once

// Labels of recorded keys for key captions, and their order within a
// combination: Control, Option, Shift, Command, other modifiers, then
// everything else. Shared by the rendered captions and the live key overlay.

#include <QString>

namespace kivrel::video {

// The recorded name when there is one (the symbols older recordings wrote,
// "⌃" or "↖", read as "Ctrl" or "Home"); else a short name from the key code
// (for files written without labels); else "Key<code>".
QString keyDisplayName(int keyCode, const QString& keyName);
// One of "⌃ ⇧ ⌥ ⌘ ⇪ Ctrl Shift Alt AltGr Meta Super CapsLock" exactly.
bool isModifierKeyName(const QString& name);
// 0 Control, 1 Option/Alt, 2 Shift, 3 Command/Meta/Super, 4 other modifiers, 100
// everything else. Sort stably by it so equal ranks keep their press order.
int keyDisplayRank(const QString& name);

} // namespace kivrel::video
