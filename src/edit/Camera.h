#pragma once

#include <QPointF>

namespace kivrel::edit {

// The view transform of the editing canvas: view = document x zoom + pan.
struct Camera {
    double zoom = 1.0; // view pixels per document pixel
    QPointF pan; // view position of the document origin

    // Document units per view pixel.
    double unit() const { return zoom > 0 ? 1.0 / zoom : 1.0; }
};

} // namespace kivrel::edit
