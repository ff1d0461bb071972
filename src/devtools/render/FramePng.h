#pragma once

// The render tools' PNG writer. Their frames are many and large, and Qt's
// writer spends most of a frame's time on its own row conversion and a slow
// zlib level; this one writes through libpng with what costs least for
// painted pictures: the UP filter (unchanged rows become zeros) and zlib's
// fastest level. Every PNG reader decodes the file to the same straight-alpha
// pixels as Qt's writer would give: a picture without transparency becomes
// 8-bit RGB, one with transparency 8-bit RGBA (premultiplied colours taken
// back to straight ones as Qt converts them). Pictures of more than 8 bits
// a channel are written with 8.

#include <QByteArray>
#include <QString>

class QImage;

namespace kivrel::render {

// The PNG file of `image`; empty when it cannot be encoded (a null image),
// with the reason in *error.
QByteArray encodeFramePng(const QImage& image, QString* error = nullptr);

} // namespace kivrel::render
