// The history's trash: deleted records kept for a while, so a delete can be
// undone, and their files deleted once the trash is emptied of them.

#include "history/CaptureHistory.h"

#include "config/AtomicFile.h"
#include "history/HistoryStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSet>

#include <algorithm>

namespace kivrel {

namespace {

const QString kTrashName = QStringLiteral("trash.json");
// Where a trash file that does not parse is set aside, kept for the user.
const QString kBrokenTrashPrefix = QStringLiteral("trash.json.broken-");

bool parseTrash(const QByteArray& bytes, QList<TrashedRecord>* trash)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonArray entries = document.object().value(QLatin1String("records")).toArray();
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        TrashedRecord trashed;
        trashed.record = HistoryRecord::fromJson(entry.value(QLatin1String("record")).toObject());
        trashed.trashedAtMs = qint64(entry.value(QLatin1String("trashedAt")).toDouble());
        if (trashed.record.id != 0)
            trash->append(trashed);
    }
    return true;
}

// The records of an index by id and uuid: whether it holds a record.
class IndexKeys {
public:
    explicit IndexKeys(const QList<HistoryRecord>& index)
    {
        for (const HistoryRecord& record : index)
            add(record);
    }
    void add(const HistoryRecord& record)
    {
        m_ids.insert(record.id);
        if (!record.uuid.isEmpty())
            m_uuids.insert(record.uuid);
    }
    bool holds(const HistoryRecord& record) const
    {
        return m_ids.contains(record.id) || (!record.uuid.isEmpty() && m_uuids.contains(record.uuid));
    }

private:
    QSet<qint64> m_ids;
    QSet<QString> m_uuids;
};

} // namespace

QString CaptureHistory::trashPath() const
{
    return QDir(m_root).filePath(kTrashName);
}

bool CaptureHistory::readTrashLocked(const QList<HistoryRecord>& index, QList<TrashedRecord>* trash) const
{
    trash->clear();
    // A trash taken for missing would leave its records' files to the sweep.
    QFile file(trashPath());
    bool missing = false;
    if (!history::openForReading(file, &missing))
        return missing;
    QList<TrashedRecord> read;
    if (!parseTrash(file.readAll(), &read)) {
        file.close();
        const QString aside = kBrokenTrashPrefix
            + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
        return QFile::rename(trashPath(), QDir(m_root).filePath(aside));
    }
    const IndexKeys keys(index);
    for (const TrashedRecord& entry : std::as_const(read)) {
        if (!keys.holds(entry.record))
            trash->append(entry);
    }
    return true;
}

bool CaptureHistory::writeTrashLocked(const QList<TrashedRecord>& trash) const
{
    if (trash.isEmpty() && !QFileInfo::exists(trashPath()))
        return true;
    QJsonArray entries;
    for (const TrashedRecord& entry : trash) {
        QJsonObject object;
        object.insert(QStringLiteral("trashedAt"), double(entry.trashedAtMs));
        object.insert(QStringLiteral("record"), entry.record.toJson());
        entries.append(object);
    }
    QJsonObject document;
    document.insert(QStringLiteral("records"), entries);
    return writeFileAtomically(
        trashPath(), QJsonDocument(document).toJson(QJsonDocument::Compact), history::kPrivateFileMode);
}

QList<TrashedRecord> CaptureHistory::trashed() const
{
    QList<TrashedRecord> trash;
    withIndexLock([&] {
        if (!readTrashLocked(readIndex(), &trash))
            trash.clear();
    });
    return trash;
}

QSet<QString> CaptureHistory::trashedPictures() const
{
    QSet<QString> pictures;
    QList<TrashedRecord> trash;
    if (QFileInfo::exists(trashPath()) && readTrashLocked({}, &trash)) {
        for (const TrashedRecord& entry : std::as_const(trash)) {
            if (!entry.record.imageFile.isEmpty())
                pictures.insert(entry.record.imageFile);
        }
    }
    return pictures;
}

qint64 CaptureHistory::greatestTrashedId() const
{
    // Asked on every capture's add: the trash is read again only once it
    // was written since.
    static QMutex cacheMutex;
    static QHash<QString, QPair<history::FileStamp, qint64>> cache;
    const history::FileStamp stamp = history::fileStampOf(trashPath());
    if (!stamp.exists())
        return 0;
    {
        QMutexLocker locker(&cacheMutex);
        const auto cached = cache.constFind(m_root);
        if (cached != cache.cend() && cached->first == stamp)
            return cached->second;
    }
    qint64 greatest = 0;
    QList<TrashedRecord> trash;
    if (readTrashLocked({}, &trash)) {
        for (const TrashedRecord& entry : std::as_const(trash))
            greatest = std::max(greatest, entry.record.id);
    }
    QMutexLocker locker(&cacheMutex);
    cache.insert(m_root, { stamp, greatest });
    return greatest;
}

int CaptureHistory::moveToTrash(const QList<qint64>& ids, qint64 nowMs) const
{
    if (ids.isEmpty())
        return 0;
    int moved = 0;
    withIndexLock([&] {
        const QList<HistoryRecord> index = readIndex();
        QList<TrashedRecord> trash;
        if (!readTrashLocked(index, &trash))
            return;
        const QList<TrashedRecord> before = trash;
        const QSet<qint64> wanted(ids.cbegin(), ids.cend());
        QSet<qint64> taken;
        for (const HistoryRecord& record : index) {
            if (wanted.contains(record.id) && !taken.contains(record.id)) {
                trash.append({ record, nowMs });
                taken.insert(record.id);
            }
        }
        if (taken.isEmpty() || !writeTrashLocked(trash))
            return;
        const Change change = changeIndex([&](QList<HistoryRecord>& records) {
            return records.removeIf([&](const HistoryRecord& r) { return taken.contains(r.id); }) > 0;
        });
        if (change == Change::Written)
            moved = int(taken.size());
        else
            writeTrashLocked(before); // the index still has them
    });
    return moved;
}

QList<qint64> CaptureHistory::restoreTrashed(
    const std::function<QSet<qint64>(const QList<TrashedRecord>&)>& choose) const
{
    QList<qint64> restored;
    withIndexLock([&] {
        QList<TrashedRecord> trash;
        if (!readTrashLocked(readIndex(), &trash))
            return;
        const QSet<qint64> wanted = choose(trash);
        QList<HistoryRecord> back;
        QList<TrashedRecord> kept;
        for (const TrashedRecord& entry : std::as_const(trash)) {
            if (wanted.contains(entry.record.id))
                back.append(entry.record);
            else
                kept.append(entry);
        }
        if (back.isEmpty())
            return;
        const Change change = changeIndex([&](QList<HistoryRecord>& records) {
            IndexKeys keys(records);
            for (const HistoryRecord& record : std::as_const(back)) {
                if (keys.holds(record))
                    continue;
                records.append(record);
                keys.add(record);
            }
            return true;
        });
        if (change != Change::Written)
            return;
        // Were this write to fail, the records would be in both: the
        // index's copies win on the next read.
        writeTrashLocked(kept);
        for (const HistoryRecord& record : std::as_const(back))
            restored.append(record.id);
    });
    return restored;
}

QList<qint64> CaptureHistory::restoreFromTrash(const QList<qint64>& ids) const
{
    return restoreTrashed(
        [&ids](const QList<TrashedRecord>&) { return QSet<qint64>(ids.cbegin(), ids.cend()); });
}

QList<qint64> CaptureHistory::restoreLastTrashed() const
{
    return restoreTrashed([](const QList<TrashedRecord>& trash) {
        qint64 newest = -1;
        for (const TrashedRecord& entry : trash)
            newest = std::max(newest, entry.trashedAtMs);
        QSet<qint64> ids;
        for (const TrashedRecord& entry : trash) {
            if (entry.trashedAtMs == newest)
                ids.insert(entry.record.id);
        }
        return ids;
    });
}

int CaptureHistory::emptyTrash(qint64 beforeMs) const
{
    int emptied = 0;
    withIndexLock([&] {
        if (!QFileInfo::exists(trashPath()))
            return;
        // Only against an index that is there: a record it lost may be here.
        if (!QFileInfo::exists(indexPath()))
            return;
        const QList<HistoryRecord> index = readIndex();
        QList<TrashedRecord> trash;
        if (!readTrashLocked(index, &trash))
            return;
        QList<HistoryRecord> expired;
        QList<TrashedRecord> kept;
        for (const TrashedRecord& entry : std::as_const(trash)) {
            if (entry.trashedAtMs < beforeMs)
                expired.append(entry.record);
            else
                kept.append(entry);
        }
        // Written also when nothing expired: entries the index holds again
        // leave the file.
        if (!writeTrashLocked(kept) || expired.isEmpty())
            return;
        // Out of the trash first: a kill from here on leaves orphans for the
        // next sweep, never a trashed record without its files.
        QSet<QString> keptPictures;
        for (const HistoryRecord& record : index)
            keptPictures.insert(record.imageFile);
        for (const TrashedRecord& entry : std::as_const(kept))
            keptPictures.insert(entry.record.imageFile);
        for (const HistoryRecord& record : std::as_const(expired))
            deleteRecordFiles(record, true, keptPictures);
        emptied = int(expired.size());
    });
    return emptied;
}

} // namespace kivrel
