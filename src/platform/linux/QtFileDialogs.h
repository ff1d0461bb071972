#pragma once

#include "platform/FileDialogs.h"

#include <QStringList>

namespace kivrel::platform {

// Open, save and folder panels as Qt's own file dialog, opened window-modal
// with open() (no nested event loop); `done` runs once when the dialog
// finishes, closes or is destroyed.
class QtFileDialogs final : public IFileDialogs {
public:
    void showPanel(QWindow* parent, const FileDialogRequest& request,
        std::function<void(const QList<QString>&)> done) override;
    int openPanelCount() override;

    // Panels shown and not yet answered, in the whole process.
    static int openCount();

    // The lower-case extensions a name filter allows; empty means every file
    // ("*" or "*.*" anywhere, or no "*.ext" pattern at all).
    static QStringList allowedExtensions(const QString& filter);
};

} // namespace kivrel::platform
