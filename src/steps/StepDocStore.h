#pragma once

// The folders of step guides: one folder per guide under a root, holding
// "doc.json" and the guide's images. A folder under the root is a guide
// exactly when it holds "doc.json". Guide folders are private to the user
// (0700, files 0600): they hold screenshots. Documents and images are
// written atomically, so a crash or a full disk never leaves a cut-off file.

#include "steps/StepDocument.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace kivrel::steps {

class StepDocStore {
public:
    static const QString kDocFileName; // "doc.json"
    // Longest doc.json that is read (far beyond a guide of thousands of steps).
    static constexpr qint64 kMaxDocBytes = qint64(256) << 20;

    // The writable application data folder + "/steps"; not created here.
    static QString defaultRoot();
    // A new, empty guide folder named after `when` ("yyyyMMdd-HHmmss", then
    // -2, -3, ... when the name is taken), created exclusively so that two
    // recorders never share one. Empty when it cannot be created.
    static QString createDocDir(const QString& root, const QDateTime& when);

    // Writes doc.json; on failure the old file stays as it was.
    static bool save(const StepDocument& doc, const QString& dir, QString* error = nullptr);
    // Writes doc.json from a guide's compact JSON text made elsewhere (the
    // editor keeps it up to date step by step); as save() otherwise.
    static bool saveJson(const QByteArray& json, const QString& dir, QString* error = nullptr);
    // Reads doc.json into *doc (when given); on failure *doc is untouched.
    static bool load(const QString& dir, StepDocument* doc, QString* error = nullptr);

    // The folder joined with the last path component of `name`; empty for a
    // name whose last component is empty, "." or "..".
    static QString imagePath(const QString& dir, const QString& name);
    // Writes the image as PNG; the folder must exist.
    static bool writeImage(
        const QString& dir, const QString& name, const QImage& image, QString* error = nullptr);
    // The decoded image; null for a refused name, a link, a missing or
    // unreadable file and a picture beyond the picture bounds by its header
    // (never decoded). With a valid `fitInto` a larger picture comes scaled
    // down to fit it, decoded so where the format allows.
    static QImage readImage(const QString& dir, const QString& name, const QSize& fitInto = {});
    // readImage()'s picture in the format painting needs (ARGB32
    // premultiplied), made on the calling thread: Qt converts a large
    // picture in slices on its shared thread pool, where the GUI thread's
    // own painting then waits behind them.
    static QImage readPaintImage(const QString& dir, const QString& name);
    // The picture's size by its file's header, nothing decoded; invalid
    // where readImage() refuses the name or the file, or the header is
    // unreadable.
    static QSize readImageSize(const QString& dir, const QString& name);
    // The first of step-001.png ... step-99999.png that nothing in `dir`
    // takes; step-overflow.png when all are taken.
    static QString nextImageName(const QString& dir);

    // Copies of the source guide's steps with those ids (all for an empty
    // list), with new ids and their images copied into the target folder
    // under free names; steps sharing an image share one copy. A step whose
    // image cannot be copied comes without picture. Neither doc.json is
    // changed. Empty with *error when the source cannot be loaded.
    static QList<Step> importSteps(
        const QString& sourceDir, const QStringList& ids, const QString& targetDir, QString* error = nullptr);

    // Guide folders under `root`, newest first, at most `limit`.
    static QStringList recentDocs(const QString& root, int limit);
    // Removes a guide folder with its contents. Refuses (and logs) anything
    // that is not plainly a guide folder: a link, a folder not named like a
    // guide, one holding other things than a guide's files.
    static bool removeDoc(const QString& dir);
};

} // namespace kivrel::steps
