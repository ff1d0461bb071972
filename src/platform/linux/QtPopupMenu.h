#pragma once

#include "platform/WindowController.h"

namespace kivrel::platform {

// Shows `items` as a menu with fixed-height rows, an icon column, check
// marks, right-aligned shortcut texts and submenus filled when they open.
// Blocks until the menu closes, then runs the chosen row's trigger. False,
// showing nothing, for an empty list. With KIVREL_TRAY_DUMP set the menu is
// rendered into that PNG file instead of being shown.
bool showPopupMenu(const QList<PopupMenuItem>& items, const QRect& anchor);

} // namespace kivrel::platform
