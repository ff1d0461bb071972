#include "app/FileLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QMutex>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <iterator>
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
    // The log kept open between lines while it is still the file at `path`
    // (see appendLine); -1 while none is open.
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
    // When the path was last checked to still name the open file.
    qint64 pathCheckedMs = 0;
    // Info and debug lines also go to the terminal (applyLogVerbosity).
    bool verboseTerminal = true;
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

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'-';
}

bool startsWithAt(const QString& text, qsizetype at, QLatin1String word)
{
    return QStringView(text).mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// Masks HTTP credentials: "Bearer <token>" and "Basic <token>" become
// "Bearer ***" and "Basic ***" (tokens of 8 characters or more).
void maskSchemes(QString& text)
{
    static const QLatin1String schemes[] = { QLatin1String("bearer"), QLatin1String("basic") };
    const auto isTokenChar = [](QChar c) {
        return (c.unicode() < 0x80 && c.isLetterOrNumber()) || QStringView(u"._~+/=-").contains(c);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0 && text.at(i - 1).isLetterOrNumber())
            continue;
        for (const QLatin1String scheme : schemes) {
            if (!startsWithAt(text, i, scheme))
                continue;
            qsizetype from = i + scheme.size();
            if (from >= text.size() || !text.at(from).isSpace())
                continue;
            while (from < text.size() && text.at(from).isSpace())
                ++from;
            qsizetype to = from;
            while (to < text.size() && isTokenChar(text.at(to)))
                ++to;
            if (to - from >= 8)
                text.replace(from, to - from, QStringLiteral("***"));
        }
    }
}

// Masks the values of fields whose name speaks of a secret, written as
// name=value, name: value or "name":"value" (quotes kept).
void maskFields(QString& text)
{
    static const QLatin1String names[] = {
        QLatin1String("password"),
        QLatin1String("passwd"),
        QLatin1String("passphrase"),
        QLatin1String("pwd"),
        QLatin1String("secret"),
        QLatin1String("token"),
        QLatin1String("authorization"),
        QLatin1String("apikey"),
        QLatin1String("api_key"),
        QLatin1String("api-key"),
        QLatin1String("accesskey"),
        QLatin1String("access_key"),
        QLatin1String("access-key"),
        QLatin1String("privatekey"),
        QLatin1String("private_key"),
        QLatin1String("private-key"),
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto named = std::find_if(std::begin(names), std::end(names),
            [&](QLatin1String name) { return startsWithAt(text, i, name); });
        if (named == std::end(names))
            continue;
        // The rest of the field name, its closing quote, the separator.
        qsizetype at = i + named->size();
        while (at < text.size() && isNameChar(text.at(at)))
            ++at;
        if (at < text.size() && (text.at(at) == u'"' || text.at(at) == u'\''))
            ++at;
        while (at < text.size() && text.at(at) == u' ')
            ++at;
        if (at >= text.size() || (text.at(at) != u':' && text.at(at) != u'=')) {
            i = at - 1 > i ? at - 1 : i;
            continue;
        }
        ++at;
        while (at < text.size() && text.at(at) == u' ')
            ++at;
        if (at >= text.size())
            break;

        const QChar quote = text.at(at);
        qsizetype from = at;
        qsizetype to = at;
        if (quote == u'"' || quote == u'\'') {
            from = at + 1;
            to = text.indexOf(quote, from);
            if (to < 0)
                to = text.size();
        } else {
            while (to < text.size() && !text.at(to).isSpace() && !QStringView(u"&,;}").contains(text.at(to)))
                ++to;
        }
        if (to > from)
            text.replace(from, to - from, QStringLiteral("***"));
        i = from + 2;
    }
}

// Words that may introduce a secret; a cheap test before the scans.
bool maySpeakOfSecrets(const QString& message)
{
    static const char* const words[]
        = { "passw", "passphrase", "pwd", "secret", "token", "key", "auth", "bearer", "basic" };
    for (const char* word : words) {
        if (message.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Secret values never reach the log: passwords, tokens, keys and HTTP
// credentials are replaced by "***". Plain code on purpose: this also runs for
// messages logged while the process exits, after thread-local and static
// helpers may already be gone.
QString maskSecrets(const QString& message)
{
    if (!maySpeakOfSecrets(message))
        return message;
    QString text = message;
    maskSchemes(text);
    maskFields(text);
    return text;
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

qint64 coarseNowMs()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// How often the open log is checked to still be the file at its path when
// something else moved it away (a rotation by another process or a tool).
constexpr qint64 kPathCheckMs = 1000;

void closeLog(LogState& state)
{
    if (state.fd >= 0)
        ::close(state.fd);
    state.fd = -1;
}

// Closes the open log when the line should not go there: the file was
// removed, or another file now stands at the path (looked up at most once
// every kPathCheckMs, so a line costs no path lookup); when it grew past the
// limit, it is moved to "<log>.1" first.
void checkOpenLog(LogState& state)
{
    if (state.fd < 0)
        return;
    struct stat info { };
    if (::fstat(state.fd, &info) != 0 || info.st_nlink == 0) {
        closeLog(state);
        return;
    }
    const qint64 now = coarseNowMs();
    if (now - state.pathCheckedMs >= kPathCheckMs) {
        struct stat atPath { };
        if (::stat(state.encodedPath.constData(), &atPath) != 0 || atPath.st_dev != state.device
            || atPath.st_ino != state.inode) {
            closeLog(state);
            return;
        }
        state.pathCheckedMs = now;
    }
    if (info.st_size > kLogRotateBytes) {
        const QByteArray previous = state.encodedPath + ".1";
        ::rename(state.encodedPath.constData(), previous.constData());
        closeLog(state);
    }
}

// Rotation, open (when no log is open) and append of one line; the caller
// holds the mutex. The file stays open for the next line.
void appendLine(LogState& state, const QByteArray& line)
{
    checkOpenLog(state);
    if (state.fd < 0) {
        const QByteArray& path = state.encodedPath;
        struct stat info { };
        if (::stat(path.constData(), &info) == 0 && info.st_size > kLogRotateBytes) {
            // rename() replaces the older generation in the same step.
            const QByteArray previous = path + ".1";
            ::rename(path.constData(), previous.constData());
        }
        const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        struct stat opened { };
        if (::fstat(fd, &opened) != 0) {
            ::close(fd);
            return;
        }
        state.fd = fd;
        state.device = opened.st_dev;
        state.inode = opened.st_ino;
        state.pathCheckedMs = coarseNowMs();
    }
    writeAll(state.fd, line);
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
                appendLine(state, line);
        }
        t_inHandler = false;
    }
    const bool quiet = (type == QtDebugMsg || type == QtInfoMsg) && !state.verboseTerminal;
    if (state.previous && !quiet)
        state.previous(type, context, masked);
}

// Writes one line to the log file only.
void appendToLogOnly(QtMsgType type, const QString& message)
{
    LogState& state = logState();
    const QByteArray line = formatLogLine(type, maskSecrets(message));
    QMutexLocker lock(&state.mutex);
    if (!state.encodedPath.isEmpty())
        appendLine(state, line);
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

void applyLogVerbosity(bool verbose)
{
    const bool rulesGiven = !qEnvironmentVariableIsEmpty("QT_LOGGING_RULES");
    {
        LogState& state = logState();
        QMutexLocker lock(&state.mutex);
        state.verboseTerminal = verbose || rulesGiven;
    }
    QLoggingCategory::setFilterRules(
        verbose ? QStringLiteral("kivrel.*.debug=true") : QStringLiteral("kivrel.*.debug=false"));
}

void tellUser(QtMsgType type, const QString& logText, const QString& userText)
{
    appendToLogOnly(type, logText);
    QString line = escapeControls(userText);
    line.prepend(QLatin1String("kivrel: "));
    line.append(u'\n');
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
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
    // Formatted by hand: no locale or calendar data, which may already be
    // gone for messages logged during exit.
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local {};
    ::localtime_r(&now.tv_sec, &local);
    char time[96] = {};
    std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
        local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
        static_cast<int>(now.tv_nsec / 1000000));
    QByteArray line(time);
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
    const auto text
        = [&diagnostics](const char* key) { return diagnostics.value(QLatin1String(key)).toString(); };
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
