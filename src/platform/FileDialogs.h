#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QWindow;

namespace kivrel::platform {

// One open or save panel.
struct FileDialogRequest {
    enum Mode : qint32 {
        OpenFile = 0,
        OpenFiles = 1,
        PickDirectory = 2,
        SaveFile = 3,
    };

    Mode mode = OpenFile;
    QString title; // message line of the panel; empty: none
    QString directory; // start folder, or a path whose folder is the start folder
    QString fileName; // proposed name of a save panel
    QString filter; // Qt name filter, e.g. "Images (*.png *.jpg);;All (*)"
};

// Open and save panels without a nested event loop: showPanel() returns at
// once and `done` is called exactly once, later, with the chosen absolute
// paths (empty when cancelled).
class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;

    virtual void showPanel(
        QWindow* parent, const FileDialogRequest& request, std::function<void(const QList<QString>&)> done)
        = 0;
    virtual int openPanelCount() = 0;
};

std::unique_ptr<IFileDialogs> createFileDialogs();

} // namespace kivrel::platform
