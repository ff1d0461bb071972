#include "record/session/RecordFolders.h"

#include "history/SaveService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace kivrel::record {

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

QString createRecordingFolder(const QString& parent, const QString& name, QString* error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    if (!QDir().mkpath(parent)) {
        *error = QStringLiteral("cannot create ") + parent;
        return {};
    }
    for (int n = 1; n < 1000; ++n) {
        const QString path = QDir(parent).filePath(n == 1 ? name : QStringLiteral("%1_%2").arg(name).arg(n));
        if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0)
            return path;
        if (errno != EEXIST) {
            *error = systemError(errno);
            return {};
        }
    }
    *error = QStringLiteral("too many recordings named ") + name;
    return {};
}

QString freshPartPath(const QString& folder, int number)
{
    for (int n = std::max(2, number);; ++n) {
        const QString path = folder + QStringLiteral("/segment_%1.mp4").arg(n);
        if (!QFileInfo::exists(path))
            return path;
    }
}

QString freshJoinPath(const QString& folder)
{
    QString path = folder + QStringLiteral("/merged.mp4");
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = folder + QStringLiteral("/merged_%1.mp4").arg(n);
    return path;
}

namespace {

// The mode the saved file is to have: that of the file it replaces, else a
// new file's.
mode_t savedFileMode(const QString& target)
{
    struct stat info { };
    if (::stat(QFile::encodeName(target).constData(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 07777;
    return mode_t(userFileMode());
}

} // namespace

bool moveIntoPlace(const QString& source, const QString& target, QString* error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    const QFileInfo sourceInfo(source);
    const QFileInfo targetInfo(target);
    if (!sourceInfo.isFile()) {
        *error = QStringLiteral("missing ") + source;
        return false;
    }
    const mode_t mode = savedFileMode(target);
    const QByteArray to = QFile::encodeName(targetInfo.absoluteFilePath());
    // The offered file's own path (by any spelling): it is already there.
    if (targetInfo.exists() && sourceInfo.canonicalFilePath() == targetInfo.canonicalFilePath())
        return true;
    if (targetInfo.isDir()) {
        *error = systemError(EISDIR);
        return false;
    }
    if (!QDir().mkpath(targetInfo.absolutePath())) {
        *error = systemError(EACCES);
        return false;
    }
    const QByteArray from = QFile::encodeName(source);
    // rename() replaces an existing file in one step.
    if (::rename(from.constData(), to.constData()) != 0) {
        if (errno != EXDEV) {
            *error = systemError(errno);
            return false;
        }
        // Across file systems: a copy, whole on disk before it takes the name.
        if (!SaveService::copyFile(source, targetInfo.absoluteFilePath(), error))
            return false;
    }
    // The file is saved: a mode that cannot be set leaves it private, which
    // is no reason to fail the save.
    if (::chmod(to.constData(), mode) != 0)
        *error = systemError(errno);
    return true;
}

bool lacksRoomFor(const QString& folder, qint64 bytes)
{
    QString existing = QFileInfo(folder).absoluteFilePath();
    while (!QFileInfo::exists(existing) && QFileInfo(existing).absolutePath() != existing)
        existing = QFileInfo(existing).absolutePath();
    struct statvfs info { };
    // A file system without blocks (/proc and its kind) is not full.
    if (::statvfs(QFile::encodeName(existing).constData(), &info) != 0 || info.f_blocks == 0)
        return false;
    return quint64(info.f_bavail) * quint64(info.f_frsize) < quint64(std::max<qint64>(bytes, 0));
}

int removeEmptyRecordingFolders(const QString& recordsFolder)
{
    int removed = 0;
    const QDir dir(recordsFolder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        // rmdir() removes only an empty folder.
        if (::rmdir(QFile::encodeName(dir.filePath(name)).constData()) == 0)
            ++removed;
    }
    return removed;
}

FilesBeside recordingFilesBeside(const QString& videoPath)
{
    const QDir folder = QFileInfo(videoPath).absoluteDir();
    const auto beside = [&folder](const char* name) {
        const QFileInfo file(folder.filePath(QString::fromLatin1(name)));
        return file.isFile() ? file.absoluteFilePath() : QString();
    };
    FilesBeside files;
    files.mousePath = beside("mouse.json");
    files.keyPath = beside("key.json");
    files.cameraPath = beside("camera.mp4");
    if (QFileInfo(files.cameraPath) == QFileInfo(videoPath))
        files.cameraPath.clear();
    return files;
}

} // namespace kivrel::record
