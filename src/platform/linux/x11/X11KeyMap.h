#pragma once

#include <QtGlobal>

namespace kivrel::platform::x11 {

// The X keysym of a Qt key code that can serve as a global hot key, or 0 when
// the key is not supported. Letters map to their lower-case keysym.
quint32 keysymForQtKey(int qtKey);

// The Qt key code of a keysym of the table above (upper- or lower-case
// letters alike), or 0.
int qtKeyForKeysym(quint32 keysym);

} // namespace kivrel::platform::x11
