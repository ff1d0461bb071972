#pragma once

// The files of a recording on disk: its private folder, the names of its
// parts, and moving the finished file to where the user asked.

#include "config/AtomicFile.h"

#include <QString>

namespace kivrel::record {

// Makes a new folder `name` in `parent` (made first when missing), private
// to the user (0700); when that name is taken, "name_2", "name_3", ... The
// folder is new: two recordings never share one. Empty with the reason in
// *error when none can be made.
QString createRecordingFolder(const QString& parent, const QString& name, QString* error = nullptr);

// A file name in `folder` for the recording's part number `number` (2 and
// up): "segment_<number>.mp4", or the next free number when that file
// exists.
QString freshPartPath(const QString& folder, int number);

// A name for the join of the parts: "merged.mp4", or "merged_1.mp4", ...
// when taken, so a join never writes over one of its own parts.
QString freshJoinPath(const QString& folder);

// Puts `source` at `target`. A file at `target` is replaced only once the
// new one is whole beside it (renamed over it), so a failure leaves it as it
// was. The source goes (renamed), or stays when it had to be copied across
// file systems (through SaveService::copyFile). When `target` is `source`
// itself, nothing moves. The file at `target` then has the mode of a file the
// user makes (0666 less the umask), or the mode of the file it replaced:
// the recording's own files are private, the saved one is the user's. False
// with the reason in *error.
bool moveIntoPlace(const QString& source, const QString& target, QString* error = nullptr);

using kivrel::userFileMode;

// True when the file system of `folder` (its nearest existing ancestor)
// has fewer free bytes, for this user, than `bytes`; never for one without
// blocks (/proc).
bool lacksRoomFor(const QString& folder, qint64 bytes);

// The files kept beside a recording's video in its folder: the recorded
// input ("mouse.json", "key.json") and the camera video ("camera.mp4").
// Each empty when there is no such file.
struct FilesBeside {
    QString mousePath;
    QString keyPath;
    QString cameraPath;
};
FilesBeside recordingFilesBeside(const QString& videoPath);

// Removes the empty sub-folders of `recordsFolder` (left by recordings that
// never started); returns how many went.
int removeEmptyRecordingFolders(const QString& recordsFolder);

} // namespace kivrel::record
