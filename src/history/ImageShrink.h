#pragma once

#include <QImage>

namespace kivrel {

// `image` scaled down to `size` by averaging the source pixels each target
// pixel covers (in parts at the edges), as Qt's smooth scaling does when it
// shrinks. The work runs in bands on this thread and threads of its own
// (see forEachBand), never in Qt's shared painting pool: a paint on the GUI
// thread that Qt splits into that pool then never waits behind a large
// picture being scaled on another thread. Result: ARGB32 premultiplied.
// Pictures of other formats, or a size above the picture's on either side,
// are scaled by Qt.
QImage shrinkImage(const QImage& image, const QSize& size);

} // namespace kivrel
