#include "annotate/LargeImage.h"

#include <limits>

#include <sys/mman.h>

namespace kivrel {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

} // namespace

LargeBlock allocateLarge(std::size_t bytes)
{
    if (bytes == 0 || bytes > std::numeric_limits<std::size_t>::max() - kHugePage)
        return {};
    if (bytes < 4 * kHugePage)
        return LargeBlock(static_cast<unsigned char*>(std::malloc(bytes)));
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    LargeBlock block(static_cast<unsigned char*>(std::aligned_alloc(kHugePage, rounded)));
    if (block)
        ::madvise(block.get(), rounded, MADV_HUGEPAGE);
    return block;
}

QImage newLargeImage(QSize size, QImage::Format format)
{
    const int bits = QImage::toPixelFormat(format).bitsPerPixel();
    if (size.isEmpty() || bits == 0)
        return {};
    const qint64 bytesPerLine = (qint64(size.width()) * bits + 31) / 32 * 4;
    const qint64 bytes = bytesPerLine * size.height();
    if (bytesPerLine > std::numeric_limits<qsizetype>::max() / size.height() || bytes >= (qint64(1) << 40))
        return {};
    if (std::size_t(bytes) < 4 * kHugePage)
        return QImage(size, format);
    LargeBlock block = allocateLarge(std::size_t(bytes));
    if (!block)
        return {};
    unsigned char* data = block.release();
    return QImage(
        data, size.width(), size.height(), qsizetype(bytesPerLine), format,
        [](void* pixels) { std::free(pixels); }, data);
}

} // namespace kivrel
