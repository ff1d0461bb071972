// The capture overlay over a frozen display: opening it until its first
// frame is on the X server, cold (a new overlay), prepared (made ahead with
// its window and pixel buffer) and warm (kept from an earlier screenshot),
// at 1920 x 1080 and 3840 x 2160; one repaint while a 400 x 300
// selection is dragged on 4K; one repaint after one shape of 200 moves
// on 4K; a click on a tool of the tool bar; the end of a stroke; and a
// move of a marker stroke being drawn.
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/ToolbarWidget.h"
#include "platform/WindowController.h"
#include "platform/linux/x11/X11Connection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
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

// Waits until the X server has handled everything sent so far (the
// overlay's pixels among it).
void roundTrip()
{
    if (xcb_connection_t* conn = kivrel::platform::x11::qtConnection())
        std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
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
    roundTrip();
}

// An overlay over the 4K display, shown until its first frame.
struct Shown4K {
    Shown4K() { showUntilFirstFrame(overlay, *controller); }
    CaptureOverlay overlay { frozenDisplay(2160), kivrel::SettingsConfig() };
    std::unique_ptr<kivrel::platform::IWindowController> controller
        = kivrel::platform::createWindowController();
};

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
        // The pool writes the buffer's pages ahead, as here.
        const std::span<uchar> buffer = overlay->prepareWindow();
        std::fill(buffer.begin(), buffer.end(), uchar(0));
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

// 200 rectangles and ellipses in a grid over a 4K display.
QString twoHundredShapes()
{
    QStringList shapes;
    for (int i = 0; i < 200; ++i) {
        const int x = 100 + (i % 20) * 180, y = 100 + (i / 20) * 200;
        const QString colour
            = QStringLiteral("#%1").arg((i * 2654435761u) & 0xffffffu, 6, 16, QLatin1Char('0'));
        if (i % 2 == 0)
            shapes << QStringLiteral(
                R"({"type":"rect","x":%1,"y":%2,"w":120,"h":90,"color":"%3","thickness":4})")
                          .arg(x)
                          .arg(y)
                          .arg(colour);
        else
            shapes << QStringLiteral(
                R"({"type":"circle","startX":%1,"startY":%2,"endX":%3,"endY":%4,"color":"%5","thickness":4})")
                          .arg(x)
                          .arg(y)
                          .arg(x + 120)
                          .arg(y + 90)
                          .arg(colour);
    }
    return QLatin1Char('[') + shapes.join(QLatin1Char(',')) + QLatin1Char(']');
}

QRegion aligned(const QRectF& r)
{
    return (r.width() > 0 && r.height() > 0) ? QRegion(r.toAlignedRect().adjusted(-2, -2, 2, 2)) : QRegion();
}

// One of 200 shapes on a 4K overlay moved by 40 px (to and fro) with the
// pointer, then the repaint of the damage (timed: working out the damage
// and painting it). Arg 0: the damage as it was before the overlay took the
// document's changed area, the whole selection and every shape's extent
// before and after; arg 1: the overlay's own damage. The counter `damagedPx`
// is the area repainted.
void BM_MoveOneShapeOf200Repaint(benchmark::State& state)
{
    const bool unionDamage = state.range(0) == 0;
    Shown4K shown;
    CaptureOverlay& overlay = shown.overlay;
    CaptureOverlay::HistoryState doc = overlay.captureState();
    doc.selection = QRectF(40, 40, 3760, 2080);
    doc.annotations = twoHundredShapes();
    overlay.restoreState(doc);
    overlay.setTool(kivrel::ToolType::Rect);
    overlay.repaint();
    // Rectangle 90 of the grid: its left edge, clear of its handles.
    const QPointF edge(100 + 10 * 180, 100 + 4 * 200 + 30);
    send(&overlay, QEvent::MouseMove, edge, Qt::NoButton);
    send(&overlay, QEvent::MouseButtonPress, edge, Qt::LeftButton);
    send(&overlay, QEvent::MouseButtonRelease, edge, Qt::NoButton);
    // Picking a shape brings it to the top.
    const kivrel::BaseShape* shape = overlay.annotationManager().activeShape;
    if (!shape || shape->bounds().value_or(QRectF()).topLeft() != QPointF(1900, 900)) {
        state.SkipWithError("the click did not pick the shape");
        return;
    }
    overlay.repaint();
    double damaged = 0;
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const CaptureOverlay::DamageSlots before = overlay.currentSlots();
        const QPointF from = edge + QPointF(step % 2 == 0 ? 0 : 40, 0);
        const QPointF to = edge + QPointF(step % 2 == 0 ? 40 : 0, 0);
        ++step;
        send(&overlay, QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(&overlay, QEvent::MouseMove, to, Qt::LeftButton);
        send(&overlay, QEvent::MouseButtonRelease, to, Qt::NoButton);
        state.ResumeTiming();
        QRegion region = overlay.damageRegion();
        if (unionDamage) {
            const CaptureOverlay::DamageSlots after = overlay.currentSlots();
            for (const QRectF& r : { before.rect[0], before.rect[3], after.rect[0], after.rect[3] })
                region += aligned(r);
            region &= overlay.rect();
        }
        overlay.repaint(region);
        state.PauseTiming();
        qint64 area = 0;
        for (const QRect& r : region)
            area += qint64(r.width()) * r.height();
        damaged += double(area);
        state.ResumeTiming();
    }
    if (shape->bounds().value_or(QRectF()).left() != edge.x() + (step % 2 == 0 ? 0 : 40))
        state.SkipWithError("the shape did not move");
    state.counters["damagedPx"] = benchmark::Counter(damaged / double(std::max(step, 1)));
}
BENCHMARK(BM_MoveOneShapeOf200Repaint)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// One click on a tool of the 4K overlay's tool bar, in turn through seven
// tools with different controls, and everything it causes until the X
// server has the new picture: the attribute bar built for the tool and
// the overlay's repaint.
void BM_ToolSwitch(benchmark::State& state)
{
    using kivrel::ToolType;
    Shown4K shown;
    CaptureOverlay& overlay = shown.overlay;
    overlay.setSelection(QRectF(600, 400, 2400, 1300));
    QCoreApplication::processEvents();
    const ToolType tools[] = { ToolType::Rect, ToolType::Arrow, ToolType::Marker, ToolType::Sequence,
        ToolType::Mosaic, ToolType::Text, ToolType::Spotlight };
    int step = 0;
    for (auto _ : state) {
        QAbstractButton* button = overlay.toolbarWidget()->buttonFor(tools[step++ % std::size(tools)]);
        if (!button) {
            state.SkipWithError("a tool is not on the tool bar");
            return;
        }
        button->click();
        QCoreApplication::processEvents();
        roundTrip();
    }
}
BENCHMARK(BM_ToolSwitch)->Unit(benchmark::kMillisecond)->UseRealTime();

// Puts the overlay back to `empty` (its selection, no shapes) with `tool`
// chosen.
void startOver(CaptureOverlay& overlay, const CaptureOverlay::HistoryState& empty, kivrel::ToolType tool)
{
    overlay.restoreState(empty);
    overlay.setTool(tool);
    overlay.repaint();
}

// The overlay without shapes, `selection` selected and `tool` chosen; the
// state to start over from.
CaptureOverlay::HistoryState startWith(
    CaptureOverlay& overlay, const QRectF& selection, kivrel::ToolType tool)
{
    CaptureOverlay::HistoryState empty = overlay.captureState();
    empty.selection = selection;
    startOver(overlay, empty, tool);
    return empty;
}

// The end of a stroke with the rectangle tool on the 4K overlay (press,
// one move, release) until the X server has the picture: the shape added,
// the bars brought in step and the repaint. The strokes lie in a row
// across the selection, ten of them at a time, then taken away.
void BM_StrokeEnd(benchmark::State& state)
{
    Shown4K shown;
    CaptureOverlay& overlay = shown.overlay;
    const CaptureOverlay::HistoryState empty
        = startWith(overlay, QRectF(600, 400, 2400, 1300), kivrel::ToolType::Rect);
    int step = 0;
    for (auto _ : state) {
        const QPointF from(700 + 200 * (step % 10), 600);
        send(&overlay, QEvent::MouseMove, from, Qt::NoButton);
        send(&overlay, QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(&overlay, QEvent::MouseMove, from + QPointF(120, 80), Qt::LeftButton);
        send(&overlay, QEvent::MouseButtonRelease, from + QPointF(120, 80), Qt::NoButton);
        QCoreApplication::processEvents();
        roundTrip();
        if (++step % 10 == 0) {
            state.PauseTiming();
            startOver(overlay, empty, kivrel::ToolType::Rect);
            QCoreApplication::processEvents();
            roundTrip();
            state.ResumeTiming();
        }
    }
    if (overlay.annotationManager().shapes.size() != size_t(step % 10))
        state.SkipWithError("the strokes made no shapes");
}
BENCHMARK(BM_StrokeEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

// One pointer move of a marker stroke being drawn on the 4K overlay, until
// the X server has the picture: a zigzag that widens to 2400 x 1200 over
// 60 moves (its layer growing with it), then a new stroke.
void BM_MarkerStrokeMove(benchmark::State& state)
{
    Shown4K shown;
    CaptureOverlay& overlay = shown.overlay;
    const CaptureOverlay::HistoryState empty
        = startWith(overlay, QRectF(400, 300, 3000, 1600), kivrel::ToolType::Marker);
    constexpr int kMoves = 60;
    const QPointF start(600, 500);
    int step = 0;
    for (auto _ : state) {
        const int move = step++ % kMoves;
        if (move == 0) {
            state.PauseTiming();
            send(&overlay, QEvent::MouseButtonRelease, start, Qt::NoButton);
            startOver(overlay, empty, kivrel::ToolType::Marker);
            send(&overlay, QEvent::MouseMove, start, Qt::NoButton);
            send(&overlay, QEvent::MouseButtonPress, start, Qt::LeftButton);
            QCoreApplication::processEvents();
            roundTrip();
            state.ResumeTiming();
        }
        const QPointF to = start + QPointF(40.0 * move, (move % 2 == 0 ? 0.0 : 20.0 * move));
        send(&overlay, QEvent::MouseMove, to, Qt::LeftButton);
        QCoreApplication::processEvents();
        roundTrip();
    }
    send(&overlay, QEvent::MouseButtonRelease, start, Qt::NoButton);
    if (step > 1 && overlay.annotationManager().shapes.empty())
        state.SkipWithError("the moves drew no stroke");
}
BENCHMARK(BM_MarkerStrokeMove)->Unit(benchmark::kMillisecond)->UseRealTime();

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
