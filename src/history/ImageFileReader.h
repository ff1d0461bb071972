#pragma once

#include <QImage>

class QFile;

#include <cstddef>

namespace kivrel {

// Reads a picture file as QImage(path) does: the same format, pixels,
// resolution and refusals. PNG files of the plain kind this program writes
// (8-bit RGB or RGBA, not interlaced, no chunks besides the image data and
// its resolution) are decoded here with libdeflate into large-picture
// memory, several times faster than the general reader on a 4K screenshot;
// every other file, and any file this path finds fault with, is left to
// QImageReader. With `premultiplied` the result is ARGB32 premultiplied, the
// format painting needs, without a second pass over the picture.
QImage readImageFile(const QString& path, bool premultiplied = false);

// The fast path alone, for a file the caller opened (for reading, not a
// pipe or device) and reads from its start: the picture of a PNG file of
// the plain kind within the picture bounds (config/PictureBounds.h),
// decoded as readImageFile decodes it; null for any other file, which the
// caller hands to its own general reader.
QImage readPlainPngFile(QFile* file, bool premultiplied = false);

// `image` converted to `format` as convertToFormat() converts it, the same
// pixels, all of it on the calling thread: Qt hands a large picture's
// conversion to its shared thread pool in slices, where a worker's picture
// then holds up the GUI thread's own painting that Qt splits there too.
QImage convertedOnThisThread(const QImage& image, QImage::Format format);

// The reading of a file keeps its buffers on the thread for the next file
// (up to 64 MB): a fresh buffer costs a page fault for each of its pages at
// its first use, which on a virtual machine takes longer than the reading.
// This readies them on the calling thread for files of up to `fileBytes`.
void readyImageFileReading(std::size_t fileBytes);

} // namespace kivrel
