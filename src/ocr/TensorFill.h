#pragma once

#include <QtGlobal>

#include <cstddef>

namespace kivrel::ocr {

// Turns the rectangle (x, y, srcW, srcH) of an image of 0xffRRGGBB pixels
// (row stride in pixels) into three planes of normalised floats (blue, green,
// red), resized bilinearly to dstW x dstH: value (c, r, k) goes to
// out[c * planeSize + r * rowStride + k] as round(v) / (255 std[c]) - mean[c] / std[c],
// rounding halves away from zero. Nothing outside the dstW x dstH area of a
// plane is written, so callers may pre-fill padding.
//
// fillImageTensor picks the SSE4.1 path when the processor has it; both
// paths give bit-identical results.
struct TensorFillArgs {
    const quint32* pixels = nullptr;
    int stride = 0;
    int x = 0;
    int y = 0;
    int srcW = 0;
    int srcH = 0;
    int dstW = 0;
    int dstH = 0;
    float* out = nullptr;
    std::size_t planeSize = 0;
    int rowStride = 0;
    const float* mean = nullptr; // 3 values
    const float* std = nullptr; // 3 values
};

void fillImageTensor(const TensorFillArgs& args);

// The per-channel median of the outermost pixels of the rectangle (x, y, w,
// h) of an image of 0xffRRGGBB pixels (row stride in pixels; w and h at
// least 1): the colour around the text in it (between lines, around words,
// the margin of a page), where the commonest colour may be the glyphs' own
// (bold text on a gradient or a photograph).
quint32 edgeColour(const quint32* pixels, int stride, int x, int y, int w, int h);
void fillImageTensorScalar(const TensorFillArgs& args);
// Only valid when hasSse41() is true.
void fillImageTensorSse41(const TensorFillArgs& args);
bool hasSse41();

} // namespace kivrel::ocr
