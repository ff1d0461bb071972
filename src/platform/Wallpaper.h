#pragma once

#include <QImage>
#include <QString>

#include <functional>

class QObject;

namespace kivrel::platform {

// The desktop background of the display named `screenName` (empty or unknown:
// the primary display), scaled to fit maxSize x maxSize (0 or less: full
// size). ARGB32 premultiplied, pixel ratio 1; null when none is found.
// Blocks for a short, bounded time: call it from a worker thread.
QImage desktopWallpaperImage(const QString& screenName, int maxSize);

// The same on the global thread pool; `done` runs later on `context`'s
// thread with the result, and not at all when `context` is gone by then.
void requestDesktopWallpaperImage(
    const QString& screenName, int maxSize, QObject* context, std::function<void(const QImage&)> done);

} // namespace kivrel::platform
