// The real kivrel executable started as users start it, timed from outside
// by a second X client that polls the screen:
// - a second start (`kivrel --capture` handed to a running Kivrel) and the
//   capture hotkey of that Kivrel, in the same run, until the overlay shows;
// - the first capture of a fresh Kivrel against the ones after it;
// - `kivrel --version`;
// - a cold start until its tray icon asks this client (the tray) to dock it,
//   and a cold start with --capture until its overlay shows;
// - what a pause costs the machine itself, with no Kivrel in it.
// Run on the test desktop:
//   scripts/test-desktop build/bench/bench_startup
// (KIVREL_BENCH_PROGRAM=<path to another kivrel> to measure that one;
// KIVREL_BENCH_HOPS=<folder> to have each Kivrel log its screenshots' hops
// and keep its log there, beside this client's own times in hops.txt).
// Arg 0 measures on the first monitor (1920x1080 there), 1 on the last
// (3840x2160).

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include "BenchXClient.h"
#include "ScreenWatch.h"
#include "config/AppInfo.h"
#include "config/SettingsStore.h"
#include "platform/HostClock.h"
#include "platform/SecureStore.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/randr.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <X11/keysym.h>

extern char** environ;

namespace {

// This build's kivrel; KIVREL_BENCH_PROGRAM names another one (an earlier
// build's, to compare the two back to back with the same measurements).
const QString kProgram = qEnvironmentVariableIsSet("KIVREL_BENCH_PROGRAM")
    ? qEnvironmentVariable("KIVREL_BENCH_PROGRAM")
    : QStringLiteral(KIVREL_BINARY_DIR "/bin/kivrel");
// Where the logs with the hops go, or empty.
const QString kHopsFolder = qEnvironmentVariable("KIVREL_BENCH_HOPS");

// Appends a line to hops.txt in the hops folder.
void noteHops(const QString& line)
{
    if (kHopsFolder.isEmpty())
        return;
    QFile file(kHopsFolder + QStringLiteral("/hops.txt"));
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write(line.toUtf8() + '\n');
}

// The screen-polling client: XTest input, small reads of the root window
// and, for the cold start, the system tray selection.
class XClient : public BenchXClient {
public:
    // The monitors in RandR order, in root pixels.
    std::vector<xcb_rectangle_t> monitors()
    {
        std::vector<xcb_rectangle_t> result;
        auto* reply = xcb_randr_get_monitors_reply(conn, xcb_randr_get_monitors(conn, root, 1), nullptr);
        if (reply) {
            auto it = xcb_randr_get_monitors_monitors_iterator(reply);
            for (; it.rem; xcb_randr_monitor_info_next(&it))
                result.push_back({ it.data->x, it.data->y, it.data->width, it.data->height });
            std::free(reply);
        }
        if (result.empty())
            result.push_back({ 0, 0, screen->width_in_pixels, screen->height_in_pixels });
        return result;
    }

    // Takes the system tray selection, as a tray host does.
    void becomeTray()
    {
        trayWindow = xcb_generate_id(conn);
        xcb_create_window(conn, XCB_COPY_FROM_PARENT, trayWindow, root, -10, -10, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        trayOpcode = atom("_NET_SYSTEM_TRAY_OPCODE");
        xcb_set_selection_owner(conn, trayWindow, atom("_NET_SYSTEM_TRAY_S0"), XCB_CURRENT_TIME);
        sync();
    }

    // True once a tray icon asked to be docked (SYSTEM_TRAY_REQUEST_DOCK).
    bool dockRequested()
    {
        bool asked = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(conn)) {
            if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
                auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                asked = asked || (message->type == trayOpcode && message->data.data32[1] == 0);
            }
            std::free(event);
        }
        return asked;
    }

    xcb_window_t trayWindow = 0;
    xcb_atom_t trayOpcode = XCB_NONE;
};

double msSince(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// A kivrel process with private settings, log, history and runtime folders,
// as a user's normal run (no test options) sees them.
class Kivrel {
public:
    Kivrel()
    {
        const QString home = m_dir.path();
        for (const char* sub : { "runtime", "config", "state", "data", "cache" })
            QDir().mkpath(home + u'/' + QLatin1String(sub));
        QFile::setPermissions(
            home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (char** e = environ; *e; ++e) {
            const QByteArray entry(*e);
            if (!entry.startsWith("KIVREL_ALLOW_MULTI=") && !entry.startsWith("XDG_"))
                m_env.push_back(entry);
        }
        const auto set = [&](const char* name, const QString& value) {
            m_env.push_back(QByteArray(name) + '=' + QFile::encodeName(value));
        };
        set("XDG_RUNTIME_DIR", home + QStringLiteral("/runtime"));
        set("XDG_CONFIG_HOME", home + QStringLiteral("/config"));
        set("XDG_STATE_HOME", home + QStringLiteral("/state"));
        set("XDG_DATA_HOME", home + QStringLiteral("/data"));
        set("XDG_CACHE_HOME", home + QStringLiteral("/cache"));
        set("KIVREL_NO_TELEMETRY", QStringLiteral("1"));
        if (!kHopsFolder.isEmpty())
            set("QT_LOGGING_RULES", QStringLiteral("kivrel.capture.hops.debug=true"));
        m_socket = home + QStringLiteral("/runtime/cn.brumel.kivrel.single");
    }

    ~Kivrel()
    {
        stop();
        if (kHopsFolder.isEmpty())
            return;
        static int kept = 0;
        QFile::copy(m_dir.path() + QStringLiteral("/state/Kivrel/kivrel.log"),
            kHopsFolder + QStringLiteral("/kivrel-%1.log").arg(++kept, 3, 10, QLatin1Char('0')));
    }

    // Settings as every start after the first finds them: this version's
    // welcome window was seen, so none opens.
    void markWelcomeSeen()
    {
        const QString folder = m_dir.path() + QStringLiteral("/config/") + kivrel::organisationName();
        QDir().mkpath(folder);
        kivrel::SettingsStore store(folder + QStringLiteral("/Kivrel.conf"));
        kivrel::SettingsConfig config = store.config();
        config.welcomeShownVersion = kivrel::appVersion();
        store.update(config);
    }

    // A kept session as a signed-in user's start finds it: the profile in
    // Kivrel.conf, the refresh token in the test desktop's keyring.
    static bool keepSession(const QString& configFolder)
    {
        QSettings settings(configFolder + QStringLiteral("/Kivrel.conf"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("account/email"), QStringLiteral("bench@example.com"));
        settings.setValue(QStringLiteral("account/name"), QStringLiteral("Bench"));
        settings.sync();
        const auto keyring = kivrel::platform::createSecureStore();
        return keyring->write(QStringLiteral("account.refresh"), QByteArrayLiteral("bench-refresh-token"));
    }
    QString configFolder() const
    {
        return m_dir.path() + QStringLiteral("/config/") + kivrel::organisationName();
    }

    // Ends every instance this object started (SIGTERM, then SIGKILL).
    void stop()
    {
        for (pid_t pid : std::exchange(m_running, {})) {
            ::kill(pid, SIGTERM);
            int status = 0;
            for (int i = 0; i < 100 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
                QThread::msleep(50);
            if (::waitpid(pid, &status, WNOHANG) == 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
            }
        }
    }

    // Starts kivrel with `arguments`; the pid, or -1.
    pid_t spawn(const QStringList& arguments)
    {
        std::vector<QByteArray> args { QFile::encodeName(kProgram) };
        for (const QString& a : arguments)
            args.push_back(a.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (QByteArray& e : m_env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return failed ? -1 : pid;
    }

    // Starts the long-running instance.
    bool startInstance(const QStringList& arguments = {})
    {
        const pid_t pid = spawn(arguments);
        if (pid < 0)
            return false;
        m_running.push_back(pid);
        return true;
    }

    // Runs kivrel to its end; its exit code, or -1.
    int run(const QStringList& arguments)
    {
        const pid_t pid = spawn(arguments);
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    // The instance answers on its hand-over socket (it has started).
    bool listening() const
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(m_socket);
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        ::close(fd);
        return up;
    }

private:
    QTemporaryDir m_dir;
    std::vector<QByteArray> m_env;
    std::vector<pid_t> m_running;
    QString m_socket;
};

using Watch = ScreenWatch;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

std::optional<xcb_rectangle_t> monitorFor(XClient& x, benchmark::State& state)
{
    const std::vector<xcb_rectangle_t> monitors = x.monitors();
    const xcb_rectangle_t monitor = state.range(0) == 0 ? monitors.front() : monitors.back();
    state.SetLabel(std::to_string(monitor.width) + "x" + std::to_string(monitor.height));
    return monitor;
}

// Launch of `kivrel --capture` against a running Kivrel until its overlay is
// on the screen, and the capture hotkey of the same Kivrel, alternately.
void BM_SecondStartAndHotkeyToOverlay(benchmark::State& state)
{
    XClient x;
    Kivrel kivrel;
    if (!x.ok() || !kivrel.startInstance() || !pollUntil([&] { return kivrel.listening(); })) {
        state.SkipWithError("kivrel did not start");
        return;
    }
    Watch watch(x, *monitorFor(x, state));
    QThread::msleep(500); // the overlays it prepares at start
    std::vector<double> secondStart, hotkey;
    for (auto _ : state) {
        for (bool viaHotkey : { false, true }) {
            watch.settle();
            QElapsedTimer clock;
            clock.start();
            pid_t second = -1;
            if (viaHotkey)
                x.tap(XK_1, true);
            else
                second = kivrel.spawn({ QStringLiteral("--capture") });
            if (!pollUntil([&] { return watch.changed(); })) {
                state.SkipWithError("the overlay never showed");
                return;
            }
            const double ms = msSince(clock);
            (viaHotkey ? hotkey : secondStart).push_back(ms);
            if (!viaHotkey)
                state.SetIterationTime(ms / 1000.0);
            if (second > 0) {
                int status = 0;
                ::waitpid(second, &status, 0);
            }
            if (!watch.close()) {
                state.SkipWithError("the overlay never closed");
                return;
            }
        }
    }
    state.counters["second_start_ms"] = median(secondStart);
    state.counters["hotkey_ms"] = median(hotkey);
    state.counters["ratio"] = median(secondStart) / std::max(0.001, median(hotkey));
}
BENCHMARK(BM_SecondStartAndHotkeyToOverlay)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A fresh Kivrel: its first hotkey capture against the ones after it (four
// one right after another, or three after the same pause as the first).
// Arg 1 is when the first comes: 0 as soon as the screen has settled after
// the hand-over server answers (a few hundred milliseconds, while the start's
// own preparation may still run), or that many milliseconds later, as a user
// who presses the key a moment after starting Kivrel. Arg 2: 0 for a user's
// very first start (the welcome window opens and animates), 1 for every
// start after it (settings say the welcome was seen). Arg 3: 0 when the
// later captures follow each other at once, 1 when each comes after the
// same pause as the first, as a user's do: then the first is weighed
// against captures made in the same state of the machine (processors and
// caches gone idle), and what it alone pays is what start-up left undone.
void BM_FirstCaptureAfterStart(benchmark::State& state)
{
    XClient x;
    std::vector<double> firsts, laters;
    std::optional<xcb_rectangle_t> monitor = monitorFor(x, state);
    const int delayMs = int(state.range(1));
    const bool usualStart = state.range(2) == 1;
    const bool pauseBeforeEach = state.range(3) == 1;
    const std::string label = std::to_string(monitor->width) + "x" + std::to_string(monitor->height)
        + (delayMs > 0 ? ", " + std::to_string(delayMs) + " ms after start" : ", at once")
        + (usualStart ? ", usual start" : ", first start")
        + (pauseBeforeEach ? ", later ones after the same pause" : "");
    state.SetLabel(label);
    for (auto _ : state) {
        Kivrel kivrel;
        if (usualStart)
            kivrel.markWelcomeSeen();
        if (!x.ok() || !kivrel.startInstance() || !pollUntil([&] { return kivrel.listening(); })) {
            state.SkipWithError("kivrel did not start");
            return;
        }
        QThread::msleep(static_cast<unsigned long>(delayMs));
        Watch watch(x, *monitor);
        const int captures = pauseBeforeEach ? 4 : 5;
        for (int i = 0; i < captures; ++i) {
            if (i > 0 && pauseBeforeEach)
                QThread::msleep(static_cast<unsigned long>(delayMs));
            watch.settle();
            QElapsedTimer clock;
            clock.start();
            const std::int64_t tapNs = kivrel::platform::hostNowNs();
            x.tap(XK_1, true);
            if (!pollUntil([&] { return watch.changed(); })) {
                state.SkipWithError("the overlay never showed");
                return;
            }
            // Until it shows: closing it is not part of the capture.
            (i == 0 ? firsts : laters).push_back(msSince(clock));
            noteHops(QStringLiteral("%1 capture %2 tap %3 seen %4")
                         .arg(QString::fromStdString(label))
                         .arg(i)
                         .arg(tapNs)
                         .arg(kivrel::platform::hostNowNs()));
            if (!watch.close()) {
                state.SkipWithError("the overlay never closed");
                return;
            }
        }
        state.SetIterationTime(firsts.back() / 1000.0);
    }
    state.counters["first_ms"] = median(firsts);
    state.counters["later_ms"] = median(laters);
    state.counters["first_over_later"] = median(firsts) / std::max(0.001, median(laters));
}
// A capture at once after start tells how far start-up's own preparation
// has come, after a very first start (the welcome window opens meanwhile)
// and after a usual one; three starts a case show that. A first capture
// half a second, one and two seconds after a usual start is judged against
// the later ones after the same pause within a fifth (how soon it costs
// what they do), and 2 s after start also against captures one right after
// another: nine starts a case keep the median's noise well under that. A
// very first start with the later captures one right after another is left
// out: its first capture is the one of the pause case beside it, and the
// later ones are those of the usual start.
BENCHMARK(BM_FirstCaptureAfterStart)
    ->Args({ 0, 0, 0, 0 })
    ->Args({ 1, 0, 0, 0 })
    ->Args({ 0, 0, 1, 0 })
    ->Args({ 1, 0, 1, 0 })
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstCaptureAfterStart)
    ->Args({ 0, 500, 1, 1 })
    ->Args({ 1, 500, 1, 1 })
    ->Args({ 0, 1000, 1, 1 })
    ->Args({ 1, 1000, 1, 1 })
    ->Args({ 0, 2000, 0, 1 })
    ->Args({ 0, 2000, 1, 0 })
    ->Args({ 0, 2000, 1, 1 })
    ->Args({ 1, 2000, 0, 1 })
    ->Args({ 1, 2000, 1, 0 })
    ->Args({ 1, 2000, 1, 1 })
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A desktop shortcut running `kivrel --capture` while no Kivrel runs: from
// launch until the overlay shows. Arg 0 as above; arg 1: 0 for a user's very
// first start (the welcome window is due), 1 for every start after it.
void BM_ColdStartWithCapture(benchmark::State& state)
{
    XClient x;
    std::optional<xcb_rectangle_t> monitor = monitorFor(x, state);
    const bool usualStart = state.range(1) == 1;
    state.SetLabel(std::to_string(monitor->width) + "x" + std::to_string(monitor->height)
        + (usualStart ? ", usual start" : ", first start"));
    for (auto _ : state) {
        Kivrel kivrel;
        if (usualStart)
            kivrel.markWelcomeSeen();
        Watch watch(x, *monitor);
        watch.settle();
        QElapsedTimer clock;
        clock.start();
        if (!x.ok() || !kivrel.startInstance({ QStringLiteral("--capture") })) {
            state.SkipWithError("kivrel did not start");
            return;
        }
        if (!pollUntil([&] { return watch.changed(); })) {
            state.SkipWithError("the overlay never showed");
            return;
        }
        state.SetIterationTime(msSince(clock) / 1000.0);
        if (!watch.close()) {
            state.SkipWithError("the overlay never closed");
            return;
        }
    }
}
BENCHMARK(BM_ColdStartWithCapture)
    ->Args({ 0, 0 })
    ->Args({ 0, 1 })
    ->Args({ 1, 0 })
    ->Args({ 1, 1 })
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_Version(benchmark::State& state)
{
    Kivrel kivrel;
    for (auto _ : state) {
        if (kivrel.run({ QStringLiteral("--version") }) != 0) {
            state.SkipWithError("--version failed");
            return;
        }
    }
}
BENCHMARK(BM_Version)->Iterations(20)->Unit(benchmark::kMillisecond);

// From launch until the tray icon asks to be docked: the application is up
// with its menu, hotkeys and hand-over server. Arg 0: the very first start
// (no settings yet: they are made and written); 1: a start that finds the
// settings a first start wrote, as every later start does; 2: such a start
// of a signed-in user, whose session is read from the keyring.
void BM_ColdStartToTray(benchmark::State& state)
{
    XClient x;
    x.becomeTray();
    const bool usual = state.range(0) >= 1;
    const bool signedIn = state.range(0) == 2;
    state.SetLabel(signedIn ? "signed-in start" : usual ? "usual start" : "first start");
    for (auto _ : state) {
        Kivrel kivrel;
        if (usual) {
            state.PauseTiming();
            const bool ready = kivrel.startInstance() && pollUntil([&] { return x.dockRequested(); })
                && pollUntil([&] { return kivrel.listening(); });
            QThread::msleep(1000); // its start-up work done
            kivrel.stop();
            const bool kept = !signedIn || Kivrel::keepSession(kivrel.configFolder());
            state.ResumeTiming();
            if (!ready) {
                state.SkipWithError("the first start failed");
                return;
            }
            if (!kept) {
                state.SkipWithError("no keyring for the kept session");
                return;
            }
        }
        x.dockRequested(); // drop earlier requests
        QElapsedTimer clock;
        clock.start();
        if (!kivrel.startInstance() || !pollUntil([&] { return x.dockRequested(); })) {
            state.SkipWithError("no tray icon");
            return;
        }
        state.SetIterationTime(msSince(clock) / 1000.0);
    }
}
BENCHMARK(BM_ColdStartToTray)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What a pause costs this machine with no Kivrel in it, to read the first
// capture's ratios by: the two kinds of work a capture is made of, timed
// after the gap between the captures one right after another above (the
// screen's settling, about a third of a second) and after the first
// capture's two-second pause plus that settling.
// - wake: a token passed round four threads that sleep on pipes, twice, as
//   a key press wakes the X server, Qt's reader, the GUI thread and the
//   grab thread in turn;
// - copy, right after: a 3840x2160 picture's bytes copied once, as the X
//   server and the grab do with a screenshot.
// The iteration's time is the copy after the long pause.
void BM_MachineAfterPause(benchmark::State& state)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 2;
    std::array<std::array<int, 2>, kThreads> pipes {};
    for (auto& p : pipes) {
        if (::pipe2(p.data(), O_CLOEXEC) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
    }
    // Thread i reads pipe i and writes pipe i + 1; the last hands back to
    // the timing thread through pipe 0.
    std::vector<std::thread> ring;
    for (int i = 1; i < kThreads; ++i) {
        ring.emplace_back([&pipes, i] {
            char token = 0;
            while (::read(pipes[size_t(i)][0], &token, 1) == 1 && token != 0)
                static_cast<void>(::write(pipes[size_t((i + 1) % kThreads)][1], &token, 1));
            if (i + 1 < kThreads)
                static_cast<void>(::write(pipes[size_t(i + 1)][1], &token, 1));
        });
    }
    const auto wakeMs = [&pipes] {
        QElapsedTimer clock;
        clock.start();
        for (int r = 0; r < kRounds; ++r) {
            char token = 1;
            static_cast<void>(::write(pipes[1][1], &token, 1));
            static_cast<void>(::read(pipes[0][0], &token, 1));
        }
        return double(clock.nsecsElapsed()) / 1e6;
    };
    const size_t pictureBytes = size_t(3840) * 2160 * 4;
    std::vector<char> from(pictureBytes, 1);
    std::vector<char> to(pictureBytes, 2);
    const auto copyMs = [&] {
        QElapsedTimer clock;
        clock.start();
        std::memcpy(to.data(), from.data(), pictureBytes);
        benchmark::DoNotOptimize(to.data());
        return double(clock.nsecsElapsed()) / 1e6;
    };
    constexpr unsigned long kShortPauseMs = 330;
    constexpr unsigned long kLongPauseMs = 2330;
    std::vector<double> copyShort, copyLong, wakeShort, wakeLong;
    for (auto _ : state) {
        // The key's trip first, then the picture, as in a capture.
        QThread::msleep(kShortPauseMs);
        wakeShort.push_back(wakeMs());
        copyShort.push_back(copyMs());
        QThread::msleep(kLongPauseMs);
        wakeLong.push_back(wakeMs());
        copyLong.push_back(copyMs());
        state.SetIterationTime(copyLong.back() / 1000.0);
    }
    const char stop = 0;
    static_cast<void>(::write(pipes[1][1], &stop, 1));
    for (std::thread& t : ring)
        t.join();
    for (auto& p : pipes) {
        ::close(p[0]);
        ::close(p[1]);
    }
    state.counters["copy_short_ms"] = median(copyShort);
    state.counters["copy_long_ms"] = median(copyLong);
    state.counters["copy_long_over_short"] = median(copyLong) / std::max(0.001, median(copyShort));
    state.counters["wake_short_ms"] = median(wakeShort);
    state.counters["wake_long_ms"] = median(wakeLong);
    state.counters["wake_long_over_short"] = median(wakeLong) / std::max(0.001, median(wakeShort));
}
BENCHMARK(BM_MachineAfterPause)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
