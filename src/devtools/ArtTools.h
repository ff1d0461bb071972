#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class QTemporaryDir;

namespace kivrel {

// The artwork and engine tools of the developer tools' module. Each takes
// the whole argument list and returns the process exit code; its lines go
// to stdoutStream().
int renderAppIconSet(const QStringList& arguments);
int renderIconSheet(const QStringList& arguments);
int renderGlyphSheet(const QStringList& arguments);
int renderSmartErasePreview(const QStringList& arguments);
int eraseImageProbe(const QStringList& arguments);
int ocrImageProbe(const QStringList& arguments);

namespace devtools {

// Prints the tool's usage line; 2, the exit code of a usage error.
int usage(const char* flag);
// The value right after the first `flag`; empty when it is the last one.
QString valueAfter(const QStringList& arguments, const QString& flag);
// `path` with `suffix` put before the dot of its file name's extension
// ("icons.png" -> "icons-attr.png"), or at its end when it has none.
QString withNameSuffix(const QString& path, const QString& suffix);
// Writes `image` encoded as the path's suffix asks (JPEG for ".jpg" and
// ".jpeg", else PNG) to a fresh temporary beside `path` and renames it over
// `path`: a link planted at that name is replaced, never followed, and the
// file there stays whole until the new one is. False when not written.
bool writeToolImage(const QString& path, const QImage& image);
// writeToolImage() and the "saved=" or "FAILED " line.
bool saveReported(const QString& path, const QImage& image);
// writeToolImage() for a file written beside a tool's main output: only a
// failure is printed, as the "FAILED " line.
bool saveSideFile(const QString& path, const QImage& image);

// True when the tool's temporary folder was made; else prints
// "FAILED open: <temporary folder>: <why>". Without it a tool's files would
// land in the working folder, or its settings in the user's own.
bool temporaryFolderMade(const QTemporaryDir& folder);

// The smart-erase demo picture: a button and two text lines on a card.
QImage smartEraseDemoImage();

} // namespace devtools
} // namespace kivrel
