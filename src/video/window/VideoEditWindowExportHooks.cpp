// What the window's input needs of a running export. No export runs from
// the window yet, so Escape always goes on to the default handling.
#include "video/window/VideoEditWindow.h"

namespace kivrel::ui {

bool VideoEditWindow::exportRunning() const
{
    return false;
}

void VideoEditWindow::requestExportCancel() { }

} // namespace kivrel::ui
