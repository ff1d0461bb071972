#include "app/FileLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kivrel {

namespace {

// Kept alive to the very end of the process (never destroyed), so messages
// logged by static destructors after main() still find valid state.
struct LogState {
    QMutex mutex;
    QString path;
    QByteArray encodedPath;
    QtMessageHandler previous = nullptr;
    bool installed = false;
};

LogState& logState()
{
    static LogState* const state = new LogState;
    return *state;
}

// Set while this thread is inside the handler: a message raised while the
// log itself is written goes only to the previous handler instead of waiting
// on the mutex this thread already holds.
thread_local bool t_inHandler = false;

const char* levelField(QtMsgType type)
{
    switch (static_cast<int>(type)) {
    case QtDebugMsg:
        return "DEBUG";
    case QtWarningMsg:
        return "WARN ";
    case QtCriticalMsg:
        return "ERROR";
    case QtFatalMsg:
        return "FATAL";
    case QtInfoMsg:
        return "INFO ";
    default:
        return "?????";
    }
}

QString stateHome()
{
    const QString xdg = qEnvironmentVariable("XDG_STATE_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.local/state");
}

// Words that may introduce a secret; a cheap test before the expressions run.
bool maySpeakOfSecrets(const QString& message)
{
    static const char* const words[] = {"passw", "passphrase", "pwd", "secret", "token", "key", "auth", "bearer", "basic"};
    for (const char* word : words) {
        if (message.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Masks the values of password, token, key and authorization fields written
// as key=value, key: value or "key":"value", and HTTP bearer/basic
// credentials.
QString maskSecrets(const QString& message)
{
    if (!maySpeakOfSecrets(message))
        return message;
    // One instance per thread: matching may happen on any thread at once.
    thread_local const QRegularExpression scheme(
        QStringLiteral(R"(\b(bearer|basic)\s+[A-Za-z0-9._~+/=-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    thread_local const QRegularExpression field(
        QStringLiteral(R"((["']?[\w.-]*(?:password|passwd|passphrase|pwd|secret|token|api[_-]?key|access[_-]?key|private[_-]?key|authorization)[\w.-]*["']?\s*[:=]\s*)("[^"]*"|'[^']*'|[^\s&,;}]+))"),
        QRegularExpression::CaseInsensitiveOption);

    QString text = message;
    text.replace(scheme, QStringLiteral("\\1 ***"));

    QString out;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = field.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(from, match.capturedStart(2) - from);
        const QString value = match.captured(2);
        const QChar first = value.front();
        if (first == u'"' || first == u'\'')
            out += first + QStringLiteral("***") + first;
        else
            out += QStringLiteral("***");
        from = match.capturedEnd(2);
    }
    if (from == 0)
        return text;
    out += QStringView(text).mid(from);
    return out;
}

// Line breaks and other control characters become visible escapes, so one
// message is always exactly one line of the file.
QString escapeControls(const QString& message)
{
    const auto needsEscape = [](char16_t c) {
        return (c < 0x20 && c != u'\t') || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
    };
    bool any = false;
    for (const QChar c : message) {
        if (needsEscape(c.unicode())) {
            any = true;
            break;
        }
    }
    if (!any)
        return message;

    QString out;
    out.reserve(message.size() + 16);
    for (const QChar c : message) {
        const char16_t u = c.unicode();
        if (!needsEscape(u)) {
            out += c;
        } else if (u == u'\n') {
            out += QStringLiteral("\\n");
        } else if (u == u'\r') {
            out += QStringLiteral("\\r");
        } else if (u < 0x100) {
            out += QStringLiteral("\\x%1").arg(uint(u), 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
        }
    }
    return out;
}

void writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        left -= written;
    }
}

// Rotation, open, append and close of one line; the caller holds the mutex.
void appendLine(const QByteArray& path, const QByteArray& line)
{
    struct stat info {};
    if (::stat(path.constData(), &info) == 0 && info.st_size > kLogRotateBytes) {
        // rename() replaces the older generation in the same step.
        const QByteArray previous = path + ".1";
        ::rename(path.constData(), previous.constData());
    }
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    writeAll(fd, line);
    ::close(fd);
}

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    LogState& state = logState();
    const QString masked = maskSecrets(message);
    if (!t_inHandler) {
        t_inHandler = true;
        const QByteArray line = formatLogLine(type, masked);
        {
            QMutexLocker lock(&state.mutex);
            if (!state.encodedPath.isEmpty())
                appendLine(state.encodedPath, line);
        }
        t_inHandler = false;
    }
    if (state.previous)
        state.previous(type, context, masked);
}

} // namespace

QString installFileLogging()
{
    LogState& state = logState();
    {
        QMutexLocker lock(&state.mutex);
        if (state.installed)
            return state.path;
    }

    const QString parent = stateHome();
    QDir().mkpath(parent);
    const QString folder = parent + QStringLiteral("/Kivrel");
    ::mkdir(QFile::encodeName(folder).constData(), 0700); // an existing folder is fine
    const QString path = folder + QStringLiteral("/kivrel.log");

    {
        QMutexLocker lock(&state.mutex);
        state.path = path;
        state.encodedPath = QFile::encodeName(path);
        state.installed = true;
    }
    state.previous = qInstallMessageHandler(&messageHandler);
    return path;
}

QString logFilePath()
{
    LogState& state = logState();
    QMutexLocker lock(&state.mutex);
    return state.path;
}

QString sanitizeLogMessage(const QString& message)
{
    return escapeControls(maskSecrets(message));
}

QByteArray formatLogLine(QtMsgType type, const QString& message)
{
    const QString time = QLocale::c().toString(QDateTime::currentDateTime(),
                                               QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    QByteArray line = time.toLatin1();
    line += " [";
    line += levelField(type);
    line += "] ";
    line += escapeControls(message).toUtf8();
    line += '\n';
    return line;
}

QJsonObject feedbackDiagnostics()
{
    QJsonObject object;
    object.insert(QStringLiteral("app_version"), QCoreApplication::applicationVersion());
    object.insert(QStringLiteral("platform"), QStringLiteral("linux"));
    object.insert(QStringLiteral("os"), QSysInfo::prettyProductName());
    object.insert(QStringLiteral("arch"), QSysInfo::currentCpuArchitecture());
    object.insert(QStringLiteral("lang"), QLocale().name());
    return object;
}

QString feedbackDiagnosticsText(const QJsonObject& diagnostics)
{
    const auto text = [&diagnostics](const char* key) {
        return diagnostics.value(QLatin1String(key)).toString();
    };
    return QStringLiteral("Kivrel %1 · %2 · %3 · %4")
        .arg(text("app_version"), text("os"), text("arch"), text("lang"));
}

QByteArray recentLogTail(qint64 maxBytes)
{
    const QString path = logFilePath();
    if (path.isEmpty() || maxBytes < 0)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    if (size <= maxBytes)
        return file.readAll();

    // Read one byte before the cut: when it is a line feed, the cut already
    // falls on a line start and nothing needs dropping.
    const qint64 start = size - maxBytes;
    if (!file.seek(start - 1))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return {};
    if (bytes.front() == '\n')
        return bytes.mid(1);
    const qsizetype lineFeed = bytes.indexOf('\n');
    if (lineFeed < 0)
        return {};
    return bytes.mid(lineFeed + 1);
}

} // namespace kivrel
