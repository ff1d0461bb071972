#include "record/session/RecordSalvage.h"

#include "config/AtomicFile.h"
#include "platform/VideoJoin.h"
#include "platform/VideoReader.h"
#include "record/InputStore.h"
#include "record/ZipStreamReader.h"
#include "record/session/RecordFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kivrel::record {

Q_LOGGING_CATEGORY(lcSalvage, "kivrel.record.salvage")

namespace {

constexpr int kPrivateFileMode = 0600;
const QString kTemporarySuffix = QStringLiteral(".tmp");

enum class Kind { Missing, Regular, Folder, Other };

// What is at `path` itself, links not followed.
Kind kindOf(const QString& path)
{
    struct stat info { };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return Kind::Missing;
    if (S_ISREG(info.st_mode))
        return Kind::Regular;
    if (S_ISDIR(info.st_mode))
        return Kind::Folder;
    return Kind::Other;
}

// Which part of a recording a file holds: 1 for "video.mp4", N for
// "segment_N.mp4"; with `temporary`, the same names with ".tmp" (the
// recorder's file while it writes). 0 for any other name.
int partNumber(const QString& name, bool temporary)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(?:video|segment_([0-9]{1,6}))\\.mp4(\\.tmp)?$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch() || match.hasCaptured(2) != temporary)
        return 0;
    return match.captured(1).isEmpty() ? 1 : std::max(2, match.captured(1).toInt());
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool holdsLivePart(const QString& folder)
{
    const QStringList names = entriesOf(folder);
    return std::any_of(
        names.begin(), names.end(), [](const QString& name) { return partNumber(name, true) > 0; });
}

// Removes a file or a link (never what a link points to, never a folder).
bool removeEntry(const QString& path, QStringList* swept)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0)
        return false;
    swept->append(path);
    return true;
}

quint64 bigEndian(const char* bytes, int count)
{
    quint64 value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | quint64(static_cast<unsigned char>(bytes[i]));
    return value;
}

// The recorder's file ends where its process died, maybe inside a box. A
// fragment's index ("moof") cut short leaves the whole file unreadable,
// while a media box ("mdat") cut short after a whole index still holds its
// whole samples: the file is cut after its last whole box, or kept to its
// end when it ends in such a media box. Reads one box header per box.
void trimToWholeBoxes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return;
    const qint64 size = file.size();
    qint64 at = 0;
    qint64 keep = 0;
    QByteArray previous;
    while (at + 8 <= size && file.seek(at)) {
        const QByteArray header = file.read(16);
        if (header.size() < 8)
            break;
        quint64 box = bigEndian(header.constData(), 4);
        const QByteArray type = header.mid(4, 4);
        if (box == 1) {
            if (header.size() < 16)
                break;
            box = bigEndian(header.constData() + 8, 8);
        } else if (box == 0) {
            box = quint64(size - at); // up to the end of the file
        }
        if (box < 8)
            break; // no box: what follows is not read
        if (box > quint64(size - at)) {
            if (type == "mdat" && previous == "moof")
                keep = size;
            break;
        }
        at += qint64(box);
        keep = at;
        previous = type;
    }
    if (keep < size)
        file.resize(keep);
}

// Keeps the input files of the salvaged video: its size in the header, no
// event past its end. False when they cannot be read (they are removed then).
bool fitInput(const QString& mousePath, const QString& keyPath, const QSize& size, double seconds,
    int* events, QStringList* swept)
{
    InputStore store;
    QString error;
    const QString keys = kindOf(keyPath) == Kind::Regular ? keyPath : QString();
    if (!readInputStore(mousePath, keys, &store, &error)) {
        qCWarning(lcSalvage) << "input files of a cut-short recording cannot be read:" << error;
        removeEntry(mousePath, swept);
        if (!keys.isEmpty())
            removeEntry(keyPath, swept);
        return false;
    }
    store.rw = size.width();
    store.rh = size.height();
    const double endMs = seconds * 1000.0;
    const auto late = [endMs](const InputEvent& event) { return event.time > endMs; };
    store.mouse.removeIf(late);
    store.keys.removeIf(late);
    store.valid = !store.mouse.isEmpty() || !store.keys.isEmpty();
    *events = int(store.mouse.size() + store.keys.size());
    return writeFileAtomically(mousePath, serializeMouse(store), kPrivateFileMode)
        && writeFileAtomically(keyPath, serializeKey(store), kPrivateFileMode);
}

// One cut-short folder, locked by the caller. False when nothing in it
// plays (the folder is then removed).
bool salvageFolder(const QString& folder, SalvagedRecording* out, QStringList* swept)
{
    const QDir dir(folder);
    QString live;
    int liveNumber = 0;
    for (const QString& name : entriesOf(folder)) {
        const int number = partNumber(name, true);
        if (number > liveNumber) {
            liveNumber = number;
            live = dir.filePath(name);
        }
    }
    const QString liveFinal = live.chopped(kTemporarySuffix.size());
    out->folder = folder;
    out->cutAt = QFileInfo(live).lastModified();

    // What plays of the temporary file becomes the part it was to be.
    if (kindOf(liveFinal) == Kind::Missing && kindOf(live) == Kind::Regular && QFileInfo(live).size() > 0) {
        trimToWholeBoxes(live);
        const QString copy = dir.filePath(QStringLiteral("salvage.mp4"));
        QString error;
        if (platform::salvageVideo(live, copy, nullptr, nullptr, &error)) {
            QString moveError;
            if (moveIntoPlace(copy, liveFinal, &moveError))
                QFile::remove(live);
            else
                qCWarning(lcSalvage) << "cannot name the salvaged video" << liveFinal << moveError;
        } else {
            qCInfo(lcSalvage) << "nothing plays in" << live << error;
        }
    }
    // Every temporary file left in the folder is a dead writer's: the
    // camera's (its offset to the screen is unknown), a join, a GIF, a copy.
    for (const QString& name : entriesOf(folder)) {
        if (name.endsWith(kTemporarySuffix) || name == QLatin1String("salvage.mp4")) {
            if (kindOf(dir.filePath(name)) != Kind::Folder)
                removeEntry(dir.filePath(name), swept);
        }
    }

    QList<std::pair<int, QString>> parts;
    for (const QString& name : entriesOf(folder)) {
        const int number = partNumber(name, false);
        if (number > 0 && kindOf(dir.filePath(name)) == Kind::Regular)
            parts.append({ number, dir.filePath(name) });
    }
    std::sort(parts.begin(), parts.end());
    if (parts.isEmpty()) {
        // Nothing plays: the input and camera files alone are of no use.
        if (QDir(folder).removeRecursively())
            swept->append(folder);
        return false;
    }
    QString video = parts.first().second;
    if (parts.size() > 1) {
        QStringList paths;
        for (const auto& part : std::as_const(parts))
            paths.append(part.second);
        const QString joined = freshJoinPath(folder);
        QString error;
        if (platform::concatVideos(paths, joined, &error)) {
            for (const QString& path : std::as_const(paths))
                QFile::remove(path);
            video = joined;
        } else {
            qCWarning(lcSalvage) << "cannot join the parts of" << folder << error;
        }
    }
    // The finished video's own size and time, as a reader of it sees them.
    QString error;
    const std::unique_ptr<platform::IVideoReader> reader
        = platform::createRecordingVideoReader(video, &error);
    const platform::VideoInfo info = reader ? reader->info() : platform::VideoInfo {};
    if (!info.ok || !(info.duration > 0)) {
        qCWarning(lcSalvage) << "the salvaged video does not play:" << video << error << info.error;
        if (QDir(folder).removeRecursively())
            swept->append(folder);
        return false;
    }
    out->size = info.size;
    out->seconds = info.duration;
    QFile::setPermissions(video, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out->videoPath = video;

    const QString mousePath = dir.filePath(QStringLiteral("mouse.json"));
    const QString keyPath = dir.filePath(QStringLiteral("key.json"));
    // The folder is the recording: its video with the input beside it, as
    // the editor opens it (no package holding a second copy of the video).
    const Kind mouseKind = kindOf(mousePath);
    if (mouseKind == Kind::Regular)
        fitInput(mousePath, keyPath, out->size, out->seconds, &out->inputEvents, swept);
    else if (mouseKind == Kind::Other)
        removeEntry(mousePath, swept);
    return true;
}

} // namespace

RecordingFolderLock::~RecordingFolderLock()
{
    unlock();
}

bool RecordingFolderLock::lock(const QString& folder)
{
    unlock();
    const int fd
        = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void RecordingFolderLock::unlock()
{
    if (m_fd < 0)
        return;
    ::close(m_fd); // ends the lock
    m_fd = -1;
}

bool dropPackageCopy(const QString& folder)
{
    const QDir dir(folder);
    const QString package = dir.filePath(QStringLiteral("recording.kivrel"));
    if (kindOf(package) != Kind::Regular
        || kindOf(dir.filePath(QStringLiteral("video.mp4"))) != Kind::Regular)
        return false;
    ZipStreamReader reader;
    if (!reader.open(package, nullptr) || reader.entryCount() > 8)
        return false;
    // Only what a recording's package held at its end: byte copies of the
    // files beside it, the video among them. One holding an edit, or files
    // that differ, was saved there on purpose and stays.
    static const QList<QByteArray> copies { "video.mp4", "mouse.json", "key.json", "camera.mp4" };
    bool copy = true;
    bool hasVideo = false;
    const bool read = reader.forEachEntry(
        [&](const ZipEntryInfo& entry) {
            if (entry.directory)
                return true;
            const QFileInfo beside(dir.filePath(QString::fromUtf8(entry.name)));
            copy = copy && copies.contains(entry.name) && !entry.symlink && !entry.encrypted
                && kindOf(beside.filePath()) == Kind::Regular
                && quint64(beside.size()) == entry.uncompressedSize;
            hasVideo = hasVideo || entry.name == "video.mp4";
            return copy;
        },
        nullptr);
    if (!read || !copy || !hasVideo)
        return false;
    return QFile::remove(package);
}

SalvageResult salvageCutRecordings(const QString& recordsFolder, int maxFolders)
{
    SalvageResult result;
    const QDir records(recordsFolder);
    for (const QString& name :
        records.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden, QDir::Name)) {
        const QString folder = records.filePath(name);
        if (kindOf(folder) != Kind::Folder)
            continue;
        if (!holdsLivePart(folder)) {
            // A finished recording of an older version: its package kept
            // the video a second time.
            RecordingFolderLock lock;
            if (lock.lock(folder) && dropPackageCopy(folder))
                ++result.copiesDropped;
            continue;
        }
        if (int(result.recovered.size()) >= maxFolders) {
            ++result.later;
            continue;
        }
        RecordingFolderLock lock;
        if (!lock.lock(folder)) {
            ++result.busy; // a running recording's, or not ours to open
            continue;
        }
        // Looked at again under the lock: a recording that ended meanwhile
        // renamed its file.
        if (!holdsLivePart(folder))
            continue;
        SalvagedRecording recording;
        if (salvageFolder(folder, &recording, &result.swept)) {
            qCInfo(lcSalvage) << "salvaged a cut-short recording:" << recording.videoPath << recording.seconds
                              << "s," << recording.inputEvents << "input events";
            result.recovered.append(recording);
        }
    }
    return result;
}

} // namespace kivrel::record
