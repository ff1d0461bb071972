#include "platform/linux/QtFileDialogs.h"
#include "platform/linux/Backends.h"

#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>

#include <memory>

namespace kivrel::platform {
namespace {

int g_openPanels = 0;

struct Answer {
    std::function<void(const QList<QString>&)> done;
    bool given = false;

    void give(const QList<QString>& paths)
    {
        if (given)
            return;
        given = true;
        --g_openPanels;
        if (done)
            done(paths);
    }
};

} // namespace

int QtFileDialogs::openCount()
{
    return g_openPanels;
}

int QtFileDialogs::openPanelCount()
{
    return g_openPanels;
}

QStringList QtFileDialogs::allowedExtensions(const QString& filter)
{
    static const QRegularExpression groups(QStringLiteral("\\(([^)]*)\\)"));
    QStringList extensions;
    for (auto it = groups.globalMatch(filter); it.hasNext();) {
        const QStringList patterns = it.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& pattern : patterns) {
            if (pattern == QLatin1String("*") || pattern == QLatin1String("*.*"))
                return {};
            if (pattern.startsWith(QLatin1String("*.")) && pattern.size() > 2) {
                const QString extension = pattern.mid(2).toLower();
                if (!extensions.contains(extension))
                    extensions.append(extension);
            }
        }
    }
    return extensions;
}

void QtFileDialogs::showPanel(
    QWindow* parent, const FileDialogRequest& request, std::function<void(const QList<QString>&)> done)
{
    auto* dialog = new QFileDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    if (!request.title.isEmpty())
        dialog->setWindowTitle(request.title);

    QString proposedName;
    if (!request.directory.isEmpty()) {
        const QFileInfo info(request.directory);
        if (info.isDir()) {
            dialog->setDirectory(info.absoluteFilePath());
        } else {
            dialog->setDirectory(info.absolutePath());
            if (request.mode == FileDialogRequest::SaveFile)
                proposedName = info.fileName();
        }
    }
    if (request.mode == FileDialogRequest::SaveFile && !request.fileName.isEmpty())
        proposedName = request.fileName;

    switch (request.mode) {
    case FileDialogRequest::OpenFiles:
        dialog->setFileMode(QFileDialog::ExistingFiles);
        break;
    case FileDialogRequest::PickDirectory:
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    case FileDialogRequest::SaveFile:
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        break;
    case FileDialogRequest::OpenFile:
    default:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    }
    if (request.mode != FileDialogRequest::PickDirectory) {
        const QStringList extensions = allowedExtensions(request.filter);
        if (!extensions.isEmpty()) {
            // The groups keep their (translated) descriptions: "Images
            // (*.png *.jpg)" rather than a bare list of patterns.
            dialog->setNameFilter(request.filter);
            if (request.mode == FileDialogRequest::SaveFile)
                dialog->setDefaultSuffix(extensions.first());
        }
    }
    if (!proposedName.isEmpty())
        dialog->selectFile(proposedName);

    ++g_openPanels;
    auto answer = std::make_shared<Answer>();
    answer->done = std::move(done);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, answer](int result) {
        QList<QString> paths;
        if (result == QDialog::Accepted) {
            for (const QString& path : dialog->selectedFiles())
                paths.append(QFileInfo(path).absoluteFilePath());
        }
        answer->give(paths);
    });
    // A dialog destroyed without finishing (application shut-down) still answers.
    QObject::connect(dialog, &QObject::destroyed, [answer] { answer->give({}); });

    // Qt's own dialog opens small enough to cut its file names and dates;
    // give it room for its columns, within the screen it opens on.
    QSize size(880, 540);
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::screenAt(QCursor::pos()))
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    dialog->resize(size);

    const bool sheet = parent && parent->isVisible();
    if (sheet) {
        dialog->winId();
        dialog->windowHandle()->setTransientParent(parent);
    }
    dialog->open();
    if (!sheet) {
        dialog->raise();
        dialog->activateWindow();
    }
}

std::unique_ptr<IFileDialogs> backends::makeFileDialogs()
{
    return std::make_unique<QtFileDialogs>();
}

} // namespace kivrel::platform
