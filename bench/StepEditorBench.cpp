// The step editor on a guide of 100 screenshots at 1080p and 4K, opened in
// a new window (nothing decoded yet): how soon the first step is painted,
// how soon every thumbnail is in the list, the longest time the event loop
// was away meanwhile and the process's peak memory. Anchor: the same
// thumbnails rendered one per 8-ms timer tick on the GUI thread, the way a
// single-threaded queue would, measured in the same run.

#include "CpuTime.h"
#include "DesktopScene.h"
#include "EventWait.h"
#include "GuiBlockWatch.h"
#include "StepGuides.h"

#include "annotate/AnnotationManager.h"
#include "edit/EditCanvas.h"
#include "steps/StepDocStore.h"
#include "steps/editor/StepEditorWindow.h"
#include "steps/editor/StepListView.h"
#include "steps/editor/StepThumbnailer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace kivrel {
namespace {

constexpr int kSteps = 100;

// A guide folder of 100 image steps with a few annotations each; the 100
// pictures are copies of one file.
struct Guide {
    QTemporaryDir dir;
    explicit Guide(QSize size)
    {
        const QImage picture
            = bench::desktop4k().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        steps::StepDocument doc;
        doc.title = QStringLiteral("bench");
        const QString first = QStringLiteral("step-001.png");
        steps::StepDocStore::writeImage(dir.path(), first, picture);
        const QString annotations
            = QString::fromUtf8(QJsonDocument(bench::plainShapes(6)).toJson(QJsonDocument::Compact));
        for (int i = 1; i <= kSteps; ++i) {
            steps::Step step;
            step.id = steps::newStepId();
            step.image = QStringLiteral("step-%1.png").arg(i, 3, 10, QLatin1Char('0'));
            step.title = QStringLiteral("Step %1").arg(i);
            step.ann = annotations;
            if (i > 1)
                QFile::copy(steps::StepDocStore::imagePath(dir.path(), first),
                    steps::StepDocStore::imagePath(dir.path(), step.image));
            doc.steps.append(step);
        }
        steps::StepDocStore::save(doc, dir.path());
    }
};

Guide& guideFor(int height)
{
    static Guide full(QSize(1920, 1080));
    static Guide uhd(QSize(3840, 2160));
    return height > 1080 ? uhd : full;
}

// The longest time the event loop was away, from a timer that wants to run
// every millisecond; what the GUI thread did in one over 16 ms goes to
// standard error.
class StallWatch {
public:
    StallWatch()
    {
        m_timer.setInterval(1);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const double now = m_clock.nsecsElapsed() / 1e6;
            const double cpu = bench::threadCpuMs();
            const double queue = bench::threadRunQueueMs();
            m_blocks.turnDone(cpu - m_lastCpu, queue - m_lastQueue);
            m_worstMs = std::max(m_worstMs, now - m_last);
            m_worstCpuMs = std::max(m_worstCpuMs, cpu - m_lastCpu);
            m_last = now;
            m_lastCpu = cpu;
            m_lastQueue = queue;
        });
        m_clock.start();
        m_lastCpu = bench::threadCpuMs();
        m_lastQueue = bench::threadRunQueueMs();
        m_timer.start();
    }
    double worstMs() const { return m_worstMs; }
    // The most processor time the GUI thread spent in one of those turns:
    // what the turn cost of itself, whatever the machine's load added.
    double worstCpuMs() const { return m_worstCpuMs; }

private:
    bench::GuiBlockWatch m_blocks;
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_last = 0;
    double m_lastCpu = 0;
    double m_lastQueue = 0;
    double m_worstMs = 0;
    double m_worstCpuMs = 0;
};

double peakRssMb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

bool allThumbs(ui::StepEditorWindow& window)
{
    // Each row is looked at only once nothing is queued or rendering: the
    // probe itself must not load the GUI thread it watches.
    if (window.queuedThumbs() > 0 || window.thumbnailer()->pending() > 0)
        return false;
    for (const steps::Step& step : window.document().steps) {
        if (!window.stepList()->hasThumb(step.id))
            return false;
    }
    return true;
}

void BM_StepEditorOpenGuide(benchmark::State& state)
{
    Guide& guide = guideFor(int(state.range(0)));
    double firstPaintMs = 0;
    double thumbsMs = 0;
    double stallMs = 0;
    double stallCpuMs = 0;
    double cpuSecondsAll = 0;
    for (auto _ : state) {
        ui::StepEditorWindow window { SettingsConfig() };
        window.resize(1320, 800);
        window.show();
        QApplication::processEvents();
        bool painted = false;
        // Painted with the step's picture, not the empty canvas before it.
        struct PaintSpy : QObject {
            bool* painted;
            ui::EditCanvas* canvas = nullptr;
            explicit PaintSpy(bool* flag)
                : painted(flag)
            { }
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint && !canvas->document.base.isNull())
                    *painted = true;
                return false;
            }
        } spy(&painted);
        spy.canvas = window.canvas();
        StallWatch watch;
        const double cpuBefore = bench::cpuSeconds();
        QElapsedTimer clock;
        clock.start();
        window.openDocument(guide.dir.path(), nullptr);
        window.canvas()->installEventFilter(&spy);
        window.canvas()->update();
        bench::waitFor([&] { return painted; }, 600'000);
        firstPaintMs = std::max(firstPaintMs, clock.nsecsElapsed() / 1e6);
        bench::waitFor([&] { return allThumbs(window); }, 600'000);
        thumbsMs = std::max(thumbsMs, clock.nsecsElapsed() / 1e6);
        cpuSecondsAll = std::max(cpuSecondsAll, bench::cpuSeconds() - cpuBefore);
        stallMs = std::max(stallMs, watch.worstMs());
        stallCpuMs = std::max(stallCpuMs, watch.worstCpuMs());
        window.canvas()->removeEventFilter(&spy);
    }
    state.counters["first_step_painted_ms"] = firstPaintMs;
    state.counters["all_thumbnails_ms"] = thumbsMs;
    state.counters["gui_blocked_max_ms"] = stallMs;
    state.counters["gui_turn_cpu_max_ms"] = stallCpuMs;
    // Processor time of the whole process from the opening to the last
    // thumbnail: divided by 4, the least time 4 dedicated cores would take.
    state.counters["open_cpu_s"] = cpuSecondsAll;
    state.counters["peak_rss_mb"] = peakRssMb();
    state.counters["render_threads"] = ui::StepThumbnailer().maxThreads();
}
BENCHMARK(BM_StepEditorOpenGuide)->Arg(1080)->Arg(2160)->Iterations(2)->Unit(benchmark::kMillisecond);

// The anchor: one thumbnail per 8-ms tick on the GUI thread, decode and
// render included, for the first 20 steps; the whole guide's time is
// 100 x (mean render + 8 ms).
void BM_StepEditorAnchorGuiQueue(benchmark::State& state)
{
    Guide& guide = guideFor(int(state.range(0)));
    steps::StepDocument doc;
    steps::StepDocStore::load(guide.dir.path(), &doc);
    constexpr int kMeasured = 20;
    double renderMs = 0;
    double decodeMs = 0;
    double longestMs = 0;
    for (auto _ : state) {
        for (int i = 0; i < kMeasured; ++i) {
            QElapsedTimer clock;
            clock.start();
            const QImage image = steps::StepDocStore::readImage(guide.dir.path(), doc.steps.at(i).image)
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            decodeMs += clock.nsecsElapsed() / 1e6;
            benchmark::DoNotOptimize(
                ui::StepThumbnailer::renderThumb(image, doc.steps.at(i).ann, doc.steps.at(i).seq));
            const double ms = clock.nsecsElapsed() / 1e6;
            renderMs += ms;
            longestMs = std::max(longestMs, ms);
        }
    }
    const double mean = renderMs / (kMeasured * double(state.iterations()));
    state.counters["render_mean_ms"] = mean;
    state.counters["decode_mean_ms"] = decodeMs / (kMeasured * double(state.iterations()));
    state.counters["gui_blocked_max_ms"] = longestMs;
    state.counters["all_thumbnails_ms"] = kSteps * (mean + 8);
}
BENCHMARK(BM_StepEditorAnchorGuiQueue)->Arg(1080)->Arg(2160)->Iterations(1)->Unit(benchmark::kMillisecond);

// The edit loop on a long guide (300 steps, 30-snapshot annotation
// histories, doc.json of about 3 MB; bench_steps' BM_StepDocSave and
// BM_StepDocLoad and jq read the same guide): one key stroke in the step
// title (a merged undo step, the list row, the note preview), a new undo
// snapshot of the whole guide with another step's text changed, and the
// save.
struct EditLoop {
    QTemporaryDir dir;
    std::unique_ptr<ui::StepEditorWindow> window;
    qint64 fixedMs = 0;
    EditLoop()
    {
        const steps::StepDocument doc = bench::longGuide();
        steps::StepDocStore::save(doc, dir.path());
        steps::StepDocStore::writeImage(dir.path(), doc.steps.first().image,
            bench::desktop4k().scaled(QSize(1920, 1080), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        window = std::make_unique<ui::StepEditorWindow>(SettingsConfig());
        window->resize(1320, 800);
        window->show();
        window->openDocument(dir.path(), nullptr);
        bench::waitFor([&] { return !window->isImagePending(); });
        // Key strokes all within the merge time: one undo step.
        window->undoHistory().setClock([this] { return fixedMs; });
    }
    qint64 docBytes() const { return QFileInfo(dir.filePath(QStringLiteral("doc.json"))).size(); }
};

// Made for each benchmark and gone at its end: a window must not outlive
// the application object.
std::unique_ptr<EditLoop>& editLoopSlot()
{
    static std::unique_ptr<EditLoop> loop;
    return loop;
}

EditLoop& editLoop()
{
    if (!editLoopSlot())
        editLoopSlot() = std::make_unique<EditLoop>();
    return *editLoopSlot();
}

void BM_StepEditorKeystroke(benchmark::State& state)
{
    EditLoop& loop = editLoop();
    QLineEdit* title = loop.window->stepTitleField();
    const QString base = title->text();
    int k = 0;
    for (auto _ : state) {
        title->setText(base + QString::number(k++ % 10));
        loop.window->onStepTextEdited();
    }
    state.counters["undo_steps"] = loop.window->undoHistory().undoCount();
    state.counters["doc_bytes"] = double(loop.docBytes());
    editLoopSlot().reset();
}
BENCHMARK(BM_StepEditorKeystroke)->Unit(benchmark::kMillisecond);

void BM_StepEditorUndoSnapshot(benchmark::State& state)
{
    EditLoop& loop = editLoop();
    // Each call changes another step's text: one new snapshot with one
    // step written again.
    int k = 0;
    for (auto _ : state) {
        loop.window->setStepText(k % 300, QStringLiteral("标题 %1").arg(k), QStringLiteral("说明"));
        ++k;
    }
    state.counters["snapshot_bytes"] = double(loop.window->snapshotOf().size());
    state.counters["undo_bytes"] = double(loop.window->undoHistory().bytes());
    editLoopSlot().reset();
}
BENCHMARK(BM_StepEditorUndoSnapshot)->Unit(benchmark::kMillisecond);

void BM_StepEditorFlushSave(benchmark::State& state)
{
    EditLoop& loop = editLoop();
    for (auto _ : state) {
        if (!loop.window->flushSave())
            state.SkipWithError("save failed");
    }
    state.counters["doc_bytes"] = double(loop.docBytes());
    editLoopSlot().reset();
}
BENCHMARK(BM_StepEditorFlushSave)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kivrel
