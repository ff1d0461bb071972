#pragma once

// What the demo renderers share: the report stream, the one wait of every
// scripted scene, the argument rules and the private settings folder a run
// works in.

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <array>
#include <cstddef>

namespace kivrel::render {

// Every line the renderers print: the one buffered standard-output stream of
// the developer tools, flushed after a usage line and at the end of a run.
QTextStream& demoOut();

// Lets the driven windows lay out, paint and run their timers for `ms`
// milliseconds; 0 or less processes nothing.
void pumpEvents(int ms);

// The primary screen's device pixel ratio (1 without a screen): the density
// of every painted desktop and grab.
double primaryScreenRatio();

// The output folder after `flag`; empty when the flag is missing, last, or
// followed by an empty argument.
QString outputDirAfter(const QStringList& arguments, const QString& flag);
// The names after "--only", split at "," with empty parts kept; empty when
// "--only" is missing or last.
QStringList sceneListOf(const QStringList& arguments);
// A scene runs when the list is empty or names it (whole, case-sensitive).
bool sceneChosen(const QStringList& scenes, const QString& name);
// The `name`s of a tool's scene table, in its order.
template <typename Entry, std::size_t N> QStringList sceneNamesOf(const std::array<Entry, N>& table)
{
    QStringList names;
    for (const Entry& entry : table)
        names << QString::fromLatin1(entry.name);
    return names;
}
// "NOTE <name>: no such <kind> (<known, comma-separated>)" for every
// non-empty name of `scenes` that is not among `known`.
void noteUnknownScenes(const QStringList& scenes, const QStringList& known, const char* kind);

// Points every QSettings of this process at a fresh temporary folder for as
// long as it lives, so that the windows a run builds neither read nor change
// the user's preferences.
class PrivateSettings {
public:
    PrivateSettings();
    PrivateSettings(const PrivateSettings&) = delete;
    PrivateSettings& operator=(const PrivateSettings&) = delete;
    bool isValid() const { return m_folder.isValid(); }

private:
    QTemporaryDir m_folder;
};

// Writes `image` as PNG to `path` through a fresh temporary renamed over
// it: a link planted at that name is replaced, never followed. False when
// nothing was written (a null image, an encoder or file error).
bool writePngNoFollow(const QString& path, const QImage& image);

// The still writer of the promotional tools: "<outDir>/<name>.png", then
// "wrote <path> <w>x<h>" or "FAILED <path>" (counted in *failures).
void savePromoPng(const QString& outDir, const QImage& image, const char* name, int& failures);

// Why `path` cannot take the run's files (created with its parents first);
// empty when it can.
QString outputFolderProblem(const QString& path);

// The start of a tool that writes into the folder after `flag`: that folder,
// created and writable. Empty after the tool's usage line (*exitCode 2: no
// folder given) or a "FAILED <folder>: ..." line saying why it cannot be
// written (*exitCode 1); both are flushed.
QString openOutputFolder(const QStringList& arguments, const QString& flag, int* exitCode);

} // namespace kivrel::render
