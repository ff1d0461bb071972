// Removal, tags, pruning and disk usage of the history.

#include "history/CaptureHistory.h"

#include "history/HistoryStorage.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <algorithm>

namespace kivrel {

namespace {

qint64 fileSize(const QString& path)
{
    if (path.isEmpty())
        return 0;
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

bool isPrunable(const HistoryRecord& record)
{
    return !record.favorite && record.tags.isEmpty() && !record.isMedia();
}

} // namespace

QString CaptureHistory::editsPath(const QString& uuid) const
{
    if (uuid.isEmpty() || uuid.startsWith(QLatin1Char('.')) || uuid.contains(QLatin1Char('/'))
        || uuid.contains(QLatin1Char('\\')))
        return {};
    return insideRoot(QStringLiteral("edits/") + uuid + QStringLiteral(".json"));
}

QString CaptureHistory::keptPhotoPath(const QString& statePath)
{
    if (statePath.isEmpty())
        return {};
    const QFileInfo state(statePath);
    return state.dir().filePath(state.completeBaseName() + QStringLiteral(".photo"));
}

qint64 CaptureHistory::recordBytes(const HistoryRecord& record) const
{
    return fileSize(insideRoot(record.imageFile)) + fileSize(insideRoot(record.renderedFile))
        + fileSize(thumbnailPath(record));
}

void CaptureHistory::deleteRecordFiles(
    const HistoryRecord& record, bool withEdits, const QSet<QString>& keptPictures) const
{
    // Nothing is deleted through a symbolic link: a link planted in the
    // history folder must not lead a deletion outside it. A picture that
    // another record names as well stays for that one.
    if (!keptPictures.contains(record.imageFile))
        history::removePlainlyInside(insideRoot(record.imageFile), m_root);
    history::removePlainlyInside(thumbnailPath(record), m_root);
    history::removePlainlyInside(insideRoot(record.renderedFile), m_root);
    if (!record.isMedia())
        return;
    // A record owns a folder only inside one of the media folders (never
    // the history's own folders, never one of the media folders itself),
    // reached without a link.
    if (!record.ownedDir.isEmpty() && QDir::isAbsolutePath(record.ownedDir)
        && std::any_of(m_mediaRoots.cbegin(), m_mediaRoots.cend(),
            [&record](const QString& folder) { return history::isPlainlyInside(record.ownedDir, folder); })) {
        const QFileInfo owned(record.ownedDir);
        if (owned.isDir() && !owned.isSymLink())
            QDir(record.ownedDir).removeRecursively();
    }
    if (withEdits) {
        history::removePlainlyInside(editsPath(record.uuid), m_root);
        history::removePlainlyInside(keptPhotoPath(editsPath(record.uuid)), m_root);
    }
}

int CaptureHistory::removeMany(const QList<qint64>& ids) const
{
    if (ids.isEmpty())
        return 0;
    const QSet<qint64> wanted(ids.cbegin(), ids.cend());
    QList<HistoryRecord> removed;
    QSet<QString> keptPictures;
    const Change change = changeIndex([&](QList<HistoryRecord>& records) {
        keptPictures = trashedPictures();
        for (qsizetype i = records.size() - 1; i >= 0; --i) {
            if (wanted.contains(records.at(i).id))
                removed.append(records.takeAt(i));
        }
        for (const HistoryRecord& record : std::as_const(records)) {
            if (!record.imageFile.isEmpty())
                keptPictures.insert(record.imageFile);
        }
        return !removed.isEmpty();
    });
    if (change != Change::Written)
        return 0;
    // The index no longer names them: a kill from here on leaves orphans for
    // the next sweep, never a record without its files. A record added
    // meanwhile shares only pictures that a record in the index names, so
    // the records kept here are all that may still need one.
    for (const HistoryRecord& record : std::as_const(removed))
        deleteRecordFiles(record, true, keptPictures);
    return int(removed.size());
}

bool CaptureHistory::remove(qint64 id) const
{
    return removeMany({ id }) == 1;
}

bool CaptureHistory::clear() const
{
    QList<HistoryRecord> removed;
    QSet<QString> keptPictures;
    const Change change = changeIndex([&](QList<HistoryRecord>& records) {
        keptPictures = trashedPictures();
        removed = std::exchange(records, {});
        return true;
    });
    if (change != Change::Written)
        return false;
    for (const HistoryRecord& record : std::as_const(removed))
        deleteRecordFiles(record, false, keptPictures);
    return true;
}

int CaptureHistory::renameTag(const QString& from, const QString& to) const
{
    const QString newName = to.trimmed();
    int changed = 0;
    withIndexLock([&] {
        QList<qint64> ids;
        const QList<HistoryRecord> records = readIndex();
        for (const HistoryRecord& record : records) {
            if (record.tags.contains(from, Qt::CaseInsensitive))
                ids.append(record.id);
        }
        if (ids.isEmpty())
            return;
        changed = updateMany(ids, [&](HistoryRecord& record) {
            QStringList tags;
            bool renamed = false;
            for (const QString& tag : std::as_const(record.tags)) {
                if (tag.compare(from, Qt::CaseInsensitive) != 0) {
                    tags.append(tag);
                } else if (!renamed && !newName.isEmpty()) {
                    tags.append(newName);
                    renamed = true;
                }
            }
            QStringList unique;
            for (const QString& tag : std::as_const(tags)) {
                if (!unique.contains(tag, Qt::CaseInsensitive))
                    unique.append(tag);
            }
            record.tags = unique;
        });
    });
    return changed;
}

QList<QPair<QString, int>> CaptureHistory::tagCounts() const
{
    QHash<QString, int> counts;
    const QList<HistoryRecord> records = readIndex();
    for (const HistoryRecord& record : records) {
        for (const QString& tag : record.tags)
            ++counts[tag];
    }
    QList<QPair<QString, int>> result;
    result.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        result.append({ it.key(), it.value() });
    std::sort(result.begin(), result.end(), [](const QPair<QString, int>& a, const QPair<QString, int>& b) {
        if (a.second != b.second)
            return a.second > b.second;
        const int order = QString::localeAwareCompare(a.first, b.first);
        return order != 0 ? order < 0 : a.first < b.first;
    });
    return result;
}

int CaptureHistory::prune(const PrunePolicy& policy, QList<qint64>* removedIds) const
{
    if (policy.maxAgeDays < 1 && policy.maxBytes < 1)
        return 0;
    int removedCount = 0;
    withIndexLock([&] {
        const QList<HistoryRecord> records = readIndex();
        QList<qint64> selected;
        QSet<qint64> selectedSet;
        if (policy.maxAgeDays >= 1) {
            const QDateTime cutOff = QDateTime::currentDateTime().addDays(-policy.maxAgeDays);
            for (const HistoryRecord& record : records) {
                if (isPrunable(record) && record.createdAt < cutOff) {
                    selected.append(record.id);
                    selectedSet.insert(record.id);
                }
            }
        }
        if (policy.maxBytes >= 1) {
            // A picture that records share counts once, and is freed with
            // the last of them.
            QHash<qint64, qint64> bytes;
            QHash<QString, int> pictureUsers;
            QHash<QString, qint64> pictureBytes;
            qint64 total = 0;
            for (const HistoryRecord& record : records) {
                const qint64 size = recordBytes(record);
                bytes.insert(record.id, size);
                if (selectedSet.contains(record.id))
                    continue;
                total += size;
                if (record.imageFile.isEmpty())
                    continue;
                if (pictureUsers[record.imageFile]++ == 0)
                    pictureBytes.insert(record.imageFile, fileSize(insideRoot(record.imageFile)));
                else
                    total -= pictureBytes.value(record.imageFile);
            }
            QList<HistoryRecord> oldestFirst = records;
            std::stable_sort(oldestFirst.begin(), oldestFirst.end(),
                [](const HistoryRecord& a, const HistoryRecord& b) { return a.id < b.id; });
            for (const HistoryRecord& record : std::as_const(oldestFirst)) {
                if (total <= policy.maxBytes)
                    break;
                if (!isPrunable(record) || selectedSet.contains(record.id))
                    continue;
                selected.append(record.id);
                selectedSet.insert(record.id);
                total -= bytes.value(record.id);
                if (!record.imageFile.isEmpty() && --pictureUsers[record.imageFile] > 0)
                    total += pictureBytes.value(record.imageFile);
            }
        }
        if (selected.isEmpty())
            return;
        removedCount = removeMany(selected);
        if (removedCount > 0 && removedIds)
            *removedIds = selected;
    });
    return removedCount;
}

qint64 CaptureHistory::diskUsage() const
{
    // Every file the history keeps, each once however many records name
    // it: the history folder whole (index, pictures, thumbnails, editor
    // states, icons) and what media records keep in the media folders
    // (a recording's folder, its video and package). Files of the user's
    // own folders that a record points at are not the history's.
    QSet<QString> seen;
    qint64 total = 0;
    const auto countFile = [&](const QFileInfo& file) {
        if (!file.isFile() || file.isSymLink())
            return;
        const QString path = QDir::cleanPath(file.absoluteFilePath());
        if (!seen.contains(path)) {
            seen.insert(path);
            total += file.size();
        }
    };
    const auto countTree = [&](const QString& folder) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            countFile(it.fileInfo());
        }
    };
    if (QFileInfo(m_root).isDir())
        countTree(m_root);
    const QList<HistoryRecord> records = readIndex();
    for (const HistoryRecord& record : records) {
        if (!record.isMedia())
            continue;
        const QFileInfo owned(record.ownedDir);
        if (!record.ownedDir.isEmpty() && owned.isAbsolute() && owned.isDir() && !owned.isSymLink()
            && isTrustedMediaPath(record.ownedDir))
            countTree(record.ownedDir);
        for (const QString& path : { record.mediaPath, record.projectPath }) {
            if (!path.isEmpty() && QDir::isAbsolutePath(path) && isTrustedMediaPath(path))
                countFile(QFileInfo(path));
        }
    }
    return total;
}

} // namespace kivrel

namespace kivrel {

int CaptureHistory::adoptOrphans() const
{
    if (!QFileInfo(m_root).isDir())
        return 0;
    int adopted = 0;
    const Change change = changeIndex([&](QList<HistoryRecord>& records) {
        QSet<QString> named = trashedPictures();
        QSet<qint64> ids;
        for (const HistoryRecord& record : std::as_const(records)) {
            named.insert(record.imageFile);
            named.insert(record.renderedFile);
            ids.insert(record.id);
        }
        static const QRegularExpression imageFile(QStringLiteral("^(\\d{1,18})\\.png$"));
        const QDir dir(m_root);
        const QFileInfoList files = dir.entryInfoList({ QStringLiteral("*.png") }, QDir::Files, QDir::Name);
        for (const QFileInfo& file : files) {
            const QRegularExpressionMatch match = imageFile.match(file.fileName());
            if (!match.hasMatch() || named.contains(file.fileName()))
                continue;
            const qint64 id = match.captured(1).toLongLong();
            const QSize size = QImageReader(file.absoluteFilePath()).size();
            if (id <= 0 || ids.contains(id) || !size.isValid())
                continue;
            HistoryRecord record;
            record.id = id;
            record.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
            record.createdAt = file.lastModified();
            record.modifiedAt = record.createdAt.toMSecsSinceEpoch();
            record.imageFile = file.fileName();
            record.sourceW = size.width();
            record.sourceH = size.height();
            record.rect = QRectF(0, 0, size.width(), size.height());
            record.outW = size.width();
            record.outH = size.height();
            const QString rendered = QStringLiteral("%1_out.png").arg(id);
            const QSize renderedSize = QImageReader(dir.filePath(rendered)).size();
            if (!named.contains(rendered) && renderedSize.isValid()) {
                record.renderedFile = rendered;
                record.outW = renderedSize.width();
                record.outH = renderedSize.height();
            }
            records.append(record);
            ids.insert(id);
            ++adopted;
        }
        return adopted > 0;
    });
    return change == Change::Written ? adopted : 0;
}

} // namespace kivrel
