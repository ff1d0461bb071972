#include "annotate/LargeImage.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <sys/mman.h>

namespace kivrel {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Smaller pictures are left to QImage's own memory.
constexpr std::size_t kLargeImageBytes = std::size_t(1) << 20;

// The blocks kept while reuse is on, newest last.
struct KeptBlocks {
    std::mutex mutex;
    int users = 0;
    std::vector<std::pair<std::size_t, unsigned char*>> blocks;
    std::size_t bytes = 0;

    static KeptBlocks& instance()
    {
        // Never destroyed: blocks may come back from threads ending after
        // static destruction began.
        static auto* kept = new KeptBlocks;
        return *kept;
    }
};

// The size a block of `bytes` is given: whole huge pages from four up.
std::size_t blockSize(std::size_t bytes)
{
    return bytes < 4 * kHugePage ? bytes : (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

unsigned char* takeKept(std::size_t size)
{
    KeptBlocks& kept = KeptBlocks::instance();
    const std::lock_guard lock(kept.mutex);
    const auto found = std::find_if(kept.blocks.rbegin(), kept.blocks.rend(),
        [size](const std::pair<std::size_t, unsigned char*>& block) { return block.first == size; });
    if (found == kept.blocks.rend())
        return nullptr;
    unsigned char* data = found->second;
    kept.bytes -= size;
    kept.blocks.erase(std::next(found).base());
    return data;
}

// Keeps `data` when reuse is on and it fits, dropping the oldest blocks for
// it; frees whatever is not kept.
void giveBack(unsigned char* data, std::size_t size)
{
    std::vector<unsigned char*> freed;
    {
        KeptBlocks& kept = KeptBlocks::instance();
        const std::lock_guard lock(kept.mutex);
        if (kept.users > 0 && size <= LargeBlockReuse::kKeptBytes) {
            while (!kept.blocks.empty()
                && (int(kept.blocks.size()) >= LargeBlockReuse::kKeptBlocks
                    || kept.bytes + size > LargeBlockReuse::kKeptBytes)) {
                kept.bytes -= kept.blocks.front().first;
                freed.push_back(kept.blocks.front().second);
                kept.blocks.erase(kept.blocks.begin());
            }
            kept.blocks.emplace_back(size, data);
            kept.bytes += size;
            data = nullptr;
        }
    }
    // Given back to the system outside the lock: unmapping takes a while.
    for (unsigned char* block : freed)
        std::free(block);
    std::free(data);
}

} // namespace

void LargeBlockFree::operator()(unsigned char* data) const noexcept
{
    if (data)
        giveBack(data, bytes);
}

LargeBlock allocateLarge(std::size_t bytes)
{
    if (bytes == 0 || bytes > std::numeric_limits<std::size_t>::max() - kHugePage)
        return {};
    const std::size_t size = blockSize(bytes);
    if (unsigned char* kept = takeKept(size))
        return LargeBlock(kept, LargeBlockFree { size });
    if (size < 4 * kHugePage)
        return LargeBlock(static_cast<unsigned char*>(std::malloc(size)), LargeBlockFree { size });
    LargeBlock block(
        static_cast<unsigned char*>(std::aligned_alloc(kHugePage, size)), LargeBlockFree { size });
    if (block)
        ::madvise(block.get(), size, MADV_HUGEPAGE);
    return block;
}

namespace {

// Bytes per line and in all of an image of `size` and `format` as QImage
// packs it; none when invalid.
std::optional<std::pair<qint64, qint64>> imageBytes(QSize size, QImage::Format format)
{
    const int bits = QImage::toPixelFormat(format).bitsPerPixel();
    if (size.isEmpty() || bits == 0)
        return {};
    const qint64 bytesPerLine = (qint64(size.width()) * bits + 31) / 32 * 4;
    const qint64 bytes = bytesPerLine * size.height();
    if (bytesPerLine > std::numeric_limits<qsizetype>::max() / size.height() || bytes >= (qint64(1) << 40))
        return {};
    return std::pair { bytesPerLine, bytes };
}

} // namespace

QImage newLargeImage(QSize size, QImage::Format format)
{
    const auto packed = imageBytes(size, format);
    if (!packed)
        return {};
    const auto [bytesPerLine, bytes] = *packed;
    if (std::size_t(bytes) < kLargeImageBytes)
        return QImage(size, format);
    LargeBlock block = allocateLarge(std::size_t(bytes));
    if (!block)
        return {};
    // The cleanup is told the block and its size.
    const std::size_t blockBytes = block.get_deleter().bytes;
    unsigned char* data = block.release();
    return QImage(
        data, size.width(), size.height(), qsizetype(bytesPerLine), format,
        [](void* info) {
            const auto* block = static_cast<std::pair<unsigned char*, std::size_t>*>(info);
            giveBack(block->first, block->second);
            delete block;
        },
        new std::pair<unsigned char*, std::size_t>(data, blockBytes));
}

LargeBlockReuse::LargeBlockReuse()
{
    KeptBlocks& kept = KeptBlocks::instance();
    const std::lock_guard lock(kept.mutex);
    ++kept.users;
}

LargeBlockReuse::~LargeBlockReuse()
{
    std::vector<std::pair<std::size_t, unsigned char*>> freed;
    {
        KeptBlocks& kept = KeptBlocks::instance();
        const std::lock_guard lock(kept.mutex);
        if (--kept.users == 0) {
            freed.swap(kept.blocks);
            kept.bytes = 0;
        }
    }
    for (const auto& block : freed)
        std::free(block.second);
}

LargeBlock LargeBlockReuse::takeOrAllocateForImage(QSize size, QImage::Format format)
{
    const auto packed = imageBytes(size, format);
    if (!packed || std::size_t(packed->second) < kLargeImageBytes)
        return {};
    const std::size_t wanted = blockSize(std::size_t(packed->second));
    {
        KeptBlocks& kept = KeptBlocks::instance();
        const std::lock_guard lock(kept.mutex);
        const bool have = std::any_of(kept.blocks.cbegin(), kept.blocks.cend(),
            [wanted](const std::pair<std::size_t, unsigned char*>& block) { return block.first == wanted; });
        if (kept.users == 0 || have)
            return {};
    }
    return allocateLarge(std::size_t(packed->second));
}

int LargeBlockReuse::keptBlocks()
{
    KeptBlocks& kept = KeptBlocks::instance();
    const std::lock_guard lock(kept.mutex);
    return int(kept.blocks.size());
}

std::size_t LargeBlockReuse::keptBytes()
{
    KeptBlocks& kept = KeptBlocks::instance();
    const std::lock_guard lock(kept.mutex);
    return kept.bytes;
}

} // namespace kivrel
