#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace kivrel::ui {

// The application icon at size x size pixels, corners rounded; with `inset`
// a margin of 100/1024 of the size is left transparent on every side (the
// look of desktop icon sets). Transparent when the brand image is missing.
QImage renderAppIcon(int size, bool inset);
// renderAppIcon without inset at 16, 32, 64, 128, 256 and 512 pixels: the
// window icon and the resting tray icon. Each size is drawn when first used
// (once for all copies); other sizes are drawn at the size asked for.
QIcon appIcon();
// The icon theme's icon of the application's identifier, so that icon
// themes can replace it; appIcon() where no theme has one.
QIcon themedAppIcon();
// The same icon listing the sizes up to 256 pixels, for windows: on X11
// every window carries each listed size in a property that is sent when the
// window is made and read by the window manager whenever it maps the window
// (the 512 pixel size alone is 1 MB, most of a settings window's first show).
// Larger sizes come from the installed icon.
QIcon windowIcon();
// The icon drawn once at `size` logical pixels for a label on a screen of
// `devicePixelRatio` (instead of scaling the whole set down).
QPixmap appIconPixmap(int size, double devicePixelRatio);

// The tray icon while a cloud upload runs: a progress ring (0..1) around an
// upward arrow; once `done`, a green disc with a white check. In colour, so
// it reads on light and dark panels alike.
QImage renderUploadTrayIcon(int size, double progress, bool done);
// renderUploadTrayIcon at 16, 32 and 64 pixels.
QIcon uploadTrayIcon(double progress, bool done);

} // namespace kivrel::ui
