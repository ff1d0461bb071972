// One animation step of the live click and key overlay over a 3840 x 2160
// region: five ripples of different ages and a three-key caption, the
// window shape (without a compositor) and the repaint of what changed; and
// one step of the recording toolbar's microphone level meter.
// Run on a real X display so that shaping and painting are the real ones:
//   scripts/test-desktop env QT_QPA_PLATFORM=xcb taskset -c 2 build/bench/bench_record_windows
// On the offscreen platform it measures the same work without the X server.

#include "CpuTime.h"
#include "record/ui/LiveEffectsOverlay.h"
#include "record/ui/RecordToolbar.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using kivrel::ui::LiveEffectsOverlay;

namespace {

// state.range(0): 1 includes the repaint (and on X the shape and the
// flush) in the time, 0 times only the tick's own work; 2 is 1 with every
// ripple's centre at a new place within its pixel, so no ripple look drawn
// before can be copied (as in a recording, whose clicks fall at any phase of
// the tick); 3 is 2 with the caption fading, so it is drawn anew each tick.
// "processCpuMs" is the whole process's CPU time per tick, threads
// included (with the repaint only).
void BM_LiveOverlayTick(benchmark::State& state)
{
    const bool paint = state.range(0) != 0;
    const bool fresh = state.range(0) >= 2;
    const bool fading = state.range(0) == 3;
    // The right monitor of the test desktop.
    const QRect region(1920, 0, 3840, 2160);
    LiveEffectsOverlay overlay(region, true, true);
    overlay.freezeClockForTest();
    overlay.show();
    QApplication::processEvents();
    const QPointF spots[] = { { 2400, 500 }, { 3100, 900 }, { 4000, 1300 }, { 4700, 700 }, { 5300, 1600 } };
    int next = 0;
    auto addRipple = [&] {
        const QPointF within(fresh ? (next % 997) / 997.0 : 0.0, 0);
        overlay.addClick(spots[next % 5] + within, next % 3 == 1 ? 2 : 1);
        ++next;
    };
    for (int i = 0; i < 5; ++i) {
        addRipple();
        overlay.advanceClockForTest(100);
    }
    const int keys[] = { 50, 133, 13 };
    const QString labels[] = { QStringLiteral("⇧"), QStringLiteral("⌘"), QStringLiteral("4") };
    auto typeCaption = [&] {
        for (int i = 0; i < 3; ++i)
            overlay.keyDown(keys[i], labels[i]);
        if (!fading)
            return;
        for (int key : keys)
            overlay.keyUp(key);
        // On to the start of the fade.
        overlay.advanceClockForTest(LiveEffectsOverlay::kCaptionMs - LiveEffectsOverlay::kCaptionFadeMs);
    };
    typeCaption();
    QApplication::processEvents();
    const double cpuBefore = kivrel::bench::cpuSeconds();
    for (auto _ : state) {
        overlay.advanceClockForTest(16);
        if (fading && overlay.captionOpacity() <= 0)
            typeCaption();
        overlay.tick();
        while (overlay.rippleCount() < 5)
            addRipple();
        if (!paint)
            state.PauseTiming();
        QApplication::processEvents();
        if (!paint)
            state.ResumeTiming();
    }
    if (paint) // otherwise it would count the untimed repaints too
        state.counters["processCpuMs"]
            = (kivrel::bench::cpuSeconds() - cpuBefore) * 1e3 / double(state.iterations());
    state.counters["ripples"] = overlay.rippleCount();
    state.counters["shaped"] = overlay.windowShape().isEmpty() ? 0 : 1;
}
BENCHMARK(BM_LiveOverlayTick)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// What the microphone's level meter costs a recording: one new level on the
// running toolbar and its repaint (on X, the shape and the flush too). The
// recorder reports a level at most every 100 ms, so "cpu_s_per_recorded_s"
// is ten of these per recorded second, the whole process's processor time.
void BM_ToolbarMicLevel(benchmark::State& state)
{
    kivrel::ui::RecordToolbar bar;
    bar.setMicrophone(true);
    bar.setState(kivrel::ui::RecordToolbar::Recording);
    bar.move(200, 200);
    bar.show();
    QApplication::processEvents();
    int step = 0;
    const double cpuBefore = kivrel::bench::cpuSeconds();
    for (auto _ : state) {
        bar.setMicLevel(0.2 + 0.6 * double(step++ % 17) / 16.0);
        QApplication::processEvents();
    }
    const double perLevel = (kivrel::bench::cpuSeconds() - cpuBefore) / double(state.iterations());
    state.counters["cpu_s_per_recorded_s"] = perLevel * 10.0;
}
BENCHMARK(BM_ToolbarMicLevel)->Unit(benchmark::kMicrosecond);

} // namespace
