#pragma once

// What the GUI thread was doing while it kept its event loop away: a
// watching thread that, once the loop's current turn has lasted `sampleAfterMs`,
// looks at the GUI thread every few milliseconds until the turn ends: its
// state and the kernel function it sleeps in (/proc/self/task/<id>/stat,
// wchan, syscall and the kernel's stack), and its own stack, taken by a
// signal whose handler calls backtrace() into a buffer made beforehand.
// When the turn then proves longer than `reportOverMs`, the samples are
// written to standard error with the turn's length; shorter turns leave no
// trace. The GUI thread marks each turn with turnDone().

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kivrel::bench {

namespace guiblock {

constexpr int kMaxFrames = 48;

// The signal's handler fills these; one stack is taken at a time.
inline void* g_frames[kMaxFrames] {};
inline std::atomic<int> g_frameCount { 0 };
inline std::atomic<bool> g_stackTaken { false };

inline void takeStack(int)
{
    const int saved = errno;
    g_frameCount.store(backtrace(g_frames, kMaxFrames), std::memory_order_relaxed);
    g_stackTaken.store(true, std::memory_order_release);
    errno = saved;
}

inline int stackSignal()
{
    return SIGRTMIN + 5;
}

inline std::string readSmallFile(const std::string& path)
{
    std::string text;
    if (std::FILE* file = std::fopen(path.c_str(), "r")) {
        char buffer[4096];
        const size_t read = std::fread(buffer, 1, sizeof buffer, file);
        text.assign(buffer, read);
        std::fclose(file);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\0'))
        text.pop_back();
    return text;
}

// A frame as "module symbol+offset" (or the module's own offset, for
// addr2line, where it exports no name).
inline std::string describeFrame(void* address)
{
    Dl_info info {};
    char line[512];
    if (dladdr(address, &info) == 0 || !info.dli_fname) {
        std::snprintf(line, sizeof line, "%p", address);
        return line;
    }
    const char* slash = std::strrchr(info.dli_fname, '/');
    const char* module = slash ? slash + 1 : info.dli_fname;
    if (info.dli_sname) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        std::snprintf(line, sizeof line, "%s %s+0x%zx", module, status == 0 ? demangled : info.dli_sname,
            static_cast<size_t>(static_cast<char*>(address) - static_cast<char*>(info.dli_saddr)));
        std::free(demangled);
    } else {
        std::snprintf(line, sizeof line, "%s +0x%zx", module,
            static_cast<size_t>(static_cast<char*>(address) - static_cast<char*>(info.dli_fbase)));
    }
    return line;
}

} // namespace guiblock

class GuiBlockWatch {
public:
    // Made on the GUI thread.
    explicit GuiBlockWatch(double reportOverMs = 16.0, double sampleAfterMs = 12.0)
        : m_reportOverNs(static_cast<long long>(reportOverMs * 1e6))
        , m_sampleAfterNs(static_cast<long long>(sampleAfterMs * 1e6))
        , m_guiThread(static_cast<pid_t>(syscall(SYS_gettid)))
    {
        static const bool installed = [] {
            // backtrace() loads its unwinder on first use, which a signal
            // handler must not be the one to do.
            void* warm[2];
            backtrace(warm, 2);
            struct sigaction action { };
            action.sa_handler = guiblock::takeStack;
            action.sa_flags = SA_RESTART;
            sigemptyset(&action.sa_mask);
            return sigaction(guiblock::stackSignal(), &action, nullptr) == 0;
        }();
        m_canTakeStack = installed;
        m_turnStartNs.store(nowNs());
        m_thread = std::thread([this] { watch(); });
    }
    ~GuiBlockWatch()
    {
        m_stop.store(true);
        m_thread.join();
        flushEnded();
    }
    GuiBlockWatch(const GuiBlockWatch&) = delete;
    GuiBlockWatch& operator=(const GuiBlockWatch&) = delete;

    // On the GUI thread, each time its loop comes round; `ownWorkMs` and
    // `waitingMs` are its processor time and its wait for a processor since
    // the last turn, printed with a long turn's samples.
    void turnDone(double ownWorkMs, double waitingMs)
    {
        const long long now = nowNs();
        const long long started = m_turnStartNs.load();
        if (now - started > m_reportOverNs) {
            ++m_blocksOver;
            const std::lock_guard lock(m_mutex);
            m_ended.push_back({ started, now - started, ownWorkMs, waitingMs });
        }
        // After the push: the watching thread, seeing the new turn, finds
        // the old one among the ended.
        m_turnStartNs.store(now);
    }

    // Turns longer than `reportOverMs` so far.
    int blocksOver() const { return m_blocksOver; }

private:
    struct Sample {
        long long turnStartNs = 0;
        double atMs = 0;
        std::string state;
        std::string wchan;
        std::string syscall;
        std::string kernelStack;
        std::vector<std::string> stack;
        bool stackLate = false;
    };
    struct Ended {
        long long turnStartNs = 0;
        long long lengthNs = 0;
        double ownWorkMs = 0;
        double waitingMs = 0;
    };

    static long long nowNs()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    void watch()
    {
        constexpr long long kLookNs = 3'000'000;
        constexpr long long kSampleEveryNs = 4'000'000;
        constexpr size_t kMaxSamplesPerTurn = 12;
        long long sampledTurn = -1;
        long long nextSampleNs = 0;
        size_t samplesThisTurn = 0;
        while (!m_stop.load()) {
            std::this_thread::sleep_for(std::chrono::nanoseconds(kLookNs));
            flushEnded();
            const long long turnStart = m_turnStartNs.load();
            if (turnStart != sampledTurn) {
                sampledTurn = turnStart;
                nextSampleNs = m_sampleAfterNs;
                samplesThisTurn = 0;
            }
            const long long into = nowNs() - turnStart;
            if (into < nextSampleNs || samplesThisTurn >= kMaxSamplesPerTurn)
                continue;
            m_samples.push_back(sample(turnStart, into));
            ++samplesThisTurn;
            nextSampleNs = into + kSampleEveryNs;
        }
    }

    Sample sample(long long turnStart, long long intoNs)
    {
        const std::string task = "/proc/self/task/" + std::to_string(m_guiThread) + "/";
        Sample s;
        s.turnStartNs = turnStart;
        s.atMs = static_cast<double>(intoNs) / 1e6;
        const std::string stat = guiblock::readSmallFile(task + "stat");
        // The state follows the name in parentheses.
        const size_t close = stat.rfind(')');
        s.state = close != std::string::npos && close + 2 < stat.size() ? stat.substr(close + 2, 1) : "?";
        s.wchan = guiblock::readSmallFile(task + "wchan");
        s.syscall = guiblock::readSmallFile(task + "syscall");
        s.kernelStack = guiblock::readSmallFile(task + "stack");
        if (m_canTakeStack) {
            guiblock::g_stackTaken.store(false);
            if (syscall(SYS_tgkill, getpid(), m_guiThread, guiblock::stackSignal()) == 0) {
                // The handler runs once the GUI thread next runs; a thread
                // waiting for a processor may take a while.
                for (int waited = 0; waited < 200 && !guiblock::g_stackTaken.load(std::memory_order_acquire);
                     ++waited)
                    std::this_thread::sleep_for(std::chrono::microseconds(250));
                if (guiblock::g_stackTaken.load(std::memory_order_acquire)) {
                    const int count = guiblock::g_frameCount.load(std::memory_order_relaxed);
                    // Frame 0 is the handler, 1 the signal's return.
                    for (int i = 2; i < count; ++i)
                        s.stack.push_back(guiblock::describeFrame(guiblock::g_frames[i]));
                    s.stackLate = m_turnStartNs.load() != turnStart;
                }
            }
        }
        return s;
    }

    // Writes the samples of long turns that ended and drops those of turns
    // that ended sooner.
    void flushEnded()
    {
        // Read before the ended turns: a turn that ended before this read
        // is among them.
        const long long current = m_turnStartNs.load();
        std::vector<Ended> ended;
        {
            const std::lock_guard lock(m_mutex);
            ended.swap(m_ended);
        }
        for (const Ended& turn : ended) {
            const double lengthMs = static_cast<double>(turn.lengthNs) / 1e6;
            std::fprintf(stderr,
                "GUI thread held %.1f ms (own work %.2f ms, waiting for a processor %.2f ms, asleep %.2f "
                "ms)\n",
                lengthMs, turn.ownWorkMs, turn.waitingMs,
                std::max(0.0, lengthMs - turn.ownWorkMs - turn.waitingMs));
            for (const Sample& s : m_samples) {
                if (s.turnStartNs != turn.turnStartNs)
                    continue;
                std::fprintf(stderr, "  at %.1f ms: state %s, wchan %s, syscall %s\n", s.atMs,
                    s.state.c_str(), s.wchan.c_str(), s.syscall.c_str());
                if (!s.kernelStack.empty())
                    std::fprintf(stderr, "    kernel:\n%s\n", s.kernelStack.c_str());
                if (s.stackLate)
                    std::fprintf(stderr, "    (its stack came only after the turn)\n");
                // A frame repeated (a widget tree's recursion) is written once.
                for (size_t i = 0; i < s.stack.size();) {
                    size_t same = i + 1;
                    while (same < s.stack.size() && s.stack[same] == s.stack[i])
                        ++same;
                    if (same - i > 1)
                        std::fprintf(stderr, "    #%zu %s (x%zu)\n", i, s.stack[i].c_str(), same - i);
                    else
                        std::fprintf(stderr, "    #%zu %s\n", i, s.stack[i].c_str());
                    i = same;
                }
            }
        }
        std::erase_if(m_samples, [current](const Sample& s) { return s.turnStartNs != current; });
    }

    const long long m_reportOverNs;
    const long long m_sampleAfterNs;
    const pid_t m_guiThread;
    bool m_canTakeStack = false;
    std::atomic<long long> m_turnStartNs { 0 };
    std::atomic<bool> m_stop { false };
    int m_blocksOver = 0;
    std::mutex m_mutex;
    std::vector<Ended> m_ended;
    // Only the watching thread touches these.
    std::vector<Sample> m_samples;
    std::thread m_thread;
};

} // namespace kivrel::bench
