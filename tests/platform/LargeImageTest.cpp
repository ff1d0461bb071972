#include "platform/KeptPictures.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

using namespace kivrel::platform;

namespace {

// 2400 x 1400 at 4 bytes a pixel: a block of whole huge pages.
const QSize kPicture(2400, 1400);
const QSize kOtherPicture(2000, 1400);

} // namespace

TEST(LargeImage, ReuseKeepsMoreWhileItLives)
{
    // Without a reuse the store keeps a released block all the same.
    const uchar* first = nullptr;
    {
        const QImage picture = newLargeImage(kPicture, QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(picture.isNull());
        first = picture.constBits();
    }
    EXPECT_EQ(LargeBlockReuse::keptBlocks(), 1);

    std::optional<LargeBlockReuse> outer(std::in_place);
    const uchar* pixels = nullptr;
    {
        QImage picture = newLargeImage(kPicture, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::red);
        pixels = picture.constBits();
        EXPECT_EQ(pixels, first);
        // A copy still holds the block.
        const QImage copy = picture;
        picture = QImage();
        EXPECT_EQ(LargeBlockReuse::keptBlocks(), 0);
    }
    EXPECT_EQ(LargeBlockReuse::keptBlocks(), 1);
    // Another size does not take it; the same size does, in any format of
    // as many bytes.
    const QImage other = newLargeImage(kOtherPicture, QImage::Format_ARGB32_Premultiplied);
    EXPECT_NE(other.constBits(), pixels);
    const QImage again = newLargeImage(kPicture, QImage::Format_RGB32);
    EXPECT_EQ(again.constBits(), pixels);
    EXPECT_EQ(again.size(), kPicture);
    EXPECT_EQ(again.format(), QImage::Format_RGB32);
    EXPECT_EQ(LargeBlockReuse::keptBlocks(), 0);

    // A raw block comes back as well.
    unsigned char* raw = nullptr;
    {
        const LargeBlock block = allocateLarge(std::size_t(20) << 20);
        ASSERT_TRUE(block);
        raw = block.get();
    }
    EXPECT_EQ(allocateLarge(std::size_t(20) << 20).get(), raw);

    // More of a size are kept while reuse lives (the raw block goes for
    // them); only when the last reuse ends does the store go back to its
    // lasting bounds, keeping the two newest of a size.
    std::optional<LargeBlockReuse> inner(std::in_place);
    std::vector<QImage> pictures;
    for (int i = 0; i < LargeBlockReuse::kKeptBlocks; ++i)
        pictures.push_back(newLargeImage(kPicture, QImage::Format_ARGB32_Premultiplied));
    const std::set<const uchar*> newest { pictures[2].constBits(), pictures[3].constBits() };
    pictures.clear();
    const std::size_t pictureBlockBytes = LargeBlockReuse::keptBytes() / LargeBlockReuse::kKeptBlocks;
    EXPECT_EQ(LargeBlockReuse::keptBlocks(), LargeBlockReuse::kKeptBlocks);
    inner.reset();
    EXPECT_EQ(LargeBlockReuse::keptBlocks(), LargeBlockReuse::kKeptBlocks);
    outer.reset();
    EXPECT_EQ(LargeBlockReuse::keptBlocks(), kBlocksKeptPerSize);
    EXPECT_EQ(LargeBlockReuse::keptBytes(), kBlocksKeptPerSize * pictureBlockBytes);
    const QImage a = newLargeImage(kPicture, QImage::Format_ARGB32_Premultiplied);
    const QImage b = newLargeImage(kPicture, QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ((std::set<const uchar*> { a.constBits(), b.constBits() }), newest);
}

TEST(LargeImage, KeptBlocksStayWithinTheirBounds)
{
    const LargeBlockReuse reuse;
    // Small pictures are QImage's own.
    newLargeImage(QSize(300, 200), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(LargeBlockReuse::keptBlocks(), 0);
    // More blocks than are kept, given back at once: the newest stay.
    std::vector<QImage> pictures;
    for (int i = 0; i < LargeBlockReuse::kKeptBlocks + 2; ++i)
        pictures.push_back(newLargeImage(kPicture, QImage::Format_ARGB32_Premultiplied));
    const uchar* newest = pictures.back().constBits();
    pictures.clear();
    EXPECT_EQ(LargeBlockReuse::keptBlocks(), LargeBlockReuse::kKeptBlocks);
    EXPECT_LE(LargeBlockReuse::keptBytes(), LargeBlockReuse::kKeptBytes);
    EXPECT_EQ(newLargeImage(kPicture, QImage::Format_ARGB32_Premultiplied).constBits(), newest);
    // A block above the byte bound is never kept.
    {
        const LargeBlock huge = allocateLarge(LargeBlockReuse::kKeptBytes + 1);
        ASSERT_TRUE(huge);
    }
    EXPECT_LE(LargeBlockReuse::keptBytes(), LargeBlockReuse::kKeptBytes);
}

TEST(LargeImage, PreparedBlocksAreReadyForTheNextPicture)
{
    const auto never = [] { return false; };
    // Without reuse nothing is prepared.
    LargeBlockReuse::prepareImage(kPicture, QImage::Format_ARGB32_Premultiplied, never);
    EXPECT_EQ(LargeBlockReuse::keptBlocks(), 0);

    const LargeBlockReuse reuse;
    LargeBlockReuse::prepareImage(kPicture, QImage::Format_ARGB32_Premultiplied, never);
    EXPECT_EQ(LargeBlockReuse::keptBlocks(), 1);
    // One is enough; a stopped preparation keeps its block all the same.
    LargeBlockReuse::prepareImage(kPicture, QImage::Format_ARGB32_Premultiplied, never);
    LargeBlockReuse::prepareImage(kOtherPicture, QImage::Format_ARGB32_Premultiplied, [] { return true; });
    EXPECT_EQ(LargeBlockReuse::keptBlocks(), 2);
    const QImage picture = newLargeImage(kPicture, QImage::Format_ARGB32_Premultiplied);
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(LargeBlockReuse::keptBlocks(), 1);
    // Sizes that are not pictures are refused.
    LargeBlockReuse::prepareImage(QSize(0, 100), QImage::Format_ARGB32_Premultiplied, never);
    LargeBlockReuse::prepareImage(kPicture, QImage::Format_Invalid, never);
    EXPECT_EQ(LargeBlockReuse::keptBlocks(), 1);
}
