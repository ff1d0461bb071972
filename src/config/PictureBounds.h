#pragma once

// The largest picture the program takes in or hands out: what the scrolling
// capture composes at most, what the editor renders, and what every output
// format can store. Pictures read from files are refused beyond it by the
// dimensions their header gives, before any pixel is decoded.

#include <QtGlobal>

namespace kivrel {

inline constexpr int kMaxPictureSide = 65535;
// At 32 bits a pixel.
inline constexpr qint64 kMaxPictureBytes = qint64(512) * 1024 * 1024;

// Whether a picture of this many pixels stays within the bounds above; false
// for sizes below 1 as well.
constexpr bool pictureSizeAllowed(double width, double height)
{
    return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide
        && width * height * 4 <= double(kMaxPictureBytes);
}

} // namespace kivrel
