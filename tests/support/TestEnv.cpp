#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>

namespace kivrel::test {

QString privateHome()
{
    return qEnvironmentVariable("HOME");
}

QString builtProgram(const QString& name)
{
    return QStringLiteral(KIVREL_BINARY_DIR "/bin/") + name;
}

bool haveX11Display()
{
    return qEnvironmentVariableIsSet("DISPLAY") &&
           qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("xcb")) == QLatin1String("xcb");
}

ProcessResult runProgram(const QString& program, const QStringList& arguments,
                         std::chrono::milliseconds timeout, const QProcessEnvironment& environment)
{
    ProcessResult result;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return result;
    process.closeWriteChannel();
    if (!process.waitForFinished(static_cast<int>(timeout.count()))) {
        process.kill();
        process.waitForFinished(5000);
    } else {
        result.finished = process.exitStatus() == QProcess::NormalExit;
        result.exitCode = process.exitCode();
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

} // namespace kivrel::test
