#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

namespace kivrel {

// The inputs of a file-name template besides the time.
struct FilenameContext {
    QString windowTitle; // {{window}}
    QString appName; // {{app}}
    int index = 0; // {{index}}; values below 1 give 1
    bool useUtc = false; // format the time in UTC
};

struct SaveOptions {
    QString directory;
    QString filenameTemplate;
    QString format = QStringLiteral("png"); // "png" or "jpg" ("jpeg" counts as "jpg")
    int jpegQuality = 92;
    FilenameContext context;
    bool retinaSuffix = false; // "@2x" for images of device pixel ratio 1.5 or more
};

// Names output files from templates such as "Kivrel_{{yyyyMMdd}}_{{HHmmss}}"
// and writes the files a user sees: new ones without ever replacing an
// existing file, chosen ones (a save dialog, a settings file) atomically.
class SaveService {
public:
    // Longest file name (UTF-8 bytes) a template expands to, leaving room
    // for a counter, "@2x" and an extension within the 255-byte limit.
    static constexpr int kMaxNameBytes = 200;

    // A file name without extension: tokens expanded, no path separators or
    // other characters file systems and shells trip over, no control or
    // bidirectional-override characters, no leading dot, at most
    // kMaxNameBytes long; "Kivrel" when nothing is left.
    static QString expandFilenameTemplate(
        const QString& filenameTemplate, const QDateTime& time, const FilenameContext& context);
    // The first of name.ext, name_1.ext, name_2.ext, ... that does not exist.
    static QString uniquePath(const QString& directory, const QString& baseName, const QString& extension);
    // Writes the image under the template's name in the folder, taking the
    // next free name when another file takes it first; the full path, or
    // empty with a sentence in *error.
    static QString saveImage(
        const QImage& image, const SaveOptions& options, const QDateTime& time, QString* error = nullptr);
    // Writes `bytes` as a new file, never replacing one: the first free
    // name of the uniquePath sequence, created whole or not at all where
    // the file system allows, with `permissions` (less the umask). Empty on
    // failure.
    static QString writeNewFile(const QString& directory, const QString& baseName, const QString& extension,
        const QByteArray& bytes, unsigned permissions = 0666);
    // Writes `bytes` to `path`, replacing a file there only once the new
    // content is whole on disk: on failure (a full disk, no permission) false
    // with a sentence for the user in *error, and the old file unchanged. A
    // replaced file keeps its permission bits. Every file a user picks or
    // sees is written through here or writeImage().
    static bool writeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
    // writeFile() of the image encoded as the path's extension asks: JPEG
    // over white for ".jpg" and ".jpeg", else PNG.
    static bool writeImage(
        const QString& path, const QImage& image, QString* error = nullptr, int jpegQuality = 92);
    // Copies the file `source` to `path` as a stream (videos may not fit in
    // memory), replacing a file there only once the copy is whole on disk;
    // a `path` that is `source` itself is left as it is. False with a
    // sentence for the user in *error.
    static bool copyFile(const QString& source, const QString& path, QString* error = nullptr);
};

} // namespace kivrel
