#include "platform/KeptPictures.h"

#include <QColorSpace>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <sys/mman.h>

namespace kivrel::platform {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Smaller pictures of newLargeImage are left to QImage's own memory.
constexpr std::size_t kLargeImageBytes = std::size_t(1) << 20;

struct KeptBounds {
    int blocksPerSize = 0;
    int blocks = 0;
    std::size_t bytes = 0;
};
constexpr KeptBounds kAlwaysKept { kBlocksKeptPerSize, kBlocksKept, std::numeric_limits<std::size_t>::max() };
constexpr KeptBounds kKeptWhileReused { LargeBlockReuse::kKeptBlocks, LargeBlockReuse::kKeptBlocks,
    LargeBlockReuse::kKeptBytes };

using Block = std::pair<std::size_t, unsigned char*>; // its size, its memory

// The kept blocks, newest last.
struct Store {
    std::mutex mutex;
    int reuses = 0; // LargeBlockReuse objects alive
    std::vector<Block> blocks;
    std::size_t bytes = 0;

    static Store& instance()
    {
        // Never destroyed: blocks come back from threads ending after static
        // destruction began.
        static auto* kept = new Store;
        return *kept;
    }

    KeptBounds bounds() const { return reuses > 0 ? kKeptWhileReused : kAlwaysKept; }

    // Moves the blocks past `limits` to `freed`, the oldest first.
    void trim(const KeptBounds& limits, std::vector<unsigned char*>& freed)
    {
        std::vector<Block> kept;
        kept.reserve(blocks.size());
        // From the newest: a size's older blocks past its count go.
        for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
            const auto sameSize = std::count_if(
                kept.begin(), kept.end(), [&](const Block& other) { return other.first == block->first; });
            if (sameSize < limits.blocksPerSize) {
                kept.push_back(*block);
            } else {
                bytes -= block->first;
                freed.push_back(block->second);
            }
        }
        std::reverse(kept.begin(), kept.end());
        blocks.swap(kept);
        while (!blocks.empty() && (int(blocks.size()) > limits.blocks || bytes > limits.bytes)) {
            bytes -= blocks.front().first;
            freed.push_back(blocks.front().second);
            blocks.erase(blocks.begin());
        }
    }

    bool has(std::size_t size) const
    {
        return std::any_of(
            blocks.cbegin(), blocks.cend(), [size](const Block& block) { return block.first == size; });
    }
};

// Given back to the system outside the store's lock: unmapping takes a while.
void freeAll(const std::vector<unsigned char*>& freed)
{
    for (unsigned char* block : freed)
        std::free(block);
}

// The size a block of `bytes` is given: whole huge pages from four up, so
// that the last one's unused part stays under a quarter.
std::size_t blockSize(std::size_t bytes)
{
    return bytes < 4 * kHugePage ? bytes : (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

unsigned char* takeKept(std::size_t size)
{
    Store& store = Store::instance();
    const std::lock_guard lock(store.mutex);
    const auto found = std::find_if(store.blocks.rbegin(), store.blocks.rend(),
        [size](const Block& block) { return block.first == size; });
    if (found == store.blocks.rend())
        return nullptr;
    unsigned char* data = found->second;
    store.bytes -= size;
    store.blocks.erase(std::next(found).base());
    return data;
}

// Keeps `data` within the store's bounds, dropping the oldest blocks for it;
// frees whatever is not kept.
void giveBack(unsigned char* data, std::size_t size)
{
    std::vector<unsigned char*> freed;
    {
        Store& store = Store::instance();
        const std::lock_guard lock(store.mutex);
        const KeptBounds limits = store.bounds();
        if (size <= limits.bytes) {
            store.blocks.emplace_back(size, data);
            store.bytes += size;
            store.trim(limits, freed);
        } else {
            freed.push_back(data);
        }
    }
    freeAll(freed);
}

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

// An image on the store's memory; null without memory.
QImage imageOnBlock(QSize size, QImage::Format format, qint64 bytesPerLine, qint64 bytes)
{
    LargeBlock block = allocateLarge(std::size_t(bytes));
    if (!block)
        return {};
    // The cleanup is told the block and its size.
    auto* info = new Block(block.get_deleter().bytes, block.get());
    QImage image(
        block.get(), size.width(), size.height(), qsizetype(bytesPerLine), format,
        [](void* info) {
            const auto* block = static_cast<Block*>(info);
            giveBack(block->second, block->first);
            delete block;
        },
        info);
    if (image.isNull()) {
        delete info;
        return {};
    }
    block.release();
    return image;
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
        ::madvise(block.get(), size, MADV_HUGEPAGE); // advice: refused, it stays in small pages
    return block;
}

void copyImageDetails(const QImage& from, QImage& to)
{
    to.setDotsPerMeterX(from.dotsPerMeterX());
    to.setDotsPerMeterY(from.dotsPerMeterY());
    to.setOffset(from.offset());
    to.setColorSpace(from.colorSpace());
    for (const QString& key : from.textKeys())
        to.setText(key, from.text(key));
}

QImage newLargeImage(QSize size, QImage::Format format)
{
    const auto packed = imageBytes(size, format);
    if (!packed)
        return {};
    const auto [bytesPerLine, bytes] = *packed;
    if (std::size_t(bytes) < kLargeImageBytes)
        return QImage(size, format);
    return imageOnBlock(size, format, bytesPerLine, bytes);
}

QImage pictureOnKeptMemory(const QSize& size)
{
    constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
    const auto packed = imageBytes(size, kFormat);
    if (!packed)
        return {};
    return imageOnBlock(size, kFormat, packed->first, packed->second);
}

std::size_t releaseKeptBlocksExcept(const QList<QSize>& pictureSizes)
{
    std::vector<std::size_t> keptSizes;
    for (const QSize& size : pictureSizes) {
        if (const auto packed = imageBytes(size, QImage::Format_ARGB32_Premultiplied))
            keptSizes.push_back(blockSize(std::size_t(packed->second)));
    }
    std::vector<unsigned char*> freed;
    std::size_t freedBytes = 0;
    {
        Store& store = Store::instance();
        const std::lock_guard lock(store.mutex);
        // From the newest: each screen's next grab takes one block; more of
        // a size wait only for a second picture held at once, which the
        // next large work may make afresh.
        std::vector<Block> kept;
        for (auto block = store.blocks.rbegin(); block != store.blocks.rend(); ++block) {
            const auto wanted = std::find(keptSizes.begin(), keptSizes.end(), block->first);
            if (wanted != keptSizes.end()) {
                keptSizes.erase(wanted);
                kept.push_back(*block);
            } else {
                freedBytes += block->first;
                freed.push_back(block->second);
            }
        }
        std::reverse(kept.begin(), kept.end());
        store.bytes -= freedBytes;
        store.blocks.swap(kept);
    }
    freeAll(freed);
    return freedBytes;
}

LargeBlockReuse::LargeBlockReuse()
{
    Store& store = Store::instance();
    const std::lock_guard lock(store.mutex);
    ++store.reuses;
}

LargeBlockReuse::~LargeBlockReuse()
{
    std::vector<unsigned char*> freed;
    {
        Store& store = Store::instance();
        const std::lock_guard lock(store.mutex);
        if (--store.reuses == 0)
            store.trim(kAlwaysKept, freed);
    }
    freeAll(freed);
}

LargeBlock LargeBlockReuse::takeOrAllocateForImage(QSize size, QImage::Format format)
{
    const auto packed = imageBytes(size, format);
    if (!packed || std::size_t(packed->second) < kLargeImageBytes)
        return {};
    {
        Store& store = Store::instance();
        const std::lock_guard lock(store.mutex);
        if (store.reuses == 0 || store.has(blockSize(std::size_t(packed->second))))
            return {};
    }
    return allocateLarge(std::size_t(packed->second));
}

int LargeBlockReuse::keptBlocks()
{
    Store& store = Store::instance();
    const std::lock_guard lock(store.mutex);
    return int(store.blocks.size());
}

std::size_t LargeBlockReuse::keptBytes()
{
    Store& store = Store::instance();
    const std::lock_guard lock(store.mutex);
    return store.bytes;
}

} // namespace kivrel::platform
