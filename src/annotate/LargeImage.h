#pragma once

// Memory for whole 4K pictures. Touching a fresh picture-sized allocation
// page by page costs more than decoding or painting into it; large blocks
// live in memory the kernel may back with huge pages instead.

#include <QImage>

#include <cstdlib>
#include <memory>

namespace kivrel {

struct LargeBlockFree {
    void operator()(unsigned char* data) const noexcept { std::free(data); }
};
using LargeBlock = std::unique_ptr<unsigned char[], LargeBlockFree>;

// `bytes` of uninitialised memory; null when it cannot be had.
LargeBlock allocateLarge(std::size_t bytes);

// An image of `size` and `format` with uninitialised pixels, its lines
// packed as QImage packs them; null when the size is invalid or the memory
// cannot be had.
QImage newLargeImage(QSize size, QImage::Format format);

} // namespace kivrel
