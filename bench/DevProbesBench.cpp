// The keyboard's round trip through a capture session of the real kivrel,
// measured from outside on the test desktop:
//   scripts/test-desktop build/bench/bench_dev_probes
// A tray and an xmessage run; kivrel starts with its welcome seen, its
// screenshots' hops logged. The second argument of each row is the number
// of cores kept busy beside it (0 or 2).
// BM_Ctrl1ToFirstPaint/<dialog>/<busy>: XTest Ctrl+1 until the overlay's
// first paint is on the screen (a block of the monitor under the pointer,
// read by this client, turns dim). With dialog 1 kivrel's save dialog (a
// Qt file dialog, opened by Ctrl+S in a session) is open and in front; with
// 0 xmessage is. painted_p95_ms is the same press until the end of the
// overlay's first paint as its log tells it (the monotonic clock of both
// processes), focus_p95_ms until the overlay holds the X input focus.
// BM_EscapeToFocusBack: XTest Escape in a session opened over xmessage
// until the focus is back on xmessage.
// BM_XdotoolWindowFocus, the anchor: `xdotool windowfocus` from a session
// of kivrel to xmessage until the focus is there.
// Each reports p50/p95/max over its repetitions in ms.

#include "BenchMain.h"
#include "BenchXClient.h"
#include "BusyCores.h"
#include "CpuTime.h"
#include "ScreenWatch.h"
#include "config/AppInfo.h"
#include "config/SettingsStore.h"
#include "devtools/dev/DesktopControl.h"
#include "devtools/dev/WindowQueries.h"
#include "platform/HostClock.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>

#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kGiveUpMs = 60000;
const QString kXmessage = QStringLiteral("Xmessage");
const QString kKivrel = QStringLiteral("kivrel");

bool focusOn(const QString& program)
{
    return kivrel::dev::focusedAppId() == program;
}

// Milliseconds until `condition` holds, polled every half millisecond; -1
// after a minute.
template <typename Condition> double msUntil(Condition condition)
{
    QElapsedTimer timer;
    timer.start();
    return pollUntil(condition, kGiveUpMs) ? timer.nsecsElapsed() / 1e6 : -1;
}

// The end of each session's first paint, from the hops kivrel logs when a
// session closes (category kivrel.capture.hops).
class HopsLog {
public:
    explicit HopsLog(QString path)
        : m_file(std::move(path))
    { }

    // The monotonic time in ns at which the first paint of the session
    // closed last ended, from the lines logged since the last call; none
    // when no session closed since or its paint was not noted.
    std::optional<std::int64_t> lastPaintedNs()
    {
        if (!m_file.isOpen() && !m_file.open(QIODevice::ReadOnly))
            return std::nullopt;
        m_file.seek(m_read);
        const QByteArray added = m_file.readAll();
        const qsizetype end = added.lastIndexOf('\n');
        if (end < 0)
            return std::nullopt;
        m_read += end + 1;
        static const QRegularExpression hops(
            QStringLiteral("capture hops, ms after (\\d+) ns:.* painted ([0-9.]+);"));
        std::optional<std::int64_t> painted;
        for (const QByteArray& line : added.left(end).split('\n')) {
            const QRegularExpressionMatch match = hops.match(QString::fromUtf8(line));
            if (match.hasMatch())
                painted = match.captured(1).toLongLong() + std::int64_t(match.captured(2).toDouble() * 1e6);
        }
        return painted;
    }

    // Skips what was logged so far.
    void skip() { lastPaintedNs(); }

private:
    QFile m_file;
    qint64 m_read = 0;
};

struct Desktop {
    std::unique_ptr<QProcess> trayer;
    std::unique_ptr<QProcess> xmessage;
    std::unique_ptr<QProcess> kivrel;
    std::unique_ptr<BenchXClient> x;
    std::unique_ptr<ScreenWatch> watch;
    std::unique_ptr<HopsLog> hops;
    bool ready = false;
};

std::unique_ptr<QProcess> start(const QString& program, const QStringList& arguments,
    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(env);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(program, arguments);
    return process->waitForStarted(kGiveUpMs) ? std::move(process) : nullptr;
}

Desktop theDesktop;
bool desktopStarted = false;

// The session's overlay has painted and holds the keyboard.
bool sessionUp(Desktop& d)
{
    return d.watch->changed() && focusOn(kKivrel);
}

Desktop& desktop()
{
    Desktop& d = theDesktop;
    if (desktopStarted)
        return d;
    desktopStarted = true;
    kivrel::SettingsStore store;
    kivrel::SettingsConfig config = store.config();
    config.welcomeShownVersion = kivrel::appVersion();
    // Ctrl+S in a session asks where to save.
    config.saveToSpecifiedPath = false;
    store.update(config);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kivrel.capture.hops.debug=true"));
    d.trayer = start(QStringLiteral("trayer"), { QStringLiteral("--edge"), QStringLiteral("top") });
    d.xmessage = start(QStringLiteral("xmessage"), { QStringLiteral("-center"), QStringLiteral("bench") });
    d.kivrel = start(QStringLiteral(KIVREL_BINARY_DIR "/bin/kivrel"), {}, env);
    d.x = std::make_unique<BenchXClient>();
    if (!d.trayer || !d.xmessage || !d.kivrel || !d.x->ok())
        return d;
    d.hops = std::make_unique<HopsLog>(
        qEnvironmentVariable("XDG_STATE_HOME", QDir::homePath() + QStringLiteral("/.local/state"))
        + QStringLiteral("/Kivrel/kivrel.log"));
    // The first monitor: the overlay opens under the pointer.
    const QRect first = QGuiApplication::screens().first()->geometry();
    d.watch = std::make_unique<ScreenWatch>(*d.x,
        xcb_rectangle_t {
            int16_t(first.x()), int16_t(first.y()), uint16_t(first.width()), uint16_t(first.height()) });
    // Up once Ctrl+1 opens a session.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kGiveUpMs && !d.ready) {
        kivrel::dev::activateOtherApplication();
        d.watch->settle();
        d.x->tap(XK_1, true);
        d.ready = pollUntil([&d] { return sessionUp(d); }, 3000);
        QThread::msleep(500);
        d.watch->close();
        QThread::msleep(500);
    }
    d.hops->skip();
    return d;
}

void reportPercentiles(benchmark::State& state, const std::vector<double>& samples, const char* prefix = "")
{
    if (samples.empty())
        return;
    const std::string p(prefix);
    state.counters[p + "p50_ms"] = kivrel::bench::percentile(samples, 0.5);
    state.counters[p + "p95_ms"] = kivrel::bench::percentile(samples, 0.95);
    state.counters[p + "max_ms"] = kivrel::bench::percentile(samples, 1.0);
}

// xmessage in front, kivrel idle.
bool otherInFront()
{
    kivrel::dev::activateOtherApplication();
    return msUntil([] { return focusOn(kXmessage); }) >= 0;
}

// Kivrel's one managed window, the save dialog, activated; false when
// there is none.
bool dialogInFront()
{
    if (kivrel::dev::activateWindowOfClass(kKivrel) == 0)
        return false;
    return msUntil([] { return focusOn(kKivrel); }) >= 0;
}

// A session opened over xmessage, a full-screen selection and Ctrl+S: the
// session closes and the save dialog opens.
bool openSaveDialog(Desktop& d)
{
    otherInFront();
    d.watch->settle();
    d.x->tap(XK_1, true);
    if (!pollUntil([&d] { return sessionUp(d); }))
        return false;
    QThread::msleep(500);
    d.x->tap(XK_a, true);
    QThread::msleep(300);
    d.x->tap(XK_s, true);
    if (!pollUntil([] { return kivrel::dev::activateWindowOfClass(kKivrel) != 0; }))
        return false;
    QThread::msleep(1500);
    d.hops->skip();
    return dialogInFront();
}

bool closeSaveDialog()
{
    if (!dialogInFront())
        return false;
    BenchXClient x;
    x.tap(XK_Escape, false);
    return pollUntil([] { return kivrel::dev::activateWindowOfClass(kKivrel) == 0; });
}

// Thirty presses, each timed by hand, in milliseconds.
void timedRows(benchmark::internal::Benchmark* rows)
{
    rows->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
}

// Idle and with two busy cores.
void busyRows(benchmark::internal::Benchmark* rows)
{
    rows->ArgName("busy")->Arg(0)->Arg(2);
    timedRows(rows);
}

void BM_Ctrl1ToFirstPaint(benchmark::State& state)
{
    Desktop& d = desktop();
    if (!d.ready) {
        state.SkipWithError("kivrel did not open a session on Ctrl+1");
        return;
    }
    const bool withDialog = state.range(0) != 0;
    if (withDialog && !openSaveDialog(d)) {
        state.SkipWithError("the save dialog did not open");
        return;
    }
    std::vector<double> shown, painted, focused;
    {
        const kivrel::bench::BusyCores busy(int(state.range(1)));
        for (auto _ : state) {
            if (!(withDialog ? dialogInFront() : otherInFront())) {
                state.SkipWithError(
                    withDialog ? "the save dialog is gone" : "xmessage did not take the focus");
                break;
            }
            d.watch->settle();
            const std::int64_t sentNs = kivrel::platform::hostNowNs();
            QElapsedTimer timer;
            timer.start();
            d.x->tap(XK_1, true);
            // Dialog in front: the focus is kivrel's before the press.
            double focusMs = -1;
            const bool up = pollUntil(
                [&] {
                    if (focusMs < 0 && !withDialog && focusOn(kKivrel))
                        focusMs = timer.nsecsElapsed() / 1e6;
                    return d.watch->changed();
                },
                kGiveUpMs);
            const double ms = timer.nsecsElapsed() / 1e6;
            if (!up) {
                state.SkipWithError("the overlay never showed");
                break;
            }
            shown.push_back(ms);
            state.SetIterationTime(ms / 1000);
            if (!withDialog && (focusMs >= 0 || pollUntil([] { return focusOn(kKivrel); })))
                focused.push_back(focusMs >= 0 ? focusMs : timer.nsecsElapsed() / 1e6);
            QThread::msleep(400);
            if (!d.watch->close()) {
                state.SkipWithError("the overlay never closed");
                break;
            }
            QThread::msleep(100);
            if (const std::optional<std::int64_t> end = d.hops->lastPaintedNs())
                painted.push_back(double(*end - sentNs) / 1e6);
        }
    }
    reportPercentiles(state, shown);
    reportPercentiles(state, painted, "painted_");
    reportPercentiles(state, focused, "focus_");
    if (withDialog && !closeSaveDialog())
        state.SkipWithError("the save dialog did not close");
}
BENCHMARK(BM_Ctrl1ToFirstPaint)
    ->ArgNames({ "dialog", "busy" })
    ->ArgsProduct({ { 1, 0 }, { 0, 2 } })
    ->Apply(timedRows);

void BM_EscapeToFocusBack(benchmark::State& state)
{
    Desktop& d = desktop();
    if (!d.ready) {
        state.SkipWithError("kivrel did not open a session on Ctrl+1");
        return;
    }
    std::vector<double> samples;
    const kivrel::bench::BusyCores busy(int(state.range(0)));
    for (auto _ : state) {
        otherInFront();
        d.x->tap(XK_1, true);
        msUntil([] { return focusOn(kKivrel); });
        QThread::msleep(500);
        QElapsedTimer timer;
        timer.start();
        d.x->tap(XK_Escape, false);
        const double ms = msUntil([] { return focusOn(kXmessage); }) < 0 ? -1 : timer.nsecsElapsed() / 1e6;
        if (ms < 0) {
            state.SkipWithError("the focus did not come back to xmessage");
            break;
        }
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000);
        QThread::msleep(300);
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_EscapeToFocusBack)->Apply(busyRows);

void BM_XdotoolWindowFocus(benchmark::State& state)
{
    Desktop& d = desktop();
    if (!d.ready) {
        state.SkipWithError("kivrel did not open a session on Ctrl+1");
        return;
    }
    QProcess search;
    search.start(QStringLiteral("xdotool"),
        { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
            QStringLiteral("xmessage") });
    search.waitForFinished(kGiveUpMs);
    const QString window = QString::fromUtf8(search.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
    std::vector<double> samples;
    const kivrel::bench::BusyCores busy(int(state.range(0)));
    for (auto _ : state) {
        // The focus away from xmessage first: on a session of kivrel.
        d.x->tap(XK_1, true);
        msUntil([] { return focusOn(kKivrel); });
        QThread::msleep(300);
        QElapsedTimer timer;
        timer.start();
        QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), window });
        const double ms = msUntil([] { return focusOn(kXmessage); }) < 0 ? -1 : timer.nsecsElapsed() / 1e6;
        if (ms < 0) {
            state.SkipWithError("the focus did not come to xmessage");
            break;
        }
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000);
        d.x->tap(XK_Escape, false);
        QThread::msleep(500);
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_XdotoolWindowFocus)->Apply(busyRows);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kivrel"));
    QCoreApplication::setOrganizationName(kivrel::organisationName());
    QCoreApplication::setOrganizationDomain(kivrel::organisationName());
    const int result = runBenchmarks(argc, argv);
    Desktop& d = theDesktop;
    d.watch.reset();
    d.x.reset();
    for (auto* process : { d.kivrel.get(), d.xmessage.get(), d.trayer.get() }) {
        if (!process)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
        process->waitForFinished(5000);
    }
    return result;
}
