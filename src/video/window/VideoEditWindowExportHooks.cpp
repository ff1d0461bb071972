// What the window's input needs of a running export: Escape asks it to stop
// and is consumed only while one runs.
#include "video/window/VideoEditWindow.h"

namespace kivrel::ui {

bool VideoEditWindow::exportRunning() const
{
    return m_exporting;
}

void VideoEditWindow::requestExportCancel()
{
    cancelExport();
}

} // namespace kivrel::ui
