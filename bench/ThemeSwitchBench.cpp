// A theme switch with the windows a user has open: the settings window, the
// history with 30 records, the image editor with a picture, the video
// editor, the welcome window, the tray menu's popup, a screenshot's overlay
// and a pin (open, not watched: it shows its picture alone). The theme
// setting goes light to dark and back through the settings store, as the
// settings window changes it.
//
// Counters (ms, the middle of the switches unless said otherwise):
//   stall_ms        longest the GUI thread went without turning its event
//                   loop, from the change until every window repainted
//   stall_max_ms    the same, worst switch
//   stall_cpu_ms    the GUI thread's processor time in that longest turn
//   stall_runq_ms   its wait for a processor in that turn
//   all_painted_ms  from the change until every open window had painted in
//                   the new theme and the frame was out
//   windows         the windows watched
// Turns over 16 ms are written to standard error with what the GUI thread
// was doing (GuiBlockWatch). With KIVREL_BENCH_EVENT_TIMES set, every
// event of 1 ms or more of each switch is written there too, nested as
// delivered, with the ticks of the stall timer and the windows as they are
// handed the theme (EventTimes.h).
// Goal: every window repainted within one frame (16 ms) of the change.
//   scripts/test-desktop build/bench/bench_theme_switch

#include "CpuTime.h"
#include "GuiBlockWatch.h"
#include "app/AppController.h"
#include "app/LiveTheme.h"
#include "capture/overlay/CaptureOverlay.h"
#include "config/SettingsStore.h"
#include "devtools/SyntheticCapturer.h"
#include "history/CaptureHistory.h"
#include "history/browser/HistoryWindow.h"
#include "pin/PinManager.h"
#include "settings/SettingsWindow.h"
#include "settings/WelcomeWindow.h"
#include "ui/Theme.h"
#include "ui/ThemeTarget.h"
#include "edit/window/EditWindow.h"
#include "pin/PinWindow.h"
#include "video/window/VideoEditWindow.h"

#include "EventTimes.h"
#include "EventWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kRecords = 30;

// The longest time the event loop was away, from a timer that wants to run
// every millisecond.
class StallWatch {
public:
    struct Turn {
        double ms = 0;
        double cpuMs = 0;
        double runQueueMs = 0;
    };

    StallWatch()
    {
        m_timer.setInterval(1);
        m_timer.setObjectName(QStringLiteral("stallTick"));
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_clock.start();
        m_timer.start();
        reset();
    }
    void reset()
    {
        m_last = now();
        m_worst = {};
    }
    // The turn running now counts too.
    Turn worst()
    {
        tick();
        return m_worst;
    }

private:
    Turn now() const
    {
        return { m_clock.nsecsElapsed() / 1e6, kivrel::bench::threadCpuMs(),
            kivrel::bench::threadRunQueueMs() };
    }
    void tick()
    {
        const Turn at = now();
        const Turn gap { at.ms - m_last.ms, at.cpuMs - m_last.cpuMs, at.runQueueMs - m_last.runQueueMs };
        m_blocks.turnDone(gap.cpuMs, gap.runQueueMs);
        if (gap.ms > m_worst.ms)
            m_worst = gap;
        m_last = at;
    }

    kivrel::bench::GuiBlockWatch m_blocks;
    QTimer m_timer;
    QElapsedTimer m_clock;
    Turn m_last;
    Turn m_worst;
};

// Notes, for each watched window, its first paint after it was handed the
// new theme; once every one painted, a zero timer marks when their frames
// were out.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QList<QWidget*> windows)
    {
        for (QWidget* window : windows)
            m_windows.append(window);
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    void arm()
    {
        m_painted.clear();
        m_handed.clear();
        // Qt's own windows (the popup) take the application palette at once.
        for (const QPointer<QWidget>& window : std::as_const(m_windows)) {
            if (window && !dynamic_cast<kivrel::ui::ThemeTarget*>(window.data()))
                m_handed.insert(window.data());
        }
        allPaintedMs = -1;
        m_clock.start();
    }
    bool allPainted() const { return allPaintedMs >= 0; }
    void handed(QWidget* window) { m_handed.insert(window); }
    int windowCount() const { return static_cast<int>(m_windows.size()); }
    // The windows that had not painted yet.
    QStringList waiting() const
    {
        QStringList names;
        for (const QPointer<QWidget>& window : m_windows) {
            if (window && !m_painted.contains(window.data()))
                names << QString::fromLatin1(window->metaObject()->className());
        }
        return names;
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !m_clock.isValid() || allPaintedMs >= 0)
            return false;
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget)
            return false;
        QWidget* window = widget->window();
        if (m_painted.contains(window) || !m_handed.contains(window))
            return false;
        for (const QPointer<QWidget>& watched : m_windows) {
            if (watched == window) {
                m_painted.insert(window);
                if (m_painted.size() == m_windows.size())
                    QTimer::singleShot(0, this, [this] { allPaintedMs = m_clock.nsecsElapsed() / 1e6; });
                break;
            }
        }
        return false;
    }

    double allPaintedMs = -1;

private:
    QList<QPointer<QWidget>> m_windows;
    QSet<QWidget*> m_painted;
    QSet<QWidget*> m_handed;
    QElapsedTimer m_clock;
};

struct Scene {
    Scene()
        : store(std::make_unique<kivrel::SettingsStore>(dir.filePath(QStringLiteral("settings.ini"))))
    {
        kivrel::SettingsConfig config = store->config();
        config.theme = QStringLiteral("light");
        store->update(config);
        addRecords();
        kivrel::AppServices services;
        services.trayMode = true;
        services.historyDir = dir.filePath(QStringLiteral("history"));
        services.screenCapturer = kivrel::makeSyntheticCapturer();
        controller = std::make_unique<kivrel::AppController>(store.get(), std::move(services));
        controller->start();
    }

    void addRecords()
    {
        const kivrel::CaptureHistory history(dir.filePath(QStringLiteral("history")));
        QImage picture(960, 540, QImage::Format_RGB32);
        for (int i = 0; i < kRecords; ++i) {
            picture.fill(QColor::fromHsv((i * 37) % 360, 90, 220));
            kivrel::HistoryRecord record;
            record.uuid = QStringLiteral("theme-%1").arg(i);
            record.ocrState = QStringLiteral("done");
            history.add(record, picture, QImage());
        }
    }

    // Opens every window and waits until each is on the screen.
    QList<QWidget*> openWindows()
    {
        QList<QWidget*> windows;
        controller->showSettings();
        windows << controller->settingsWindow();
        controller->showHistory();
        windows << controller->historyWindow();
        QImage picture(1280, 720, QImage::Format_ARGB32);
        picture.fill(QColor(0x40, 0x80, 0xc0));
        controller->openEditor(picture);
        windows << controller->editWindowForTest();
        QWidget* video = controller->ensureVideoWindow();
        video->show();
        windows << video;
        controller->showWelcome();
        windows << controller->welcomeWindow();
        QImage pinned(400, 300, QImage::Format_ARGB32);
        pinned.fill(QColor(0xe0, 0x60, 0x30));
        // A pin shows its picture alone, in any theme: it is open, not
        // watched.
        QWidget* pin = controller->pins()->pin(pinned, QRect(60, 60, 400, 300));
        controller->startCapture();
        kivrel::bench::waitFor([&] { return !controller->overlays().isEmpty(); });
        kivrel::ui::CaptureOverlay* overlay = controller->overlays().first();
        overlay->setSelection(QRectF(200, 200, 600, 400));
        windows << overlay;
        windows.removeAll(nullptr);
        QList<QWidget*> shown = windows;
        shown << pin;
        kivrel::bench::waitFor([&] {
            return std::all_of(shown.cbegin(), shown.cend(), [](QWidget* w) {
                return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
            });
        });
        return windows;
    }

    void setTheme(const QString& mode)
    {
        kivrel::SettingsConfig config = store->config();
        config.theme = mode;
        store->update(config);
    }

    QTemporaryDir dir;
    std::unique_ptr<kivrel::SettingsStore> store;
    std::unique_ptr<kivrel::AppController> controller;
};

QMenu* shownPopupMenu()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

void settleFor(int ms)
{
    QElapsedTimer rest;
    rest.start();
    while (rest.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_ThemeSwitch(benchmark::State& state)
{
    Scene scene;
    QList<QWidget*> windows = scene.openWindows();
    std::vector<double> stalls;
    std::vector<double> cpu;
    std::vector<double> runQueue;
    std::vector<double> painted;
    int watched = 0;
    bool ran = false;
    QTimer::singleShot(0, scene.controller.get(), [&] {
        kivrel::bench::waitFor([] { return shownPopupMenu() != nullptr; });
        if (QMenu* popup = shownPopupMenu()) {
            kivrel::bench::waitFor(
                [&] { return popup->windowHandle() && popup->windowHandle()->isExposed(); });
            windows << popup;
        }
        PaintWatch paints(windows);
        QObject::connect(scene.controller->liveThemeForTest(), &kivrel::LiveTheme::handed, &paints,
            [&paints](QWidget* window) {
                paints.handed(window);
                kivrel::bench::TimedApplication::mark(
                    QByteArray("handed ") + window->metaObject()->className());
            });
        watched = paints.windowCount();
        StallWatch stallWatch;
        settleFor(300);
        bool dark = false;
        const bool timeEvents = qEnvironmentVariableIsSet("KIVREL_BENCH_EVENT_TIMES");
        for (auto _ : state) {
            dark = !dark;
            // Pages a window replaced go as they would in the application's
            // own loop: the switches run inside the popup's.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            settleFor(200);
            paints.arm();
            stallWatch.reset();
            QElapsedTimer clock;
            clock.start();
            kivrel::bench::TimedApplication::switchOn(timeEvents);
            kivrel::bench::TimedApplication::mark("theme setting changed");
            scene.setTheme(dark ? QStringLiteral("dark") : QStringLiteral("light"));
            kivrel::bench::TimedApplication::mark("settings store's receivers done");
            if (!kivrel::bench::waitFor([&] { return paints.allPainted(); }, 10000)) {
                const QString waiting
                    = QStringLiteral("windows not repainted: ") + paints.waiting().join(QLatin1Char(' '));
                state.SkipWithError(waiting.toStdString().c_str());
                break;
            }
            const StallWatch::Turn worst = stallWatch.worst();
            if (timeEvents) {
                kivrel::bench::TimedApplication::switchOn(false);
                kivrel::bench::TimedApplication::dump(dark ? "the switch to dark" : "the switch to light");
                std::fprintf(stderr, "longest turn %.1f ms, all painted after %.1f ms\n", worst.ms,
                    paints.allPaintedMs);
            }
            state.SetIterationTime(clock.nsecsElapsed() / 1e9);
            stalls.push_back(worst.ms);
            cpu.push_back(worst.cpuMs);
            runQueue.push_back(worst.runQueueMs);
            painted.push_back(paints.allPaintedMs);
        }
        // Back to light for the next run.
        scene.setTheme(QStringLiteral("light"));
        settleFor(100);
        ran = true;
        if (QMenu* popup = shownPopupMenu())
            popup->close();
    });
    scene.controller->showTrayPopup();
    kivrel::bench::waitFor([&] { return ran; });
    if (stalls.empty())
        return;
    const size_t longest
        = static_cast<size_t>(std::max_element(stalls.begin(), stalls.end()) - stalls.begin());
    state.counters["stall_ms"] = kivrel::bench::percentile(stalls, 0.5);
    state.counters["stall_max_ms"] = stalls[longest];
    state.counters["stall_cpu_ms"] = cpu[longest];
    state.counters["stall_runq_ms"] = runQueue[longest];
    state.counters["all_painted_ms"] = kivrel::bench::percentile(painted, 0.5);
    state.counters["windows"] = watched;
    scene.controller->closeSession();
}
BENCHMARK(BM_ThemeSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
