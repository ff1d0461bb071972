// The overlay's history key on the test desktop: an XTest "," in an open
// overlay until the previous capture (a stored 3840 x 2160 screenshot) is
// shown, its selection in place of the dragged one and the overlay
// repainted. The anchor is QImageReader decoding the same stored PNG in the
// same run; the aim is a p95 of at most that decode + 30 ms.
//   scripts/test-desktop build/bench/bench_history_keys
// Counters: p50_ms and p95_ms of the key, decode_ms (the anchor's median),
// budget_ms (decode + 30).

#include "CpuTime.h"
#include "EventWait.h"
#include "ScreenshotPicture.h"
#include "TempController.h"
#include "capture/overlay/CaptureOverlay.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/selftests/OverlayDriver.h"
#include "history/CaptureHistory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QPointer>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using kivrel::selftest::kKeyComma;
using kivrel::selftest::kKeyPeriod;

// Counts the finished paints of a window and its children (the event loop
// returns from a paint event only once it is painted).
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window)
        : m_window(window)
    { }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && m_window
            && static_cast<QWidget*>(watched)->window() == m_window)
            ++paints;
        return false;
    }
    int paints = 0;

private:
    QPointer<QWidget> m_window;
};

void pressKey(int keyCode)
{
    kivrel::dev::postGlobalKey(keyCode, true, false);
    kivrel::dev::postGlobalKey(keyCode, false, false);
}

void BM_CommaToPreviousCaptureShown(benchmark::State& state)
{
    kivrel::bench::TempController rig;
    kivrel::HistoryRecord record;
    record.rect = QRectF(120, 90, 1600, 900);
    const kivrel::CaptureHistory history(rig.historyDir());
    record = history.add(record, kivrel::bench::screenshotPicture(), QImage());
    const QString stored = history.imagePath(record);
    if (record.id == 0 || stored.isEmpty()) {
        state.SkipWithError("the screenshot was not stored");
        return;
    }
    kivrel::CheckReporter report;
    kivrel::selftest::OverlayDriver drive(report, rig.dir.path());
    if (!drive.startSession(*rig.controller)
        || !drive.dragSelection(QPointF(0.1, 0.1), QPointF(0.3, 0.3), 6, 300)) {
        state.SkipWithError("no overlay to drag a selection on");
        return;
    }
    QPointer<kivrel::ui::CaptureOverlay> overlay = drive.overlay();
    const QRectF dragged = overlay->selectionRect();

    PaintCounter counter(overlay);
    qApp->installEventFilter(&counter);
    std::vector<double> keyMs;
    for (auto _ : state) {
        if (!overlay) {
            state.SkipWithError("the overlay closed");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        pressKey(kKeyComma);
        const int paintsBefore = counter.paints;
        // The record's selection in place of the dragged one (in the
        // overlay's logical pixels: the stored picture may be of another
        // pixel ratio) and a paint finished since the key.
        const bool shown = kivrel::bench::waitFor(
            [&] { return overlay && overlay->selectionRect() != dragged && counter.paints > paintsBefore; });
        if (!shown) {
            const QRectF now = overlay ? overlay->selectionRect() : QRectF();
            const std::string why
                = QStringLiteral("the previous capture was never shown (selection %1, active %2)")
                      .arg(kivrel::selftest::rectText(now))
                      .arg(overlay && overlay->isActiveWindow())
                      .toStdString();
            state.SkipWithError(why.c_str());
            return;
        }
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        keyMs.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        state.PauseTiming();
        pressKey(kKeyPeriod);
        if (!kivrel::bench::waitFor([&] { return !overlay || overlay->selectionRect() == dragged; }, 5000)) {
            const std::string why
                = QStringLiteral("\".\" did not bring the live capture back (selection %1, dragged %2)")
                      .arg(kivrel::selftest::rectText(overlay->selectionRect()))
                      .arg(kivrel::selftest::rectText(dragged))
                      .toStdString();
            state.SkipWithError(why.c_str());
            return;
        }
        kivrel::dev::pump(100);
        state.ResumeTiming();
    }

    std::vector<double> decodeMs;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer clock;
        clock.start();
        QImageReader reader(stored);
        const QImage decoded = reader.read();
        decodeMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (decoded.isNull()) {
            state.SkipWithError("the stored screenshot does not decode");
            return;
        }
    }
    const double decode = kivrel::bench::percentile(decodeMs, 0.5);
    state.counters["p50_ms"] = kivrel::bench::percentile(keyMs, 0.5);
    state.counters["p95_ms"] = kivrel::bench::percentile(keyMs, 0.95);
    state.counters["decode_ms"] = decode;
    state.counters["budget_ms"] = decode + 30;
    qApp->removeEventFilter(&counter);
    rig.controller->closeSession();
    kivrel::dev::pump(200);
}
BENCHMARK(BM_CommaToPreviousCaptureShown)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
