#pragma once

#include <QString>

namespace kivrel::platform::xdesk {

enum class ModifierKey { None, Control, Shift, Alt, Super, CapsLock };

// The modifier an X keysym stands for.
ModifierKey modifierForKeysym(quint32 keysym);

// The label shown for a key in captions: "Ctrl", "Shift", "Alt", "AltGr",
// "Super", "CapsLock" for the modifiers, "F1".."F35", "Space", else the
// unshifted character (`text`) as typed (upper case when `capital`, that is
// Shift or Caps Lock on), else the key's name as menus write it ("Home",
// "PgUp", "Return", "Esc"), else the keysym's own name, else "?".
QString keyLabelForKeysym(quint32 keysym, const QString& text, bool capital = false);

// The Qt key code of a keysym, or 0.
int qtKeyForKeysym(quint32 keysym);

} // namespace kivrel::platform::xdesk
