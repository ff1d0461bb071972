#pragma once

#include <QtGlobal>

#include <vector>

namespace kivrel::ocr {

struct ImagePixels {
    const quint32* pixels = nullptr; // 0xffRRGGBB
    int stride = 0; // in pixels
};

// The luminance (0 to 255) of a 0xffRRGGBB pixel.
int luminance(quint32 rgb);

// A pixel is ink when its luminance differs from the background's by more
// than this.
constexpr int kInkContrast = 60;

// The ink pixels of row r between columns x and x + w.
int inkInRow(const ImagePixels& image, int backgroundLuminance, int x, int w, int r);

// The ink pixels of each column in [x, x + w) over rows [top, bottom).
std::vector<int> inkInColumns(
    const ImagePixels& image, int backgroundLuminance, int x, int w, int top, int bottom);

} // namespace kivrel::ocr
