#include "devtools/render/RenderFrame.h"

#include "config/AtomicFile.h"
#include "devtools/DevToolFlags.h"
#include "devtools/dev/Report.h"
#include "devtools/render/FramePng.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include <cerrno>
#include <cstring>

namespace kivrel::render {

QTextStream& demoOut()
{
    return stdoutStream();
}

double primaryScreenRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

void pumpEvents(int ms)
{
    dev::pump(ms);
}

QString outputDirAfter(const QStringList& arguments, const QString& flag)
{
    const qsizetype at = arguments.indexOf(flag);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

QStringList sceneListOf(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--only"));
    if (at < 0 || at + 1 >= arguments.size())
        return {};
    return arguments.at(at + 1).split(u',', Qt::KeepEmptyParts);
}

bool sceneChosen(const QStringList& scenes, const QString& name)
{
    return scenes.isEmpty() || scenes.contains(name, Qt::CaseSensitive);
}

PrivateSettings::PrivateSettings()
{
    const QString path = m_folder.isValid() ? m_folder.path() : QStringLiteral("/nonexistent/kivrel-demo");
    for (const QSettings::Format format : { QSettings::NativeFormat, QSettings::IniFormat }) {
        QSettings::setPath(format, QSettings::UserScope, path);
        QSettings::setPath(format, QSettings::SystemScope, path);
    }
}

bool writePngNoFollow(const QString& path, const QImage& image)
{
    const QByteArray bytes = encodeFramePng(image);
    if (bytes.isEmpty())
        return false;
    return replaceFileWithBytes(path, bytes, 0644, false);
}

void savePromoPng(const QString& outDir, const QImage& image, const char* name, int& failures)
{
    const QString path = QDir(outDir).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (writePngNoFollow(path, image)) {
        demoOut() << "wrote " << path << ' ' << image.width() << 'x' << image.height() << '\n';
        return;
    }
    ++failures;
    demoOut() << "FAILED " << path << '\n';
}

void noteUnknownScenes(const QStringList& scenes, const QStringList& known, const char* kind)
{
    for (const QString& name : scenes) {
        if (!name.isEmpty() && !known.contains(name))
            demoOut() << "NOTE " << name << ": no such " << kind << " (" << known.join(QStringLiteral(", "))
                      << ")\n";
    }
}

QString outputFolderProblem(const QString& path)
{
    if (!QDir().mkpath(path)) {
        const QFileInfo info(path);
        if (info.exists() && !info.isDir())
            return QStringLiteral("not a folder");
        return QStringLiteral("cannot be created");
    }
    if (::access(QFile::encodeName(path).constData(), W_OK | X_OK) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

QString openOutputFolder(const QStringList& arguments, const QString& flag, int* exitCode)
{
    const QString outDir = outputDirAfter(arguments, flag);
    if (outDir.isEmpty()) {
        demoOut() << devToolUsage(flag);
        demoOut().flush();
        *exitCode = 2;
        return {};
    }
    const QString problem = outputFolderProblem(outDir);
    if (!problem.isEmpty()) {
        demoOut() << "FAILED " << outDir << ": the output folder cannot be written (" << problem << ")\n";
        demoOut().flush();
        *exitCode = 1;
        return {};
    }
    return outDir;
}

} // namespace kivrel::render
