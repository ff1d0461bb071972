#pragma once

// The one way files are replaced: the new content goes to a temporary file
// beside the target, is flushed and checked, and only then takes the
// target's name in one step. Whatever fails (a full disk, no permission, an
// image that cannot be encoded), the file that was there stays as it was.

#include <QByteArray>
#include <QString>

class QImage;

namespace kivrel {

// Permission bits that mean: a replaced file keeps its own, a new file gets
// 0666 less the umask.
constexpr int kKeepFileMode = -1;

// The permission bits a new file of this process gets: 0666 less the umask.
int userFileMode();

// Writes `bytes` to `path` atomically; with `mode` 0 or more the file gets
// exactly those permission bits. False on failure, with the reason (the
// system's words) in *error.
bool writeFileAtomically(
    const QString& path, const QByteArray& bytes, int mode = kKeepFileMode, QString* error = nullptr);
// The image encoded in `format` ("png", "jpg") with `quality` (-1: the
// writer's default); empty when it cannot be encoded, with the reason in
// *error.
QByteArray encodeImage(const QImage& image, const char* format, int quality = -1, QString* error = nullptr);
// writeFileAtomically() of the encoded image; nothing is written when it
// cannot be encoded.
bool writeImageAtomically(const QString& path, const QImage& image, const char* format, int quality = -1,
    int mode = kKeepFileMode, QString* error = nullptr);

// Files written as a stream (videos, archives, GIFs) are too large to hold in
// memory: the writer fills temporaryPathFor(path), then replaceWithTemporary()
// gives it the target's name in one step (rename(2)), after forcing its data
// to the disk when `sync` is set. On failure the temporary is removed and the
// old file stays.
// The temporary is "<path>.tmp" unless something other than a plain file of
// this user's already holds that name (a link, say): then it is a new file of
// an unguessable name beside the target, made here, so that nothing planted
// next to a file is ever written through.
QString temporaryPathFor(const QString& path);
// The temporary of an export the user asked for (a video, a GIF), written
// beside the target in the user's folder: hidden, and named after the target
// and this process (".<name>.kivrel-<pid>.tmp"), so that what a killed
// export left there is told apart from every file of the user's.
QString exportTemporaryPathFor(const QString& path);
// Removes from `folder` the temporaries of exports whose process is gone
// (killed before they finished): plain files named as exportTemporaryPathFor
// names them, never a link or anything else. Returns how many went.
int sweepExportLeftovers(const QString& folder);
bool replaceWithTemporary(const QString& temporary, const QString& path, bool sync);
// `bytes` put at `path` through temporaryPathFor(path) with exactly the
// permission bits `mode`, forced to the disk when `sync` is set, and renamed
// over the name: whatever stood there, a link included, is replaced and never
// written through (a tool's output in a shared folder). writeFileAtomically()
// instead writes a link's target, as a user saving onto a link may mean.
// False with the reason in *error; what was at `path` then stays.
bool replaceFileWithBytes(
    const QString& path, const QByteArray& bytes, int mode, bool sync, QString* error = nullptr);
// The file at `source` copied to `path` the same way, through
// temporaryPathFor(path): the kernel moves the bytes (copy_file_range, or
// read and write where a file system refuses that), so a large video is not
// carried through this process. False with the reason in *error; the old
// file at `path` then stays and no temporary is left.
bool copyFileAtomically(const QString& source, const QString& path, QString* error = nullptr);

} // namespace kivrel
