#include "history/HistoryStorage.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

namespace kivrel::history {

FileStamp fileStampOf(const QString& path)
{
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    FileStamp stamp;
    stamp.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.size = st.st_size;
    stamp.inode = st.st_ino;
    stamp.device = st.st_dev;
    return stamp;
}

bool openForReading(QFile& file, bool* missing)
{
    *missing = false;
    if (file.open(QIODevice::ReadOnly))
        return true;
    *missing = !fileStampOf(file.fileName()).exists();
    return false;
}

namespace {

QString cleanAbsolute(const QString& path, bool resolveLinks)
{
    QFileInfo info(path);
    if (resolveLinks && info.exists()) {
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
    }
    if (resolveLinks) {
        // Resolve the nearest existing ancestor, so a link higher up counts.
        QString existing = QDir::cleanPath(info.absoluteFilePath());
        QString rest;
        while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
            const int slash = existing.lastIndexOf(QLatin1Char('/'));
            if (slash <= 0)
                break;
            rest.prepend(existing.mid(slash));
            existing.truncate(slash);
        }
        const QString canonical = QFileInfo(existing).canonicalFilePath();
        if (!canonical.isEmpty())
            return QDir::cleanPath(canonical + rest);
    }
    return QDir::cleanPath(info.absoluteFilePath());
}

} // namespace

bool makePrivateFolder(const QString& path, int mode)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Find the folders that do not exist yet, outermost first.
    QStringList missing;
    QString current = clean;
    while (!current.isEmpty() && !QFileInfo::exists(current)) {
        missing.prepend(current);
        const int slash = current.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            break;
        current.truncate(slash);
    }
    for (const QString& folder : std::as_const(missing)) {
        if (::mkdir(QFile::encodeName(folder).constData(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
            return false;
    }
    if (!QFileInfo(clean).isDir())
        return false;
    struct stat st { };
    if (::stat(QFile::encodeName(clean).constData(), &st) == 0
        && (st.st_mode & 07777) != static_cast<mode_t>(mode))
        ::chmod(QFile::encodeName(clean).constData(), static_cast<mode_t>(mode));
    return true;
}

bool isInsideFolder(const QString& path, const QString& folder, bool resolveLinks)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString p = cleanAbsolute(path, resolveLinks);
    const QString f = cleanAbsolute(folder, resolveLinks);
    return p.size() > f.size() + 1 && p.startsWith(f) && p.at(f.size()) == QLatin1Char('/');
}

bool isPlainlyInside(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!(p.size() > f.size() + 1 && p.startsWith(f) && p.at(f.size()) == QLatin1Char('/')))
        return false;
    const QStringList parts = p.mid(f.size() + 1).split(QLatin1Char('/'));
    QString current = f;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        current += QLatin1Char('/') + parts.at(i);
        struct stat st { };
        if (::lstat(QFile::encodeName(current).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return false;
    }
    return true;
}

bool removePlainlyInside(const QString& path, const QString& folder)
{
    return isPlainlyInside(path, folder) && QFile::remove(path);
}

} // namespace kivrel::history
