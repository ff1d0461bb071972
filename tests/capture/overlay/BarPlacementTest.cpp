#include "capture/overlay/BarPlacement.h"

#include <gtest/gtest.h>

#include <optional>

using kivrel::ui::BarPlacementInput;
using kivrel::ui::placeCaptureBars;

namespace {

// A 1920 x 1080 overlay with a 700 x 52 tool bar and, when a tool is
// current, a 500 x 40 attribute bar.
struct PlacementCase {
    const char* name;
    QRectF selection;
    bool tool;
    std::optional<QPoint> dragTo;
    QPoint toolbar;
    QPoint attributeBar; // only checked with a tool
    QSize area = QSize(1920, 1080);
    int attributeWidth = 500;
};

const PlacementCase kCases[] = {
    { "below, right edges aligned", { 400, 200, 800, 400 }, false, {}, { 500, 615 }, {} },
    { "below with the attribute bar under the tool bar", { 400, 200, 800, 400 }, true, {}, { 500, 615 },
        { 500, 673 } },
    { "right edge: 20 px inside the overlay", { 1500, 200, 420, 300 }, false, {}, { 1200, 515 }, {} },
    { "narrow at the left edge: at x = 10", { 0, 300, 200, 200 }, false, {}, { 10, 515 }, {} },
    { "narrow near the left edge: at the selection's left", { 50, 300, 200, 200 }, false, {}, { 50, 515 },
        {} },
    { "no room below: above", { 400, 700, 800, 330 }, false, {}, { 500, 633 }, {} },
    { "no room below for the stack: the stack goes above", { 400, 700, 800, 330 }, true, {}, { 500, 587 },
        { 500, 645 } },
    { "stack fits below only without the attribute bar", { 400, 600, 800, 390 }, false, {}, { 500, 1005 },
        {} },
    { "stack does not fit below with the attribute bar", { 400, 600, 800, 390 }, true, {}, { 500, 487 },
        { 500, 545 } },
    { "no room above either: inside at the bottom", { 400, 40, 800, 1000 }, false, {}, { 500, 1013 }, {} },
    { "whole display: inside at the bottom right", { 0, 0, 1920, 1080 }, true, {}, { 1200, 967 },
        { 1200, 1025 } },
    { "top-left corner", { 0, 0, 300, 200 }, false, {}, { 10, 215 }, {} },
    { "top-right corner", { 1600, 0, 320, 200 }, false, {}, { 1200, 215 }, {} },
    { "bottom-left corner: above", { 0, 800, 300, 280 }, false, {}, { 10, 733 }, {} },
    { "bottom-right corner: above", { 1600, 800, 320, 280 }, true, {}, { 1200, 687 }, { 1200, 745 } },
    { "an overlay too low for the bar: y = 10", { 0, 0, 300, 60 }, false, {}, { 10, 10 }, {}, { 800, 60 } },
    { "a wide attribute bar stays 4 px inside", { 1500, 200, 420, 300 }, true, {}, { 1200, 515 },
        { 1016, 573 }, { 1920, 1080 }, 900 },
    { "dragged: the dragged place wins", { 400, 200, 800, 400 }, true, QPoint(300, 300), { 300, 300 },
        { 300, 358 } },
    { "dragged past the bottom left: pulled inside, attribute bar above", { 400, 200, 800, 400 }, true,
        QPoint(-50, 2000), { 4, 1024 }, { 4, 978 } },
    { "dragged past the right edge", { 400, 200, 800, 400 }, true, QPoint(1800, 100), { 1216, 100 },
        { 1216, 158 } },
    { "dragged on an overlay narrower than the bar", { 10, 10, 100, 100 }, false, QPoint(300, 100),
        { 4, 100 }, {}, { 600, 400 } },
};

} // namespace

TEST(BarPlacementTest, PlacesTheBarsBesideTheSelection)
{
    for (const PlacementCase& c : kCases) {
        SCOPED_TRACE(c.name);
        BarPlacementInput in;
        in.selection = c.selection;
        in.area = c.area;
        in.toolbar = QSize(700, 52);
        in.attributeBar = c.tool;
        in.attributeBarSize = QSize(c.attributeWidth, 40);
        in.dragged = c.dragTo.has_value();
        in.dragPos = c.dragTo.value_or(QPoint());
        const auto out = placeCaptureBars(in);
        EXPECT_EQ(out.toolbar, c.toolbar);
        if (c.tool) {
            EXPECT_EQ(out.attributeBar, c.attributeBar);
        }
    }
}

// The side of the selection follows the bar's folded width: an expanded bar
// that no longer fits right-aligned grows to the left as far as the overlay
// allows instead of moving to the selection's left edge.
TEST(BarPlacementTest, AnExpandedBarStaysOnTheSideOfItsFoldedWidth)
{
    const struct {
        const char* name;
        QRectF selection;
        int sideWidth;
        QPoint toolbar;
    } cases[] = {
        { "folded fits right-aligned: right-aligned, clamped at x = 10", { 400, 200, 400, 300 }, 500,
            { 10, 515 } },
        { "fits either way: right-aligned", { 400, 200, 800, 300 }, 500, { 300, 515 } },
        { "folded does not fit either: at the selection's left", { 300, 200, 200, 300 }, 600, { 300, 515 } },
        { "no folded width given: the bar's own", { 400, 200, 400, 300 }, 0, { 400, 515 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BarPlacementInput in;
        in.selection = c.selection;
        in.area = QSize(1920, 1080);
        in.toolbar = QSize(900, 52);
        in.sideWidth = c.sideWidth;
        EXPECT_EQ(placeCaptureBars(in).toolbar, c.toolbar);
    }
}
