// The settings window: first show and show again against a file dialog
// opening in the same run, the controller's reopening of a closed window
// (time and what the kept window costs), and the pin-opacity drag (time per
// step and how often the configuration file is written).
#include "config/SettingsStore.h"
#include "settings/SettingsWindow.h"
#include "ui/AppIcon.h"

#include "EventWait.h"
#include "TempController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <unistd.h>

using kivrel::SettingsStore;
using kivrel::ui::SettingsWindow;

namespace {

void settle()
{
    QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A window's first show in a running Kivrel: the process has shown widgets
// before (the tray menu, a screenshot's bars), so Qt's own first-use work
// (fonts, the style, the platform window code) is not the window's. Without
// this the first iteration alone costs ~0.5 s more on this machine.
void warmWidgets()
{
    QWidget warm;
    auto* label = new QLabel(QStringLiteral("截图 Kivrel"), &warm);
    auto* button = new QPushButton(QStringLiteral("设置"), &warm);
    label->move(0, 0);
    button->move(0, 30);
    warm.show();
    settle();
}

// Kivrel gives its windows the application icon at the sizes up to 256 px,
// as the application does at its start; the window manager reads it each time it
// maps a window. The anchor and the other cases run without it, as before.
struct AppWindowIcon {
    AppWindowIcon() { QApplication::setWindowIcon(kivrel::ui::windowIcon()); }
    ~AppWindowIcon() { QApplication::setWindowIcon(QIcon()); }
    AppWindowIcon(const AppWindowIcon&) = delete;
    AppWindowIcon& operator=(const AppWindowIcon&) = delete;
};

// Notes when a window's first frame is out. What a window paints reaches
// the screen when the window server has exposed the window: it is painted
// while the expose event is handled, or, painted before, only copied then.
// A zero timer queued when the expose comes runs once that is done, when
// the frame has been sent; the wait for the timer's checks (and for work
// queued behind the frame) is not counted.
class FirstFrame : public QObject {
public:
    // Times from `start`, watching `window` whether it was shown before or
    // is about to be shown.
    FirstFrame(QWidget* window, const QElapsedTimer& start)
        : m_clock(start)
        , m_widget(window)
    {
        m_widget->installEventFilter(this);
        watchWindow();
    }
    ~FirstFrame() override
    {
        // The window may be gone before its watcher.
        if (m_widget)
            m_widget->removeEventFilter(this);
        if (m_window)
            m_window->removeEventFilter(this);
    }
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == m_widget) {
            if (event->type() == QEvent::Paint && paintMs < 0)
                paintMs = now();
            else if (event->type() == QEvent::Show)
                watchWindow();
        } else if (object == m_window && event->type() == QEvent::Expose && exposeMs < 0
            && m_window->isExposed()) {
            exposeMs = now();
            QTimer::singleShot(0, this, [this] { frameMs = now(); });
        }
        return false;
    }

    // When the first paint began, when the window was exposed and when the
    // frame was out.
    double paintMs = -1;
    double exposeMs = -1;
    double frameMs = -1;

private:
    double now() const { return m_clock.nsecsElapsed() / 1e6; }
    void watchWindow()
    {
        if (m_window || !m_widget->windowHandle())
            return;
        m_window = m_widget->windowHandle();
        m_window->installEventFilter(this);
    }

    QElapsedTimer m_clock;
    QPointer<QWidget> m_widget;
    QPointer<QWindow> m_window;
};

// From making the window to its first frame on the screen; the pages not
// shown first are built after that frame, in idle slices, and the time
// until the last one is built is given too.
void BM_SettingsWindowFirstShow(benchmark::State& state)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("Kivrel.conf")));
    warmWidgets();
    const AppWindowIcon icon;
    double firstMs = -1;
    double allPagesMs = -1;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto* window = new SettingsWindow(&store, nullptr);
        FirstFrame frame(window, clock);
        window->show();
        kivrel::bench::waitFor([&] { return frame.frameMs >= 0; });
        state.SetIterationTime(frame.frameMs / 1e3);
        if (firstMs < 0)
            firstMs = frame.frameMs;
        kivrel::bench::waitFor([&] { return window->allPagesBuilt(); });
        if (allPagesMs < 0)
            allPagesMs = clock.nsecsElapsed() / 1e6;
        delete window;
        settle();
    }
    // The settings window's own first use (its icons, its fonts' sizes).
    state.counters["first_ms"] = firstMs;
    state.counters["all_pages_ms"] = allPagesMs;
}
BENCHMARK(BM_SettingsWindowFirstShow)->Unit(benchmark::kMillisecond)->Iterations(8)->UseManualTime();

void BM_SettingsWindowShowAgain(benchmark::State& state)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("Kivrel.conf")));
    SettingsWindow window(&store, nullptr);
    window.show();
    settle();
    for (auto _ : state) {
        window.hide();
        settle();
        window.show();
        window.raise();
        window.activateWindow();
        settle();
    }
}
BENCHMARK(BM_SettingsWindowShowAgain)->Unit(benchmark::kMillisecond);

// The process's resident memory in KiB.
double residentKib()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(::sysconf(_SC_PAGESIZE)) / 1024.0 : -1;
}

// As a user reopens it: the controller's window closed (all its pages
// built), then asked for again, timed to its first frame.
void BM_SettingsWindowReopen(benchmark::State& state)
{
    warmWidgets();
    const AppWindowIcon icon;
    kivrel::bench::TempController app;
    // Its start-up work (overlays made ready, the capturer's pictures) is
    // done before anything is measured.
    kivrel::bench::waitFor([] { return false; }, 3000, 50);
    const double beforeKib = residentKib();
    app.controller->showSettings();
    SettingsWindow* window = app.controller->settingsWindow();
    kivrel::bench::waitFor([&] { return window->allPagesBuilt(); });
    window->close();
    settle();
    const double keptKib = residentKib() - beforeKib;
    std::vector<double> times;
    // The stages of each reopening: the request itself (showing, laying
    // out, and painting if the window paints ahead), then waiting for the
    // window manager to map the window and the server to expose it, then
    // from the expose until the frame is out (painting, or only copying).
    std::vector<double> requestTimes, exposeTimes, paintTimes;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // The kept window is watched from before the request: a window made
        // anew would be watched from its show on.
        FirstFrame frame(window, clock);
        app.controller->showSettings();
        const double requestMs = clock.nsecsElapsed() / 1e6;
        if (app.controller->settingsWindow() != window) {
            state.SkipWithError("the closed window was not kept");
            break;
        }
        kivrel::bench::waitFor([&] { return frame.frameMs >= 0; });
        state.SetIterationTime(frame.frameMs / 1e3);
        times.push_back(frame.frameMs);
        requestTimes.push_back(requestMs);
        exposeTimes.push_back(frame.exposeMs - requestMs);
        paintTimes.push_back(frame.frameMs - frame.exposeMs);
        kivrel::bench::waitFor([&] { return window->allPagesBuilt(); });
        window->close();
        // The window manager is done with the unmapping.
        kivrel::bench::waitFor([] { return false; }, 200, 50);
    }
    // On a busy machine a few iterations wait long for the processor: the
    // median says what a reopening usually takes.
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? -1.0 : values[values.size() / 2];
    };
    state.counters["median_ms"] = median(times);
    state.counters["request_ms"] = median(requestTimes);
    state.counters["expose_ms"] = median(exposeTimes);
    state.counters["paint_ms"] = median(paintTimes);
    // Resident memory the closed window keeps (all pages built).
    state.counters["kept_kib"] = keptKib;
}
BENCHMARK(BM_SettingsWindowReopen)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

// The reference: Qt's own file dialog opening in the same run.
void BM_FileDialogOpen(benchmark::State& state)
{
    for (auto _ : state) {
        QFileDialog dialog(nullptr, QStringLiteral("Open"), QDir::homePath());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        settle();
    }
}
BENCHMARK(BM_FileDialogOpen)->Unit(benchmark::kMillisecond);

// A 90-step drag of the opacity slider: held (stored once when let go) and,
// for comparison, the same steps given one by one (stored at every step).
void BM_OpacityDrag(benchmark::State& state)
{
    const bool held = state.range(0) != 0;
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("Kivrel.conf")));
    SettingsWindow window(&store, nullptr);
    window.showPage(3);
    window.show();
    settle();
    auto* slider = window.findChild<QSlider*>(QStringLiteral("opacity"));
    int writes = 0;
    QObject::connect(&store, &SettingsStore::changed, [&writes] { ++writes; });
    int drags = 0;
    for (auto _ : state) {
        slider->setSliderDown(held);
        for (int v = 100; v > 10; --v)
            slider->setValue(v - 1);
        slider->setSliderDown(false); // let go: a held drag stores here
        slider->setValue(100);
        ++drags;
    }
    state.counters["writes_per_drag"] = double(writes) / drags - 1; // less the reset to 100
    state.counters["us_per_step"]
        = benchmark::Counter(double(drags) * 90, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpacityDrag)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
