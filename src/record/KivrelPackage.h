#pragma once

// The recording package ".kivrel": a stored ZIP archive with "video.mp4",
// "mouse.json", "key.json", "camera.mp4", "edit.json" (the video editor's
// cuts, zooms and look) and "background.png" (the photo behind the video)
// at its top level, each a byte copy of its source file. Packages written
// before "edit.json" existed hold the first four, those written before the
// photo was packed hold no "background.png".

#include <QString>

namespace kivrel::record {

struct PackageFiles {
    QString videoPath; // each empty when the package has no such entry
    QString mousePath;
    QString keyPath;
    QString cameraPath;
    QString statePath; // the editor's state, "edit.json"
    QString backgroundPath; // the background photo, "background.png"
    // The package holds a "background.png" above kMaxBackgroundBytes: it is
    // left packed and `backgroundPath` stays empty; the rest opens.
    bool backgroundTooLarge = false;
};

class KivrelPackage {
public:
    // Entries an archive may have before it is refused unread.
    static constexpr quint64 kMaxEntries = 4096;
    // The most an "edit.json" may hold: a state of any real edit is a few
    // hundred KiB at most, and it is read whole.
    static constexpr quint64 kMaxStateBytes = 8 << 20;
    // The most a "background.png" may hold: a photo of the largest picture
    // the editors take, stored as PNG, stays well below it.
    static constexpr quint64 kMaxBackgroundBytes = quint64(256) << 20;

    // Writes the package at `outPath` (private to the user) from the given
    // files; only `videoPath` is required. The archive is written beside
    // `outPath` and takes its place only when whole, so a failure leaves any
    // earlier package there as it was. False with the reason in *error.
    static bool package(const QString& videoPath, const QString& mousePath, const QString& keyPath,
        const QString& cameraPath, const QString& outPath, QString* error = nullptr);
    // The same from the paths of `files`, "edit.json" and "background.png"
    // included when given.
    static bool package(const PackageFiles& files, const QString& outPath, QString* error = nullptr);
    // Unpacks the six files into `destDir` (created when missing), each
    // streamed to a private temporary name there and renamed when its size
    // and CRC check out. Only the five names are taken from the archive,
    // also from its folders; links, encrypted entries and names with ".."
    // are passed over; an "edit.json" above kMaxStateBytes refuses the
    // package, a "background.png" above kMaxBackgroundBytes is left packed
    // (see `backgroundTooLarge`). All empty on failure, with the reason in *error;
    // files already unpacked stay for the caller to remove.
    static PackageFiles extract(const QString& packagePath, const QString& destDir, QString* error = nullptr);
};

} // namespace kivrel::record
