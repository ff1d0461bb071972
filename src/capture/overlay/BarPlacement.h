#pragma once

#include <QPoint>
#include <QRectF>
#include <QSize>

namespace kivrel::ui {

// Where the overlay's tool bar and attribute bar go for a selection. The
// tool bar sits right-aligned 15 px under the selection with the attribute
// bar 6 px under it (when even the folded bar is wider than the room left
// of the selection's right edge, it starts at the selection's left edge
// instead); without room below the pair goes above the selection,
// and failing that inside the overlay at its bottom (or at y = 10). A tool
// bar the user dragged stays where it was put, kept 4 px inside the overlay.
struct BarPlacementInput {
    QRectF selection; // overlay coordinates, not empty
    QSize area; // the overlay's width and height
    QSize toolbar; // the tool bar's size
    // The width that decides the bar's side: the bar with its collapsed tools
    // folded away. Expanding then grows the bar from where it was instead of
    // moving it to the selection's other edge. 0: the tool bar's width.
    int sideWidth = 0;
    bool attributeBar = false; // a tool is current: the attribute bar shows
    QSize attributeBarSize; // its size when shown
    bool dragged = false; // the user dragged the tool bar ...
    QPoint dragPos; // ... to this top-left
};

struct BarPlacement {
    QPoint toolbar; // top-left of the tool bar (the dragged position, limited, when dragged)
    QPoint attributeBar; // top-left of the attribute bar when it shows
};

BarPlacement placeCaptureBars(const BarPlacementInput& in);

} // namespace kivrel::ui
