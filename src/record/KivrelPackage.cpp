#include "record/KivrelPackage.h"

#include "config/AtomicFile.h"
#include "config/FileErrors.h"

#include "record/ZipStoreWriter.h"
#include "record/ZipStreamReader.h"

#include <QDir>
#include <QFile>

#include <array>
#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace kivrel::record {

namespace {

constexpr std::array<const char*, 6> kEntryNames { "video.mp4", "mouse.json", "key.json", "camera.mp4",
    "edit.json", "background.png" };
constexpr std::size_t kStateEntry = 4;
constexpr std::size_t kBackgroundEntry = 5;

bool setError(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

PackageFiles failed(QString* error, const QString& reason)
{
    setError(error, reason);
    return {};
}

// A name that stays inside the folder it is unpacked to: no absolute path,
// no ".." component.
bool safeName(const QByteArray& name)
{
    if (name.startsWith('/') || name.contains('\\'))
        return false;
    for (const QByteArray& part : name.split('/')) {
        if (part == "..")
            return false;
    }
    return true;
}

QByteArray lastComponent(const QByteArray& name)
{
    const qsizetype slash = name.lastIndexOf('/');
    return slash < 0 ? name : name.mid(slash + 1);
}

quint64 freeBytes(const QString& dir)
{
    struct statvfs info { };
    if (::statvfs(QFile::encodeName(dir).constData(), &info) != 0)
        return 0;
    return quint64(info.f_bavail) * quint64(info.f_frsize);
}

// Streams the entry into a new private file in `dir` and renames it to
// `target` (a link planted at the target is replaced, never followed).
bool unpackEntry(const ZipStreamReader& reader, const ZipEntryInfo& entry, const QString& dir,
    const QString& target, QString* error)
{
    QByteArray pattern = QFile::encodeName(QDir(dir).filePath(QStringLiteral(".kivrel-unpack-XXXXXX")));
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return setError(error, QStringLiteral("cannot write ") + target);
    QString reason;
    bool ok = reader.extractTo(entry, fd, &reason);
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = QStringLiteral("cannot write ") + target;
    }
    if (ok && ::rename(pattern.constData(), QFile::encodeName(target).constData()) != 0) {
        ok = false;
        reason = QStringLiteral("cannot write ") + target;
    }
    if (!ok) {
        ::unlink(pattern.constData());
        return setError(error, reason);
    }
    return true;
}

} // namespace

bool KivrelPackage::package(const QString& videoPath, const QString& mousePath, const QString& keyPath,
    const QString& cameraPath, const QString& outPath, QString* error)
{
    return package(PackageFiles { videoPath, mousePath, keyPath, cameraPath, {}, {} }, outPath, error);
}

bool KivrelPackage::package(const PackageFiles& files, const QString& outPath, QString* error)
{
    const QString temporary = temporaryPathFor(outPath);
    QFile::remove(temporary); // a link left there is removed, not followed
    const std::array<const QString*, kEntryNames.size()> sources { &files.videoPath, &files.mousePath,
        &files.keyPath, &files.cameraPath, &files.statePath, &files.backgroundPath };
    bool ok = false;
    {
        ZipStoreWriter writer(temporary);
        ok = writer.isOpen() && ::chmod(QFile::encodeName(temporary).constData(), 0600) == 0;
        // The video is always written, the others when given.
        for (std::size_t i = 0; ok && i < sources.size(); ++i) {
            if (i == 0 || !sources[i]->isEmpty())
                ok = writer.addFile(QString::fromLatin1(kEntryNames[i]), *sources[i]);
        }
        ok = ok && writer.finish();
        if (!ok) // a failed finish() leaves no text of its own
            setError(
                error, writer.error().isEmpty() ? QStringLiteral("cannot write ") + outPath : writer.error());
    }
    // Forced to the disk before it takes the old package's place.
    errno = 0;
    if (ok && !replaceWithTemporary(temporary, outPath, true)) {
        ok = false;
        setError(error,
            isNoRoomError(errno) ? writeErrorText(errno, outPath)
                                 : QStringLiteral("cannot write ") + outPath);
    }
    if (!ok)
        QFile::remove(temporary);
    return ok;
}

PackageFiles KivrelPackage::extract(const QString& packagePath, const QString& destDir, QString* error)
{
    const QString notReadable = QStringLiteral("not a readable .kivrel (zip) file");
    ZipStreamReader reader;
    if (!reader.open(packagePath, nullptr))
        return failed(error, notReadable);
    if (reader.entryCount() > kMaxEntries)
        return failed(error, QStringLiteral("too many entries in .kivrel"));
    std::array<std::optional<ZipEntryInfo>, kEntryNames.size()> found;
    QString reason;
    const bool walked = reader.forEachEntry(
        [&](const ZipEntryInfo& entry) {
            if (entry.directory || entry.symlink || entry.encrypted || !safeName(entry.name))
                return true;
            const QByteArray last = lastComponent(entry.name);
            for (std::size_t i = 0; i < kEntryNames.size(); ++i) {
                if (!found[i] && last == kEntryNames[i])
                    found[i] = entry;
            }
            return true;
        },
        &reason);
    if (!walked)
        return failed(error, notReadable);
    if (!QDir().mkpath(destDir))
        return failed(error, QStringLiteral("cannot create ") + destDir);
    if (!found[0])
        return failed(error, QStringLiteral("video.mp4 missing in .kivrel"));
    if (found[kStateEntry] && found[kStateEntry]->uncompressedSize > kMaxStateBytes)
        return failed(error, QStringLiteral("edit.json in .kivrel is too large"));
    bool backgroundTooLarge = false;
    if (found[kBackgroundEntry] && found[kBackgroundEntry]->uncompressedSize > kMaxBackgroundBytes) {
        found[kBackgroundEntry].reset();
        backgroundTooLarge = true;
    }

    quint64 needed = 0;
    for (const auto& entry : found) {
        if (!entry)
            continue;
        if (!reader.checkEntry(*entry, error))
            return {};
        needed += entry->uncompressedSize;
    }
    if (needed > freeBytes(destDir))
        return failed(error, QStringLiteral("not enough free disk space in ") + destDir);

    std::array<QString, kEntryNames.size()> paths;
    for (std::size_t i = 0; i < kEntryNames.size(); ++i) {
        if (!found[i])
            continue;
        const QString target = QDir(destDir).filePath(QString::fromLatin1(kEntryNames[i]));
        if (!unpackEntry(reader, *found[i], destDir, target, error))
            return {};
        paths[i] = target;
    }
    return PackageFiles { paths[0], paths[1], paths[2], paths[3], paths[4], paths[5], backgroundTooLarge };
}

} // namespace kivrel::record
