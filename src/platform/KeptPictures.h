#pragma once

// Memory of large pictures kept once a picture is released, for the next
// picture of that size. A first access to fresh memory costs a fault a page
// (hundreds of milliseconds for a 4K picture on a virtual machine); the
// allocator alone gives a picture this large fresh memory, or memory another
// thread had, as it sees fit. Fresh blocks are asked for in huge pages where
// the kernel grants them on request, which makes 2 MB one fault.
// One store for the process: a picture may be released on any thread, after
// whatever made it is gone, and during exit.

#include <QImage>
#include <QSize>

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace kivrel::platform {

namespace kept_pictures {

struct Store {
    std::mutex mutex;
    std::vector<std::pair<size_t, void*>> blocks; // bytes of pixels, block
};

inline Store& store()
{
    static auto* kept = new Store; // never deleted: see above
    return *kept;
}

// Each block starts with its pixels' size; the pixels follow, aligned.
constexpr size_t kBlockHeader = 64;
// Blocks of this size or more are aligned to it and advised as huge pages.
constexpr size_t kHugePage = size_t(2) << 20;
// Two of a size (a picture still in use, saved or pinned, and the next) and
// a few in all: pictures come in every size. The oldest goes first.
constexpr size_t kBlocksKeptPerSize = 2;
constexpr size_t kBlocksKept = 4;

inline void keep(void* block)
{
    size_t bytes = 0;
    std::memcpy(&bytes, block, sizeof bytes);
    void* dropped = block;
    Store& kept = store();
    {
        std::lock_guard<std::mutex> lock(kept.mutex);
        const auto sameSize = std::count_if(kept.blocks.begin(), kept.blocks.end(),
            [bytes](const std::pair<size_t, void*>& b) { return b.first == bytes; });
        if (static_cast<size_t>(sameSize) < kBlocksKeptPerSize) {
            kept.blocks.emplace_back(bytes, block);
            dropped = nullptr;
            if (kept.blocks.size() > kBlocksKept) {
                dropped = kept.blocks.front().second;
                kept.blocks.erase(kept.blocks.begin());
            }
        }
    }
    std::free(dropped);
}

// A block for `bytes` of pixels, not yet touched; null without memory.
inline void* freshBlock(size_t bytes)
{
    void* block = nullptr;
    const size_t total = kBlockHeader + bytes;
    if (total >= kHugePage) {
        const size_t rounded = (total + kHugePage - 1) / kHugePage * kHugePage;
        block = std::aligned_alloc(kHugePage, rounded);
        if (block)
            madvise(block, rounded, MADV_HUGEPAGE); // advice: refused, it stays in small pages
    } else {
        block = std::malloc(total);
    }
    if (block)
        std::memcpy(block, &bytes, sizeof bytes);
    return block;
}

} // namespace kept_pictures

// An ARGB32 premultiplied picture of `size` whose memory goes back to the
// store when its last copy is released; on kept memory of that size when
// there is some (its pixels are then undefined). Each row directly follows
// the previous one. Null without memory.
inline QImage pictureOnKeptMemory(const QSize& size)
{
    if (size.isEmpty())
        return {};
    const size_t bytes = static_cast<size_t>(size.width()) * static_cast<size_t>(size.height()) * 4;
    void* block = nullptr;
    {
        kept_pictures::Store& kept = kept_pictures::store();
        std::lock_guard<std::mutex> lock(kept.mutex);
        const auto found = std::find_if(kept.blocks.begin(), kept.blocks.end(),
            [bytes](const std::pair<size_t, void*>& b) { return b.first == bytes; });
        if (found != kept.blocks.end()) {
            block = found->second;
            kept.blocks.erase(found);
        }
    }
    if (!block)
        block = kept_pictures::freshBlock(bytes);
    if (!block)
        return {};
    QImage picture(static_cast<uchar*>(block) + kept_pictures::kBlockHeader, size.width(), size.height(),
        static_cast<qsizetype>(size.width()) * 4, QImage::Format_ARGB32_Premultiplied, kept_pictures::keep,
        block);
    if (picture.isNull())
        std::free(block);
    return picture;
}

} // namespace kivrel::platform
