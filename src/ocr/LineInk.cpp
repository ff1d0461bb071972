#include "ocr/LineInk.h"

#include <algorithm>
#include <cstdlib>

namespace kivrel::ocr {

int luminance(quint32 rgb)
{
    return int(((rgb >> 16 & 0xff) * 77 + (rgb >> 8 & 0xff) * 150 + (rgb & 0xff) * 29) >> 8);
}

int inkInRow(const ImagePixels& image, int backgroundLuminance, int x, int w, int r)
{
    const quint32* row = image.pixels + std::ptrdiff_t(r) * image.stride;
    int ink = 0;
    for (int c = x; c < x + w; ++c)
        ink += std::abs(luminance(row[c]) - backgroundLuminance) > kInkContrast ? 1 : 0;
    return ink;
}

std::vector<int> inkInColumns(
    const ImagePixels& image, int backgroundLuminance, int x, int w, int top, int bottom)
{
    std::vector<int> ink(std::size_t(std::max(0, w)), 0);
    for (int r = top; r < bottom; ++r) {
        const quint32* row = image.pixels + std::ptrdiff_t(r) * image.stride;
        for (int c = 0; c < w; ++c)
            ink[std::size_t(c)]
                += std::abs(luminance(row[x + c]) - backgroundLuminance) > kInkContrast ? 1 : 0;
    }
    return ink;
}

} // namespace kivrel::ocr
