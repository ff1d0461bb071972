#include "config/AtomicFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>

#include <fcntl.h>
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
bool finish(QSaveFile& file, int mode, QString* error)
{
    if (!file.flush() || file.error() != QFileDevice::NoError
        || (mode >= 0 && ::fchmod(file.handle(), static_cast<mode_t>(mode)) != 0)) {
        setError(error, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, int mode, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        setError(error, file.errorString());
        file.cancelWriting();
        return false;
    }
    return finish(file, mode, error);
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

QString temporaryPathFor(const QString& path)
{
    return path + QStringLiteral(".tmp");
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

} // namespace kivrel
