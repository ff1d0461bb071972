// The step editor on a guide of 100 screenshots at 1080p and 4K, opened by
// the application's step editor host, in a new window (a new host: the
// window made, then readied for its first paint, then the guide opened in it
// and shown, each on a turn of its own) and in the one window it keeps
// (shown with another guide before: its settings, the guide and the show),
// with the guide's pictures in no cache: dropped from the kernel's page
// cache before each opening, and no window holds one decoded. How
// soon the canvas first paints step 1, how soon every row of the list has
// its thumbnail, the longest time the event loop was away from the request
// to the last thumbnail and the process's peak memory meanwhile. Anchor, in
// the same run and with the same cold files: every thumbnail rendered on the
// GUI thread, one per timer tick 8 ms apart, decode, render and a smooth
// scale to 240 px, as a single-threaded queue would.

#include "CpuTime.h"
#include "DesktopScene.h"
#include "EventWait.h"
#include "GuiBlockWatch.h"
#include "PageCache.h"
#include "ProcessStatus.h"
#include "StepGuides.h"

#include "annotate/AnnotationManager.h"
#include "edit/EditCanvas.h"
#include "steps/StepDocExporter.h"
#include "steps/StepDocStore.h"
#include "steps/editor/StepEditorHost.h"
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
#include <QPixmap>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace kivrel {
namespace {

constexpr int kSteps = 100;
constexpr int kWaitLimitMs = 600'000;

// A guide folder of 100 image steps with a few annotations each; the 100
// pictures are copies of one file.
struct Guide {
    QTemporaryDir dir;
    explicit Guide(QSize size, int steps = kSteps)
    {
        const QImage picture
            = bench::desktop4k().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        steps::StepDocument doc;
        doc.title = QStringLiteral("bench");
        const QString first = QStringLiteral("step-001.png");
        steps::StepDocStore::writeImage(dir.path(), first, picture);
        const QString annotations
            = QString::fromUtf8(QJsonDocument(bench::plainShapes(6)).toJson(QJsonDocument::Compact));
        for (int i = 1; i <= steps; ++i) {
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

    // Drops every file of the guide from the page cache; the largest share
    // of a picture still cached afterwards (0 when all are cold, -1 when a
    // file could not be dropped or looked at).
    double makeCold() const
    {
        const QFileInfoList files = QDir(dir.path()).entryInfoList(QDir::Files);
        double worst = 0;
        for (const QFileInfo& file : files) {
            const std::string path = QFile::encodeName(file.absoluteFilePath()).toStdString();
            if (!bench::dropFromPageCache(path))
                return -1;
        }
        for (const QFileInfo& file : files) {
            if (file.suffix() != QLatin1String("png"))
                continue;
            const double share
                = bench::pageCacheShare(QFile::encodeName(file.absoluteFilePath()).toStdString());
            if (share < 0)
                return -1;
            worst = std::max(worst, share);
        }
        return worst;
    }
};

Guide& guideFor(int height)
{
    static Guide full(QSize(1920, 1080));
    static Guide uhd(QSize(3840, 2160));
    return height > 1080 ? uhd : full;
}

// The longest time the event loop was away, from a timer that wants to run
// every millisecond, counted from the watch's making; what the GUI thread
// did in one over 16 ms goes to standard error.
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
    int turnsOver16Ms() const { return m_blocks.blocksOver(); }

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
    return double(bench::statusKb("VmHWM:")) / 1024.0;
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

// What the process pays once whatever it opens (fonts, glyphs, the style
// sheet's first parse): an application that opens a guide has paid it long
// before, so one window is made, shown and painted before anything is timed.
void warmUpOnce()
{
    static const bool done = [] {
        ui::StepEditorWindow window { SettingsConfig() };
        window.resize(1320, 800);
        window.show();
        // A fifth of a second of the event loop: shown and painted.
        bench::waitFor([] { return false; }, 200);
        return true;
    }();
    (void)done;
}

// Notes the first paint of the canvas with a step's picture. The flag is
// set as the paint begins; the waiting loop reads the clock once it sees
// it, after the paint.
struct PaintSpy : QObject {
    ui::EditCanvas* canvas = nullptr;
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!painted && event->type() == QEvent::Paint && canvas && !canvas->document.base.isNull())
            painted = true;
        return false;
    }
};

// A guide of one small step, for the window a reused editor shows before.
Guide& previousGuide()
{
    static Guide small(QSize(640, 360), 1);
    return small;
}

// range(0): the picture height; range(1): 1 to open the guide in the one
// window the application keeps, shown with another guide before (the
// window's making and first paint out of the span), 0 in a new window.
void BM_StepEditorOpenGuide(benchmark::State& state)
{
    Guide& guide = guideFor(int(state.range(0)));
    const bool reused = state.range(1) != 0;
    warmUpOnce();
    double firstPaintMs = 0;
    double builtMs = 0;
    double thumbsMs = 0;
    double stallMs = 0;
    double stallCpuMs = 0;
    double cpuSecondsAll = 0;
    double peakMb = 0;
    double cachedShare = 0;
    int turnsOver16 = 0;
    for (auto _ : state) {
        const double share = guide.makeCold();
        if (share < 0) {
            state.SkipWithError("the guide's pictures could not be dropped from the page cache");
            return;
        }
        cachedShare = std::max(cachedShare, share);
        bench::restartPeakRss();
        PaintSpy spy;
        // The application's step editor host: a new one makes a new window.
        auto host = std::make_unique<StepEditorHost>(StepEditorHost::Hooks());
        if (reused) {
            host->open(previousGuide().dir.path());
            bench::waitFor(
                [&] {
                    ui::StepEditorWindow* window = host->window();
                    return window && window->isVisible() && allThumbs(*window) && !window->isImagePending();
                },
                kWaitLimitMs);
            bench::waitFor([] { return false; }, 200);
            bench::restartPeakRss();
        }
        const double cpuBefore = bench::cpuSeconds();
        double built = 0;
        double painted = 0;
        double thumbs = 0;
        {
            StallWatch watch;
            QElapsedTimer clock;
            clock.start();
            // As the application opens a guide: in a new window, or in the
            // one it keeps, shown with another guide before.
            if (!host->open(guide.dir.path())) {
                state.SkipWithError("the guide did not open");
                return;
            }
            built = clock.nsecsElapsed() / 1e6;
            ui::StepEditorWindow* window = host->window();
            spy.canvas = window->canvas();
            window->canvas()->installEventFilter(&spy);
            const bool paintedInTime = bench::waitFor([&] { return spy.painted; }, kWaitLimitMs);
            painted = clock.nsecsElapsed() / 1e6;
            const bool thumbsInTime = bench::waitFor([&] { return allThumbs(*window); }, kWaitLimitMs);
            thumbs = clock.nsecsElapsed() / 1e6;
            if (!paintedInTime || !thumbsInTime) {
                state.SkipWithError("the first step or the thumbnails did not come within the limit");
                return;
            }
            stallMs = std::max(stallMs, watch.worstMs());
            stallCpuMs = std::max(stallCpuMs, watch.worstCpuMs());
            turnsOver16 = std::max(turnsOver16, watch.turnsOver16Ms());
        }
        cpuSecondsAll = std::max(cpuSecondsAll, bench::cpuSeconds() - cpuBefore);
        peakMb = std::max(peakMb, peakRssMb());
        builtMs = std::max(builtMs, built);
        firstPaintMs = std::max(firstPaintMs, painted);
        thumbsMs = std::max(thumbsMs, thumbs);
        host->window()->canvas()->removeEventFilter(&spy);
        host.reset();
    }
    // The worst of the iterations, each from the request.
    state.counters["first_step_painted_ms"] = firstPaintMs;
    state.counters["window_made_ms"] = builtMs;
    state.counters["all_thumbnails_ms"] = thumbsMs;
    state.counters["gui_blocked_max_ms"] = stallMs;
    state.counters["gui_turn_cpu_max_ms"] = stallCpuMs;
    state.counters["gui_turns_over_16ms"] = turnsOver16;
    // Processor time of the whole process from the request to the last
    // thumbnail: divided by 4, the least time 4 dedicated cores would take.
    state.counters["open_cpu_s"] = cpuSecondsAll;
    state.counters["peak_rss_mb"] = peakMb;
    state.counters["pictures_cached_before"] = cachedShare;
    state.counters["render_threads"] = ui::StepThumbnailer().maxThreads();
}
BENCHMARK(BM_StepEditorOpenGuide)
    ->ArgNames({ "height", "reused" })
    ->ArgsProduct({ { 1080, 2160 }, { 0, 1 } })
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// The anchor: the whole guide's thumbnails on the GUI thread, one per tick
// of a single-shot timer 8 ms apart (the first at once), each a decode of
// the cold file, the step rendered with its annotations and smoothly scaled
// to 240 px wide, as a pixmap of ratio 2.
void BM_StepEditorAnchorGuiQueue(benchmark::State& state)
{
    Guide& guide = guideFor(int(state.range(0)));
    warmUpOnce();
    steps::StepDocument doc;
    steps::StepDocStore::load(guide.dir.path(), &doc);
    double renderMs = 0;
    double longestMs = 0;
    double totalMs = 0;
    double stallMs = 0;
    int rendered = 0;
    for (auto _ : state) {
        if (guide.makeCold() < 0) {
            state.SkipWithError("the guide's pictures could not be dropped from the page cache");
            return;
        }
        int next = 0;
        QTimer tick;
        tick.setSingleShot(true);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const steps::Step& step = doc.steps.at(next++);
            QElapsedTimer clock;
            clock.start();
            const QImage image = ui::StepThumbnailer::paintReady(
                steps::StepDocStore::readImage(guide.dir.path(), step.image));
            const QImage full = steps::StepDocExporter::renderStep(image, step.ann, step.seq);
            QPixmap thumb = QPixmap::fromImage(full.scaledToWidth(240, Qt::SmoothTransformation));
            thumb.setDevicePixelRatio(2.0);
            benchmark::DoNotOptimize(thumb);
            const double ms = clock.nsecsElapsed() / 1e6;
            renderMs += ms;
            longestMs = std::max(longestMs, ms);
            ++rendered;
            if (next < doc.steps.size())
                tick.start(8);
        });
        StallWatch watch;
        QElapsedTimer clock;
        clock.start();
        tick.start(0);
        bench::waitFor([&] { return next >= doc.steps.size() && !tick.isActive(); }, kWaitLimitMs);
        totalMs = std::max(totalMs, clock.nsecsElapsed() / 1e6);
        stallMs = std::max(stallMs, watch.worstMs());
    }
    state.counters["render_mean_ms"] = rendered > 0 ? renderMs / rendered : 0;
    state.counters["render_max_ms"] = longestMs;
    state.counters["gui_blocked_max_ms"] = stallMs;
    state.counters["all_thumbnails_ms"] = totalMs;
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
