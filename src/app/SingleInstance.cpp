#include "app/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace kivrel {

namespace {

Q_LOGGING_CATEGORY(lcInstance, "kivrel.instance")

// A folder (not a link) owned by `uid` that no one else may read, write or
// enter.
bool isPrivateFolder(const QString& path, uid_t uid, QString* reason)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        *reason = QStringLiteral("%1 does not exist").arg(path);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        *reason = QStringLiteral("%1 is not a folder").arg(path);
        return false;
    }
    if (info.st_uid != uid) {
        *reason = QStringLiteral("%1 belongs to another user").arg(path);
        return false;
    }
    if ((info.st_mode & 077) != 0) {
        *reason = QStringLiteral("%1 is open to other users (mode %2)")
                      .arg(path)
                      .arg(info.st_mode & 0777, 3, 8, QLatin1Char('0'));
        return false;
    }
    return true;
}

} // namespace

QString instanceRuntimeDir(QString* error)
{
    const uid_t uid = ::geteuid();
    QString reason;
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty()) {
        if (QDir::isAbsolutePath(xdg) && isPrivateFolder(xdg, uid, &reason))
            return xdg;
        qCWarning(lcInstance).noquote() << "XDG_RUNTIME_DIR not used:"
                                        << (reason.isEmpty() ? QStringLiteral("not an absolute path") : reason);
    }

    const QString fallback = QDir::tempPath() + QStringLiteral("/kivrel-runtime-") + QString::number(uid);
    ::mkdir(QFile::encodeName(fallback).constData(), 0700); // an existing folder is checked below
    if (isPrivateFolder(fallback, uid, &reason))
        return fallback;
    if (error)
        *error = reason;
    return {};
}

QByteArray HandOverRequest::toLine() const
{
    // QJsonObject sorts its keys, which gives exactly the order
    // capture, files, history, settings.
    QJsonObject object;
    object.insert(QStringLiteral("capture"), capture);
    object.insert(QStringLiteral("files"), QJsonArray::fromStringList(files));
    object.insert(QStringLiteral("history"), history);
    object.insert(QStringLiteral("settings"), settings);
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

HandOverRequest HandOverRequest::fromLine(const QByteArray& line)
{
    const QJsonObject object = QJsonDocument::fromJson(line).object();
    HandOverRequest request;
    request.capture = object.value(QStringLiteral("capture")).toBool(false);
    request.history = object.value(QStringLiteral("history")).toBool(false);
    request.settings = object.value(QStringLiteral("settings")).toBool(false);
    const QJsonArray files = object.value(QStringLiteral("files")).toArray();
    for (const QJsonValue& file : files)
        request.files += file.toString();
    return request;
}

bool sendHandOver(const QString& serverPath, const HandOverRequest& request, const HandOverTiming& timing,
                  QString* error)
{
    const QByteArray line = request.toLine();
    QString lastError;
    for (int attempt = 0; attempt < timing.attempts; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(serverPath, QIODevice::ReadWrite);
        if (socket.waitForConnected(timing.connectWaitMs)) {
            const bool queued = socket.write(line) == line.size();
            QElapsedTimer clock;
            clock.start();
            while (socket.bytesToWrite() > 0 && socket.state() == QLocalSocket::ConnectedState) {
                const qint64 left = timing.writeWaitMs - clock.elapsed();
                if (left <= 0 || !socket.waitForBytesWritten(static_cast<int>(left)))
                    break;
            }
            // Everything handed to the kernel reaches the instance, even when it
            // closes its end right after reading.
            const bool sent = queued && socket.bytesToWrite() == 0;
            lastError = sent ? QString() : socket.errorString();
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(timing.writeWaitMs);
            if (sent)
                return true;
        } else {
            lastError = socket.errorString();
        }
        QThread::msleep(static_cast<unsigned long>(timing.retrySleepMs));
    }
    if (error)
        *error = lastError;
    return false;
}

void carryOutHandOver(const HandOverRequest& request, const HandOverActions& actions)
{
    bool handled = false;
    for (const QString& file : request.files) {
        if (!file.endsWith(QLatin1String(".kivrel"), Qt::CaseInsensitive))
            continue;
        if (!QFileInfo(file).isFile()) {
            qCWarning(lcInstance).noquote() << "handed-over recording not found:" << file;
            continue;
        }
        actions.openRecording(file);
        handled = true;
    }
    if (request.history) {
        actions.showHistory();
        handled = true;
    }
    if (request.capture)
        actions.startCapture();
    else if (!handled)
        actions.showSettings();
}

} // namespace kivrel
