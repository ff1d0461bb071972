#include "app/CrashReport.h"

#include "config/SanitizerBuild.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace kivrel {

namespace {

constexpr bool kReports = !kSanitizerBuild;

constexpr int kFatalSignals[] = { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT };
constexpr int kMaxFrames = 64;
// Room for the report when the main thread's own stack ran out.
constexpr size_t kAltStackBytes = 256 * 1024;

// Everything the handler reads is set before it is installed. Only what is
// safe in a signal handler runs there: write, open, close, clock_gettime,
// glibc's backtrace (loaded at installation, so it allocates nothing then).
char g_logPath[4096];
long g_utcOffsetSeconds = 0;
std::atomic<bool> g_installed { false };
std::atomic_flag g_reporting = ATOMIC_FLAG_INIT;

// A line under construction on the stack.
struct Line {
    char text[160] {};
    size_t size = 0;

    void add(const char* part)
    {
        for (; *part && size + 1 < sizeof text; ++part)
            text[size++] = *part;
    }
    // `value`, never negative here, in at least `digits` digits.
    void addNumber(long value, int digits = 1)
    {
        char reversed[24];
        int count = 0;
        auto rest = static_cast<unsigned long>(value);
        do {
            reversed[count++] = char('0' + rest % 10);
            rest /= 10;
        } while (rest != 0 && count < 20);
        while (count < digits && count < 20)
            reversed[count++] = '0';
        while (count > 0 && size + 1 < sizeof text)
            text[size++] = reversed[--count];
    }
};

// The log file's time stamp ("2026-12-20 05:59:03.120") of `epochSeconds`
// and `milliseconds` after 1970 (UTC), `utcOffsetSeconds` east of it.
void addTime(Line& line, long epochSeconds, long milliseconds, long utcOffsetSeconds)
{
    const long local = epochSeconds + utcOffsetSeconds;
    long days = local / 86400;
    long seconds = local % 86400;
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    // The civil date of a day count since 1970-01-01 (proleptic Gregorian).
    const long shifted = days + 719468;
    const long era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const long dayOfEra = shifted - era * 146097;
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long monthIndex = (5 * dayOfYear + 2) / 153;
    const long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    line.addNumber(year, 4);
    line.add("-");
    line.addNumber(month, 2);
    line.add("-");
    line.addNumber(day, 2);
    line.add(" ");
    line.addNumber(seconds / 3600, 2);
    line.add(":");
    line.addNumber(seconds / 60 % 60, 2);
    line.add(":");
    line.addNumber(seconds % 60, 2);
    line.add(".");
    line.addNumber(milliseconds, 3);
}

const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "?";
    }
}

void writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        size -= static_cast<size_t>(written);
    }
}

void report(int fd, const Line& head, void* const* frames, int count)
{
    writeAll(fd, head.text, head.size);
    backtrace_symbols_fd(frames, count, fd);
}

void onFatalSignal(int signal)
{
    // One report: a second fault, in the report or on another thread, ends
    // the process without one.
    if (!g_reporting.test_and_set()) {
        const int savedErrno = errno;
        void* frames[kMaxFrames];
        const int count = backtrace(frames, kMaxFrames);
        Line what;
        what.add("fatal signal ");
        what.addNumber(signal);
        what.add(" (");
        what.add(signalName(signal));
        what.add("), thread ");
        what.addNumber(static_cast<long>(::gettid()));
        what.add("; the stack follows\n");

        Line console;
        console.add("kivrel: ");
        console.add(what.text);
        report(STDERR_FILENO, console, frames, count);
        if (g_logPath[0] != '\0') {
            const int fd = ::open(g_logPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
            if (fd >= 0) {
                timespec now {};
                ::clock_gettime(CLOCK_REALTIME, &now);
                Line logged;
                addTime(logged, now.tv_sec, now.tv_nsec / 1000000, g_utcOffsetSeconds);
                logged.add(" [FATAL] ");
                logged.add(what.text);
                report(fd, logged, frames, count);
                ::close(fd);
            }
        }
        errno = savedErrno;
    }
    // The handler was reset on entry: raised again, the signal ends the
    // process as it would have once the handler returns. A fault returns
    // to the faulting instruction, which faults again, unhandled now.
    ::raise(signal);
}

} // namespace

bool crashReportAvailable()
{
    return kReports;
}

QByteArray crashLogTimeStamp(qint64 epochSeconds, int milliseconds, long utcOffsetSeconds)
{
    Line line;
    addTime(line, static_cast<long>(epochSeconds), milliseconds, utcOffsetSeconds);
    return QByteArray(line.text, static_cast<qsizetype>(line.size));
}

void installCrashReport(const QString& logPath)
{
    if (!kReports || g_installed.exchange(true))
        return;
    const QByteArray path = QFile::encodeName(logPath);
    if (static_cast<size_t>(path.size()) < sizeof g_logPath)
        std::memcpy(g_logPath, path.constData(), static_cast<size_t>(path.size()) + 1);
    const time_t now = ::time(nullptr);
    tm local {};
    if (::localtime_r(&now, &local))
        g_utcOffsetSeconds = local.tm_gmtoff;
    // The first call loads the unwinder: not in the handler.
    void* warm[1];
    backtrace(warm, 1);

    static char* alternateStack = new char[kAltStackBytes];
    stack_t stack {};
    stack.ss_sp = alternateStack;
    stack.ss_size = kAltStackBytes;
    const bool haveStack = ::sigaltstack(&stack, nullptr) == 0;

    struct sigaction action { };
    action.sa_handler = onFatalSignal;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | (haveStack ? SA_ONSTACK : 0);
    for (const int signal : kFatalSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace kivrel
