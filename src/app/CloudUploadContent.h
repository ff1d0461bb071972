#pragma once

// What an upload sends, made ready off the GUI thread: the content hashes
// that tell the same content apart, a guide as a PDF with its preview
// stills, and the private folder that holds the files made only for one
// upload. Every function here may run on any thread.

#include <QByteArray>
#include <QList>
#include <QString>

namespace kivrel::uploadcontent {

// Bytes read from each end of a file for its hash.
inline constexpr qint64 kFileHashEdgeBytes = 8 * 1024 * 1024;
// Preview stills of a guide and of a recording or GIF.
inline constexpr int kGuideFrames = 12;
inline constexpr int kMediaFrames = 8;

// Lower-case hex SHA-256 of the file's size in ASCII decimal, its first
// 8 MiB and, when it is over 16 MiB, its last 8 MiB; empty when the file
// cannot be opened or is not a regular file. At most 16 MiB are read,
// whatever the size.
QString fileContentHash(const QString& path);
// Lower-case hex SHA-256 of the guide's "doc.json"; empty when it cannot be
// read.
QString guideContentHash(const QString& guideDir);

// The private folder for files made only for an upload: made with its
// parents, 0700 (also when it was open before). False when it cannot be.
bool preparePrivateFolder(const QString& dir);
// Removes every file of the folder (what a crash or a kill left behind);
// returns how many went.
int sweepPrivateFolder(const QString& dir);

// A guide made into a PDF for sharing.
struct GuidePdf {
    QString path; // the PDF in the private folder; empty on failure
    QString title; // the guide's title, or the default one
    QList<QByteArray> frames; // preview stills, at least one
    QString error; // "read_failed" on failure
    QString reason; // why, for the log
};

// Loads the guide of `guideDir`, exports its visible steps as
// "guide-share-<nowMs>.pdf" into `privateDir` (file 0600) and takes up to
// 12 stills of its step pictures (one white still when it has none).
// A guide that does not load, has no visible step or whose PDF cannot be
// written gives "read_failed" and leaves no file behind.
GuidePdf makeGuidePdf(const QString& guideDir, const QString& privateDir, qint64 nowMs);

// Moves (or, across file systems, copies and removes) `path` into
// `privateDir` under a name of its own, file 0600; the new path, or empty
// when that fails (the file is then left where it was).
QString moveIntoPrivateFolder(const QString& path, const QString& privateDir);

} // namespace kivrel::uploadcontent
