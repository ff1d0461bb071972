#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace kivrel::platform::x11 {
class OwnConnection;
}

namespace kivrel::platform::xdesk {

// The part of the root window's background pixmap (_XROOTPMAP_ID, as set by
// feh, nitrogen, xsetroot and most desktops on X11) under `pixelRect`; null
// when there is none.
QImage rootPixmapImage(x11::OwnConnection& conn, const QRect& pixelRect);

// The picture of a wallpaper file, or for a folder (rotating wallpapers) of
// its first picture by name; decoded at most maxSize on its longer side.
QImage wallpaperFileImage(const QString& path, int maxSize);

// GNOME's configured wallpaper file (GSettings picture-uri, the dark one in
// dark mode); empty when none is set or the schema is not installed.
QString gnomeWallpaperPath();

} // namespace kivrel::platform::xdesk
