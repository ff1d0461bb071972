// Desktop services on a live X11 desktop (run it under scripts/test-desktop):
// window list and element queries as the capture overlay asks them while the
// pointer moves, the live frame rate per display, and keys as the input
// monitor hears them.

#include "CpuTime.h"
#include "platform/ElementDetector.h"
#include "platform/linux/desktop/GlibDefaultContext.h"
#include "platform/FrameSource.h"
#include "platform/InputMonitor.h"
#include "platform/linux/desktop/InputEventBuffer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <X11/keysym.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <cstdlib>

namespace {

// A window with a button of another process (the tests' helper).
class HelperWindow {
public:
    HelperWindow()
    {
        m_process.start(QStringLiteral(KIVREL_BINARY_DIR "/bin/kivrel_test_window"),
            { QStringLiteral("Bench"), QStringLiteral("200"), QStringLiteral("150") });
        m_process.waitForReadyRead(15000);
        const QList<QByteArray> parts = m_process.readAllStandardOutput().trimmed().split(' ');
        if (parts.size() == 3)
            pid = parts[1].toLongLong();
        QThread::msleep(300);
    }
    ~HelperWindow()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(5000);
    }
    qint64 pid = 0;

private:
    QProcess m_process;
};

void BM_WindowList(benchmark::State& state)
{
    HelperWindow helper;
    auto detector = kivrel::platform::createElementDetector();
    for (auto _ : state)
        benchmark::DoNotOptimize(detector->allWindows());
}
BENCHMARK(BM_WindowList)->Unit(benchmark::kMillisecond);

void BM_ElementChainUnderPoint(benchmark::State& state)
{
    HelperWindow helper;
    auto detector = kivrel::platform::createElementDetector();
    QPointF button;
    for (const auto& window : detector->visibleWindows()) {
        if (window.pid == helper.pid)
            button = window.bounds.bottomLeft() + QPointF(100, -300 + 40);
    }
    qsizetype depth = 0;
    for (auto _ : state)
        depth = detector->elementChainAt(button, helper.pid).size();
    state.counters["chain"] = double(depth);
}
BENCHMARK(BM_ElementChainUnderPoint)->Unit(benchmark::kMillisecond);

void BM_LiveFramesPerSecond(benchmark::State& state)
{
    const int intervalMs = int(state.range(0));
    QMap<int, int> frames; // by display width
    for (auto _ : state) {
        auto source = kivrel::platform::createFrameSource();
        QObject::connect(source.get(), &kivrel::platform::IFrameSource::frame, source.get(),
            [&](const kivrel::platform::DisplayInfo& d, const QImage&, double) {
                ++frames[d.geometry.width()];
            });
        source->start(intervalMs);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        source->stop();
    }
    for (auto it = frames.cbegin(); it != frames.cend(); ++it)
        state.counters[QStringLiteral("fps_w%1").arg(it.key()).toStdString()]
            = it.value() / (3.0 * double(state.iterations()));
}
BENCHMARK(BM_LiveFramesPerSecond)->Arg(200)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

// Taps of one letter key through XTest, on a connection of their own.
class KeyTaps {
public:
    KeyTaps()
        : m_conn(xcb_connect(nullptr, nullptr))
    {
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(m_conn);
        if (xcb_keycode_t* codes = symbols ? xcb_key_symbols_get_keycode(symbols, XK_x) : nullptr) {
            m_code = codes[0];
            std::free(codes);
        }
        if (symbols)
            xcb_key_symbols_free(symbols);
    }
    ~KeyTaps() { xcb_disconnect(m_conn); }
    bool isValid() const { return m_code != 0; }
    // All in one go, as a fast typist's burst reaches the server.
    void tap(int count)
    {
        for (int i = 0; i < count; ++i) {
            xcb_test_fake_input(m_conn, XCB_KEY_PRESS, m_code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            xcb_test_fake_input(m_conn, XCB_KEY_RELEASE, m_code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        }
        xcb_flush(m_conn);
    }

private:
    xcb_connection_t* m_conn;
    xcb_keycode_t m_code = 0;
};

// 100 taps given in one go, until the monitor has emitted all 200 key events
// on the GUI thread: wall time per iteration, and the process's processor
// time per key event (the listening thread and the GUI's share of it; the
// GUI thread sleeps while it waits). Arg 1 listens through XInput2, as on a
// server without RECORD.
void BM_KeysHeard(benchmark::State& state)
{
    constexpr int kTaps = 100;
    const bool withoutRecord = state.range(0) != 0;
    if (withoutRecord)
        qputenv("KIVREL_NO_RECORD", "1");
    auto monitor = kivrel::platform::createInputMonitor();
    int heard = 0;
    QEventLoop loop;
    QObject::connect(monitor.get(), &kivrel::platform::IInputMonitor::eventRecorded, &loop, [&] {
        if (++heard >= 2 * kTaps)
            loop.quit();
    });
    QString error;
    const bool started = monitor->start(&error);
    qunsetenv("KIVREL_NO_RECORD");
    KeyTaps keys;
    if (!started || !keys.isValid()) {
        state.SkipWithError("needs the test desktop");
        return;
    }
    QTimer hangGuard;
    hangGuard.setSingleShot(true);
    QObject::connect(&hangGuard, &QTimer::timeout, &loop, &QEventLoop::quit);
    double cpuMs = 0;
    for (auto _ : state) {
        heard = 0;
        const double cpuBefore = kivrel::bench::cpuSeconds();
        keys.tap(kTaps);
        hangGuard.start(60000);
        loop.exec();
        hangGuard.stop();
        cpuMs += (kivrel::bench::cpuSeconds() - cpuBefore) * 1e3;
    }
    monitor->stop();
    state.counters["cpu_us_per_key_event"] = cpuMs * 1000.0 / (2.0 * kTaps * double(state.iterations()));
}
BENCHMARK(BM_KeysHeard)->Arg(0)->Arg(1)->ArgName("xinput2")->Unit(benchmark::kMillisecond);

void BM_InputBufferMoves(benchmark::State& state)
{
    kivrel::platform::InputEventBuffer buffer;
    kivrel::platform::InputEventRecord move;
    double t = 0;
    for (auto _ : state) {
        move.pos = QPointF(std::fmod(t, 3000.0), std::fmod(t * 0.37, 2000.0));
        move.hostMs = t;
        t += 1.0;
        buffer.addMove(move);
    }
    state.counters["kept"] = buffer.moveCount();
}
BENCHMARK(BM_InputBufferMoves);

} // namespace

int main(int argc, char** argv)
{
    // As the application runs (GlibDefaultContext.h).
    kivrel::platform::xdesk::leaveGlibDefaultContextToAtspi();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
