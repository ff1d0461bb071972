// Export of a 50-step 4K guide from the step editor window: on its worker
// (the GUI thread only copies the guide and shows the progress card) the
// event loop keeps turning, measured by a 5 ms timer's lateness; the
// synchronous exportTo() on the GUI thread in the same run is the anchor
// (the loop is blocked for its whole length). A cancel from the card's
// slot reaches idle within the time of one item.
//
//
// The export preview of 100 4K steps: from the menu's call until the window
// is painted and until the pictures in sight are, then frames scrolling
// through the page (scroll, paint) while pictures come, and once more with
// the pictures in sight painted before each frame.
// The import dialog over 30 guides of 300 steps: until the offer and the
// first guide's steps are listed, anchored by the 30 doc.json loads the
// GUI thread used to make before the dialog could show.
//
// Run on the test desktop:
//   taskset -c 0-3 scripts/test-desktop build/bench/bench_step_editor_export

#include "EventWait.h"
#include "config/SettingsConfig.h"
#include "steps/StepDocStore.h"
#include "steps/editor/StepEditorWindow.h"
#include "steps/editor/StepImportDialog.h"
#include "steps/editor/StepPreviewWindow.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using kivrel::ui::StepEditorWindow;

namespace {

constexpr int kSteps = 50;
constexpr int kTickMs = 5;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// `count` screenshots of 3840 x 2160 with a few shapes each, in `name`.
QString makeGuide(const QString& name, int count)
{
    const QString dir = folder().filePath(name);
    QDir().mkpath(dir);
    kivrel::steps::StepDocument doc;
    doc.title = QStringLiteral("4K guide");
    doc.created = QDateTime::currentDateTime();
    doc.cover.enabled = true;
    doc.cover.subtitle = QStringLiteral("benchmark");
    for (int i = 1; i <= count; ++i) {
        QImage image(3840, 2160, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((i * 29) % 360, 40, 235));
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 6));
        for (int k = 0; k < 20; ++k)
            painter.drawRect(100 + k * 170, 200 + (k * 97) % 1500, 400, 120);
        painter.end();
        kivrel::steps::Step step;
        step.id = kivrel::steps::newStepId();
        step.image = QStringLiteral("step-%1.png").arg(i, 3, 10, QLatin1Char('0'));
        step.title = QStringLiteral("Step %1").arg(i);
        step.desc = QStringLiteral("What to do in step %1.").arg(i);
        kivrel::steps::StepDocStore::writeImage(dir, step.image, image);
        doc.steps.append(step);
    }
    kivrel::steps::StepDocStore::save(doc, dir);
    return dir;
}

QString guide()
{
    static const QString dir = makeGuide(QStringLiteral("guide"), kSteps);
    return dir;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * (values.size() - 1) + 0.5))];
}

// Lateness of a 5 ms timer while `run` goes on, in ms.
std::vector<double> loopLateness(const std::function<void()>& start, const std::function<bool()>& done)
{
    std::vector<double> late;
    QElapsedTimer clock;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(kTickMs);
    qint64 last = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        late.push_back(std::max(0.0, (now - last) / 1e6 - kTickMs));
        last = now;
    });
    clock.start();
    tick.start();
    start();
    kivrel::bench::waitFor(done, 900000);
    // A synchronous start blocks the loop until it returns: that wait is one
    // late tick.
    const qint64 now = clock.nsecsElapsed();
    late.push_back(std::max(0.0, (now - last) / 1e6 - kTickMs));
    tick.stop();
    return late;
}

void BM_ExportOnWorkerVsOnGuiThread(benchmark::State& state)
{
    const auto format = StepEditorWindow::ExportFormat(state.range(0));
    StepEditorWindow window(kivrel::SettingsConfig {});
    window.openAfterExport = false;
    window.show();
    if (!window.openDocument(guide(), nullptr)) {
        state.SkipWithError("guide not opened");
        return;
    }
    const QString target
        = folder().filePath(QStringLiteral("out.%1").arg(format == StepEditorWindow::Pdf ? "pdf" : "pptx"));
    double workerS = 0;
    double syncS = 0;
    std::vector<double> workerLate;
    std::vector<double> syncLate;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        workerLate = loopLateness(
            [&] { window.startExport(format, target, nullptr); }, [&] { return !window.isExporting(); });
        workerS = timer.nsecsElapsed() / 1e9;
        timer.start();
        syncLate = loopLateness([&] { window.exportTo(format, target, nullptr); }, [] { return true; });
        syncS = timer.nsecsElapsed() / 1e9;
    }
    state.counters["worker_s"] = workerS;
    state.counters["worker_loop_p99_ms"] = percentile(workerLate, 0.99);
    state.counters["worker_loop_max_ms"] = percentile(workerLate, 1.0);
    state.counters["sync_s"] = syncS;
    state.counters["sync_loop_max_ms"] = percentile(syncLate, 1.0);
}
BENCHMARK(BM_ExportOnWorkerVsOnGuiThread)
    ->Arg(StepEditorWindow::Pdf)
    ->Arg(StepEditorWindow::Pptx)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_CancelToIdle(benchmark::State& state)
{
    StepEditorWindow window(kivrel::SettingsConfig {});
    window.openAfterExport = false;
    window.show();
    if (!window.openDocument(guide(), nullptr)) {
        state.SkipWithError("guide not opened");
        return;
    }
    const QString target = folder().filePath(QStringLiteral("cancelled.pdf"));
    std::vector<double> toIdle;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            window.startExport(StepEditorWindow::Pdf, target, nullptr);
            kivrel::bench::waitFor([] { return false; }, 300 + 700 * round);
            QElapsedTimer timer;
            timer.start();
            window.cancelExport();
            kivrel::bench::waitFor([&] { return !window.isExporting(); }, 60000);
            toIdle.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    state.counters["cancel_to_idle_max_ms"] = percentile(toIdle, 1.0);
    state.counters["cancel_to_idle_median_ms"] = percentile(toIdle, 0.5);
}
BENCHMARK(BM_CancelToIdle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_PreviewOf100Steps4K(benchmark::State& state)
{
    static const QString dir = makeGuide(QStringLiteral("preview"), 100);
    StepEditorWindow window(kivrel::SettingsConfig {});
    window.openAfterExport = false;
    window.show();
    if (!window.openDocument(dir, nullptr)) {
        state.SkipWithError("guide not opened");
        return;
    }
    double shownMs = 0;
    double picturesInSightMs = 0;
    std::vector<double> frames;
    std::vector<double> paints;
    std::vector<double> filledFrames;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        kivrel::ui::StepPreviewWindow* preview = window.openPreview();
        if (!preview) {
            state.SkipWithError("no preview");
            return;
        }
        bool painted = false;
        struct PaintSeen : QObject {
            bool* seen;
            explicit PaintSeen(bool* s)
                : seen(s)
            { }
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    *seen = true;
                return false;
            }
        } seen(&painted);
        preview->canvas()->installEventFilter(&seen);
        kivrel::bench::waitFor([&] { return painted; }, 120000);
        shownMs = timer.nsecsElapsed() / 1e6;
        preview->canvas()->removeEventFilter(&seen);
        QScrollArea* area = preview->scrollArea();
        // Until the pictures in sight are painted.
        const auto inSightPainted = [&] { return preview->picturesInSightShown(); };
        kivrel::bench::waitFor(inSightPainted, 120000);
        picturesInSightMs = timer.nsecsElapsed() / 1e6;
        // Scroll the whole page in 120 px steps, a frame being the scroll
        // and the paint it causes; the pictures come as they come.
        QScrollBar* bar = area->verticalScrollBar();
        const auto frameAt = [&](int value) {
            QElapsedTimer frame;
            frame.start();
            bar->setValue(value);
            area->viewport()->repaint();
            QCoreApplication::sendPostedEvents();
            return frame.nsecsElapsed() / 1e6;
        };
        frames.clear();
        paints.clear();
        for (int value = bar->minimum(); value <= bar->maximum(); value += 120) {
            frames.push_back(frameAt(value));
            // The page's own painting of the same part, without the window
            // system: what of a frame is this widget's.
            QElapsedTimer frame;
            frame.start();
            const QRect seen(QPoint(0, value), area->viewport()->size());
            benchmark::DoNotOptimize(preview->canvas()->grab(seen));
            paints.push_back(frame.nsecsElapsed() / 1e6);
        }
        // Again with the pictures in sight painted before each frame (the
        // wait not counted).
        filledFrames.clear();
        for (int value = bar->minimum(); value <= bar->maximum(); value += 120) {
            bar->setValue(value);
            QCoreApplication::sendPostedEvents();
            kivrel::bench::waitFor(inSightPainted, 120000);
            bar->setValue(value == bar->minimum() ? value + 1 : value - 1);
            filledFrames.push_back(frameAt(value));
        }
        preview->close();
        delete preview;
        QThreadPool::globalInstance()->waitForDone();
    }
    state.counters["shown_ms"] = shownMs;
    state.counters["frames"] = double(frames.size());
    state.counters["frame_p95_ms"] = percentile(frames, 0.95);
    state.counters["frame_max_ms"] = percentile(frames, 1.0);
    state.counters["page_paint_p95_ms"] = percentile(paints, 0.95);
    state.counters["pictures_in_sight_ms"] = picturesInSightMs;
    state.counters["frame_with_pictures_p95_ms"] = percentile(filledFrames, 0.95);
    state.counters["frame_with_pictures_max_ms"] = percentile(filledFrames, 1.0);
}
BENCHMARK(BM_PreviewOf100Steps4K)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// 30 guides of 300 steps under one folder (a picture name each, the
// picture of a few hundred bytes), and the open guide beside them.
QString importRoot()
{
    static QString root;
    if (!root.isEmpty())
        return root;
    root = folder().filePath(QStringLiteral("guides"));
    QImage thumb(160, 100, QImage::Format_RGB32);
    thumb.fill(QColor(90, 140, 220));
    for (int g = 0; g < 30; ++g) {
        const QString dir
            = root + QStringLiteral("/2026030%1-0930%2").arg(g % 9 + 1).arg(g, 2, 10, QLatin1Char('0'));
        QDir().mkpath(dir);
        kivrel::steps::StepDocument doc;
        doc.title = QStringLiteral("Guide %1").arg(g);
        doc.created = QDateTime::currentDateTime();
        for (int i = 1; i <= 300; ++i) {
            kivrel::steps::Step step;
            step.id = kivrel::steps::newStepId();
            step.title = QStringLiteral("Open the settings and check option %1").arg(i);
            step.desc = QStringLiteral("The option is in the second group of the page, below the list.");
            step.image = QStringLiteral("step-%1.png").arg(i, 3, 10, QLatin1Char('0'));
            if (i <= 20)
                kivrel::steps::StepDocStore::writeImage(dir, step.image, thumb);
            doc.steps.append(step);
        }
        kivrel::steps::StepDocStore::save(doc, dir);
    }
    QDir().mkpath(root + QStringLiteral("/open"));
    return root;
}

void BM_ImportDialogOver30Guides(benchmark::State& state)
{
    const QString root = importRoot();
    std::vector<double> blockedMs;
    std::vector<double> listedMs;
    std::vector<double> stepsMs;
    std::vector<double> anchorMs;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        kivrel::ui::StepImportDialog dialog(kivrel::ui::Theme::light(), root, root + QStringLiteral("/open"));
        dialog.show();
        blockedMs.push_back(timer.nsecsElapsed() / 1e6);
        // The newest guide's steps listed, then every guide offered.
        kivrel::bench::waitFor([&] { return dialog.stepBox()->count() > 0; }, 120000);
        stepsMs.push_back(timer.nsecsElapsed() / 1e6);
        kivrel::bench::waitFor(
            [&] { return !dialog.isLoadingGuides() && dialog.stepBox()->count() > 0; }, 120000);
        listedMs.push_back(timer.nsecsElapsed() / 1e6);
        if (dialog.guideBox()->count() != 30) {
            state.SkipWithError("not 30 guides offered");
            return;
        }
        // The anchor: the same 30 loads made on the GUI thread.
        timer.start();
        for (const QString& dir : kivrel::steps::StepDocStore::recentDocs(root, 30)) {
            kivrel::steps::StepDocument doc;
            kivrel::steps::StepDocStore::load(dir, &doc);
        }
        anchorMs.push_back(timer.nsecsElapsed() / 1e6);
        dialog.close();
        QThreadPool::globalInstance()->waitForDone();
    }
    state.counters["gui_blocked_median_ms"] = percentile(blockedMs, 0.5);
    state.counters["listed_median_ms"] = percentile(listedMs, 0.5);
    state.counters["listed_max_ms"] = percentile(listedMs, 1.0);
    state.counters["steps_listed_median_ms"] = percentile(stepsMs, 0.5);
    state.counters["steps_listed_max_ms"] = percentile(stepsMs, 1.0);
    state.counters["anchor_30_loads_on_gui_median_ms"] = percentile(anchorMs, 0.5);
}
BENCHMARK(BM_ImportDialogOver30Guides)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);

} // namespace
