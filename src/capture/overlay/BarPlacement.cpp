#include "capture/overlay/BarPlacement.h"

#include <algorithm>

namespace kivrel::ui {

BarPlacement placeCaptureBars(const BarPlacementInput& in)
{
    const double x = in.selection.x(), y = in.selection.y();
    const double w = in.selection.width(), h = in.selection.height();
    const double areaW = in.area.width(), areaH = in.area.height();
    const double tw = in.toolbar.width(), th = in.toolbar.height();
    const double aw = in.attributeBarSize.width(), ah = in.attributeBarSize.height();
    // The stack the pair forms: the tool bar, then 6 px, then the attribute bar.
    const double stack = th + (in.attributeBar ? ah + 6 : 0);

    const double sideWidth = in.sideWidth > 0 ? std::min<double>(in.sideWidth, tw) : tw;
    double tx = x + w - tw;
    if (x + w - sideWidth < 10)
        tx = std::max(x, 10.0); // starts at the selection's left edge
    else if (tx < 10)
        tx = 10; // right-aligned as far as the overlay allows

    double ty = y + h + 15;
    if (tx + tw > areaW - 20)
        tx = areaW - tw - 20;
    if (ty + stack > areaH - 15) {
        ty = y - stack - 15;
        if (ty <= 15) {
            ty = areaH - stack - 15;
            if (ty <= 10)
                ty = 10;
        }
    }

    BarPlacement out;
    if (!in.dragged) {
        tx = std::max(tx, 10.0);
    } else {
        tx = std::max(4.0, std::min(double(in.dragPos.x()), std::max(4.0, areaW - tw - 4)));
        ty = std::max(4.0, std::min(double(in.dragPos.y()), std::max(4.0, areaH - th - 4)));
    }
    out.toolbar = QPoint(int(tx), int(ty));

    if (in.attributeBar) {
        const double ax = tx < 4 ? 4 : std::min(tx, std::max(areaW - aw - 4, 4.0));
        double ay = ty + th + 6;
        if (in.dragged && ay + ah > areaH - 4)
            ay = std::max(ty - ah - 6, 4.0);
        out.attributeBar = QPoint(int(ax), int(ay));
    }
    return out;
}

} // namespace kivrel::ui
