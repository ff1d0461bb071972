// The history window on 10,000 records like users' own (with recognised
// text): a reload with one record changed, a reload of an unchanged store,
// a search keystroke, select-all followed by a reload, one scrolled frame
// per layout, and the thumbnails of the first screen and of the last one
// after a fast scroll. The store's own index load runs beside them as the
// anchor.

#include "CpuTime.h"
#include "HistoryFixture.h"
#include "history/CaptureHistory.h"
#include "history/browser/HistoryDelegate.h"
#include "history/browser/HistoryGrid.h"
#include "history/browser/HistoryModel.h"
#include "history/browser/HistoryWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QWindow>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

using namespace kivrel;
using kivrel::bench::percentile;
using kivrel::bench::realisticRecords;
using kivrel::bench::threadCpuMs;
using kivrel::bench::touch;

namespace {

constexpr int kRecords = 10000;

// One history folder and one window for every benchmark of this program.
struct Browser {
    Browser()
    {
        QList<HistoryRecord> records = realisticRecords(kRecords);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (int i = 0; i < records.size(); ++i) {
            HistoryRecord& r = records[i];
            // Spread over a year, newest first, with some media among them.
            r.createdAt = QDateTime::fromMSecsSinceEpoch(now - qint64(i) * 3153600);
            r.modifiedAt = r.createdAt.toMSecsSinceEpoch();
            if (i % 11 == 0) {
                r.kind = QStringLiteral("video");
                r.durationMs = 42000;
            }
            r.favorite = i % 13 == 0;
            if (i % 3 == 0)
                r.outW = 1080 + (i % 5) * 300;
        }
        history.writeIndex(records);
        window = std::make_unique<ui::HistoryWindow>(root(), ui::Theme::light());
        window->resize(1400, 900);
        window->show();
        for (int i = 0; i < 50 && !window->windowHandle()->isExposed(); ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // Thumbnails as they are once loaded: painting is what is measured.
        QPixmap thumb(360, 203);
        thumb.fill(QColor(90, 140, 200));
        for (const HistoryRecord& r : records)
            window->model()->thumbs.insert(r.id, thumb);
        window->model()->pendingThumbs.clear();
    }

    QString root() const { return dir.filePath(QStringLiteral("history")); }

    // Rewrites the index with one record changed, so a reload has work.
    void changeOne()
    {
        const CaptureHistory h(root());
        h.update(h.loadAll().first().id, [this](HistoryRecord& r) { r.note = QString::number(++serial); });
    }

    QTemporaryDir dir;
    CaptureHistory history { dir.filePath(QStringLiteral("history")) };
    std::unique_ptr<ui::HistoryWindow> window;
    int serial = 0;
};

// Made on first use and never destroyed: its window must not outlive the
// application object, which goes before function statics would. Its folder
// is removed when the application ends.
Browser& browser()
{
    static Browser* instance = [] {
        auto* created = new Browser;
        qAddPostRoutine([] { QDir(browser().dir.path()).removeRecursively(); });
        return created;
    }();
    return *instance;
}

} // namespace

static void BM_BrowserAnchorIndexLoad(benchmark::State& state)
{
    const CaptureHistory& history = browser().history;
    qint64 stamp = 1000000;
    for (auto _ : state) {
        state.PauseTiming();
        touch(history.indexPath(), ++stamp);
        state.ResumeTiming();
        benchmark::DoNotOptimize(history.readIndex());
    }
}
BENCHMARK(BM_BrowserAnchorIndexLoad)->Unit(benchmark::kMillisecond);

// Load, sidebar, counts, filter, model and justified rows.
static void BM_BrowserReloadChanged(benchmark::State& state)
{
    Browser& b = browser();
    b.window->setLayoutMode(ui::HistoryJustifiedLayout);
    for (auto _ : state) {
        state.PauseTiming();
        b.changeOne();
        state.ResumeTiming();
        b.window->reload();
    }
}
BENCHMARK(BM_BrowserReloadChanged)->Unit(benchmark::kMillisecond);

// A write that changed nothing the window shows (the index read again).
static void BM_BrowserReloadUnchanged(benchmark::State& state)
{
    Browser& b = browser();
    qint64 stamp = 2000000;
    for (auto _ : state) {
        state.PauseTiming();
        touch(b.history.indexPath(), ++stamp);
        state.ResumeTiming();
        b.window->reload();
    }
}
BENCHMARK(BM_BrowserReloadUnchanged)->Unit(benchmark::kMillisecond);

// One keystroke of a search that matches recognised text.
static void BM_BrowserSearchKeystroke(benchmark::State& state)
{
    Browser& b = browser();
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        b.window->setSearchText(
            longer ? QStringLiteral("quarterly revenu") : QStringLiteral("quarterly reven"));
    }
    b.window->setSearchText(QString());
}
BENCHMARK(BM_BrowserSearchKeystroke)->Unit(benchmark::kMillisecond);

// Everything selected, then a store write reloads the window.
static void BM_BrowserSelectAllReload(benchmark::State& state)
{
    Browser& b = browser();
    b.window->grid()->selectAll();
    for (auto _ : state) {
        state.PauseTiming();
        b.changeOne();
        state.ResumeTiming();
        b.window->reload();
    }
    state.counters["selected"] = double(b.window->selectedIds().size());
    b.window->grid()->clearSelection();
}
BENCHMARK(BM_BrowserSelectAllReload)->Unit(benchmark::kMillisecond);

// One frame while scrolling: the scroll step and the repaint of the
// visible tiles, per layout (0 grid, 1 justified, 2 list). Besides the
// mean, the 95th percentile of the frames (p95_ms wall, p95_cpu_ms on the
// GUI thread's processor clock, which a busy machine inflates less).
static void BM_BrowserScrollFrame(benchmark::State& state)
{
    Browser& b = browser();
    b.window->setLayoutMode(qint32(state.range(0)));
    QApplication::processEvents();
    QScrollBar* bar = b.window->grid()->verticalScrollBar();
    bar->setValue(0);
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const double cpuBefore = threadCpuMs();
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + 120);
        b.window->grid()->viewport()->repaint();
        cpuMs.push_back(threadCpuMs() - cpuBefore);
        wallMs.push_back(clock.nsecsElapsed() / 1e6);
    }
    state.counters["p95_ms"] = percentile(wallMs, 0.95);
    state.counters["p95_cpu_ms"] = percentile(cpuMs, 0.95);
    state.counters["mean_cpu_ms"]
        = cpuMs.empty() ? 0.0 : std::accumulate(cpuMs.cbegin(), cpuMs.cend(), 0.0) / double(cpuMs.size());
}
BENCHMARK(BM_BrowserScrollFrame)->Arg(0)->Arg(1)->Arg(2)->MinTime(2.0)->Unit(benchmark::kMillisecond);

namespace {

// Writes a thumbnail file for every record once, so thumbnails are read from
// real JPEG files.
void writeThumbnailFiles(Browser& b)
{
    static const bool written = [&b] {
        QImage thumb(360, 203, QImage::Format_RGB32);
        thumb.fill(QColor(90, 140, 200));
        for (const HistoryRecord& r : b.window->model()->records)
            b.history.saveThumbnail(r, thumb);
        return true;
    }();
    Q_UNUSED(written)
}

// The window in the grid layout, with a thumbnail file for every record.
ui::HistoryGrid* gridWithThumbnailFiles(Browser& b)
{
    writeThumbnailFiles(b);
    b.window->setLayoutMode(ui::HistoryGridLayout);
    QApplication::processEvents();
    return b.window->grid();
}

// Milliseconds from now until every tile on the grid's screen shows its
// thumbnail (a minute at most).
double msUntilScreenShown(ui::HistoryGrid* grid, ui::HistoryModel* model)
{
    QElapsedTimer clock;
    clock.start();
    QList<qint64> visible;
    const QRect view = grid->viewport()->rect();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row);
        if (model->recordAtRow(row) && grid->visualRect(index).intersects(view))
            visible << model->recordAtRow(row)->id;
    }
    const auto allShown = [&] {
        return std::all_of(
            visible.cbegin(), visible.cend(), [model](qint64 id) { return model->thumbs.contains(id); });
    };
    while (!allShown() && clock.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return clock.nsecsElapsed() / 1e6;
}

// Empties the thumbnail cache once no job runs any more.
void forgetThumbnails(ui::HistoryModel* model)
{
    ui::HistoryModel::thumbnailPool()->waitForDone();
    QApplication::processEvents();
    model->thumbs.clear();
    model->pendingThumbs.clear();
}

} // namespace

// Thumbnails after a fast scroll: the cache emptied, the grid scrolled from
// top to bottom in 60 repainted steps (each step asks for the tiles it
// shows), then the time until every tile of the last screen shows its
// thumbnail, read from real JPEG files. Goal: within 300 ms; the jobs of
// tiles scrolled past run after those on screen, or not at all.
static void BM_BrowserThumbsAfterFastScroll(benchmark::State& state)
{
    ui::HistoryModel* model = browser().window->model();
    ui::HistoryGrid* grid = gridWithThumbnailFiles(browser());
    QScrollBar* bar = grid->verticalScrollBar();
    const qint64 skippedBefore = ui::HistoryModel::thumbnailJobsSkipped();
    double worstMs = 0;
    for (auto _ : state) {
        forgetThumbnails(model);
        bar->setValue(0);
        for (int step = 1; step <= 60; ++step) {
            bar->setValue(bar->maximum() * step / 60);
            grid->viewport()->repaint();
        }
        worstMs = std::max(worstMs, msUntilScreenShown(grid, model));
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["skipped"] = double(ui::HistoryModel::thumbnailJobsSkipped() - skippedBefore);
    ui::HistoryModel::thumbnailPool()->waitForDone();
    QApplication::processEvents();
}
BENCHMARK(BM_BrowserThumbsAfterFastScroll)->Iterations(5)->Unit(benchmark::kMillisecond);

// The first screen's thumbnails, warm: the cache emptied (the files were read
// before, as after a reopen of the window), the grid at the top, then the
// time until every tile on the screen shows its thumbnail. Goal: 150 ms.
static void BM_BrowserFirstScreenWarm(benchmark::State& state)
{
    ui::HistoryModel* model = browser().window->model();
    ui::HistoryGrid* grid = gridWithThumbnailFiles(browser());
    double worstMs = 0;
    for (auto _ : state) {
        forgetThumbnails(model);
        grid->verticalScrollBar()->setValue(0);
        grid->viewport()->repaint();
        worstMs = std::max(worstMs, msUntilScreenShown(grid, model));
    }
    state.counters["worst_ms"] = worstMs;
    forgetThumbnails(model);
}
BENCHMARK(BM_BrowserFirstScreenWarm)->Iterations(10)->Unit(benchmark::kMillisecond);
