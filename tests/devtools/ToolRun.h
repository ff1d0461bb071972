#pragma once

// Running the real kivrel's developer tools from a test, and the folder the
// pictures they write are kept in.

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace kivrel::test {

// Each tool has its whole run of a busy machine's minutes.
inline constexpr std::chrono::milliseconds kToolRunLimit(4 * kHangGuardMs);

// This test's environment with `extra` added, for a tool run.
inline QProcessEnvironment toolEnvironment(const QProcessEnvironment& extra)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
    for (const QString& key : extra.keys())
        env.insert(key, extra.value(key));
    return env;
}

// kivrel with `arguments`, in this test's environment with `extra` added.
inline ProcessResult runTool(const QStringList& arguments, const QProcessEnvironment& extra = {})
{
    return runProgram(
        builtProgram(QStringLiteral("kivrel")), arguments, kToolRunLimit, toolEnvironment(extra));
}

inline QString outText(const ProcessResult& result)
{
    return QString::fromUtf8(result.out);
}

// What a tool printed, without the log lines the program writes itself.
inline QStringList reportLines(const ProcessResult& result)
{
    QStringList lines = outText(result).split(u'\n', Qt::SkipEmptyParts);
    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("kivrel: ")); });
    return lines;
}

// A fresh folder for one test's pictures under the build's screenshots,
// kept afterwards for a person (and the CI run's artefacts) to look at.
class ArtefactDir {
public:
    explicit ArtefactDir(const QString& name)
        : m_path(QStringLiteral(KIVREL_SHOTS_DIR "/previews/") + name)
    {
        QDir(m_path).removeRecursively();
        QDir().mkpath(m_path);
    }
    bool isValid() const { return QFileInfo(m_path).isDir(); }
    QString filePath(const QString& name) const { return QDir(m_path).filePath(name); }
    // `name` below a plain file called "blocker", made here: a path no
    // tool can write to or make a folder for. Empty when the file could
    // not be made.
    QString pathUnderAFile(const QString& name) const
    {
        QFile blocker(filePath(QStringLiteral("blocker")));
        if (!blocker.open(QIODevice::WriteOnly))
            return {};
        return QDir(blocker.fileName()).filePath(name);
    }

private:
    QString m_path;
};

} // namespace kivrel::test
