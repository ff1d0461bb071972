// Smart erase in the capture overlay on a 3840 x 2160 display: copying the
// whole selection with three 400 x 300 smart-erase boxes, where the output
// reuses the overlay's erase results (counter inpaints: regions solved per
// copy), against the render that inpaints every box again (the anchor,
// same run); and the time from the release of a new box to the paint that
// shows its erased result.
#include "DesktopScene.h"

#include "annotate/AnnotationManager.h"
#include "annotate/ExportService.h"
#include "annotate/erase/EraseSource.h"
#include "capture/overlay/CaptureOverlay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <memory>

using kivrel::ui::CaptureOverlay;

namespace {

const QRectF kBoxes[]
    = { QRectF(300, 300, 400, 300), QRectF(1500, 900, 400, 300), QRectF(2800, 1500, 400, 300) };

kivrel::platform::CapturedDisplay display4k()
{
    kivrel::platform::CapturedDisplay display;
    display.displayId = 2;
    display.geometry = QRect(1920, 0, 3840, 2160);
    display.devicePixelRatio = 1.0;
    display.image = kivrel::bench::desktop4k();
    display.image.setDevicePixelRatio(1.0);
    return display;
}

void send(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void drawBox(CaptureOverlay& overlay, const QRectF& box)
{
    send(&overlay, QEvent::MouseButtonPress, box.topLeft(), Qt::LeftButton);
    send(&overlay, QEvent::MouseMove, box.center(), Qt::LeftButton);
    send(&overlay, QEvent::MouseMove, box.bottomRight(), Qt::LeftButton);
    send(&overlay, QEvent::MouseButtonRelease, box.bottomRight(), Qt::NoButton);
}

void waitForErase(const CaptureOverlay& overlay)
{
    while (overlay.smartEraseTimerActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// An overlay with the whole display selected and the three boxes erased.
std::unique_ptr<CaptureOverlay> erasedOverlay()
{
    auto overlay = std::make_unique<CaptureOverlay>(display4k(), kivrel::SettingsConfig::defaults());
    overlay->setSelection(QRectF(0, 0, 3840, 2160));
    overlay->setTool(kivrel::ToolType::SmartErase);
    for (const QRectF& box : kBoxes)
        drawBox(*overlay, box);
    waitForErase(*overlay);
    return overlay;
}

void BM_CopySelectionReusingErase(benchmark::State& state)
{
    const auto overlay = erasedOverlay();
    if (overlay->eraseSource().regions().size() != 3) {
        state.SkipWithError("the boxes were not drawn");
        return;
    }
    const qint64 solvedBefore = kivrel::erase::EraseSource::solvedRegionCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(overlay->exportImage());
    state.counters["inpaints"]
        = benchmark::Counter(double(kivrel::erase::EraseSource::solvedRegionCount() - solvedBefore),
            benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CopySelectionReusingErase)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the copy cost when every output inpainted its boxes again.
void BM_CopySelectionReinpainting(benchmark::State& state)
{
    const auto overlay = erasedOverlay();
    const CaptureOverlay::HistoryState shown = overlay->captureState();
    kivrel::AnnotationManager document;
    document.rebuildFrom(shown.annotations);
    const qint64 solvedBefore = kivrel::erase::EraseSource::solvedRegionCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            kivrel::ExportService::renderSelection(shown.image, shown.selection, &document));
    state.counters["inpaints"]
        = benchmark::Counter(double(kivrel::erase::EraseSource::solvedRegionCount() - solvedBefore),
            benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CopySelectionReinpainting)->Unit(benchmark::kMillisecond)->UseRealTime();

// Marks the first paint after the erase result is in.
class ResultPaint : public QObject {
public:
    explicit ResultPaint(const CaptureOverlay* overlay)
        : m_overlay(overlay)
    { }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_overlay->smartEraseSyncPendingNow())
            painted = true;
        return false;
    }

private:
    const CaptureOverlay* m_overlay;
};

// From the release of one new 400 x 300 box (with three already erased)
// until the paint that shows its result; the box is undone between runs.
void BM_BoxReleaseToResultPainted(benchmark::State& state)
{
    const auto overlay = erasedOverlay();
    overlay->show();
    while (!overlay->hasPainted())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ResultPaint watch(overlay.get());
    overlay->installEventFilter(&watch);
    const QRectF box(2000, 300, 400, 300);
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::processEvents();
        const QPointF start = box.topLeft();
        send(overlay.get(), QEvent::MouseButtonPress, start, Qt::LeftButton);
        send(overlay.get(), QEvent::MouseMove, box.bottomRight(), Qt::LeftButton);
        state.ResumeTiming();
        send(overlay.get(), QEvent::MouseButtonRelease, box.bottomRight(), Qt::NoButton);
        watch.painted = false;
        while (overlay->smartEraseSyncPendingNow() || !watch.painted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.PauseTiming();
        QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::sendEvent(overlay.get(), &undo);
        waitForErase(*overlay);
        state.ResumeTiming();
    }
    if (overlay->eraseSource().regions().size() != 3)
        state.SkipWithError("the box was not undone");
}
BENCHMARK(BM_BoxReleaseToResultPainted)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
