#pragma once

// What the window preview tools share: their options and the one way they
// photograph a window.

#include <QString>
#include <QStringList>

class QWidget;

namespace kivrel::devtools {

// The whole argument "dark" anywhere in the list.
bool wantsDark(const QStringList& arguments);
// The value after "--lang"; empty when it is missing or empty.
QString languageOf(const QStringList& arguments);

// Lets `widget` settle for `settleMs`, grabs it whole at its own device pixel
// ratio and writes it to `<folder>/<name>` with the "saved=" or "FAILED "
// line (flushed). False when not written.
bool saveShot(QWidget* widget, const QString& folder, const QString& name, int settleMs);

// saveShot() of a window with its open menus: a menu that is a window of
// its own is missed by the window's grab and is painted over it where it
// shows on the screen.
bool saveShotWithMenus(QWidget* window, const QString& folder, const QString& name, int settleMs);
// Closes every open menu of `window`, its own and those over it.
void dismissMenus(QWidget* window);

// Clicks the tool button named `name` among the descendants of `root`;
// false when there is none.
bool clickToolButton(QWidget* root, const QString& name);

} // namespace kivrel::devtools
