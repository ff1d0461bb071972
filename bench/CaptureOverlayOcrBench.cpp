// Text recognition in the capture overlay and behind the history's
// indexing: one drag step of a text selection over 40 recognised lines on a
// 3840 x 2160 overlay and the repaint it causes (the overlay's own damage
// against a repaint of the whole widget), and how long a pin's text request
// waits behind the indexing of a 1920 x 1080 record.
#include "OcrFixtures.h"

#include "capture/overlay/CaptureOverlay.h"
#include "ocr/OcrService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>

using kivrel::ui::CaptureOverlay;

namespace {

kivrel::platform::CapturedDisplay display4k()
{
    kivrel::platform::CapturedDisplay display;
    display.displayId = 2;
    display.geometry = QRect(0, 0, 3840, 2160);
    display.image = QImage(display.geometry.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&display.image);
    p.fillRect(display.image.rect(), QColor(246, 246, 248));
    p.setFont(kivrel::ocr::fixtures::renderFont("DejaVu Sans", 22));
    p.setPen(QColor(30, 30, 30));
    for (int i = 0; i < 40; ++i)
        p.drawText(QPoint(420, 330 + i * 40),
            QStringLiteral("Line %1 of a long article read by text recognition").arg(i));
    return display;
}

// The 40 lines as the engine reports them for the selection (400, 300).
kivrel::ocr::OcrResult fortyLines()
{
    kivrel::ocr::OcrResult result;
    result.ok = true;
    for (int i = 0; i < 40; ++i) {
        kivrel::ocr::OcrLine line;
        line.box = QRect(20, 12 + i * 40, 620, 26);
        line.text = QStringLiteral("Line %1 of a long article read by text recognition").arg(i);
        result.lines.append(line);
    }
    return result;
}

void send(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A drag anchored in line 0 whose pointer steps between the middles of lines
// 20 and 21; each step changes the highlight of those two lines. Timed: the
// move, working out the damage, painting it and the panel's own repaint.
// Arg 0: the whole widget repainted; arg 1: the overlay's damage. The
// counter `damagedPx` is the overlay area repainted per step.
void BM_OcrDragStep(benchmark::State& state)
{
    const bool whole = state.range(0) == 0;
    CaptureOverlay overlay(display4k(), kivrel::SettingsConfig());
    overlay.show();
    while (!overlay.hasPainted())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    overlay.setSelection(QRectF(400, 300, 1400, 1650));
    overlay.showOcrResult(fortyLines(), 1.0);
    if (overlay.ocrLineCount() != 40) {
        state.SkipWithError("the lines were not taken");
        return;
    }
    overlay.repaint();
    QCoreApplication::processEvents();
    send(&overlay, QEvent::MouseButtonPress, overlay.ocrLineRect(0).center(), Qt::LeftButton);
    send(&overlay, QEvent::MouseMove, overlay.ocrLineRect(10).center(), Qt::LeftButton);
    overlay.repaint();
    double damaged = 0;
    int step = 0;
    for (auto _ : state) {
        const QPointF to = overlay.ocrLineRect(step++ % 2 == 0 ? 21 : 20).center();
        send(&overlay, QEvent::MouseMove, to, Qt::LeftButton);
        const QRegion region = whole ? QRegion(overlay.rect()) : overlay.damageRegion();
        overlay.repaint(region);
        QCoreApplication::processEvents();
        state.PauseTiming();
        qint64 area = 0;
        for (const QRect& r : region)
            area += qint64(r.width()) * r.height();
        damaged += double(area);
        state.ResumeTiming();
    }
    send(&overlay, QEvent::MouseButtonRelease, overlay.ocrLineRect(20).center(), Qt::NoButton);
    if (overlay.ocrRanges().size() < 20)
        state.SkipWithError("the drag selected nothing");
    state.counters["damagedPx"] = benchmark::Counter(damaged / double(std::max(step, 1)));
}
BENCHMARK(BM_OcrDragStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The indexing of a 1920 x 1080 record is under way when a pin asks for its
// text: the pin waits for at most that one run. Counters: `indexRunMs` (the
// record's recognition alone, measured before) and `pinWaitMs` (from the
// pin's request to its answer, its own recognition included); the timed
// value is the pin's wait.
void BM_PinRequestBehindIndexing(benchmark::State& state)
{
    kivrel::ocr::OcrService* service = kivrel::ocr::OcrService::instance();
    service->setModelRoot(QStringLiteral(KIVREL_SOURCE_DIR "/models/ocr"));
    const QImage record = kivrel::ocr::fixtures::textPage1080().image;
    const QImage pinned = kivrel::ocr::fixtures::englishParagraph().image;
    if (!service->run(pinned).ok) {
        state.SkipWithError("no OCR models");
        return;
    }
    QElapsedTimer clock;
    clock.start();
    service->run(record);
    const double indexRunMs = double(clock.nsecsElapsed()) / 1e6;
    double waited = 0;
    int runs = 0;
    QObject receiver;
    for (auto _ : state) {
        bool indexed = false, answered = false;
        service->recognize(record, &receiver, [&indexed](const kivrel::ocr::OcrResult&) { indexed = true; });
        QElapsedTimer wait;
        wait.start();
        service->recognize(
            pinned, &receiver, [&answered](const kivrel::ocr::OcrResult&) { answered = true; });
        while (!answered)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double ms = double(wait.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        waited += ms;
        ++runs;
        while (!indexed)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.counters["indexRunMs"] = indexRunMs;
    state.counters["pinWaitMs"] = waited / std::max(runs, 1);
}
BENCHMARK(BM_PinRequestBehindIndexing)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
