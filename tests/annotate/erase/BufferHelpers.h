#pragma once

#include "annotate/erase/PixelBuffer.h"

#include <algorithm>

namespace kivrel::test {

inline erase::PixelBuffer filledBuffer(int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    erase::PixelBuffer buffer(w, h);
    for (size_t i = 0; i < buffer.data.size(); i += 3) {
        buffer.data[i] = r;
        buffer.data[i + 1] = g;
        buffer.data[i + 2] = b;
    }
    return buffer;
}

inline void paintGrey(erase::PixelBuffer& buffer, const QRect& rect, uint8_t value)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            std::fill_n(buffer.pixel(x, y), 3, value);
}

} // namespace kivrel::test
