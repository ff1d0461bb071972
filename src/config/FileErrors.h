#pragma once

// The words for a failed write, as the user reads them: a full disk (or a
// quota, or a file size limit) is named as such with the room the write
// needed; anything else in the system's words.

#include <QString>

class QFileDevice;

namespace kivrel {

// Whether the system's error number says there is no room left.
bool isNoRoomError(int errnum);
// The words for error number `errnum` from writing at `path`;
// `neededBytes` is what the write would have taken at least (0: unknown).
QString writeErrorText(int errnum, const QString& path, qint64 neededBytes = 0);
// The words for the failure of `file` (its name is the path): the disk named
// full for a resource error, else the device's own error text, or the words
// of `errno` where the device only knows it failed.
QString writeErrorText(const QFileDevice& file, qint64 neededBytes = 0);

} // namespace kivrel
