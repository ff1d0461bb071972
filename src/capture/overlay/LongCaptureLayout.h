#pragma once

#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QSizeF>

namespace kivrel::ui {

// Where the scrolling-capture action bar of size `bar` goes for the region
// `region` of an overlay of size `area`: 8 px below the region when there is
// room, else 8 px above it, else inside it at its bottom. `inside` tells
// whether it had to go inside.
QPoint longToolbarSpot(const QRectF& region, QSize bar, QSize area, bool* inside = nullptr);

struct LongPreviewRects {
    QRectF panel;
    QRectF image;
};

// The live preview beside the region: right of it, else left of it; its
// bottom level with the region's, at most 264 px wide and no taller than the
// room above that bottom. The stitched image of logical size `image` takes
// the panel's width, stands on its bottom and is rounded to whole device
// pixels; when it is taller than the panel, its top lies above the panel. Both
// rectangles are empty when neither side has room: a preview inside the
// region would be grabbed into the frames.
LongPreviewRects longPreviewRects(const QRectF& region, QSizeF image, QSize area, double devicePixelRatio);

} // namespace kivrel::ui
