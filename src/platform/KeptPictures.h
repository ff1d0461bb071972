#pragma once

// Memory for large pictures, kept once a picture is released for the next
// picture of that size. A first access to fresh memory costs a fault a page
// (hundreds of milliseconds for a 4K picture on a virtual machine), more than
// decoding or painting into it; the allocator alone gives a picture this large
// fresh memory, or memory another thread had, as it sees fit. Large blocks
// are asked for in huge pages where the kernel grants them on request, which
// makes 2 MB one fault.
//
// One store for the process: a block may be given back on any thread, after
// whatever made it is gone, and during exit. Its bounds, the oldest block
// going first past them:
// - always: kBlocksKeptPerSize blocks of one size and kBlocksKept in all (the
//   screen grabs, the generated backgrounds and the blur's scratch pictures
//   come back on their own, a picture in use and the next);
// - while at least one LargeBlockReuse lives: LargeBlockReuse::kKeptBlocks
//   blocks of any sizes, LargeBlockReuse::kKeptBytes in all, a larger block
//   never kept. When the last one ends, what exceeds the first bounds is freed.

#include "platform/ResidentPages.h"

#include <QImage>
#include <QList>
#include <QSize>

#include <cstddef>
#include <memory>

namespace kivrel::platform {

constexpr int kBlocksKeptPerSize = 2;
constexpr int kBlocksKept = 4;

// Gives a block of allocateLarge back to the store, which keeps it or frees
// it within its bounds.
struct LargeBlockFree {
    std::size_t bytes = 0;
    void operator()(unsigned char* data) const noexcept;
};
using LargeBlock = std::unique_ptr<unsigned char[], LargeBlockFree>;

// `bytes` of uninitialised memory, kept memory of that size when there is
// some; null when it cannot be had.
LargeBlock allocateLarge(std::size_t bytes);

// An image of `size` and `format` with uninitialised pixels, its lines
// packed as QImage packs them, whose memory goes back to the store when its
// last copy is released; pictures under a megabyte are QImage's own. Null
// when the size is invalid or the memory cannot be had.
QImage newLargeImage(QSize size, QImage::Format format);

// What a converted copy of `from` keeps besides its pixels: resolution,
// offset, colour space and texts (the device pixel ratio is the caller's
// choice).
void copyImageDetails(const QImage& from, QImage& to);

// An ARGB32 premultiplied picture of `size` on the store's memory whatever
// its size, its pixels undefined, each row directly following the previous
// one. Null when empty or without memory.
QImage pictureOnKeptMemory(const QSize& size);

// Frees every kept block but one, the newest, for each of `pictureSizes`
// (a size named twice keeps two) that fits a picture of it at 32 bits a
// pixel (the screens' grabs, which come again):
// for when Kivrel has gone idle after large work, whose odd-sized pictures
// (a stitched page, an editor's backgrounds) would otherwise stay resident
// until pushed out. Returns the bytes freed. Any thread.
std::size_t releaseKeptBlocksExcept(const QList<QSize>& pictureSizes);

// While at least one of these lives, the store keeps more of the blocks
// given back (see above): a window that makes picture after picture of
// varying sizes finds their pages mapped already. The price is that memory
// while it waits. Any thread.
class LargeBlockReuse {
public:
    static constexpr int kKeptBlocks = 4;
    static constexpr std::size_t kKeptBytes = std::size_t(160) << 20;

    LargeBlockReuse();
    ~LargeBlockReuse();
    LargeBlockReuse(const LargeBlockReuse&) = delete;
    LargeBlockReuse& operator=(const LargeBlockReuse&) = delete;

    // Makes sure a block for an image of `size` and `format` (as
    // newLargeImage makes it) is kept with its pages touched, unless no
    // LargeBlockReuse lives or one is kept already: done on a background
    // thread after a picture, the next one of that size spares its page
    // faults. Touching ends early once `stopped()` says so; the block is kept
    // all the same.
    template <typename Stopped> static void prepareImage(QSize size, QImage::Format format, Stopped stopped)
    {
        LargeBlock block = takeOrAllocateForImage(size, format);
        if (block)
            touchEveryPage(block.get(), block.get_deleter().bytes, stopped);
    }

    // The blocks the store keeps now and their bytes.
    static int keptBlocks();
    static std::size_t keptBytes();

private:
    // A block for the image to touch; null when reuse is off or a block of
    // its size is kept already.
    static LargeBlock takeOrAllocateForImage(QSize size, QImage::Format format);
};

} // namespace kivrel::platform
