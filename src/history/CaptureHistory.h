#pragma once

#include "history/HistoryRecord.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kivrel {

// The one process-wide history lock. Callers hold it around every mutating
// store call and every read-then-write sequence of their own; the store
// never takes it (it serialises its own index writes, see CaptureHistory).
inline QMutex& historyMutex()
{
    static QMutex mutex;
    return mutex;
}

// What the store did about an index file that could not be read: the file
// was moved aside and, when the backup of the last good index could be read,
// the history was restored from it. An index that was whole but for broken
// text (invalid UTF-8) is read with replacement characters instead: its
// original is kept aside as a copy and `repairedText` is set.
// A record the user deleted, kept with its files in the history's trash
// until the trash is emptied of it.
struct TrashedRecord {
    HistoryRecord record;
    qint64 trashedAtMs = 0;
};

struct HistoryRecovery {
    QString quarantinedPath;
    bool repairedText = false;
    bool restoredFromBackup = false;
    int restoredRecords = 0;
    QDateTime at;

    bool isNull() const { return quarantinedPath.isEmpty(); }
};

// The capture history on disk: one folder with "index.json" (every record)
// and the records' side files. A small value object; every operation reads
// the whole index (through a process-wide cache), changes a copy and writes
// the whole list back atomically.
//
// Every read-modify-write of the index holds a private per-folder mutex and
// an advisory lock on "index.lock" in the folder, so threads and processes
// sharing one history never lose each other's changes. Files are written
// through save files (a kill leaves the old file or the new one), the folder
// is private to the user (0700, files 0600), an index that does not parse is
// moved aside and the last good index restored from "index.json.bak", and
// paths read from the index are only followed inside the history folder and
// the media folders.
class CaptureHistory {
public:
    using Mutator = std::function<void(HistoryRecord&)>;

    // The narrowest a picture's tile in the history grid is, width over
    // height; a taller picture's thumbnail is its top in that shape.
    static constexpr double kThumbnailMinAspect = 0.45;

    struct PrunePolicy {
        int maxAgeDays = 0; // below 1: no age limit
        qint64 maxBytes = 0; // below 1: no size limit
    };

    // `mediaRoots` are the folders whose contents media records may own and
    // delete with themselves; empty means the folders "records" and "steps"
    // beside the history folder.
    explicit CaptureHistory(const QString& root, const QStringList& mediaRoots = {});

    QString root() const { return m_root; }
    QString indexPath() const;
    QString backupPath() const;

    // --- Index, cache and lock
    QList<HistoryRecord> readIndex() const;
    bool writeIndex(const QList<HistoryRecord>& records) const;
    QList<HistoryRecord> loadAll() const; // newest activity first
    int count() const;
    // The latest recovery of this folder's index in this process that no
    // one has taken yet; null when there was none.
    HistoryRecovery takeRecovery() const;

    // --- Adding and updating
    HistoryRecord add(HistoryRecord record, const QImage& image, const QImage& output) const;
    HistoryRecord addMedia(HistoryRecord record, const QImage& poster) const;
    bool hasMedia(const QString& mediaPath) const;
    bool updateAnnotations(qint64 id, const QString& annotations, const QString& seqCounter,
        const QStringList& undoHistory, int undoIndex, const QString& action, const QImage& output) const;
    bool update(qint64 id, const Mutator& mutator) const;
    int updateMany(const QList<qint64>& ids, const Mutator& mutator) const;
    bool updateByUuid(const QString& uuid, const Mutator& mutator) const;
    bool saveEdited(qint64 id, const QImage& image) const;
    bool saveEditedByUuid(const QString& uuid, const QImage& image) const;
    bool touchEdited(const QString& uuid, const QImage& image) const;

    // --- Side files
    // Empty when the record's file name would lead outside the folder.
    QString imagePath(const HistoryRecord& record) const;
    // The captured picture; with `premultiplied` in the format painting
    // needs (ARGB32 premultiplied), without another pass over it.
    QImage loadImage(const HistoryRecord& record, bool premultiplied = false) const;
    // The edited output's file; empty as for `imagePath`, or when there is
    // none.
    QString renderedPath(const HistoryRecord& record) const;
    QImage loadRendered(const HistoryRecord& record) const;
    QString thumbnailPath(const HistoryRecord& record) const;
    QImage makeThumbnail(const HistoryRecord& record, const QImage& image) const;
    void saveThumbnail(const HistoryRecord& record, const QImage& thumb) const;
    // The record's thumbnail file, or one made from its picture and stored.
    // A picture too large to read whole is read scaled down for it.
    QImage loadThumbnail(const HistoryRecord& record) const;
    QString appIconPath(const QString& appId) const;
    bool hasAppIcon(const QString& appId) const;
    void saveAppIcon(const QString& appId, const QImage& icon) const;
    QImage loadAppIcon(const QString& appId) const;

    // --- Upkeep
    bool remove(qint64 id) const;
    int removeMany(const QList<qint64>& ids) const;
    bool clear() const;
    int renameTag(const QString& from, const QString& to) const;
    QList<QPair<QString, int>> tagCounts() const;
    int prune(const PrunePolicy& policy, QList<qint64>* removedIds = nullptr) const;
    qint64 diskUsage() const;
    // Deletes record files that no record names and save-file leftovers of
    // crashed writes; run once at start. Returns the number of files
    // deleted. Record files are kept while the index is missing, unreadable
    // or was ever quarantined.
    int sweepOrphans() const;
    // After an index was recovered: gives every screenshot file that no
    // record names (the records the recovery lost) a record of its own, so
    // the captures show again rather than lingering unseen. Returns the
    // number of records added.
    int adoptOrphans() const;

    // --- Trash
    // Deleted records wait in "trash.json" beside the index with their files
    // left where they are, for kTrashKeepDays, so a delete can be undone.
    // Every step writes one file atomically, the trash before the index on
    // the way in and the index before the trash on the way out: a kill in
    // between leaves a record in both, and the index's copy wins.
    static constexpr int kTrashKeepDays = 30;
    QString trashPath() const;
    // The trashed records, oldest first; none that the index holds.
    QList<TrashedRecord> trashed() const;
    // Moves the records to the trash; returns how many were moved, 0 when a
    // write failed (then nothing moved).
    int moveToTrash(const QList<qint64>& ids, qint64 nowMs = QDateTime::currentMSecsSinceEpoch()) const;
    // Puts trashed records back into the index; returns the ids restored.
    QList<qint64> restoreFromTrash(const QList<qint64>& ids) const;
    // Puts back the records of the latest move to the trash.
    QList<qint64> restoreLastTrashed() const;
    // Removes the records trashed before `beforeMs` from the trash and then
    // deletes their files; returns how many went.
    int emptyTrash(qint64 beforeMs) const;

    // True when `path` lies inside the history folder or a media folder
    // (symbolic links resolved): the only places a record may make the
    // application delete or upload.
    bool isTrustedMediaPath(const QString& path) const;
    // "edits/<uuid>.json" in the history folder, where the video editor
    // keeps the state of a recording without a folder of its own; empty for
    // a uuid that would name a file elsewhere.
    QString editsPath(const QString& uuid) const;
    // The copy of a recording's background photo that the video editor keeps
    // beside the editor state at `statePath` ("edit.photo" beside
    // "edit.json", "edits/<uuid>.photo" beside "edits/<uuid>.json"), so that
    // the edit finds its photo once the file it was chosen from is gone.
    // Empty for an empty path.
    static QString keptPhotoPath(const QString& statePath);

private:
    enum class Change { Unchanged, Written, Failed };
    // Runs `body` with the index lock held (reentrant within one thread);
    // false when the lock could not be taken, then `body` did not run.
    bool withIndexLock(const std::function<void()>& body) const;
    // With the lock held: reads the current records (failing when the index
    // exists but cannot be read), lets `edit` change them and writes them
    // back when it returns true.
    Change changeIndex(const std::function<bool(QList<HistoryRecord>&)>& edit) const;
    bool ensureFolder(const QString& path) const;
    // root + relative name, or empty when that leads outside the root.
    QString insideRoot(const QString& name) const;
    // The record's picture read at a size fit for its thumbnail, with the
    // factor it was shrunk by in `scale`; null when it cannot be read.
    QImage loadScaledDown(const HistoryRecord& record, double* scale) const;
    // The first record with this uuid (read under the caller's lock).
    std::optional<HistoryRecord> recordByUuid(const QString& uuid) const;
    // The file of a screenshot among `records` that holds the picture with
    // this hash, when it is there; empty when none does.
    QString sharedPicture(const QList<HistoryRecord>& records, const QString& hash) const;
    qint64 recordBytes(const HistoryRecord& record) const;
    // With the lock held: the trash, without the records `index` holds
    // (their move never finished). A trash file that does not parse is set
    // aside and the trash starts empty; false when it could not be.
    bool readTrashLocked(const QList<HistoryRecord>& index, QList<TrashedRecord>* trash) const;
    bool writeTrashLocked(const QList<TrashedRecord>& trash) const;
    // Puts the trashed records whose ids `choose` picks from the trash back
    // into the index, with one read and one write of each file.
    QList<qint64> restoreTrashed(
        const std::function<QSet<qint64>(const QList<TrashedRecord>&)>& choose) const;
    // The picture files the trashed records name (read under the caller's
    // lock); a record's picture is not deleted while a trashed one needs it.
    QSet<QString> trashedPictures() const;
    // Ids at or below this one may still come back from the trash.
    qint64 greatestTrashedId() const;
    // Deletes the files of a removed record; its picture only when it is
    // not one of `keptPictures` (the pictures records still name).
    void deleteRecordFiles(
        const HistoryRecord& record, bool withEdits, const QSet<QString>& keptPictures = {}) const;

    QString m_root;
    QStringList m_mediaRoots;
};

} // namespace kivrel
