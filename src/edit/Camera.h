#pragma once

#include <QPointF>

namespace kivrel::edit {

// The view transform of the editing canvas: view = document x zoom + pan.
struct Camera {
    double zoom = 1.0; // view pixels per document pixel
    QPointF pan; // view position of the document origin
};

} // namespace kivrel::edit
