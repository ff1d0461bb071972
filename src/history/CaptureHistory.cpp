#include "history/CaptureHistory.h"

#include "config/AtomicFile.h"
#include "history/HistoryStorage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kivrel {

namespace {

const QString kIndexName = QStringLiteral("index.json");
const QString kBackupName = QStringLiteral("index.json.bak");
const QString kLockName = QStringLiteral("index.lock");
const QString kQuarantinePrefix = QStringLiteral("index.json.broken-");
// Originals of indexes read with repaired text: every record was kept, so
// they do not hold back the sweep as quarantined ones do.
const QString kRepairedPrefix = QStringLiteral("index.json.repaired-");
constexpr int kLockTimeoutMs = 15000;

struct CacheEntry {
    QList<HistoryRecord> records;
    history::FileStamp stamp;
    bool good = false; // records are what the file at `stamp` holds
    QMutex changeMutex; // serialises read-modify-writes of this process
    HistoryRecovery recovery; // not yet taken
    // Local date-times of the creation times last read, in the time zone
    // `localZone`: a file read again takes them rather than converting
    // every record's time once more.
    QHash<qint64, QDateTime> localTimes;
    QByteArray localZone;
};

QMutex& cacheMutex()
{
    static QMutex mutex;
    return mutex;
}

QString absoluteRoot(const QString& root)
{
    return QDir::cleanPath(QFileInfo(root).absoluteFilePath());
}

// Entries live until the process exits, like the cache itself, which is
// never destroyed: a history job still running while the statics go at exit
// finds it whole, and the entries stay reachable.
CacheEntry& entryFor(const QString& absRoot)
{
    static auto* const entries = new QHash<QString, CacheEntry*>;
    QMutexLocker locker(&cacheMutex());
    CacheEntry*& entry = (*entries)[absRoot];
    if (!entry)
        entry = new CacheEntry;
    return *entry;
}

// Roots whose index lock the current thread holds, with the nesting depth.
thread_local QHash<CacheEntry*, int> t_heldLocks;

enum class Parse { Ok, Unreadable, Broken, Repaired };

// The local times of `entry` to read an index with (the cache lock held):
// none when the system's time zone changed since they were worked out.
QHash<qint64, QDateTime> localTimesOf(CacheEntry& entry)
{
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    if (zone != entry.localZone) {
        entry.localTimes.clear();
        entry.localZone = zone;
    }
    return entry.localTimes;
}

// Reads and parses an index file; a missing file is an empty list. With
// Repaired, `original` gets the bytes as they were on disk. `localTimes`
// as for history::parseIndex().
Parse parseIndexFile(const QString& path, QList<HistoryRecord>* records, QByteArray* original = nullptr,
    QHash<qint64, QDateTime>* localTimes = nullptr)
{
    records->clear();
    // A missing index is an empty history; one taken for missing while
    // another process replaced it was kept, empty, against the file's
    // stamp until the file changed again.
    QFile file(path);
    bool missing = false;
    if (!history::openForReading(file, &missing))
        return missing ? Parse::Ok : Parse::Unreadable;
    QByteArray bytes;
    if (!history::readIndexFile(file, &bytes))
        return Parse::Unreadable;
    bool repaired = false;
    if (!history::parseIndex(bytes, records, &repaired, localTimes))
        return Parse::Broken;
    if (repaired && original)
        *original = bytes;
    return repaired ? Parse::Repaired : Parse::Ok;
}

bool needsMigration(const QList<HistoryRecord>& records)
{
    return std::any_of(records.cbegin(), records.cend(),
        [](const HistoryRecord& r) { return r.uuid.isEmpty() || r.modifiedAt <= 0; });
}

bool migrate(QList<HistoryRecord>& records)
{
    if (!needsMigration(records))
        return false; // no copy of a shared list
    bool changed = false;
    for (HistoryRecord& record : records) {
        if (record.uuid.isEmpty()) {
            record.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
            changed = true;
        }
        if (record.modifiedAt <= 0) {
            record.modifiedAt = record.createdAt.isValid() ? record.createdAt.toMSecsSinceEpoch() : 0;
            changed = true;
        }
    }
    return changed;
}

QByteArray serialise(const QList<HistoryRecord>& records)
{
    QJsonArray array;
    for (const HistoryRecord& record : records)
        array.append(record.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// Keeps the current index file (known good) as the backup without copying:
// the backup becomes a second name of the file that the coming write
// replaces.
void keepBackup(const QString& indexPath, const QString& backupPath)
{
    const QByteArray from = QFile::encodeName(indexPath);
    const QByteArray temp = QFile::encodeName(backupPath + QStringLiteral(".new"));
    const QByteArray to = QFile::encodeName(backupPath);
    ::unlink(temp.constData());
    if (::link(from.constData(), temp.constData()) != 0) {
        // File systems without hard links: a copy.
        QFile source(indexPath);
        if (source.open(QIODevice::ReadOnly))
            writeFileAtomically(backupPath, source.readAll(), history::kPrivateFileMode);
        return;
    }
    if (::rename(temp.constData(), to.constData()) != 0)
        ::unlink(temp.constData());
}

class IndexLock {
public:
    IndexLock(CacheEntry& entry, const QString& lockPath)
        : m_entry(entry)
    {
        int& depth = t_heldLocks[&m_entry];
        if (depth > 0) {
            ++depth;
            m_ok = true;
            return;
        }
        m_entry.changeMutex.lock();
        m_fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd >= 0) {
            for (int waitedMs = 0;; waitedMs += 5) {
                if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
                    m_ok = true;
                    break;
                }
                if ((errno != EWOULDBLOCK && errno != EINTR) || waitedMs >= kLockTimeoutMs)
                    break;
                QThread::msleep(5);
            }
        }
        if (!m_ok) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = -1;
            m_entry.changeMutex.unlock();
            t_heldLocks.remove(&m_entry);
            return;
        }
        depth = 1;
    }

    ~IndexLock()
    {
        if (!m_ok)
            return;
        int& depth = t_heldLocks[&m_entry];
        if (--depth > 0)
            return;
        t_heldLocks.remove(&m_entry);
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_entry.changeMutex.unlock();
    }

    IndexLock(const IndexLock&) = delete;
    IndexLock& operator=(const IndexLock&) = delete;

    bool ok() const { return m_ok; }

private:
    CacheEntry& m_entry;
    int m_fd = -1;
    bool m_ok = false;
};

QString uniqueQuarantinePath(const QDir& dir, const QString& prefix = kQuarantinePrefix)
{
    const QString base = prefix + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 1; dir.exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return dir.filePath(name);
}

} // namespace

// --- Locked index access, shared by every operation of the store ---------

namespace {

struct Loaded {
    QList<HistoryRecord> records;
    bool ok = true; // false: the index exists but cannot be read
};

// Reads the index with the lock held: from the cache when unchanged; a file
// that does not parse is moved aside and the backup put in its place.
Loaded loadLocked(const QString& root, CacheEntry& entry)
{
    const QDir dir(root);
    const QString indexPath = dir.filePath(kIndexName);
    Loaded result;
    {
        QMutexLocker locker(&cacheMutex());
        const history::FileStamp stamp = history::fileStampOf(indexPath);
        if (entry.good && stamp.exists() && entry.stamp == stamp) {
            result.records = entry.records;
            return result;
        }
    }
    history::FileStamp stamp = history::fileStampOf(indexPath);
    QList<HistoryRecord> records;
    QByteArray original;
    QHash<qint64, QDateTime> localTimes;
    {
        QMutexLocker locker(&cacheMutex());
        localTimes = localTimesOf(entry);
    }
    const Parse parse = parseIndexFile(indexPath, &records, &original, &localTimes);
    if (parse == Parse::Unreadable) {
        result.ok = false;
        return result;
    }
    if (parse == Parse::Ok || parse == Parse::Repaired) {
        QMutexLocker locker(&cacheMutex());
        entry.localTimes = std::move(localTimes);
    }
    if (parse == Parse::Repaired) {
        // Every record was read: the original is kept aside for reference
        // and the index written back with the repaired text.
        HistoryRecovery recovery;
        recovery.at = QDateTime::currentDateTime();
        recovery.quarantinedPath = uniqueQuarantinePath(dir, kRepairedPrefix);
        recovery.repairedText = true;
        recovery.restoredRecords = int(records.size());
        if (!writeFileAtomically(recovery.quarantinedPath, original, history::kPrivateFileMode)
            || !writeFileAtomically(indexPath, serialise(records), history::kPrivateFileMode)) {
            result.ok = false;
            return result;
        }
        stamp = history::fileStampOf(indexPath);
        QMutexLocker locker(&cacheMutex());
        entry.recovery = recovery;
    }
    if (parse == Parse::Broken) {
        HistoryRecovery recovery;
        recovery.at = QDateTime::currentDateTime();
        recovery.quarantinedPath = uniqueQuarantinePath(dir);
        if (!QFile::rename(indexPath, recovery.quarantinedPath)) {
            result.ok = false;
            return result;
        }
        QList<HistoryRecord> restored;
        QFile backup(dir.filePath(kBackupName));
        const Parse backupParse
            = backup.exists() ? parseIndexFile(backup.fileName(), &restored) : Parse::Broken;
        if ((backupParse == Parse::Ok || backupParse == Parse::Repaired) && backup.open(QIODevice::ReadOnly)
            && writeFileAtomically(indexPath, backup.readAll(), history::kPrivateFileMode)) {
            recovery.restoredFromBackup = true;
            recovery.restoredRecords = int(restored.size());
            records = restored;
        } else {
            records.clear();
        }
        stamp = history::fileStampOf(indexPath);
        QMutexLocker locker(&cacheMutex());
        entry.recovery = recovery;
    }
    QMutexLocker locker(&cacheMutex());
    entry.records = records;
    entry.stamp = stamp;
    entry.good = true;
    result.records = records;
    return result;
}

bool writeLocked(const QString& root, CacheEntry& entry, const QList<HistoryRecord>& records)
{
    if (!history::makePrivateFolder(root))
        return false;
    const QDir dir(root);
    const QString indexPath = dir.filePath(kIndexName);
    // Only a file known to parse becomes the backup.
    const history::FileStamp current = history::fileStampOf(indexPath);
    bool currentGood = false;
    if (current.exists()) {
        {
            QMutexLocker locker(&cacheMutex());
            currentGood = entry.good && entry.stamp == current;
        }
        if (!currentGood)
            currentGood = loadLocked(root, entry).ok && history::fileStampOf(indexPath) == current;
    }
    if (currentGood)
        keepBackup(indexPath, dir.filePath(kBackupName));
    if (!writeFileAtomically(indexPath, serialise(records), history::kPrivateFileMode))
        return false;
    QMutexLocker locker(&cacheMutex());
    entry.records = records;
    entry.stamp = history::fileStampOf(indexPath);
    entry.good = true;
    return true;
}

} // namespace

CaptureHistory::CaptureHistory(const QString& root, const QStringList& mediaRoots)
    : m_root(absoluteRoot(root))
    , m_mediaRoots(mediaRoots)
{
    if (m_mediaRoots.isEmpty()) {
        const QString parent = QFileInfo(m_root).absolutePath();
        m_mediaRoots = { parent + QStringLiteral("/records"), parent + QStringLiteral("/steps") };
    }
}

QString CaptureHistory::indexPath() const
{
    return QDir(m_root).filePath(kIndexName);
}

QString CaptureHistory::backupPath() const
{
    return QDir(m_root).filePath(kBackupName);
}

bool CaptureHistory::withIndexLock(const std::function<void()>& body) const
{
    CacheEntry& entry = entryFor(m_root);
    if (!t_heldLocks.value(&entry) && !QFileInfo::exists(m_root) && !ensureFolder(m_root))
        return false;
    IndexLock lock(entry, QDir(m_root).filePath(kLockName));
    if (!lock.ok())
        return false;
    body();
    return true;
}

CaptureHistory::Change CaptureHistory::changeIndex(
    const std::function<bool(QList<HistoryRecord>&)>& edit) const
{
    Change change = Change::Failed;
    withIndexLock([&] {
        CacheEntry& entry = entryFor(m_root);
        Loaded loaded = loadLocked(m_root, entry);
        if (!loaded.ok)
            return;
        const bool migrated = migrate(loaded.records) && QFileInfo::exists(indexPath());
        if (!edit(loaded.records)) {
            change = Change::Unchanged;
            if (migrated)
                writeLocked(m_root, entry, loaded.records);
            return;
        }
        change = writeLocked(m_root, entry, loaded.records) ? Change::Written : Change::Failed;
    });
    return change;
}

QList<HistoryRecord> CaptureHistory::readIndex() const
{
    CacheEntry& entry = entryFor(m_root);
    const QString path = indexPath();
    QList<HistoryRecord> records;
    history::FileStamp stamp;
    QHash<qint64, QDateTime> localTimes;
    {
        QMutexLocker locker(&cacheMutex());
        stamp = history::fileStampOf(path);
        if (entry.good && stamp.exists() && entry.stamp == stamp)
            return entry.records;
        localTimes = localTimesOf(entry);
    }
    // Parsed without the cache lock: a read of the cached index on another
    // thread (the GUI's) does not wait for the parse of a file changed
    // outside. The file's stamp was taken before it was opened, so records
    // kept with it are never older than what the stamp names.
    const Parse parse = parseIndexFile(path, &records, nullptr, &localTimes);
    if (parse == Parse::Unreadable)
        return {};
    if (parse == Parse::Ok) {
        QMutexLocker locker(&cacheMutex());
        entry.localTimes = std::move(localTimes);
        // A write or another read may have brought the cache up to date
        // with a newer file meanwhile.
        if (!(entry.good && entry.stamp == history::fileStampOf(path))) {
            entry.records = records;
            entry.stamp = stamp;
            entry.good = true;
        }
    }
    if (parse == Parse::Ok && (!migrate(records) || !stamp.exists()))
        return records;
    // A broken file is recovered, and migrated records written back, with
    // the index lock held and only when no one rewrote the file meanwhile.
    QList<HistoryRecord> result = records;
    withIndexLock([&] {
        Loaded loaded = loadLocked(m_root, entry);
        if (!loaded.ok)
            return;
        result = loaded.records;
        if (migrate(result) && QFileInfo::exists(path))
            writeLocked(m_root, entry, result);
    });
    return result;
}

bool CaptureHistory::writeIndex(const QList<HistoryRecord>& records) const
{
    bool ok = false;
    withIndexLock([&] { ok = writeLocked(m_root, entryFor(m_root), records); });
    return ok;
}

QList<HistoryRecord> CaptureHistory::loadAll() const
{
    const QList<HistoryRecord> records = readIndex();
    // Each record's time is worked out once: a local date-time's is a
    // time-zone lookup, too slow for every comparison of the sort.
    struct Key {
        qint64 activity;
        qint64 id;
        qsizetype index;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(records.size()));
    for (qsizetype i = 0; i < records.size(); ++i)
        keys.push_back({ records[i].activityMs(), records[i].id, i });
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.activity != b.activity)
            return a.activity > b.activity;
        return a.id > b.id;
    });
    QList<HistoryRecord> sorted;
    sorted.reserve(records.size());
    for (const Key& key : keys)
        sorted.append(records[key.index]);
    return sorted;
}

int CaptureHistory::count() const
{
    return int(readIndex().size());
}

HistoryRecovery CaptureHistory::takeRecovery() const
{
    CacheEntry& entry = entryFor(m_root);
    QMutexLocker locker(&cacheMutex());
    return std::exchange(entry.recovery, HistoryRecovery());
}

bool CaptureHistory::ensureFolder(const QString& path) const
{
    return history::makePrivateFolder(path);
}

QString CaptureHistory::insideRoot(const QString& name) const
{
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return {};
    const QString path = QDir::cleanPath(m_root + QLatin1Char('/') + name);
    return history::isInsideFolder(path, m_root, false) ? path : QString();
}

bool CaptureHistory::isTrustedMediaPath(const QString& path) const
{
    if (history::isInsideFolder(path, m_root, true))
        return true;
    return std::any_of(m_mediaRoots.cbegin(), m_mediaRoots.cend(),
        [&path](const QString& folder) { return history::isInsideFolder(path, folder, true); });
}

int CaptureHistory::sweepOrphans() const
{
    if (!QFileInfo(m_root).isDir())
        return 0;
    int deleted = 0;
    withIndexLock([&] {
        const QDir dir(m_root);
        // Save-file leftovers of writes that never finished (a kill, a crash);
        // young ones may belong to a write in another process right now.
        static const QRegularExpression leftover(QStringLiteral(
            "^(index\\.json|index\\.json\\.bak|\\d+(_out)?\\.png|\\d+\\.jpg|[0-9a-f]{20}\\.png)"
            "\\.([A-Za-z0-9]{6}|new)$"));
        const QDateTime tooYoung = QDateTime::currentDateTime().addSecs(-120);
        // Folders that are links lead elsewhere: nothing there is ours.
        const auto linked = [&dir](const QString& sub) {
            return !sub.isEmpty() && QFileInfo(dir.filePath(sub)).isSymLink();
        };
        for (const QString& sub : { QString(), QStringLiteral("thumbs"), QStringLiteral("appicons") }) {
            if (linked(sub))
                continue;
            const QDir folder(dir.filePath(sub));
            const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
            for (const QFileInfo& file : files) {
                if (leftover.match(file.fileName()).hasMatch() && file.lastModified() < tooYoung
                    && QFile::remove(file.absoluteFilePath()))
                    ++deleted;
            }
        }
        // Record files are swept only against an index that was read whole.
        if (!QFileInfo::exists(indexPath()))
            return;
        CacheEntry& entry = entryFor(m_root);
        const Loaded loaded = loadLocked(m_root, entry);
        if (!loaded.ok || !dir.entryList({ kQuarantinePrefix + QLatin1Char('*') }, QDir::Files).isEmpty())
            return;
        // Trashed records keep their files; a trash set aside unread may
        // name any of them.
        QList<TrashedRecord> trash;
        if (!readTrashLocked(loaded.records, &trash)
            || !dir.entryList({ QStringLiteral("trash.json.broken-*") }, QDir::Files).isEmpty())
            return;
        QList<HistoryRecord> keeping = loaded.records;
        for (const TrashedRecord& entry : std::as_const(trash))
            keeping.append(entry.record);
        QSet<QString> named;
        for (const HistoryRecord& record : std::as_const(keeping)) {
            named.insert(record.imageFile);
            named.insert(record.renderedFile);
            named.insert(QStringLiteral("thumbs/%1.jpg").arg(record.id));
        }
        static const QRegularExpression recordFile(QStringLiteral("^\\d+(_out)?\\.png$"));
        static const QRegularExpression thumbFile(QStringLiteral("^\\d+\\.jpg$"));
        const auto sweep = [&](const QString& sub, const QRegularExpression& pattern) {
            if (linked(sub))
                return;
            QDir folder(dir.filePath(sub));
            const QStringList files = folder.entryList(QDir::Files);
            for (const QString& name : files) {
                const QString relative = sub.isEmpty() ? name : sub + QLatin1Char('/') + name;
                if (pattern.match(name).hasMatch() && !named.contains(relative) && folder.remove(name))
                    ++deleted;
            }
        };
        sweep(QString(), recordFile);
        sweep(QStringLiteral("thumbs"), thumbFile);
    });
    return deleted;
}

} // namespace kivrel
