// Desktop services on a live X11 desktop (run it under scripts/test-desktop):
// window list and element queries as the capture overlay asks them while the
// pointer moves, and the live frame rate per display.

#include "platform/ElementDetector.h"
#include "platform/FrameSource.h"
#include "platform/linux/desktop/InputEventBuffer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QThread>

#include <benchmark/benchmark.h>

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
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
