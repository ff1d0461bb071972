// The history viewer on 4K screenshots with 20 annotations each: opening
// one from the grid, and stepping through 200 of them with the Right key at
// 30 a second. Per key: when the viewer first shows the new record (its
// thumbnail), when the full image arrives, and how long the GUI thread was
// held at most (the longest gap of a timer that wants to run every
// millisecond). Renders of records stepped past may be dropped; how many
// full images were shown is counted. Anchor: the store's own render of the
// same record (renderHistoryOutput), in the same program.

#include "DesktopScene.h"
#include "history/CaptureHistory.h"
#include "history/HistoryOutput.h"
#include "history/browser/HistoryGrid.h"
#include "history/browser/HistoryModel.h"
#include "history/browser/HistoryWindow.h"
#include "history/browser/ZoomView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace kivrel;

namespace {

constexpr int kRecords = 200;
constexpr double kStepMs = 1000.0 / 30.0;

// 200 records of one 4K picture (copied, each its own file) with 20 shapes.
struct Viewer {
    Viewer()
    {
        const QImage image = bench::desktop4k();
        QDir().mkpath(root());
        const QString first = QDir(root()).filePath(QStringLiteral("1.png"));
        image.save(first, "PNG");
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
    }

    QString root() const { return dir.filePath(QStringLiteral("history")); }

    QTemporaryDir dir;
    CaptureHistory history { dir.filePath(QStringLiteral("history")) };
    std::unique_ptr<ui::HistoryWindow> window;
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

// The longest time the event loop was away, from a timer that wants to run
// every millisecond.
class StallWatch {
public:
    StallWatch()
    {
        m_timer.setInterval(1);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const double now = m_clock.nsecsElapsed() / 1e6;
            m_worstMs = std::max(m_worstMs, now - m_lastMs);
            m_lastMs = now;
        });
        m_clock.start();
        m_timer.start();
    }
    double worstMs() const { return m_worstMs; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_lastMs = 0;
    double m_worstMs = 0;
};

ui::ZoomView* zoomOf(const Viewer& v)
{
    return static_cast<ui::ZoomView*>(v.window->findChild<QWidget*>(QStringLiteral("historyPreview")));
}

bool fullImage(const ui::ZoomView* zoom)
{
    return zoom->image().width() >= 3840;
}

} // namespace

// The anchor: the store's render of one such record.
static void BM_ViewerAnchorRenderOutput(benchmark::State& state)
{
    Viewer& v = viewer();
    const HistoryRecord record = v.history.loadAll().first();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderHistoryOutput(v.history, record));
}
BENCHMARK(BM_ViewerAnchorRenderOutput)->Unit(benchmark::kMillisecond);

// From the grid to the full image of one record, the way a click opens it.
static void BM_ViewerOpenFromGrid(benchmark::State& state)
{
    Viewer& v = viewer();
    ui::ZoomView* zoom = zoomOf(v);
    double thumbMs = 0;
    double blockedMs = 0;
    for (auto _ : state) {
        v.window->closeViewer();
        QApplication::processEvents();
        StallWatch watch;
        QElapsedTimer clock;
        clock.start();
        const QModelIndex index = v.window->model()->index(v.window->model()->rowOfId(1));
        v.window->grid()->openIndex(index);
        double shownMs = -1;
        while (!fullImage(zoom) && clock.elapsed() < 60000) {
            if (shownMs < 0 && !zoom->image().isNull())
                shownMs = clock.nsecsElapsed() / 1e6;
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        thumbMs = std::max(thumbMs, shownMs < 0 ? clock.nsecsElapsed() / 1e6 : shownMs);
        // A render on the GUI thread shows as the gap before the next tick.
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        blockedMs = std::max(blockedMs, watch.worstMs());
    }
    state.counters["first_picture_ms"] = thumbMs;
    state.counters["gui_blocked_max_ms"] = blockedMs;
}
BENCHMARK(BM_ViewerOpenFromGrid)->Iterations(5)->Unit(benchmark::kMillisecond);

// Right pressed 199 times at 30 a second from the first record.
static void BM_ViewerStepAt30PerSecond(benchmark::State& state)
{
    Viewer& v = viewer();
    ui::ZoomView* zoom = zoomOf(v);
    double worstFirstMs = 0;
    double lastFullMs = 0;
    double blockedMs = 0;
    int fullShown = 0;
    // Keys whose record showed no picture within one 16-ms frame.
    int lateKeys = 0;
    for (auto _ : state) {
        v.window->openViewer(1);
        QElapsedTimer settle;
        settle.start();
        while (!fullImage(zoom) && settle.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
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
            const qint64 before = zoom->image().cacheKey();
            const double sentMs = clock.nsecsElapsed() / 1e6;
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QApplication::sendEvent(v.window.get(), &key);
            // The key's own handling holds the GUI thread too.
            blockedMs = std::max(blockedMs, clock.nsecsElapsed() / 1e6 - sentMs);
            double firstMs = -1;
            bool full = false;
            do {
                const bool changed = !zoom->image().isNull() && zoom->image().cacheKey() != before;
                if (firstMs < 0 && changed)
                    firstMs = clock.nsecsElapsed() / 1e6 - sentMs;
                if (!full && changed && fullImage(zoom)) {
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
                while (!fullImage(zoom) && clock.elapsed() < 120000)
                    QApplication::processEvents(QEventLoop::AllEvents, 1);
                lastFullMs = clock.nsecsElapsed() / 1e6 - sentMs;
            }
        }
        blockedMs = std::max(blockedMs, watch.worstMs());
    }
    state.counters["first_picture_worst_ms"] = worstFirstMs;
    state.counters["last_full_image_ms"] = lastFullMs;
    state.counters["gui_blocked_max_ms"] = blockedMs;
    state.counters["keys_late_over_16ms"] = double(lateKeys) / double(state.iterations());
    state.counters["full_images_shown"] = double(fullShown) / double(state.iterations());
}
BENCHMARK(BM_ViewerStepAt30PerSecond)->Iterations(1)->Unit(benchmark::kMillisecond);
