// The history viewer on 200 screenshots of 3840 x 2160 with 20 annotations
// each (every record its own picture file): opening one from the grid, cold
// and after the pointer rested on its tile, and stepping through all 200
// with the Right key at 30 a second. Measured per open or key: when the
// viewer first shows the record (its thumbnail painted), when the full
// image is up, and how long the GUI thread was held at most (the longest
// gap of a timer that wants to run every millisecond, and the key's own
// handling), split into the GUI thread's own work and its wait for a
// processor. Renders of records stepped past may be dropped; how many full
// images were shown is counted. Anchor: the store's own render of the same
// record (renderHistoryOutput), in the same program.

#include "CpuTime.h"
#include "annotate/ParallelBands.h"
#include "DesktopScene.h"
#include "GuiBlockWatch.h"
#include "history/CaptureHistory.h"
#include "history/HistoryOutput.h"
#include "history/ImageShrink.h"
#include "history/browser/HistoryGrid.h"
#include "history/browser/HistoryModel.h"
#include "history/browser/HistoryWindow.h"
#include "history/browser/ZoomView.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace kivrel;

namespace {

constexpr int kRecords = 200;
constexpr double kStepMs = 1000.0 / 30.0;

// The shared 4K desktop with what real screens add and compress worse:
// windows full of text in a real font, a photograph-like area of smooth
// shades with grain, and anti-aliased lines of a chart. Its PNG file is a
// few megabytes, as a user's 4K screenshot is, where the plain desktop's is
// tens of kilobytes.
QImage screenLikePicture()
{
    QImage image = bench::desktop4k();
    image.setDevicePixelRatio(1.0);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRandomGenerator random(11);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(26);
    p.setFont(font);
    const QString words = QStringLiteral(
        "revenue quarter report 报告 数据 build release notes window editor terminal commit merge "
        "schedule meeting budget forecast 季度 收入 settings history screenshot capture export ");
    const QRect windows[] = { { 60, 80, 1700, 1300 }, { 1900, 60, 1850, 900 }, { 2000, 1100, 1700, 1000 } };
    for (const QRect& window : windows) {
        p.fillRect(window, QColor(252, 252, 253));
        p.setPen(QColor(40, 42, 48));
        for (int y = window.top() + 40; y < window.bottom() - 20; y += 36) {
            const int from = int(random.bounded(words.size() / 2));
            p.drawText(QPoint(window.left() + 24, y), words.mid(from) + words.left(from));
        }
    }
    // A photograph: smooth shades scaled up from a few random pixels, with
    // grain on top.
    QImage shades(24, 16, QImage::Format_RGB32);
    for (int y = 0; y < shades.height(); ++y) {
        for (int x = 0; x < shades.width(); ++x)
            shades.setPixel(
                x, y, qRgb(int(random.bounded(256)), int(random.bounded(256)), int(random.bounded(256))));
    }
    const QRect photo(200, 1450, 1500, 650);
    QImage grainy = shades.scaled(photo.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int y = 0; y < grainy.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grainy.scanLine(y));
        for (int x = 0; x < grainy.width(); ++x) {
            const int grain = int(random.bounded(13)) - 6;
            line[x] = qRgb(std::clamp(qRed(line[x]) + grain, 0, 255),
                std::clamp(qGreen(line[x]) + grain, 0, 255), std::clamp(qBlue(line[x]) + grain, 0, 255));
        }
    }
    p.drawImage(photo.topLeft(), grainy);
    QPainterPath chart;
    chart.moveTo(2050, 2000);
    for (int x = 2050; x < 3650; x += 8)
        chart.lineTo(x, 1500 + 300 * std::sin(x / 90.0) + int(random.bounded(40)));
    p.setPen(QPen(QColor(10, 132, 255), 3));
    p.drawPath(chart);
    p.end();
    image.setDevicePixelRatio(2.0);
    return image;
}

// 200 records of one 4K picture (copied, each its own file) with 20 shapes,
// their text already recognised (recognition is measured on its own).
struct Viewer {
    Viewer()
    {
        const QImage image = screenLikePicture();
        QDir().mkpath(root());
        const QString first = QDir(root()).filePath(QStringLiteral("1.png"));
        image.save(first, "PNG");
        pictureFileBytes = QFileInfo(first).size();
        const QString shapes
            = QString::fromUtf8(QJsonDocument(bench::plainShapes(20)).toJson(QJsonDocument::Compact));
        QList<HistoryRecord> records;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (int i = 0; i < kRecords; ++i) {
            HistoryRecord r;
            r.id = i + 1;
            r.createdAt = QDateTime::fromMSecsSinceEpoch(now - qint64(i) * 60000);
            r.modifiedAt = r.createdAt.toMSecsSinceEpoch();
            r.imageFile = QStringLiteral("%1.png").arg(r.id);
            if (i > 0)
                QFile::copy(first, QDir(root()).filePath(r.imageFile));
            r.sourceW = 3840;
            r.sourceH = 2160;
            r.dpr = 2.0;
            r.rect = QRectF(0, 0, 1920, 1080);
            r.annotations = shapes;
            r.outW = 3840;
            r.outH = 2160;
            r.ocrState = QStringLiteral("done");
            r.ocrText = QStringLiteral("Quarterly revenue 报告 数据");
            r.uuid = QStringLiteral("%1-1111-4222-8333-444455556666").arg(i, 8, 10, QLatin1Char('0'));
            records << r;
        }
        history.writeIndex(records);
        // Thumbnails exist as the store makes them.
        const QImage output = renderHistoryOutput(history, records.first());
        for (const HistoryRecord& r : records)
            history.saveThumbnail(r, output.scaled(360, 203, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        window = std::make_unique<ui::HistoryWindow>(root(), ui::Theme::light());
        window->resize(1400, 900);
        window->show();
        for (int i = 0; i < 100 && !window->windowHandle()->isExposed(); ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        zoom = window->findChild<ui::ZoomView*>(QStringLiteral("historyPreview"));
        // Each paint of the picture noted: what the user sees is what was
        // painted, not what was handed to the view.
        clock.start();
        zoom->onPainted = [this, before = zoom->onPainted] {
            paintedKey = zoom->image().isNull() ? 0 : zoom->image().cacheKey();
            paintedAtMs = clock.nsecsElapsed() / 1e6;
            if (before)
                before();
        };
        // A second passes before the first click, as it does while the
        // user looks for a record.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 1000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    QString root() const { return dir.filePath(QStringLiteral("history")); }

    // Opens the record of `id` the way a click on its tile does.
    void click(qint64 id) const
    {
        window->grid()->openIndex(window->model()->index(window->model()->rowOfId(id)));
    }

    bool full() const { return zoom->image().width() >= 3840; }

    // Runs the event loop until a picture other than `shownKey` (0: any) is
    // painted, and gives the time of that paint on `clock` (-1 after 60 s).
    double waitForPaintOtherThan(qint64 shownKey) const
    {
        QElapsedTimer guard;
        guard.start();
        while ((paintedKey == 0 || paintedKey == shownKey) && guard.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        return paintedKey == 0 || paintedKey == shownKey ? -1 : paintedAtMs;
    }

    // Runs the event loop until the full image is up (false after 60 s).
    bool waitForFull() const
    {
        QElapsedTimer clock;
        clock.start();
        while (!full() && clock.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        return full();
    }

    void back() const
    {
        window->closeViewer();
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    CaptureHistory history { dir.filePath(QStringLiteral("history")) };
    std::unique_ptr<ui::HistoryWindow> window;
    ui::ZoomView* zoom = nullptr;
    qint64 pictureFileBytes = 0;
    // The picture of the last paint (its cache key, 0 for none) and when it
    // was painted, in ms on `clock`.
    QElapsedTimer clock;
    qint64 paintedKey = 0;
    double paintedAtMs = 0;
};

Viewer& viewer()
{
    static Viewer* instance = [] {
        auto* created = new Viewer;
        qAddPostRoutine([] { QDir(viewer().dir.path()).removeRecursively(); });
        return created;
    }();
    return *instance;
}

// One time the event loop was away: how long, how long the GUI thread itself
// worked in it and how long it waited for a processor (the rest it slept, on
// the X server or a lock).
struct Stall {
    double ms = 0;
    double ownWorkMs = 0;
    double waitingMs = 0;
    // Times the event loop was away over 16 ms.
    int over16Ms = 0;

    void keepLonger(const Stall& other)
    {
        const int over = over16Ms + other.over16Ms;
        if (other.ms > ms)
            *this = other;
        over16Ms = over;
    }
    void report(benchmark::State& state) const
    {
        state.counters["gui_blocked_over_16ms"] = over16Ms;
        state.counters["gui_blocked_max_ms"] = ms;
        state.counters["gui_blocked_max_own_work_ms"] = ownWorkMs;
        state.counters["gui_blocked_max_waiting_cpu_ms"] = waitingMs;
    }
};

// The longest time the event loop was away, from a timer that wants to run
// every millisecond. What the GUI thread was doing in a time over 16 ms is
// written to standard error (GuiBlockWatch).
class StallWatch {
public:
    StallWatch()
    {
        m_timer.setInterval(1);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_clock.start();
        m_last = now();
        m_timer.start();
    }
    Stall worst() const
    {
        Stall worst = m_worst;
        worst.over16Ms = m_blocks.blocksOver();
        return worst;
    }

private:
    // The wall clock, the thread's processor time and its wait for one.
    Stall now() const
    {
        return { m_clock.nsecsElapsed() / 1e6, bench::threadCpuMs(), bench::threadRunQueueMs() };
    }
    void tick()
    {
        const Stall at = now();
        const Stall gap { at.ms - m_last.ms, at.ownWorkMs - m_last.ownWorkMs,
            at.waitingMs - m_last.waitingMs };
        m_blocks.turnDone(gap.ownWorkMs, gap.waitingMs);
        m_worst.keepLonger(gap);
        m_last = at;
    }

    bench::GuiBlockWatch m_blocks;
    QTimer m_timer;
    QElapsedTimer m_clock;
    Stall m_last;
    Stall m_worst;
};

// Records opened from here on are ones no render was kept of.
int g_nextRecord = 1;

qint64 freshRecord()
{
    const qint64 id = g_nextRecord;
    g_nextRecord = g_nextRecord % kRecords + 1;
    return id;
}

// The pointer is on a tile this long before it goes on to the next, when it
// crosses tiles: too short for the tile to be rendered ahead.
constexpr int kTileCrossMs = 40;

// Runs the event loop for `ms`.
void runEventsFor(int ms)
{
    QElapsedTimer rest;
    rest.start();
    while (rest.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// One open from the grid; with `restMs` the pointer first rests that long
// on the tile, as it does before a click; with `tilesCrossed` it first
// crosses that many tiles to the tile's left (each one lit as the pointer
// passes) and is on the tile itself for as short a time before the click.
void openFromGrid(benchmark::State& state, int restMs, int tilesCrossed = 0)
{
    Viewer& v = viewer();
    double thumbMs = 0, fullMs = 0, fullTotalMs = 0;
    Stall blocked;
    for (auto _ : state) {
        state.PauseTiming();
        v.back();
        const qint64 id = freshRecord();
        if (restMs > 0 || tilesCrossed > 0) {
            const int row = v.window->model()->rowOfId(id);
            const QModelIndex index = v.window->model()->index(row);
            v.window->grid()->scrollTo(index);
            QApplication::processEvents();
            for (int crossed = tilesCrossed; crossed >= 0; --crossed) {
                const QModelIndex passed = v.window->model()->index(std::max(0, row - crossed));
                const QRect tile = v.window->grid()->visualRect(passed);
                QCursor::setPos(v.window->grid()->viewport()->mapToGlobal(tile.center()));
                runEventsFor(crossed > 0 || restMs == 0 ? kTileCrossMs : restMs);
            }
        }
        StallWatch watch;
        state.ResumeTiming();
        const double clickMs = v.clock.nsecsElapsed() / 1e6;
        v.paintedKey = 0;
        v.click(id);
        v.zoom->repaint();
        const double paintedMs = v.waitForPaintOtherThan(0);
        if (paintedMs < 0)
            state.SkipWithError("the picture was never painted");
        thumbMs = std::max(thumbMs, paintedMs - clickMs);
        if (!v.waitForFull())
            state.SkipWithError("the full image never arrived");
        const double doneMs = v.clock.nsecsElapsed() / 1e6 - clickMs;
        fullMs = std::max(fullMs, doneMs);
        fullTotalMs += doneMs;
        // A render applied on the GUI thread shows as the gap before the
        // next tick.
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        blocked.keepLonger(watch.worst());
    }
    QCursor::setPos(0, 0);
    v.back();
    state.counters["first_picture_worst_ms"] = thumbMs;
    state.counters["full_image_worst_ms"] = fullMs;
    state.counters["full_image_mean_ms"] = fullTotalMs / double(state.iterations());
    blocked.report(state);
}

} // namespace

// The anchor: the store's render of one such record, on this thread.
static void BM_ViewerAnchorRenderOutput(benchmark::State& state)
{
    Viewer& v = viewer();
    const HistoryRecord record = v.history.loadAll().first();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderHistoryOutput(v.history, record));
    state.counters["picture_file_kb"] = double(v.pictureFileBytes) / 1024.0;
}
BENCHMARK(BM_ViewerAnchorRenderOutput)->Unit(benchmark::kMillisecond);

// A click on a tile the pointer just reached: the thumbnail painted (goal:
// within one 16 ms frame), then the full image (goal: 150 ms).
static void BM_ViewerOpenFromGrid(benchmark::State& state)
{
    openFromGrid(state, 0);
}
BENCHMARK(BM_ViewerOpenFromGrid)->Iterations(8)->Unit(benchmark::kMillisecond);

// The same after the pointer rested 300 ms on the tile, which renders it
// ahead.
static void BM_ViewerOpenFromGridAfterRest(benchmark::State& state)
{
    openFromGrid(state, 300);
}
BENCHMARK(BM_ViewerOpenFromGridAfterRest)->Iterations(8)->Unit(benchmark::kMillisecond);

// A click on a tile the pointer reached across four others, each lit as it
// passed: the click's paint follows theirs.
static void BM_ViewerOpenFromGridAcrossTiles(benchmark::State& state)
{
    openFromGrid(state, 0, 4);
}
BENCHMARK(BM_ViewerOpenFromGridAcrossTiles)->Iterations(8)->Unit(benchmark::kMillisecond);

// Right pressed 199 times at 30 a second from the first record.
static void BM_ViewerStepAt30PerSecond(benchmark::State& state)
{
    Viewer& v = viewer();
    double worstFirstMs = 0, longestKeyMs = 0, keyTotalMs = 0, lastFullMs = 0;
    Stall blocked;
    int fullShown = 0;
    // Keys whose record showed no picture within one 16-ms frame.
    int lateKeys = 0;
    for (auto _ : state) {
        v.back();
        v.window->openViewer(v.window->allRecords().first().id);
        v.waitForFull();
        StallWatch watch;
        QElapsedTimer clock;
        clock.start();
        for (int step = 1; step < kRecords; ++step) {
            // At least one turn of the event loop per key, also when the
            // viewer has fallen behind the keys.
            const double keyAt = step * kStepMs;
            do
                QApplication::processEvents(QEventLoop::AllEvents, 1);
            while (clock.nsecsElapsed() / 1e6 < keyAt);
            const qint64 before = v.zoom->image().cacheKey();
            const qint64 paintedBefore = v.paintedKey;
            const double sentMs = clock.nsecsElapsed() / 1e6;
            const double sentOnViewerClockMs = v.clock.nsecsElapsed() / 1e6;
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QApplication::sendEvent(v.window.get(), &key);
            v.zoom->repaint();
            // The key's own handling and paint hold the GUI thread too.
            longestKeyMs = std::max(longestKeyMs, clock.nsecsElapsed() / 1e6 - sentMs);
            keyTotalMs += clock.nsecsElapsed() / 1e6 - sentMs;
            double firstMs = -1;
            bool full = false;
            do {
                const bool changed = !v.zoom->image().isNull() && v.zoom->image().cacheKey() != before;
                // The next record's picture painted.
                if (firstMs < 0 && v.paintedKey != 0 && v.paintedKey != paintedBefore)
                    firstMs = v.paintedAtMs - sentOnViewerClockMs;
                if (!full && changed && v.full()) {
                    full = true;
                    ++fullShown;
                }
                if (step == kRecords - 1 && full)
                    break;
                QApplication::processEvents(QEventLoop::AllEvents, 1);
            } while (clock.nsecsElapsed() / 1e6 < sentMs + kStepMs);
            worstFirstMs = std::max(worstFirstMs, firstMs < 0 ? kStepMs : firstMs);
            if (firstMs < 0 || firstMs > 16.0)
                ++lateKeys;
            if (step == kRecords - 1) {
                v.waitForFull();
                lastFullMs = clock.nsecsElapsed() / 1e6 - sentMs;
            }
        }
        blocked.keepLonger(watch.worst());
    }
    v.back();
    state.counters["first_picture_worst_ms"] = worstFirstMs;
    state.counters["key_with_paint_worst_ms"] = longestKeyMs;
    state.counters["key_with_paint_mean_ms"] = keyTotalMs / ((kRecords - 1) * double(state.iterations()));
    state.counters["last_full_image_ms"] = lastFullMs;
    blocked.report(state);
    state.counters["keys_late_over_16ms"] = double(lateKeys) / double(state.iterations());
    state.counters["full_images_shown"] = double(fullShown) / double(state.iterations());
}
BENCHMARK(BM_ViewerStepAt30PerSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

// The render's preview: the record's full image shrunk to the size the
// viewer paints it at, on one thread as on two processors (the render
// leaves one to the GUI thread). Run last: the viewer it opens keeps a
// render, which the opens measured above must not find.
static void BM_ViewerPreviewShrink(benchmark::State& state)
{
    Viewer& v = viewer();
    const HistoryRecord record = v.history.loadAll().first();
    QImage full = renderHistoryOutput(v.history, record);
    full.setDevicePixelRatio(1.0);
    // The size the open viewer paints it at.
    v.window->openViewer(record.id);
    v.waitForFull();
    const QSize fitted = v.zoom->fittedPixels(full.size());
    v.back();
    const BandThreadLimit oneThread(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(shrinkImage(full, fitted));
    state.counters["preview_width"] = fitted.width();
}
BENCHMARK(BM_ViewerPreviewShrink)->Unit(benchmark::kMillisecond);
