#pragma once

#include <QRectF>

namespace kivrel::ui {

// A selection, hole or element frame that covers something (a NaN side
// counts as none).
inline bool hasArea(const QRectF& r)
{
    return r.width() > 0 && r.height() > 0;
}

} // namespace kivrel::ui
