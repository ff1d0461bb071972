// The step recorder on the test desktop, from a real XTest click:
//   scripts/test-desktop build/bench/bench_step_recorder
// Latencies after the release of the button: stepAdded (and the GUI work
// inside it), the PNG on disk, doc.json with the element's title, and
// finished() after the last click; anchors: one PNG encode of a display
// frame and the frame interval; the backlog at 3 clicks/s on the 4K monitor;
// finish to the step editor shown with every step and thumbnail for a
// 7-step guide over both monitors, idle and with two busy cores, against
// loading the guide and decoding its pictures.

#include "BusyCores.h"
#include "config/SettingsConfig.h"
#include "platform/ElementDetector.h"
#include "platform/linux/desktop/GlibDefaultContext.h"
#include "platform/FrameSource.h"
#include "platform/HostClock.h"
#include "platform/InputMonitor.h"
#include "platform/WindowController.h"
#include "steps/StepDocStore.h"
#include "steps/StepRecordController.h"
#include "steps/editor/StepEditorWindow.h"
#include "steps/editor/StepListView.h"
#include "steps/editor/StepThumbnailer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using kivrel::StepRecordController;
using kivrel::platform::hostNowMs;
using kivrel::steps::StepDocStore;

constexpr double kGiveUpMs = 60000;

void pumpUntil(const std::function<bool()>& done)
{
    const double until = hostNowMs() + kGiveUpMs;
    while (!done() && hostNowMs() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

void pumpFor(double ms)
{
    const double until = hostNowMs() + ms;
    while (hostNowMs() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

// XTest pointer input on a connection of its own.
class Pointer {
public:
    Pointer()
        : conn(xcb_connect(nullptr, nullptr))
    { }
    ~Pointer() { xcb_disconnect(conn); }
    void move(const QPoint& p)
    {
        xcb_test_fake_input(
            conn, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root(), int16_t(p.x()), int16_t(p.y()), 0);
        sync();
    }
    void button(bool press)
    {
        xcb_test_fake_input(
            conn, press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        sync();
    }
    QPoint origin(quint32 window)
    {
        auto* reply = xcb_translate_coordinates_reply(
            conn, xcb_translate_coordinates(conn, window, root(), 0, 0), nullptr);
        const QPoint at = reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
        std::free(reply);
        return at;
    }

private:
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root; }
    void sync() { std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr)); }
    xcb_connection_t* conn;
};

// A window of another process with a 保存 button (accessibility on).
class GuideWindow {
public:
    explicit GuideWindow(const QPoint& at)
    {
        process.start(QStringLiteral(KIVREL_TEST_WINDOW),
            { QStringLiteral("Bench"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("guide") });
        pumpUntil([this] { return process.canReadLine() || process.state() == QProcess::NotRunning; });
        const QList<QByteArray> ready = process.readLine().trimmed().split(' ');
        if (ready.size() == 3)
            windowId = ready[2].toUInt();
    }
    ~GuideWindow()
    {
        process.closeWriteChannel();
        process.waitForFinished(5000);
    }
    QProcess process;
    quint32 windowId = 0;
};

struct Rig {
    explicit Rig(int monitor)
    {
        const QRect screen = QGuiApplication::screens().value(monitor)->geometry();
        window = std::make_unique<GuideWindow>(screen.topLeft() + QPoint(300, 200));
        pumpFor(500);
        button = pointer.origin(window->windowId) + QPoint(100, 60);
        detector = kivrel::platform::createElementDetector();
        windows = kivrel::platform::createWindowController();
        // The application's accessibility tree answers its first question slowly.
        detector->elementInfoAt(button, window->process.processId());
    }

    std::unique_ptr<StepRecordController> recorder(const QString& root)
    {
        auto monitor = kivrel::platform::createInputMonitor(nullptr);
        QObject::connect(monitor.get(), &kivrel::platform::IInputMonitor::eventRecorded,
            [this] { guiStart = hostNowMs(); });
        monitorRaw = monitor.get();
        StepRecordController::Services services;
        services.inputMonitor = std::move(monitor);
        services.stepsRoot = root;
        auto made
            = std::make_unique<StepRecordController>(windows.get(), detector.get(), std::move(services));
        // Connected after the recorder's own slot: runs when its work is done.
        QObject::connect(monitorRaw, &kivrel::platform::IInputMonitor::eventRecorded,
            [this](const kivrel::platform::InputEventRecord& event) {
                if (event.kind == kivrel::platform::InputEventRecord::Release)
                    lastGuiWork = hostNowMs() - guiStart;
            });
        QString error;
        if (!made->begin({}, &error))
            return nullptr;
        pumpFor(600); // the first frames
        return made;
    }

    // One click on the button, a little beside the last one so that no two
    // make a double click; answers the host time of the release.
    double click(int index)
    {
        pointer.move(button + QPoint((index % 2) * 30 - 15, 0));
        pointer.button(true);
        const double released = hostNowMs();
        pointer.button(false);
        return released;
    }

    Pointer pointer;
    std::unique_ptr<GuideWindow> window;
    QPoint button;
    std::unique_ptr<kivrel::platform::IElementDetector> detector;
    std::unique_ptr<kivrel::platform::IWindowController> windows;
    kivrel::platform::IInputMonitor* monitorRaw = nullptr;
    double guiStart = 0;
    double lastGuiWork = 0;
};

void BM_StepFromClick(benchmark::State& state)
{
    if (QGuiApplication::screens().size() < 2) {
        state.SkipWithError("needs the test desktop");
        return;
    }
    Rig rig(int(state.range(0)));
    QTemporaryDir root;
    std::unique_ptr<StepRecordController> recorder = rig.recorder(root.path());
    if (!recorder) {
        state.SkipWithError("recorder did not start");
        return;
    }
    std::vector<double> added, gui, png, titled;
    int index = 0;
    for (auto _ : state) {
        const int before = int(recorder->document().steps.size());
        const double released = rig.click(index++);
        pumpUntil([&] { return int(recorder->document().steps.size()) > before; });
        const double stepAt = hostNowMs();
        added.push_back(stepAt - released);
        gui.push_back(rig.lastGuiWork);
        state.SetIterationTime((stepAt - released) / 1000.0);
        const kivrel::steps::Step step = recorder->document().steps.last();
        const QString image = StepDocStore::imagePath(recorder->folder(), step.image);
        pumpUntil([&] { return QFileInfo::exists(image); });
        png.push_back(hostNowMs() - released);
        pumpUntil([&] {
            kivrel::steps::StepDocument saved;
            return StepDocStore::load(recorder->folder(), &saved) && saved.steps.size() > before
                && !saved.steps.last().element.isEmpty();
        });
        titled.push_back(hostNowMs() - released);
        pumpFor(450); // apart from the next click: no double click
    }
    // The last click, then the guide-hotkey's finish at once.
    bool finished = false;
    QObject::connect(recorder.get(), &StepRecordController::finished, [&] { finished = true; });
    const int before = int(recorder->document().steps.size());
    const double released = rig.click(index);
    pumpUntil([&] { return int(recorder->document().steps.size()) > before; });
    recorder->finish();
    pumpUntil([&] { return finished; });
    state.counters["stepAdded_p95_ms"] = percentile(added, 0.95);
    state.counters["stepAdded_p50_ms"] = percentile(added, 0.5);
    state.counters["gui_p95_ms"] = percentile(gui, 0.95);
    state.counters["gui_p50_ms"] = percentile(gui, 0.5);
    state.counters["png_p95_ms"] = percentile(png, 0.95);
    state.counters["docjson_title_p95_ms"] = percentile(titled, 0.95);
    state.counters["finished_ms"] = hostNowMs() - released;
}
BENCHMARK(BM_StepFromClick)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("monitor")
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Anchor: one PNG write of a whole display frame.
void BM_PngOfFrame(benchmark::State& state)
{
    QScreen* screen = QGuiApplication::screens().value(int(state.range(0)));
    if (!screen) {
        state.SkipWithError("needs the test desktop");
        return;
    }
    const QImage frame = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QTemporaryDir dir;
    for (auto _ : state)
        benchmark::DoNotOptimize(StepDocStore::writeImage(dir.path(), QStringLiteral("step-001.png"), frame));
    state.counters["width"] = frame.width();
}
BENCHMARK(BM_PngOfFrame)->Arg(0)->Arg(1)->ArgName("monitor")->Unit(benchmark::kMillisecond);

// Anchor: the interval between two frames of one display at the recorder's 200 ms.
void BM_FrameInterval(benchmark::State& state)
{
    auto source = kivrel::platform::createFrameSource(nullptr);
    std::vector<double> gaps;
    double last = 0;
    QObject::connect(source.get(), &kivrel::platform::IFrameSource::frame,
        [&](const kivrel::platform::DisplayInfo& display, const QImage&, double) {
            if (display.primary || display.geometry.topLeft() == QPoint(0, 0)) {
                const double now = hostNowMs();
                if (last > 0)
                    gaps.push_back(now - last);
                last = now;
            }
        });
    if (!source->start(200)) {
        state.SkipWithError("no frames");
        return;
    }
    for (auto _ : state) {
        const size_t before = gaps.size();
        pumpUntil([&] { return gaps.size() > before; });
        state.SetIterationTime(gaps.back() / 1000.0);
    }
    source->stop();
}
BENCHMARK(BM_FrameInterval)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

// 3 clicks a second for 20 s on the 4K monitor: how far the image writes fall behind.
void BM_Backlog4K(benchmark::State& state)
{
    if (QGuiApplication::screens().size() < 2) {
        state.SkipWithError("needs the test desktop");
        return;
    }
    Rig rig(1);
    for (auto _ : state) {
        QTemporaryDir root;
        std::unique_ptr<StepRecordController> recorder = rig.recorder(root.path());
        if (!recorder) {
            state.SkipWithError("recorder did not start");
            return;
        }
        int maxPending = 0;
        double longestGap = 0;
        // A hand clicks at its own pace, whatever the recorder is doing:
        // the clicks come from a thread of their own, each at its time, and
        // never closer together than the pace even when that thread is late.
        std::atomic_bool clicked { false };
        std::thread hand([&rig, &clicked] {
            double next = hostNowMs();
            for (int i = 0; i < 60; ++i) {
                next = std::max(next, hostNowMs());
                std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(next - hostNowMs()));
                rig.click(i * 3); // 30 px apart in turn
                next += 333.0;
            }
            clicked = true;
        });
        double lastPump = hostNowMs();
        while (!clicked.load()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            maxPending = std::max(maxPending, recorder->pendingTaskCount());
            const double now = hostNowMs();
            longestGap = std::max(longestGap, now - lastPump);
            lastPump = now;
        }
        hand.join();
        const double lastClick = hostNowMs();
        pumpUntil([&] { return recorder->pendingTaskCount() == 0; });
        state.counters["steps"] = double(recorder->document().steps.size());
        state.counters["max_pending_jobs"] = maxPending;
        // Presses the filter refused (a release heard where the pointer
        // already was for the next click counts as a drag).
        state.counters["ignored"] = recorder->ignoredClicks();
        state.counters["drain_after_last_click_ms"] = hostNowMs() - lastClick;
        // The longest time the GUI thread was away from its event loop.
        state.counters["longest_gui_gap_ms"] = longestGap;
        recorder->discard();
        pumpUntil([&] { return recorder->state() == StepRecordController::Done; });
    }
}
BENCHMARK(BM_Backlog4K)->Iterations(1)->Unit(benchmark::kMillisecond);

bool editorComplete(kivrel::ui::StepEditorWindow& window, qsizetype steps)
{
    if (!window.windowHandle() || !window.windowHandle()->isExposed())
        return false;
    if (window.document().steps.size() != steps || window.queuedThumbs() > 0
        || window.thumbnailer()->pending() > 0)
        return false;
    for (const kivrel::steps::Step& step : window.document().steps) {
        if (!window.stepList()->hasThumb(step.id))
            return false;
    }
    return true;
}

// Seven clicks, four on the left monitor and three on the right, then the
// finish: the time from finish() to the step editor shown with all seven
// steps and thumbnails (what the dogfood run polls for). Anchor in the same
// run: loading the saved guide and decoding its seven pictures.
void BM_FinishToStepEditor(benchmark::State& state)
{
    if (QGuiApplication::screens().size() < 2) {
        state.SkipWithError("needs the test desktop");
        return;
    }
    constexpr int kSteps = 7;
    Rig left(0);
    Rig right(1);
    std::vector<double> shown, floor;
    for (auto _ : state) {
        QTemporaryDir root;
        std::unique_ptr<StepRecordController> recorder = left.recorder(root.path());
        if (!recorder) {
            state.SkipWithError("recorder did not start");
            return;
        }
        for (int i = 0; i < kSteps; ++i) {
            const int before = int(recorder->document().steps.size());
            (i % 2 == 0 ? left : right).click(i);
            pumpUntil([&] { return int(recorder->document().steps.size()) > before; });
            pumpFor(450);
        }
        QString docDir;
        QObject::connect(recorder.get(), &StepRecordController::finished,
            [&docDir](const QString& dir, int) { docDir = dir; });
        std::unique_ptr<kivrel::ui::StepEditorWindow> window;
        double elapsedMs = 0;
        {
            kivrel::bench::BusyCores busy(int(state.range(0)));
            const double start = hostNowMs();
            recorder->finish();
            pumpUntil([&] { return !docDir.isEmpty(); });
            window = std::make_unique<kivrel::ui::StepEditorWindow>(kivrel::SettingsConfig());
            window->resize(1320, 800);
            window->show();
            window->openDocument(docDir, nullptr);
            pumpUntil([&] { return editorComplete(*window, kSteps); });
            elapsedMs = hostNowMs() - start;
        }
        state.SetIterationTime(elapsedMs / 1000.0);
        shown.push_back(elapsedMs);
        window.reset();

        const double loadStart = hostNowMs();
        kivrel::steps::StepDocument doc;
        StepDocStore::load(docDir, &doc);
        for (const kivrel::steps::Step& step : doc.steps)
            benchmark::DoNotOptimize(StepDocStore::readImage(docDir, step.image));
        floor.push_back(hostNowMs() - loadStart);
        state.counters["steps"] = double(doc.steps.size());
    }
    state.counters["editor_shown_p50_ms"] = percentile(shown, 0.5);
    state.counters["editor_shown_max_ms"] = percentile(shown, 1.0);
    state.counters["load_and_decode_p50_ms"] = percentile(floor, 0.5);
    state.counters["busy_threads"] = double(state.range(0));
}
BENCHMARK(BM_FinishToStepEditor)
    ->Arg(0)
    ->Arg(2)
    ->ArgName("busy")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    // As the application runs (GlibDefaultContext.h).
    kivrel::platform::xdesk::leaveGlibDefaultContextToAtspi();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
