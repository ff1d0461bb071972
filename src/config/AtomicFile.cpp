#include "config/AtomicFile.h"

#include "config/FileErrors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <sys/stat.h>

namespace kivrel {

namespace {

void setError(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
}

// Qt's save file commits even when bytes still in its buffer cannot be
// written (a full disk leaves a cut-off file under the target's name), so
// the buffer is flushed and checked here before the commit.
// `bytes`: what the whole file takes, for the words of a full disk.
bool finish(QSaveFile& file, int mode, qint64 bytes, QString* error)
{
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError
        || (mode >= 0 && ::fchmod(file.handle(), static_cast<mode_t>(mode)) != 0)) {
        setError(error, writeErrorText(file, bytes));
        file.cancelWriting();
        return false;
    }
    // The commit forces the data to the disk, where a file system that
    // allocates late (or a quota) may find no room only now.
    errno = 0;
    if (!file.commit()) {
        setError(error, writeErrorText(file, bytes));
        return false;
    }
    return true;
}

// A descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    { }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }
    int get() const { return m_fd; }
    bool close()
    {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd = -1;
};

// All of `size` bytes at `data` written to `out`.
bool writeAll(int out, const char* data, size_t size, const QString& path, QString* error)
{
    for (size_t done = 0; done < size;) {
        const ssize_t put = ::write(out, data + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            setError(error, writeErrorText(put < 0 ? errno : ENOSPC, path));
            return false;
        }
        done += size_t(put);
    }
    return true;
}

// Everything from the current offset of `in` to its end, appended to `out`.
bool copyRest(int in, int out, const QString& path, QString* error)
{
    // The kernel copies within the page cache (or shares blocks); file
    // systems that cannot copy between each other answer one of these.
    bool kernelCopy = true;
    while (kernelCopy) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        if (copied == 0)
            return true;
        if (copied > 0)
            continue;
        if (errno == EINTR)
            continue;
        if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EPERM) {
            kernelCopy = false;
        } else {
            setError(error, writeErrorText(errno, path));
            return false;
        }
    }
    // Both offsets stand where the kernel's copy stopped.
    std::vector<char> buffer(size_t(1) << 20);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            setError(error, qt_error_string(errno));
            return false;
        }
        if (!writeAll(out, buffer.data(), size_t(got), path, error))
            return false;
    }
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, int mode, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        setError(error, writeErrorText(file, bytes.size()));
        file.cancelWriting();
        return false;
    }
    return finish(file, mode, bytes.size(), error);
}

QByteArray encodeImage(const QImage& image, const char* format, int quality, QString* error)
{
    QByteArray bytes;
    if (image.isNull()) {
        setError(error, QStringLiteral("No image"));
        return bytes;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        setError(error, writer.errorString());
        bytes.clear();
    }
    return bytes;
}

bool writeImageAtomically(
    const QString& path, const QImage& image, const char* format, int quality, int mode, QString* error)
{
    const QByteArray bytes = encodeImage(image, format, quality, error);
    return !bytes.isEmpty() && writeFileAtomically(path, bytes, mode, error);
}

int userFileMode()
{
    // The umask is read, not set and put back: setting it would change it
    // for a moment for every thread of the process.
    QFile status(QStringLiteral("/proc/self/status"));
    // A /proc file tells no size: read to its end, not by atEnd().
    const QByteArray text = status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
    for (const QByteArray& line : text.split('\n')) {
        if (!line.startsWith("Umask:"))
            continue;
        bool ok = false;
        const int mask = line.mid(6).trimmed().toInt(&ok, 8);
        if (ok)
            return 0666 & ~mask;
    }
    return 0600; // not known: private rather than too open
}

QString temporaryPathFor(const QString& path)
{
    const QString plain = path + QStringLiteral(".tmp");
    struct stat st { };
    if (::lstat(QFile::encodeName(plain).constData(), &st) != 0)
        return plain;
    // What an interrupted write of ours left is truncated and used again
    // (a recording's salvage looks for it under this name).
    if (S_ISREG(st.st_mode) && st.st_uid == ::getuid() && st.st_nlink == 1)
        return plain;
    // Anything else under that name (a link planted beside the target, another
    // user's file, a folder) would be written through or refuse the write: the
    // bytes go to a fresh file of a name nobody can guess instead.
    QByteArray pattern = QFile::encodeName(path + QStringLiteral(".XXXXXX.tmp"));
    const int fd = ::mkostemps(pattern.data(), 4, O_CLOEXEC);
    if (fd < 0)
        return plain; // the writer's own open then says why the folder takes no file
    // Made 0600; the file it becomes gets the mode of any other new file.
    ::fchmod(fd, mode_t(userFileMode()));
    ::close(fd);
    return QFile::decodeName(pattern);
}

namespace {

constexpr char kExportTemporaryTag[] = ".kivrel-";

} // namespace

QString exportTemporaryPathFor(const QString& path)
{
    const QFileInfo target(path);
    return target.dir().filePath(QStringLiteral(".%1%2%3.tmp")
                                     .arg(target.fileName(), QLatin1String(kExportTemporaryTag))
                                     .arg(::getpid()));
}

int sweepExportLeftovers(const QString& folder)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.kivrel-([0-9]{1,9})\\.tmp$"));
    int removed = 0;
    const QDir dir(folder);
    const QStringList names
        = dir.entryList({ QStringLiteral(".*.tmp") }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch())
            continue;
        const pid_t pid = pid_t(match.captured(1).toLongLong());
        // A process of that number may still be writing it (or be another
        // program since; then the file stays, which is safe).
        if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM)
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat st { };
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid())
            continue;
        if (::unlink(path.constData()) == 0)
            ++removed;
    }
    return removed;
}

bool replaceWithTemporary(const QString& temporary, const QString& path, bool sync)
{
    const QByteArray from = QFile::encodeName(temporary);
    bool ok = true;
    if (sync) {
        const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
        ok = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
    }
    ok = ok && std::rename(from.constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok)
        QFile::remove(temporary);
    return ok;
}

bool replaceFileWithBytes(const QString& path, const QByteArray& bytes, int mode, bool sync, QString* error)
{
    const QString temporary = temporaryPathFor(path);
    Descriptor out(::open(QFile::encodeName(temporary).constData(),
        O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (out.get() < 0) {
        setError(error, qt_error_string(errno));
        return false;
    }
    bool ok = writeAll(out.get(), bytes.constData(), size_t(bytes.size()), path, error);
    if (ok && ::fchmod(out.get(), static_cast<mode_t>(mode)) != 0) {
        setError(error, qt_error_string(errno));
        ok = false;
    }
    if (ok && sync && ::fsync(out.get()) != 0) {
        setError(error, writeErrorText(errno, path));
        ok = false;
    }
    if (!out.close() && ok) {
        setError(error, writeErrorText(errno, path));
        ok = false;
    }
    if (!ok) {
        QFile::remove(temporary);
        return false;
    }
    if (!replaceWithTemporary(temporary, path, false)) {
        setError(error, QStringLiteral("cannot replace %1").arg(path));
        return false;
    }
    return true;
}

bool copyFileAtomically(const QString& source, const QString& path, QString* error)
{
    Descriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        setError(error, qt_error_string(errno));
        return false;
    }
    const QString temporary = temporaryPathFor(path);
    Descriptor out(::open(QFile::encodeName(temporary).constData(),
        O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (out.get() < 0) {
        setError(error, qt_error_string(errno));
        return false;
    }
    bool ok = copyRest(in.get(), out.get(), path, error);
    if (!out.close() && ok) {
        setError(error, writeErrorText(errno, path));
        ok = false;
    }
    if (!ok) {
        QFile::remove(temporary);
        return false;
    }
    if (!replaceWithTemporary(temporary, path, false)) {
        setError(error, QStringLiteral("cannot replace %1").arg(path));
        return false;
    }
    return true;
}

} // namespace kivrel
