#pragma once

#include <QString>

namespace kivrel::platform::xdesk {

enum class ModifierKey { None, Control, Shift, Alt, Super, CapsLock };

// The modifier an X keysym stands for.
ModifierKey modifierForKeysym(quint32 keysym);

// The label shown for a key in captions: symbols for the editing, navigation
// and modifier keys, "F1".."F35", "Space", else the unshifted character
// upper-cased (`text`), else the keysym's own name, else "?".
QString keyLabelForKeysym(quint32 keysym, const QString& text);

// The Qt key code of a keysym, or 0.
int qtKeyForKeysym(quint32 keysym);

} // namespace kivrel::platform::xdesk
