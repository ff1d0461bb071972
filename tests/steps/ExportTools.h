#pragma once

// Running the programs that read the exports back, and reading files whole.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <optional>

namespace kivrel::steps::exporttools {

struct Run {
    int exitCode = -1; // -1 when it crashed or did not end within four minutes
    QByteArray out;
    QByteArray err;
};

// The program's output, or nothing when it is not installed.
inline std::optional<Run> run(
    const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    if (QStandardPaths::findExecutable(program).isEmpty() && !QFileInfo(program).isExecutable())
        return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    Run result;
    if (process.waitForFinished(240000) && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace kivrel::steps::exporttools
