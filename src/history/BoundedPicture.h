#pragma once

// Pictures read from files that anyone may have put there (dropped on the
// history window, a step's picture): refused by the dimensions their header
// gives before a pixel is decoded (config/PictureBounds.h), decoded scaled
// where a smaller picture is all that is needed, and a JPEG cut short
// refused rather than shown with a grey lower part.

#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

namespace kivrel {

enum class PictureFault {
    None,
    Unreadable, // not a picture, or one the reader fails on
    TooLarge, // beyond the bounds by its header's dimensions
    Incomplete, // the file ends before the picture does
};

struct BoundedPicture {
    QImage image; // null unless `fault` is None
    QSize fileSize; // the picture's size in the file; invalid when unknown
    PictureFault fault = PictureFault::Unreadable;
};

// Reads the picture of `device` (open for reading, at its start). With a
// valid `fitInto`, a larger picture comes scaled down to fit it, aspect kept;
// formats that can (PNG, JPEG) decode it so without the whole picture in
// memory.
BoundedPicture readBoundedPicture(QIODevice* device, const QSize& fitInto = {});
// The picture of the plain file at `path`: links are followed, pipes and
// devices refused.
BoundedPicture readBoundedPicture(const QString& path, const QSize& fitInto = {});

// Whether the JPEG data ends with the end of its picture: every scan's
// data is followed by a marker, the last by the end-of-image one. Bytes
// after that marker are allowed.
bool jpegIsComplete(QByteArrayView data);

} // namespace kivrel
