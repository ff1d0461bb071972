#pragma once

#include <QPalette>

namespace kivrel::ui {

struct Theme;

// The palette of Qt's own widgets (combo-box popups, tool tips, menus,
// plain dialogs) in `theme`: surfaces, text and selection from its colours.
QPalette paletteFor(const Theme& theme);

// Gives the application (and its tool tips) the palette of `theme`, so
// every widget without colours of its own follows the theme. A light theme
// on a light desktop gives back the desktop's own palette. GUI thread.
void applyApplicationPalette(const Theme& theme);

// Gives the application its desktop palette back (at the end of what set
// one).
void restoreDesktopPalette();

// The desktop's palette, as it was before Kivrel set one of its own.
QPalette desktopPalette();

} // namespace kivrel::ui
