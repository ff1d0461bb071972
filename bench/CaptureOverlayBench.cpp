// The capture overlay over a frozen display: opening it until its first
// frame is on the X server, cold (a new overlay), prepared (made ahead with
// its window and pixel buffer) and warm (kept from an earlier screenshot),
// at 1920 x 1080 and 3840 x 2160; and one repaint while a 400 x 300
// selection is dragged on 4K.
#include "capture/overlay/CaptureOverlay.h"
#include "platform/WindowController.h"
#include "platform/linux/X11Connection.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using kivrel::ui::CaptureOverlay;

namespace {

// The display of the private test desktop with this height: 1080 is the
// left monitor, 2160 the right one.
kivrel::platform::CapturedDisplay frozenDisplay(int height)
{
    kivrel::platform::CapturedDisplay display;
    display.displayId = height == 1080 ? 1 : 2;
    display.geometry = height == 1080 ? QRect(0, 0, 1920, 1080) : QRect(1920, 0, 3840, 2160);
    display.image = QImage(display.geometry.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&display.image);
    QLinearGradient g(0, 0, display.geometry.width(), height);
    g.setColorAt(0, QColor(40, 90, 160));
    g.setColorAt(1, QColor(200, 120, 60));
    p.fillRect(display.image.rect(), g);
    for (int i = 0; i < 40; ++i)
        p.fillRect(QRect(80 * i, 50 * i, 600, 300), QColor::fromHsv((i * 37) % 360, 160, 230));
    return display;
}

void send(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Shows the overlay at the overlay window level as the application does and
// waits until its first paint is done and the X server has handled it.
void showUntilFirstFrame(CaptureOverlay& overlay, kivrel::platform::IWindowController& controller)
{
    overlay.winId();
    controller.configure(overlay.windowHandle(), kivrel::platform::IWindowController::Overlay);
    overlay.show();
    controller.configure(overlay.windowHandle(), kivrel::platform::IWindowController::Overlay);
    while (!overlay.hasPainted())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (xcb_connection_t* conn = kivrel::platform::x11::qtConnection())
        std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
}

// Lets the events of a hidden or deleted overlay pass outside the timing.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// A new overlay each time: construction, native window, pixel buffer, show,
// exposure and first paint.
void BM_OpenUntilFirstPaint(benchmark::State& state)
{
    const kivrel::platform::CapturedDisplay display = frozenDisplay(int(state.range(0)));
    const kivrel::SettingsConfig config;
    const auto controller = kivrel::platform::createWindowController();
    for (auto _ : state) {
        auto overlay = std::make_unique<CaptureOverlay>(display, config);
        showUntilFirstFrame(*overlay, *controller);
        state.PauseTiming();
        overlay.reset();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenUntilFirstPaint)->Arg(1080)->Arg(2160)->Unit(benchmark::kMillisecond)->UseRealTime();

// An overlay made ahead with prepareWindow (never shown before), then taken
// for a screenshot: reuse over the frozen image, show, first paint.
void BM_OpenPreparedUntilFirstPaint(benchmark::State& state)
{
    const kivrel::platform::CapturedDisplay display = frozenDisplay(int(state.range(0)));
    kivrel::platform::CapturedDisplay empty = display;
    empty.image = QImage();
    const kivrel::SettingsConfig config;
    const auto controller = kivrel::platform::createWindowController();
    for (auto _ : state) {
        state.PauseTiming();
        auto overlay = std::make_unique<CaptureOverlay>(empty, config);
        overlay->prepareWindow();
        settle();
        state.ResumeTiming();
        overlay->reuse(display, config);
        showUntilFirstFrame(*overlay, *controller);
        state.PauseTiming();
        overlay.reset();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPreparedUntilFirstPaint)->Arg(1080)->Arg(2160)->Unit(benchmark::kMillisecond)->UseRealTime();

// One overlay kept between screenshots: parked after each, then reused over
// the frozen image, shown and painted.
void BM_OpenWarmUntilFirstPaint(benchmark::State& state)
{
    const kivrel::platform::CapturedDisplay display = frozenDisplay(int(state.range(0)));
    const kivrel::SettingsConfig config;
    const auto controller = kivrel::platform::createWindowController();
    CaptureOverlay overlay(display, config);
    showUntilFirstFrame(overlay, *controller);
    for (auto _ : state) {
        state.PauseTiming();
        overlay.park();
        settle();
        state.ResumeTiming();
        overlay.reuse(display, config);
        showUntilFirstFrame(overlay, *controller);
    }
}
BENCHMARK(BM_OpenWarmUntilFirstPaint)->Arg(1080)->Arg(2160)->Unit(benchmark::kMillisecond)->UseRealTime();

// Construction alone.
void BM_Construct(benchmark::State& state)
{
    const kivrel::platform::CapturedDisplay display = frozenDisplay(2160);
    const kivrel::SettingsConfig config;
    for (auto _ : state) {
        CaptureOverlay overlay(display, config);
        benchmark::DoNotOptimize(overlay.deviceBlitOk());
    }
}
BENCHMARK(BM_Construct)->Unit(benchmark::kMillisecond)->UseRealTime();

// One pointer move of a dragged 400 x 300 selection and the repaint it causes.
void BM_DragRepaint(benchmark::State& state)
{
    CaptureOverlay overlay(frozenDisplay(2160), kivrel::SettingsConfig());
    overlay.show();
    while (!overlay.hasPainted())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    overlay.setSelection(QRectF(1600, 900, 400, 300));
    QCoreApplication::processEvents();
    const QPointF press(1800, 1050);
    send(&overlay, QEvent::MouseButtonPress, press, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        const double dx = (step++ % 2) ? 0 : 3;
        send(&overlay, QEvent::MouseMove, press + QPointF(dx, dx), Qt::LeftButton);
        overlay.repaint(overlay.damageRegion());
    }
    send(&overlay, QEvent::MouseButtonRelease, press, Qt::NoButton);
}
BENCHMARK(BM_DragRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
