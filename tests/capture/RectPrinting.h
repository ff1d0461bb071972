#pragma once

#include <QRectF>

#include <ostream>

// Readable rectangles in failure messages.
inline void PrintTo(const QRectF& r, std::ostream* out)
{
    *out << "QRectF(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
