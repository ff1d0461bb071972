// The kivrel executable. It loads no Qt and no library of its own: it prints
// the version, and it hands a plain second start (--capture, --history,
// --settings, recordings given by absolute path) to the running instance over
// its socket, writing the log lines the start-up stage would (a start from a
// terminal excepted). Every other
// start, and a hand-over no instance takes at once, goes to the start-up stage
// (StartStage.cpp) in libkivrel_start.so, opened only then; it does the same
// hand-over with its waits and retries, or runs the application.

#include "app/AllocatorBounds.h"
#include "app/InstanceName.h"
#include "app/StartStage.h"
#include "config/AppVersion.h"
#include "platform/linux/LargePageHeap.h"
#include "platform/linux/desktop/GlibDefaultContext.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Past this size the log moves to "<log>.1" before the next line, as the
// start-up stage's log does (app/FileLog.h).
constexpr off_t kLogRotateBytes = 1024 * 1024;
// The running instance reads no longer request (HandOverServer).
constexpr size_t kMaxRequestBytes = 64 * 1024;

bool equals(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

// Well-formed UTF-8 without control characters: text that the start-up
// stage would pass on unchanged, in the request and in the log.
bool isPlainText(const std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = lead;
        if (lead >= 0xf0 && lead <= 0xf4) {
            extra = 3;
            code = lead & 0x07;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            extra = 2;
            code = lead & 0x0f;
        } else if (lead >= 0xc2 && lead <= 0xdf) {
            extra = 1;
            code = lead & 0x1f;
        } else if (lead >= 0x80) {
            return false;
        }
        if (i + size_t(extra) >= text.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((next & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3f);
        }
        const char32_t least[] = { 0, 0x80, 0x800, 0x10000 };
        if (code < least[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        if (code < 0x20 || (code >= 0x7f && code <= 0x9f) || code == 0x2028 || code == 0x2029)
            return false;
        i += size_t(extra) + 1;
    }
    return true;
}

// An absolute path with no "." or ".." part and no doubled or trailing
// slash: the path the start-up stage would send for it.
bool isCleanAbsolutePath(const std::string& path)
{
    if (path.size() < 2 || path.front() != '/' || path.back() == '/')
        return false;
    size_t from = 1;
    while (from <= path.size()) {
        size_t to = path.find('/', from);
        if (to == std::string::npos)
            to = path.size();
        const std::string part = path.substr(from, to - from);
        if (part.empty() || part == "." || part == "..")
            return false;
        from = to + 1;
    }
    return true;
}

std::string jsonString(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

const char* boolean(bool value)
{
    return value ? "true" : "false";
}

// The request of a plain second start, in the running instance's line
// format; empty when the arguments ask for more than a hand-over (any other
// option, a relative or unusual path), which the start-up stage handles.
std::string handOverLine(int argc, char* argv[])
{
    bool capture = false;
    bool history = false;
    bool settings = false;
    std::string files;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (equals(argument, "--capture")) {
            capture = true;
        } else if (equals(argument, "--history")) {
            history = true;
        } else if (equals(argument, "--settings")) {
            settings = true;
        } else if (isCleanAbsolutePath(argument) && isPlainText(argument)) {
            files += (files.empty() ? "" : ",") + jsonString(argument);
        } else {
            return {};
        }
    }
    return std::string("{\"capture\":") + boolean(capture) + ",\"files\":[" + files
        + "],\"history\":" + boolean(history) + ",\"settings\":" + boolean(settings) + "}\n";
}

// A folder (not a link) of this user that nobody else may enter.
bool isPrivateFolder(const std::string& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
        && (info.st_mode & 077) == 0;
}

// The runtime folder the instance listens in; empty where the start-up
// stage would choose with warnings or make the folder first.
std::string runtimeFolder()
{
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg && *xdg)
        return xdg[0] == '/' && isPrivateFolder(xdg) ? std::string(xdg) : std::string();
    const char* tmp = std::getenv("TMPDIR");
    if (tmp && *tmp)
        return {};
    const std::string fallback = "/tmp/kivrel-runtime-" + std::to_string(::geteuid());
    return isPrivateFolder(fallback) ? fallback : std::string();
}

// The log file of the start-up stage, its folders made as it makes them;
// empty when its place is not plain.
std::string logFile()
{
    std::string parent;
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') {
        parent = state;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/')
            return {};
        parent = std::string(home) + "/.local/state";
    }
    if (!isPlainText(parent))
        return {};
    for (size_t slash = parent.find('/', 1); slash != std::string::npos; slash = parent.find('/', slash + 1))
        ::mkdir(parent.substr(0, slash).c_str(), 0777);
    ::mkdir(parent.c_str(), 0777);
    const std::string folder = parent + "/Kivrel";
    ::mkdir(folder.c_str(), 0700); // an existing folder is fine
    return folder + "/kivrel.log";
}

// One line as the start-up stage's log writes it.
std::string logLine(const std::string& message)
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local {};
    ::tzset();
    ::localtime_r(&now.tv_sec, &local);
    char time[96] = {};
    std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
        local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
        static_cast<int>(now.tv_nsec / 1000000));
    return std::string(time) + " [INFO ] " + message + "\n";
}

bool writeAll(int fd, const std::string& bytes, int flags)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = flags < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                                    : ::send(fd, bytes.data() + done, bytes.size() - done, flags);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

void appendToLog(const std::string& path, const std::string& lines)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) == 0 && info.st_size > kLogRotateBytes)
        ::rename(path.c_str(), (path + ".1").c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    writeAll(fd, lines, -1);
    ::close(fd);
}

// Hands `line` to an instance listening at `socketPath`: true when all of it
// went out. Nothing waits here; a busy or missing instance is left to the
// start-up stage.
bool send(const std::string& socketPath, const std::string& line)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    bool sent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        // Connected: the line goes out in full, within a second.
        const timeval limit { 1, 0 };
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        sent = writeAll(fd, line, MSG_NOSIGNAL);
    }
    ::close(fd);
    return sent;
}

// A plain second start handed over; false when the start-up stage is to go on.
// A start from a terminal goes on too: the person there reads its lines in
// the interface language, which takes the catalogues of the start-up stage.
bool handOver(int argc, char* argv[])
{
    if (std::getenv("KIVREL_ALLOW_MULTI") || ::isatty(STDERR_FILENO))
        return false;
    const std::string line = handOverLine(argc, argv);
    const std::string folder = runtimeFolder();
    const std::string log = logFile();
    if (line.empty() || line.size() > kMaxRequestBytes || folder.empty() || log.empty())
        return false;
    if (!send(folder + '/' + kivrel::kInstanceName, line))
        return false;
    const std::string messages[] = {
        std::string("Kivrel ") + kivrel::kAppVersion + " started (log: " + log + ")",
        kivrel::kHandedOverLogText,
    };
    std::string lines;
    for (const std::string& message : messages) {
        lines += logLine(message);
        std::fprintf(stderr, "kivrel: %s\n", message.c_str());
    }
    appendToLog(log, lines);
    return true;
}

// Opens the start-up stage beside the executable (lib/kivrel), else in the
// build's library folder, and runs it.
int runStartStage(int argc, char* argv[])
{
    std::string candidates[2];
    char exe[PATH_MAX] = {};
    const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length > 0) {
        std::string folder(exe, size_t(length));
        folder.erase(folder.rfind('/'));
        candidates[0] = folder + "/../lib/kivrel/" + kivrel::kStartModule;
    }
#ifdef KIVREL_BUILD_MODULE_DIR
    candidates[1] = std::string(KIVREL_BUILD_MODULE_DIR) + '/' + kivrel::kStartModule;
#endif
    std::string reasons;
    for (const std::string& path : candidates) {
        if (path.empty() || ::access(path.c_str(), F_OK) != 0)
            continue;
        // Global: the GUI library, opened later, binds to this library's
        // copies of the start-up services (the log above all).
        void* library = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_GLOBAL);
        void* entry = library ? ::dlsym(library, kivrel::kStartEntry) : nullptr;
        if (entry)
            return reinterpret_cast<kivrel::StartEntry>(entry)(&argc, argv);
        reasons += (reasons.empty() ? "" : "; ") + std::string(::dlerror());
    }
    std::fprintf(stderr, "kivrel: cannot open the start-up library %s: %s\n", kivrel::kStartModule,
        reasons.empty() ? "not found" : reasons.c_str());
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // As the start-up stage's parser prints it.
    if (argc == 2 && (equals(argv[1], "--version") || equals(argv[1], "-v"))) {
        std::printf("Kivrel %s\n", kivrel::kAppVersion);
        return 0;
    }
    if (handOver(argc, argv))
        return 0;
    // The OCR engine's inference library (ONNX Runtime) keeps a usage-data
    // store under ~/.cache and writes it, with a sync per write, as the
    // process ends: up to a second added to every quit after a recognition.
    // Kivrel reports nothing to anyone, so it is off, unless the user set
    // the library's own switch. Set here, before any thread exists, and
    // inherited by the run again below.
    ::setenv("ORT_DISABLE_TELEMETRY", "1", 0);
    // A few arenas for all threads, large blocks mapped of their own and
    // free heap ends given back (app/AllocatorBounds.h).
    kivrel::setAllocatorBounds();
    // Qt's own event dispatcher: GLib's default context is the
    // accessibility thread's (GlibDefaultContext.h).
    kivrel::platform::xdesk::leaveGlibDefaultContextToAtspi();
    // The application draws screen-sized pictures: its heap in huge pages.
    kivrel::platform::runAgainWithLargePageHeap(argv);
    return runStartStage(argc, argv);
}
