#pragma once

// Building blocks of the history store that stay inside src/history.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace kivrel {
struct HistoryRecord;
}

namespace kivrel::history {

// Reads index text: a JSON array of record objects. False when the text is
// not JSON or not an array.
bool parseIndex(const QByteArray& bytes, QList<HistoryRecord>* records);
// Reads an open index file whole, leaving room after the text that lets the
// parser skip a copy. False on a read error.
bool readIndexFile(QFile& file, QByteArray* bytes);

// Permission bits of the store's own files: the history is private.
constexpr int kPrivateFileMode = 0600;

// Creates `path` with its parents; the folders it creates, and `path`
// itself, get the permission bits `mode`.
bool makePrivateFolder(const QString& path, int mode = 0700);

// True when `path` lies strictly inside `folder` (both cleaned, optionally
// with symbolic links resolved when they exist).
bool isInsideFolder(const QString& path, const QString& folder, bool resolveLinks);

} // namespace kivrel::history
