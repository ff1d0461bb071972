#pragma once

// Building blocks of the history store that stay inside src/history.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>

namespace kivrel {
struct HistoryRecord;
}

namespace kivrel::history {

// Reads index text: a JSON array of record objects. False when the text is
// not JSON or not an array. Text that is JSON but for broken UTF-8 is read
// with the broken bytes as replacement characters; `repaired` then says so.
// `localTimes` maps creation times (ms) to their local date-times: times
// found there are taken rather than converted again (a system call each);
// it is then replaced by the times of the records read.
bool parseIndex(const QByteArray& bytes, QList<HistoryRecord>* records, bool* repaired = nullptr,
    QHash<qint64, QDateTime>* localTimes = nullptr);
// Reads an open index file whole, leaving room after the text that lets the
// parser skip a copy. False on a read error.
bool readIndexFile(QFile& file, QByteArray* bytes);

// Identity of a file on disk. The store replaces a file on every write (a
// new inode), so a rewrite, also by another process, is noticed even when
// it has the same size and modification time. A missing file has the null
// stamp.
struct FileStamp {
    qint64 mtimeNs = -1;
    qint64 size = -1;
    quint64 inode = 0;
    quint64 device = 0;

    bool exists() const { return mtimeNs >= 0; }
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp fileStampOf(const QString& path);

// Opens `file` (named already) for reading. False when it cannot be opened;
// `missing` then says whether there is no such file. The file is opened
// first and looked up only when that fails: Qt's exists() sometimes
// answered false for a file that another process was renaming a new one
// over, which a look-up first took for no file at all.
bool openForReading(QFile& file, bool* missing);

// Permission bits of the store's own files: the history is private.
constexpr int kPrivateFileMode = 0600;

// Creates `path` with its parents; the folders it creates, and `path`
// itself, get the permission bits `mode`.
bool makePrivateFolder(const QString& path, int mode = 0700);

// True when `path` lies strictly inside `folder` (both cleaned, optionally
// with symbolic links resolved when they exist).
bool isInsideFolder(const QString& path, const QString& folder, bool resolveLinks);
// True when `path` lies strictly inside `folder` by name and every folder
// between the two is a real folder, not a symbolic link (`folder` itself may
// be one): what is done at `path` happens where its name says.
bool isPlainlyInside(const QString& path, const QString& folder);
// Removes the file at `path` (a link itself, never its target) when it is
// plainly inside `folder`.
bool removePlainlyInside(const QString& path, const QString& folder);

} // namespace kivrel::history
