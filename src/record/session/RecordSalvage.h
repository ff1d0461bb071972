#pragma once

// Recordings cut short by a crash or a kill: the recorder's file is left
// under its temporary name ("video.mp4.tmp", or "segment_N.mp4.tmp" for a
// further part) and plays up to its last complete fragment, with the input
// files written up to their last batch beside it. The next start makes each
// into a finished recording of its own and sweeps what cannot be read.

#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace kivrel::record {

// Held by a running recording on its folder: an advisory lock of the
// system, which goes with the process however it ends. A salvage leaves a
// locked folder alone.
class RecordingFolderLock {
public:
    RecordingFolderLock() = default;
    ~RecordingFolderLock();
    RecordingFolderLock(const RecordingFolderLock&) = delete;
    RecordingFolderLock& operator=(const RecordingFolderLock&) = delete;

    // Takes the lock of `folder` (a folder, not a link) without waiting;
    // false when another holds it or the folder cannot be opened.
    bool lock(const QString& folder);
    void unlock();
    bool isLocked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

struct SalvagedRecording {
    QString folder;
    QString videoPath; // the finished video in the folder
    QDateTime cutAt; // when the recording last wrote its video
    QSize size; // of the video, in pixels
    double seconds = 0; // playing time of the video
    int inputEvents = 0; // mouse and key events kept
};

struct SalvageResult {
    QList<SalvagedRecording> recovered;
    QStringList swept; // files and folders removed because nothing in them could be read
    int busy = 0; // cut-short folders a running recording holds (left alone)
    int later = 0; // cut-short folders beyond this start's limit (left for the next)
    int copiesDropped = 0; // packages that only held a second copy of their folder's recording
};

// Removes "recording.kivrel" of a finished recording's folder when it holds
// nothing but byte copies of the files beside it (the video among them),
// as older versions left every recording: the folder opens the same
// without it. True when it was removed.
bool dropPackageCopy(const QString& folder);

// Recordings salvaged at most per call; each one reads its video once.
constexpr int kMaxSalvagedPerStart = 8;

// Salvages up to `maxFolders` cut-short recordings in the sub-folders of
// `recordsFolder` (links are neither followed nor salvaged): what plays of
// the temporary file is copied into the recording's video ("video.mp4", the
// parts of a resumed recording joined), the input files get the video's
// size and lose events past its end. The folders of finished recordings
// lose a package that only copies them (dropPackageCopy). A temporary file that holds no whole frame (zero
// bytes, cut before its first fragment, not a video, not a regular file) is removed, with the folder when
// nothing else in it plays, as are the other temporary files of a cut-short folder (a camera video, a join or
// GIF in progress). Slow for long recordings: never on the GUI thread.
SalvageResult salvageCutRecordings(const QString& recordsFolder, int maxFolders = kMaxSalvagedPerStart);

} // namespace kivrel::record
