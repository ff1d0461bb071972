#pragma once

#include <QByteArray>
#include <QList>

class QImage;
class QString;
class QUrl;

namespace kivrel::ui {

// Writers of the system clipboard (standard mode). They cannot fail and
// always return true. On X11 the content lives as long as the process
// unless a clipboard manager takes it over.
bool setClipboardText(const QString& text);
// Readers asking for image/png get `png` when given (the image already
// encoded), else an encoding made on a worker: never one on the GUI thread.
bool setClipboardImage(const QImage& image, const QByteArray& png = {});
// File URLs, also in the form Linux file managers paste
// ("x-special/gnome-copied-files"), and, when not null, the image in the
// same clipboard item for targets that take only images.
bool setClipboardFiles(const QList<QUrl>& urls, const QImage& image, const QByteArray& png = {});

} // namespace kivrel::ui
