// The store of picture memory shared by the screen grabs, the generated
// backgrounds and the large images: a released picture's memory serves the
// next picture of its size, and only a few blocks stay kept.
#include "platform/KeptPictures.h"

#include <gtest/gtest.h>

#include <set>

using kivrel::platform::newLargeImage;
using kivrel::platform::pictureOnKeptMemory;

namespace {

// Sizes no other test of this process asks for.
const QSize kLarge(3840, 2160); // above the huge-page size
const QSize kSmall(33, 7);

TEST(KeptPictures, ReleasedMemoryServesTheNextPictureOfItsSize)
{
    const uchar* first = nullptr;
    {
        QImage picture = pictureOnKeptMemory(kLarge);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(picture.bytesPerLine(), qsizetype(kLarge.width()) * 4);
        picture.fill(Qt::red); // every page of it usable
        EXPECT_EQ(picture.pixel(kLarge.width() - 1, kLarge.height() - 1), qRgb(255, 0, 0));
        first = picture.constBits();
    }
    {
        // Another size gets memory of its own; the large block waits.
        const QImage other = pictureOnKeptMemory(kSmall);
        ASSERT_FALSE(other.isNull());
        EXPECT_NE(other.constBits(), first);
    }
    const QImage again = pictureOnKeptMemory(kLarge);
    EXPECT_EQ(again.constBits(), first);
    // A copy keeps the memory in use until the last one goes.
    const QImage copy = again;
    const QImage meanwhile = pictureOnKeptMemory(kLarge);
    EXPECT_NE(meanwhile.constBits(), first);
    EXPECT_TRUE(pictureOnKeptMemory(QSize(0, 5)).isNull());
}

// A picture still in use (saved, pinned) and the next: both come back. A
// third released after them pushes out the oldest.
TEST(KeptPictures, KeepsTwoOfASize)
{
    const QSize size(41, 3);
    std::set<const uchar*> released;
    {
        const QImage a = pictureOnKeptMemory(size);
        const QImage b = pictureOnKeptMemory(size);
        released = { a.constBits(), b.constBits() };
    }
    QImage three[] = { pictureOnKeptMemory(size), pictureOnKeptMemory(size), pictureOnKeptMemory(size) };
    EXPECT_EQ((std::set<const uchar*> { three[0].constBits(), three[1].constBits() }), released);
    const std::set<const uchar*> newest { three[1].constBits(), three[2].constBits() };
    for (QImage& picture : three) // released in the order made
        picture = QImage();
    const QImage a = pictureOnKeptMemory(size);
    const QImage b = pictureOnKeptMemory(size);
    EXPECT_EQ((std::set<const uchar*> { a.constBits(), b.constBits() }), newest);
}

// The grabs' memory and the large images' are one store.
TEST(KeptPictures, LargeImagesShareTheStore)
{
    const uchar* grabbed = pictureOnKeptMemory(kLarge).constBits();
    EXPECT_EQ(newLargeImage(kLarge, QImage::Format_ARGB32_Premultiplied).constBits(), grabbed);
}

// Idle after large work: the odd-sized blocks go, a screen's stays.
TEST(KeptPictures, ReleasingKeepsOnlyTheScreensSizes)
{
    using kivrel::platform::LargeBlockReuse;
    const QSize screen(1920, 1080);
    const QSize page(599, 9737); // a stitched page, never asked for again
    const uchar* screenMemory = nullptr;
    {
        const QImage grab = pictureOnKeptMemory(screen);
        const QImage stitched = pictureOnKeptMemory(page);
        screenMemory = grab.constBits();
    }
    const int before = LargeBlockReuse::keptBlocks();
    const std::size_t bytesBefore = LargeBlockReuse::keptBytes();
    const std::size_t freed = kivrel::platform::releaseKeptBlocksExcept({ screen, QSize(0, 0) });
    EXPECT_GE(freed, std::size_t(page.width()) * page.height() * 4);
    EXPECT_EQ(LargeBlockReuse::keptBytes(), bytesBefore - freed);
    EXPECT_LT(LargeBlockReuse::keptBlocks(), before);
    EXPECT_EQ(pictureOnKeptMemory(screen).constBits(), screenMemory) << "the screen's block was kept";

    // Two blocks of a screen's size: the newest stays, for the next grab;
    // two screens of that size keep both.
    for (const int screens : { 1, 2 }) {
        const uchar* newest = nullptr;
        {
            const QImage last = pictureOnKeptMemory(screen);
            const QImage first = pictureOnKeptMemory(screen);
            newest = last.constBits();
        } // `first` goes back first, `last` after it
        ASSERT_EQ(LargeBlockReuse::keptBlocks(), 2);
        kivrel::platform::releaseKeptBlocksExcept(QList<QSize>(screens, screen));
        EXPECT_EQ(LargeBlockReuse::keptBlocks(), screens) << screens;
        if (screens == 1) {
            EXPECT_EQ(pictureOnKeptMemory(screen).constBits(), newest);
        }
        kivrel::platform::releaseKeptBlocksExcept({});
    }
    {
        const QImage grab = pictureOnKeptMemory(screen);
    }
    // With no screen named, nothing stays.
    EXPECT_GE(
        kivrel::platform::releaseKeptBlocksExcept({}), std::size_t(screen.width()) * screen.height() * 4);
    EXPECT_EQ(LargeBlockReuse::keptBlocks(), 0);
    EXPECT_EQ(LargeBlockReuse::keptBytes(), std::size_t(0));
}

} // namespace
