#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QMimeData;

namespace kivrel::ui {

// Lets image files of up to 1 GiB of pixels be read (Qt's own limit of
// 128 MB refuses a tall stitch or a scrolling capture); once at start.
void raiseImageReadLimit();

// Reads a picture the editor can take: a readable image file whose pixels
// stay within the editor's output bounds. A null image when it cannot;
// `why` (when given) then says so in words for the user.
QImage readEditableImage(const QString& path, QString* why = nullptr);

// The images of a drop or a file list, in order; `skipped` counts the
// entries that gave none.
struct LoadedImages {
    QList<QImage> images;
    int skipped = 0;
};
LoadedImages readEditableImages(const QStringList& paths);
// The local files of a drop's URLs, else its image.
LoadedImages imagesOfDrop(const QMimeData* data);

// The file panel's name filter for the pictures the editor opens.
QString editableImageFilter();

// The status text for files a drop or an import skipped; empty for none.
QString skippedFilesText(int skipped);

} // namespace kivrel::ui
