#pragma once

#include <QList>

class QImage;
class QString;
class QUrl;

namespace kivrel::ui {

// Writers of the system clipboard (standard mode). They cannot fail and
// always return true. On X11 the content lives as long as the process
// unless a clipboard manager takes it over.
bool setClipboardText(const QString& text);
bool setClipboardImage(const QImage& image);
// File URLs, also in the form Linux file managers paste
// ("x-special/gnome-copied-files"), and, when not null, the image in the
// same clipboard item for targets that take only images.
bool setClipboardFiles(const QList<QUrl>& urls, const QImage& image);

} // namespace kivrel::ui
