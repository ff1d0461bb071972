#pragma once

// The recording package ".kivrel": a stored ZIP archive with "video.mp4",
// "mouse.json", "key.json" and "camera.mp4" at its top level, each a byte copy
// of its source file.

#include <QString>

namespace kivrel::record {

struct PackageFiles {
    QString videoPath; // each empty when the package has no such entry
    QString mousePath;
    QString keyPath;
    QString cameraPath;
};

class KivrelPackage {
public:
    // Entries an archive may have before it is refused unread.
    static constexpr quint64 kMaxEntries = 4096;

    // Writes the package at `outPath` (private to the user) from the given
    // files; only `videoPath` is required. The archive is written beside
    // `outPath` and takes its place only when whole, so a failure leaves any
    // earlier package there as it was. False with the reason in *error.
    static bool package(const QString& videoPath, const QString& mousePath, const QString& keyPath,
        const QString& cameraPath, const QString& outPath, QString* error = nullptr);
    // Unpacks the four files into `destDir` (created when missing), each
    // streamed to a private temporary name there and renamed when its size
    // and CRC check out. Only the four names are taken from the archive,
    // also from its folders; links, encrypted entries and names with ".."
    // are passed over. All empty on failure, with the reason in *error;
    // files already unpacked stay for the caller to remove.
    static PackageFiles extract(const QString& packagePath, const QString& destDir, QString* error = nullptr);
};

} // namespace kivrel::record
