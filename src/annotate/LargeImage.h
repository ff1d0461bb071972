#pragma once

// Memory for whole 4K pictures. Touching a fresh picture-sized allocation
// page by page costs more than decoding or painting into it; large blocks
// live in memory the kernel may back with huge pages instead, and while a
// LargeBlockReuse lives, blocks given back are kept for the next picture of
// the same size.

#include "platform/ResidentPages.h"

#include <QImage>

#include <cstddef>
#include <memory>

namespace kivrel {

// Gives a block of allocateLarge back: to the kept blocks while reuse is on,
// else to the system.
struct LargeBlockFree {
    std::size_t bytes = 0;
    void operator()(unsigned char* data) const noexcept;
};
using LargeBlock = std::unique_ptr<unsigned char[], LargeBlockFree>;

// `bytes` of uninitialised memory; null when it cannot be had.
LargeBlock allocateLarge(std::size_t bytes);

// An image of `size` and `format` with uninitialised pixels, its lines
// packed as QImage packs them; null when the size is invalid or the memory
// cannot be had.
QImage newLargeImage(QSize size, QImage::Format format);

// While at least one of these lives, the large blocks given back (a
// LargeBlock's end, the last copy of a newLargeImage picture released) are
// kept, a few and up to kKeptBytes, and handed out again for a block of the
// same size: their pages are mapped already, where each page of a fresh
// block costs a fault at its first touch (on a virtual machine, a 4K
// picture's take up to hundreds of milliseconds). The price is that memory
// while it waits. When the last one ends, the kept blocks are freed. Any
// thread.
class LargeBlockReuse {
public:
    static constexpr int kKeptBlocks = 4;
    static constexpr std::size_t kKeptBytes = std::size_t(160) << 20;

    LargeBlockReuse();
    ~LargeBlockReuse();
    LargeBlockReuse(const LargeBlockReuse&) = delete;
    LargeBlockReuse& operator=(const LargeBlockReuse&) = delete;

    // Makes sure a block for an image of `size` and `format` (as
    // newLargeImage makes it) is kept with its pages touched, unless reuse
    // is off or one is kept already: done on a background thread after a
    // picture, the next one of that size spares its page faults. Touching
    // ends early once `stopped()` says so; the block is kept all the same.
    template <typename Stopped> static void prepareImage(QSize size, QImage::Format format, Stopped stopped)
    {
        LargeBlock block = takeOrAllocateForImage(size, format);
        if (block)
            platform::touchEveryPage(block.get(), block.get_deleter().bytes, stopped);
    }

    // The blocks kept now and their bytes.
    static int keptBlocks();
    static std::size_t keptBytes();

private:
    // A block for the image to touch; null when reuse is off or a block of
    // its size is kept already.
    static LargeBlock takeOrAllocateForImage(QSize size, QImage::Format format);
};

} // namespace kivrel
