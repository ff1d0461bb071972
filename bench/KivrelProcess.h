#pragma once

// The real kivrel, started by a benchmark in a home of its own.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

// Starts kivrel with `home` as its home and returns once it has settled:
// the log has its start line and the idle work after start-up had time to
// run.
inline bool startKivrelSettled(QProcess& process, const QTemporaryDir& home, const QString& program)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral(".local/state")));
    env.insert(QStringLiteral("KIVREL_ALLOW_MULTI"), QStringLiteral("1"));
    env.insert(QStringLiteral("KIVREL_NO_TELEMETRY"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, {});
    if (!process.waitForStarted(15000))
        return false;
    QFile log(home.filePath(QStringLiteral(".local/state/Kivrel/kivrel.log")));
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        if (log.exists() && log.size() > 0) {
            QThread::msleep(2500);
            return process.state() == QProcess::Running;
        }
        QThread::msleep(20);
    }
    return false;
}
