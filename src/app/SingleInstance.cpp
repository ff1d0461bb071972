#include "app/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QThread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kivrel {

namespace {

Q_LOGGING_CATEGORY(lcInstance, "kivrel.instance")

// A folder (not a link) owned by `uid` that no one else may read, write or
// enter.
bool isPrivateFolder(const QString& path, uid_t uid, QString* reason)
{
    struct stat info { };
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
        qCWarning(lcInstance).noquote()
            << "XDG_RUNTIME_DIR not used:"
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

namespace {

// Connects the non-blocking socket `fd` to `address` within `waitMs`.
bool connectWithin(int fd, const sockaddr_un& address, int waitMs, QString* error)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
            return true;
        const int code = errno;
        if (code == EISCONN)
            return true;
        if (code == EINPROGRESS || code == EALREADY) {
            pollfd entry { fd, POLLOUT, 0 };
            const int left = int(std::max<qint64>(0, waitMs - clock.elapsed()));
            if (::poll(&entry, 1, left) > 0) {
                int result = 0;
                socklen_t size = sizeof(result);
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &result, &size);
                if (result == 0)
                    return true;
                *error = QString::fromLocal8Bit(std::strerror(result));
                return false;
            }
            *error = QStringLiteral("connection timed out");
            return false;
        }
        if (code != EAGAIN && code != EINTR) { // EAGAIN: the server's queue is full for now
            *error = QString::fromLocal8Bit(std::strerror(code));
            return false;
        }
        if (clock.elapsed() >= waitMs) {
            *error = QStringLiteral("connection timed out");
            return false;
        }
        QThread::msleep(5);
    }
}

// Hands all of `bytes` to the kernel within `waitMs`.
bool writeWithin(int fd, const QByteArray& bytes, int waitMs, QString* error)
{
    QElapsedTimer clock;
    clock.start();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            *error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        pollfd entry { fd, POLLOUT, 0 };
        const int left = int(std::max<qint64>(0, waitMs - clock.elapsed()));
        if (left == 0 || ::poll(&entry, 1, left) <= 0) {
            *error = QStringLiteral("write timed out");
            return false;
        }
    }
    return true;
}

} // namespace

bool sendHandOver(
    const QString& serverPath, const HandOverRequest& request, const HandOverTiming& timing, QString* error)
{
    // Plain sockets: a second start hands over without the network library.
    const QByteArray line = request.toLine();
    const QByteArray path = QFile::encodeName(serverPath);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof(address.sun_path)) {
        if (error)
            *error = QStringLiteral("unusable socket path %1").arg(serverPath);
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    QString lastError;
    for (int attempt = 0; attempt < timing.attempts; ++attempt) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            lastError = QString::fromLocal8Bit(std::strerror(errno));
        } else {
            // Everything handed to the kernel reaches the instance, even when
            // it closes its end right after reading.
            const bool sent = connectWithin(fd, address, timing.connectWaitMs, &lastError)
                && writeWithin(fd, line, timing.writeWaitMs, &lastError);
            ::close(fd);
            if (sent)
                return true;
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
        if (file.isEmpty())
            continue;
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
