#include "record/session/RecordFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kivrel::record {

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Copies `source` to a new private file beside `target` and returns its
// path, empty on failure (nothing left behind).
QString copyBeside(const QString& source, const QString& target, QString* error)
{
    const QFileInfo info(target);
    const QByteArray pattern = QFile::encodeName(
        info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    QByteArray name = pattern;
    const int out = ::mkstemp(name.data());
    if (out < 0) {
        *error = systemError(errno);
        return {};
    }
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    bool ok = in >= 0;
    int failure = ok ? 0 : errno;
    char buffer[1 << 16];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failure = errno;
            ok = false;
            break;
        }
        if (n == 0)
            break;
        ssize_t done = 0;
        while (done < n) {
            const ssize_t w = ::write(out, buffer + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0) {
                failure = errno;
                ok = false;
                break;
            }
            done += w;
        }
    }
    if (in >= 0)
        ::close(in);
    if (ok && ::fsync(out) != 0) {
        failure = errno;
        ok = false;
    }
    if (::close(out) != 0 && ok) {
        failure = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(name.constData());
        *error = systemError(failure);
        return {};
    }
    // A new file is the user's own file: the usual rights (less the umask).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(name.constData(), 0666 & ~mask);
    return QFile::decodeName(name);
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
    const QByteArray to = QFile::encodeName(targetInfo.absoluteFilePath());
    // rename() replaces an existing file in one step.
    if (::rename(from.constData(), to.constData()) == 0)
        return true;
    if (errno != EXDEV) {
        *error = systemError(errno);
        return false;
    }
    const QString copy = copyBeside(source, targetInfo.absoluteFilePath(), error);
    if (copy.isEmpty())
        return false;
    if (::rename(QFile::encodeName(copy).constData(), to.constData()) != 0) {
        *error = systemError(errno);
        ::unlink(QFile::encodeName(copy).constData());
        return false;
    }
    return true;
}

bool writePrivateFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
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

} // namespace kivrel::record
