#include "capture/BoundaryDetector.h"
#include "RectPrinting.h"

#include <gtest/gtest.h>

using kivrel::detect::LevelSources;
using kivrel::detect::mergeLevels;

namespace {

const QRectF kDisplay(0, 0, 1920, 1080);
const QRectF kWindow(200, 100, 1000, 600); // area 600000

} // namespace

TEST(LevelMerging, ImageLevelsAloneStandUnchanged)
{
    // Without a window and elements nothing is clipped, sorted or merged.
    LevelSources sources;
    sources.imageLevels = { QRectF(0, 0, 3000, 3000), QRectF(10, 10, 5, 5), QRectF(10.5, 10.5, 5, 5) };
    sources.bounds = kDisplay;
    EXPECT_EQ(mergeLevels(sources), sources.imageLevels);

    // A window that leaves less than 2 x 2 on the display does not count.
    sources.window = QRectF(1919, 500, 400, 400);
    EXPECT_EQ(mergeLevels(sources), sources.imageLevels);
}

TEST(LevelMerging, ElementsWithoutAWindowReplaceTheImageLevels)
{
    LevelSources sources;
    sources.imageLevels = { QRectF(50, 50, 10, 10) };
    sources.elementLevels = { QRectF(100, 100, 400, 300), QRectF(1800, 1000, 400, 300),
        QRectF(120, 120, 40, 20), QRectF(-100, 1079, 300, 50) };
    sources.bounds = kDisplay;
    // Clipped to the display (the last one to a single row, dropped), sorted
    // by area, the display added.
    EXPECT_EQ(mergeLevels(sources),
        (QList<QRectF> {
            QRectF(120, 120, 40, 20), QRectF(1800, 1000, 120, 80), QRectF(100, 100, 400, 300), kDisplay }));
}

TEST(LevelMerging, ImageLevelsJoinWhenElementsSayLittleAboutTheWindow)
{
    const QList<QRectF> image { QRectF(300, 200, 100, 50), QRectF(198.5, 98.5, 600, 400),
        QRectF(198, 100, 600, 400), QRectF(0, 0, 1920, 1080) };
    const struct {
        const char* name;
        QList<QRectF> elements;
        QList<QRectF> expected;
    } cases[] = {
        { "no elements", {}, { image[0], image[1], kWindow, kDisplay } },
        // Smallest element covers 70 % of the window: image levels join.
        { "70 %", { QRectF(200, 100, 1000, 420) },
            { image[0], image[1], QRectF(200, 100, 1000, 420), kWindow, kDisplay } },
        { "60 % exactly", { QRectF(200, 100, 1000, 360) },
            { image[0], image[1], QRectF(200, 100, 1000, 360), kWindow, kDisplay } },
        // Covers 50 %: the elements are detailed enough on their own.
        { "50 %", { QRectF(200, 100, 1000, 300) }, { QRectF(200, 100, 1000, 300), kWindow, kDisplay } },
        // Elements are clipped to the window before the comparison.
        { "clipped", { QRectF(0, 0, 1920, 1080), QRectF(150, 90, 300, 200) },
            { QRectF(200, 100, 250, 190), kWindow, kDisplay } },
    };
    for (const auto& c : cases) {
        LevelSources sources;
        sources.imageLevels = image;
        sources.elementLevels = c.elements;
        sources.window = kWindow;
        sources.bounds = kDisplay;
        EXPECT_EQ(mergeLevels(sources), c.expected) << c.name;
    }
}

TEST(LevelMerging, WindowIsClippedToTheDisplay)
{
    LevelSources sources;
    sources.window = QRectF(-50, 900, 500, 500);
    sources.imageLevels = { QRectF(0, 950, 100, 100), QRectF(0, 950, 100, 140) };
    sources.bounds = kDisplay;
    EXPECT_EQ(mergeLevels(sources),
        (QList<QRectF> { QRectF(0, 950, 100, 100), QRectF(0, 900, 450, 180), kDisplay }));
}

TEST(LevelMerging, NearDuplicatesMergeIntoTheEarlierOne)
{
    LevelSources sources;
    sources.window = kWindow;
    sources.bounds = kDisplay;
    // Each edge within 1.5 (inclusive) of the kept one: the later goes, and
    // so does the window next to an image level of nearly its size.
    sources.imageLevels = { QRectF(401.5, 298.5, 200, 100), QRectF(400, 300, 201.5, 100),
        QRectF(401, 301, 200, 101.6), QRectF(200.5, 101, 999, 599) };
    EXPECT_EQ(mergeLevels(sources),
        (QList<QRectF> { QRectF(401.5, 298.5, 200, 100), QRectF(401, 301, 200, 101.6),
            QRectF(200.5, 101, 999, 599), kDisplay }));

    // Equal areas keep their order: the element comes before the image
    // level, so the element is the one that stays.
    sources.elementLevels = { QRectF(200, 100, 1000, 400) };
    sources.imageLevels = { QRectF(201, 101, 1000, 400) };
    EXPECT_EQ(mergeLevels(sources), (QList<QRectF> { QRectF(200, 100, 1000, 400), kWindow, kDisplay }));
}

TEST(LevelMerging, DisplayWithoutSizeIsNotALevel)
{
    LevelSources sources;
    sources.elementLevels = { QRectF(10, 10, 50, 50) };
    sources.bounds = QRectF(0, 0, 0, 0);
    EXPECT_TRUE(mergeLevels(sources).isEmpty());
}
