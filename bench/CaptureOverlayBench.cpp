// The capture overlay over a 4K frozen display: opening it until its first
// paint is done, and one repaint while a 400 x 300 selection is dragged.
#include "capture/overlay/CaptureOverlay.h"
#include "platform/WindowController.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

using kivrel::ui::CaptureOverlay;

namespace {

kivrel::platform::CapturedDisplay fourK()
{
    kivrel::platform::CapturedDisplay display;
    display.displayId = 2;
    display.geometry = QRect(0, 0, 3840, 2160);
    display.image = QImage(3840, 2160, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&display.image);
    QLinearGradient g(0, 0, 3840, 2160);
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

// Construction, show at the overlay window level (as the application shows
// it), the window's exposure and its first paint.
void BM_OpenUntilFirstPaint(benchmark::State& state)
{
    const kivrel::platform::CapturedDisplay display = fourK();
    const kivrel::SettingsConfig config;
    const auto controller = kivrel::platform::createWindowController();
    for (auto _ : state) {
        CaptureOverlay overlay(display, config);
        overlay.winId();
        controller->configure(overlay.windowHandle(), kivrel::platform::IWindowController::Overlay);
        overlay.show();
        controller->configure(overlay.windowHandle(), kivrel::platform::IWindowController::Overlay);
        while (!overlay.hasPainted())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.PauseTiming();
        overlay.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenUntilFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// Construction alone: the darkened copy, the device views and the bars.
void BM_Construct(benchmark::State& state)
{
    const kivrel::platform::CapturedDisplay display = fourK();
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
    CaptureOverlay overlay(fourK(), kivrel::SettingsConfig());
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
