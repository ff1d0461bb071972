#pragma once

#include "history/SaveService.h"
#include "platform/ElementDetector.h"

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace kivrel {

// A display as the capture session knows it: its name and its area in
// global logical coordinates.
struct CaptureDisplayArea {
    QString name;
    QRect geometry;
};

// The display whose whole area a selection covers, or none. A full-screen
// capture shows a desktop, not the window that happens to sit at its centre.
std::optional<CaptureDisplayArea> displayCoveredBy(
    const QRect& selection, const QList<CaptureDisplayArea>& displays);

// The front-most window under the selection's centre; none when the
// selection covers a whole display or no window is there.
std::optional<platform::WindowInfo> windowShownBy(const QRect& selection,
    const QList<platform::WindowInfo>& windows, const QList<CaptureDisplayArea>& displays);

// Where a capture comes from, for its file name and its history record: the
// display's name for a whole display, else the window's application and
// title (the application when the window has no title).
FilenameContext captureSourceContext(const QRect& selection, const QList<platform::WindowInfo>& windows,
    const QList<CaptureDisplayArea>& displays);

} // namespace kivrel
