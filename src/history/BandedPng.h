#pragma once

#include <QByteArray>
#include <QImage>

namespace kivrel {

// A PNG file of the plain kind the store reads fast (8-bit RGB, or RGBA
// when the picture has an alpha channel; not interlaced; its resolution as
// the only other chunk), written as Qt's writer writes a record at zlib's
// fastest level, with libpng's adaptive choice of filter for each line, but
// side by side: the picture is cut into bands of lines that are filtered
// and compressed on up to `threads` threads (0: one fewer than the
// processors the caller may use, which leaves one to the GUI thread; at
// least 1, at most 8). Each band's compression starts from the last 32 KiB
// of the lines before it, and all go into one zlib stream, so the file is
// about as small as one written in a single pass. The bands depend only on
// the picture's width, never on the threads, so a picture gives the same
// bytes on any machine (the store tells pictures apart by their files).
//
// Empty for a picture this writer does not take (null, palette or grey,
// 16-bit or float formats, a colour space or texts to keep), which the
// caller writes with Qt's writer.
QByteArray writeBandedPng(const QImage& image, int threads = 0);

} // namespace kivrel
