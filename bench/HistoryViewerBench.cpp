// The history viewer on 200 screenshots of 3840 x 2160 with 20 annotations
// each: opening one from the grid (thumbnail on screen, then the full
// render), and stepping through all 200 at 30 records a second while
// renders of records already passed are dropped. The store's own render of
// one such record runs beside them as the anchor.

#include "history/CaptureHistory.h"
#include "history/HistoryOutput.h"
#include "history/browser/HistoryWindow.h"
#include "history/browser/ZoomView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace kivrel;

namespace {

constexpr int kRecords = 200;
constexpr QSize kShot(3840, 2160);

// A screen-like picture: window frames, text lines and a few photos' worth
// of gradients, so that PNG decoding has real work.
QImage screenPicture()
{
    QImage image(kShot, QImage::Format_RGB32);
    image.fill(QColor(236, 239, 244));
    QPainter p(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(26);
    p.setFont(font);
    for (int w = 0; w < 6; ++w) {
        const QRect frame(80 + w * 560, 120 + (w % 3) * 520, 1400, 1100);
        p.fillRect(frame, Qt::white);
        p.fillRect(frame.adjusted(0, 0, 0, -frame.height() + 60), QColor(50 + w * 30, 90, 160));
        QLinearGradient g(frame.topLeft(), frame.bottomRight());
        g.setColorAt(0, QColor(255, 180, 90));
        g.setColorAt(1, QColor(60, 120, 220));
        p.fillRect(QRect(frame.x() + 40, frame.y() + 100, 500, 320), g);
        p.setPen(QColor(30, 30, 30));
        for (int line = 0; line < 22; ++line)
            p.drawText(frame.x() + 580, frame.y() + 130 + line * 42,
                QStringLiteral("Quarterly revenue line %1 — 报告 数据 %2").arg(line).arg(w));
    }
    return image;
}

// Twenty shapes of the kinds users draw: boxes, arrows, text.
QString twentyAnnotations()
{
    QStringList shapes;
    for (int i = 0; i < 20; ++i) {
        const int x = 100 + (i % 5) * 700;
        const int y = 150 + (i / 5) * 480;
        switch (i % 3) {
        case 0:
            shapes << QStringLiteral("{\"type\":\"rect\",\"x\":%1,\"y\":%2,\"w\":520,\"h\":260,"
                                     "\"color\":\"#ff3b30\",\"width\":6}")
                          .arg(x)
                          .arg(y);
            break;
        case 1:
            shapes << QStringLiteral("{\"type\":\"arrow\",\"x1\":%1,\"y1\":%2,\"x2\":%3,\"y2\":%4,"
                                     "\"color\":\"#ff3b30\",\"width\":8}")
                          .arg(x)
                          .arg(y)
                          .arg(x + 400)
                          .arg(y + 300);
            break;
        default:
            shapes << QStringLiteral(
                "{\"type\":\"text\",\"x\":%1,\"y\":%2,\"text\":\"看这里 %3\",\"size\":36}")
                          .arg(x)
                          .arg(y)
                          .arg(i);
            break;
        }
    }
    return QLatin1Char('[') + shapes.join(QLatin1Char(',')) + QLatin1Char(']');
}

// One history folder of 200 such records and one window, for every
// benchmark of this program. The records share one picture file (each has
// its own thumbnail): reading and rendering are what is measured.
struct Viewer {
    Viewer()
    {
        const CaptureHistory history(root());
        HistoryRecord base;
        base.rect = QRectF(QPointF(0, 0), QSizeF(kShot));
        base.annotations = twentyAnnotations();
        const HistoryRecord first = history.add(base, screenPicture(), QImage());
        QList<HistoryRecord> records = history.readIndex();
        const QImage thumb = history.loadThumbnail(first);
        for (int i = 1; i < kRecords; ++i) {
            HistoryRecord r = first;
            r.id = first.id + i;
            r.uuid = QStringLiteral("%1-1111-4222-8333-444455556666").arg(i, 8, 10, QLatin1Char('0'));
            r.createdAt = first.createdAt.addSecs(-60 * i);
            records << r;
            history.saveThumbnail(r, thumb);
        }
        for (HistoryRecord& r : records) {
            r.outW = kShot.width();
            r.outH = kShot.height();
            r.ocrState = QStringLiteral("done");
        }
        history.writeIndex(records);
        window = std::make_unique<ui::HistoryWindow>(root(), ui::Theme::light());
        window->resize(1400, 900);
        window->show();
        QApplication::processEvents();
        zoom = window->findChild<ui::ZoomView*>(QStringLiteral("historyPreview"));
    }

    QString root() const { return dir.filePath(QStringLiteral("history")); }
    qint64 idAt(int index) const { return window->allRecords().at(index % kRecords).id; }

    // Runs the event loop until the full render of the viewed record is up.
    bool waitForFull(int timeoutMs = 20000) const
    {
        QElapsedTimer clock;
        clock.start();
        while (window->viewerImage().width() != kShot.width() && clock.elapsed() < timeoutMs)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        return window->viewerImage().width() == kShot.width();
    }

    QTemporaryDir dir;
    std::unique_ptr<ui::HistoryWindow> window;
    ui::ZoomView* zoom = nullptr;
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

} // namespace

// The store's render of one record: its picture decoded and its 20 shapes
// drawn.
static void BM_ViewerAnchorRenderOutput(benchmark::State& state)
{
    Viewer& v = viewer();
    const CaptureHistory history(v.root());
    const HistoryRecord record = v.window->recordsOf({ v.idAt(0) }).first();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderHistoryOutput(history, record));
}
BENCHMARK(BM_ViewerAnchorRenderOutput)->Unit(benchmark::kMillisecond);

// From the grid to the thumbnail on screen: openViewer and the zoom view's
// paint, all on the GUI thread (goal: within one 16 ms frame).
static void BM_ViewerOpenThumbnailPainted(benchmark::State& state)
{
    Viewer& v = viewer();
    int i = 0;
    for (auto _ : state) {
        v.window->openViewer(v.idAt(i++));
        v.zoom->repaint();
        state.PauseTiming();
        v.window->closeViewer();
        QThreadPool::globalInstance()->waitForDone();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ViewerOpenThumbnailPainted)->Unit(benchmark::kMillisecond);

// From the grid to the full image applied (goal: 150 ms or less).
static void BM_ViewerOpenFullImage(benchmark::State& state)
{
    Viewer& v = viewer();
    int i = 0;
    for (auto _ : state) {
        v.window->openViewer(v.idAt(i++));
        if (!v.waitForFull())
            state.SkipWithError("the full image never arrived");
        state.PauseTiming();
        v.window->closeViewer();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ViewerOpenFullImage)->Unit(benchmark::kMillisecond);

// 200 records stepped through at 30 a second, as a held arrow key does.
// Counters: the longest GUI-thread stretch without returning to the event
// loop (goal: 16 ms or less), the longest step (openViewer with its paint),
// how many full renders were applied while stepping (stale ones are
// dropped) and the time from the last step to its full image.
static void BM_ViewerStepAt30PerSecond(benchmark::State& state)
{
    Viewer& v = viewer();
    double longestTurnMs = 0, longestStepMs = 0, lastFullMs = 0;
    int applied = 0;
    for (auto _ : state) {
        v.window->openViewer(v.idAt(0));
        v.waitForFull();
        QElapsedTimer clock;
        clock.start();
        qint64 lastKey = -1;
        int step = 0;
        while (step < kRecords) {
            if (clock.elapsed() >= qint64(step) * 1000 / 30) {
                QElapsedTimer one;
                one.start();
                v.window->stepViewer(step == 0 ? 0 : 1);
                v.zoom->repaint();
                longestStepMs = std::max(longestStepMs, one.nsecsElapsed() / 1e6);
                lastKey = v.window->viewerImage().cacheKey();
                ++step;
            }
            QElapsedTimer turn;
            turn.start();
            QApplication::processEvents(QEventLoop::AllEvents, 1);
            longestTurnMs = std::max(longestTurnMs, turn.nsecsElapsed() / 1e6);
            if (v.window->viewerImage().cacheKey() != lastKey
                && v.window->viewerImage().width() == kShot.width()) {
                ++applied;
                lastKey = v.window->viewerImage().cacheKey();
            }
        }
        QElapsedTimer tail;
        tail.start();
        v.waitForFull();
        lastFullMs = tail.nsecsElapsed() / 1e6;
        v.window->closeViewer();
        QThreadPool::globalInstance()->waitForDone();
        QApplication::processEvents();
    }
    state.counters["longestEventTurnMs"] = longestTurnMs;
    state.counters["longestStepMs"] = longestStepMs;
    state.counters["rendersApplied"] = applied;
    state.counters["lastFullImageMs"] = lastFullMs;
}
BENCHMARK(BM_ViewerStepAt30PerSecond)->Iterations(1)->Unit(benchmark::kMillisecond);
