// The keyboard's round trip through a capture session of the real kivrel,
// measured from outside on the test desktop:
//   scripts/test-desktop build/bench/bench_dev_probes
// (add a load such as `stress-ng --cpu 2` beside it for the busy figures).
// A tray and an xmessage run; kivrel starts with its welcome seen.
// BM_Ctrl1ToOverlayKeyboard: XTest Ctrl+1 with xmessage in front until the
// overlay holds the X input focus (the overlay takes the keyboard once it is
// mapped; its first paint is not visible from another process).
// BM_EscapeToFocusBack: XTest Escape until the focus is back on xmessage.
// BM_XdotoolWindowFocus, the anchor: `xdotool windowfocus` from a window of
// kivrel to xmessage until the focus is there. Each reports p50/p95 over
// its repetitions.

#include "BenchMain.h"
#include "config/AppInfo.h"
#include "config/SettingsStore.h"
#include "devtools/dev/DesktopControl.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <memory>

namespace {

constexpr int kKey1 = 18;
constexpr int kKeyEscape = 53;
constexpr int kGiveUpMs = 60000;
const QString kXmessage = QStringLiteral("Xmessage");
const QString kKivrel = QStringLiteral("kivrel");

struct Desktop {
    std::unique_ptr<QProcess> trayer;
    std::unique_ptr<QProcess> xmessage;
    std::unique_ptr<QProcess> kivrel;
    bool ready = false;
};

std::unique_ptr<QProcess> start(const QString& program, const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->start(program, arguments);
    return process->waitForStarted(kGiveUpMs) ? std::move(process) : nullptr;
}

// Milliseconds until `condition` holds, polled every millisecond; -1 after
// a minute.
double msUntil(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > kGiveUpMs)
            return -1;
        QThread::usleep(500);
    }
    return timer.nsecsElapsed() / 1e6;
}

void tap(int keyCode, bool command)
{
    kivrel::dev::postGlobalKeyWithModifiers(keyCode, true, command, false, false, false);
    kivrel::dev::postGlobalKeyWithModifiers(keyCode, false, command, false, false, false);
}

bool focusOn(const QString& program)
{
    return kivrel::dev::focusedAppId() == program;
}

Desktop theDesktop;
bool desktopStarted = false;

Desktop& desktop()
{
    Desktop& d = theDesktop;
    if (desktopStarted)
        return d;
    desktopStarted = true;
    kivrel::SettingsStore store;
    kivrel::SettingsConfig config = store.config();
    config.welcomeShownVersion = kivrel::appVersion();
    store.update(config);
    d.trayer = start(QStringLiteral("trayer"), { QStringLiteral("--edge"), QStringLiteral("top") });
    d.xmessage = start(QStringLiteral("xmessage"), { QStringLiteral("-center"), QStringLiteral("bench") });
    d.kivrel = start(QStringLiteral(KIVREL_BINARY_DIR "/bin/kivrel"), {});
    if (!d.trayer || !d.xmessage || !d.kivrel)
        return d;
    // Up once Ctrl+1 opens a session.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kGiveUpMs && !d.ready) {
        kivrel::dev::activateOtherApplication();
        QThread::msleep(300);
        tap(kKey1, true);
        d.ready = msUntil([] { return focusOn(kKivrel); }) >= 0;
        QThread::msleep(500);
        tap(kKeyEscape, false);
        QThread::msleep(500);
    }
    return d;
}

void reportPercentiles(benchmark::State& state, QList<double> samples)
{
    std::sort(samples.begin(), samples.end());
    if (samples.isEmpty())
        return;
    const auto at = [&samples](double share) {
        return samples.at(qMin(samples.size() - 1, qsizetype(share * samples.size())));
    };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p95_ms"] = at(0.95);
    state.counters["max_ms"] = samples.last();
}

// xmessage in front, kivrel idle.
bool otherInFront()
{
    kivrel::dev::activateOtherApplication();
    return msUntil([] { return focusOn(kXmessage); }) >= 0;
}

void BM_Ctrl1ToOverlayKeyboard(benchmark::State& state)
{
    if (!desktop().ready) {
        state.SkipWithError("kivrel did not open a session on Ctrl+1");
        return;
    }
    QList<double> samples;
    for (auto _ : state) {
        state.PauseTiming();
        otherInFront();
        QThread::msleep(300);
        state.ResumeTiming();
        tap(kKey1, true);
        const double ms = msUntil([] { return focusOn(kKivrel); });
        state.PauseTiming();
        samples << ms;
        state.SetIterationTime(ms / 1000);
        QThread::msleep(400);
        tap(kKeyEscape, false);
        msUntil([] { return focusOn(kXmessage); });
        QThread::msleep(300);
        state.ResumeTiming();
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_Ctrl1ToOverlayKeyboard)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_EscapeToFocusBack(benchmark::State& state)
{
    if (!desktop().ready) {
        state.SkipWithError("kivrel did not open a session on Ctrl+1");
        return;
    }
    QList<double> samples;
    for (auto _ : state) {
        otherInFront();
        tap(kKey1, true);
        msUntil([] { return focusOn(kKivrel); });
        QThread::msleep(500);
        tap(kKeyEscape, false);
        const double ms = msUntil([] { return focusOn(kXmessage); });
        samples << ms;
        state.SetIterationTime(ms / 1000);
        QThread::msleep(300);
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_EscapeToFocusBack)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_XdotoolWindowFocus(benchmark::State& state)
{
    if (!desktop().ready) {
        state.SkipWithError("kivrel did not open a session on Ctrl+1");
        return;
    }
    QProcess search;
    search.start(QStringLiteral("xdotool"),
        { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
            QStringLiteral("xmessage") });
    search.waitForFinished(kGiveUpMs);
    const QString window = QString::fromUtf8(search.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
    QList<double> samples;
    for (auto _ : state) {
        // The focus away from xmessage first: on a session of kivrel.
        tap(kKey1, true);
        msUntil([] { return focusOn(kKivrel); });
        QThread::msleep(300);
        QElapsedTimer timer;
        timer.start();
        QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), window });
        const double ms = timer.nsecsElapsed() / 1e6 + msUntil([] { return focusOn(kXmessage); });
        samples << ms;
        state.SetIterationTime(ms / 1000);
        tap(kKeyEscape, false);
        QThread::msleep(500);
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_XdotoolWindowFocus)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kivrel"));
    QCoreApplication::setOrganizationName(kivrel::organisationName());
    QCoreApplication::setOrganizationDomain(kivrel::organisationName());
    const int result = runBenchmarks(argc, argv);
    Desktop& d = theDesktop;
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
