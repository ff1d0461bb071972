// The colour tools over a 3840 x 2160 capture overlay: one pointer move of
// the eyedropper (sampling the frozen screenshot and repainting the loupe)
// and one drag step on the colour board's saturation/value square (the
// board, the recoloured shape and the overlay's damage repainted).
#include "capture/attributes/AttributeBar.h"
#include "capture/colors/ColorBoard.h"
#include "capture/colors/EyedropperLayer.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/ToolbarWidget.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <benchmark/benchmark.h>

using kivrel::ToolType;
using kivrel::ui::CaptureOverlay;

namespace {

kivrel::platform::CapturedDisplay display4k()
{
    kivrel::platform::CapturedDisplay display;
    display.displayId = 3;
    display.geometry = QRect(0, 0, 3840, 2160);
    display.image = QImage(display.geometry.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&display.image);
    QLinearGradient g(0, 0, 3840, 2160);
    g.setColorAt(0, QColor(40, 90, 160));
    g.setColorAt(1, QColor(200, 120, 60));
    p.fillRect(display.image.rect(), g);
    p.setPen(QColor(20, 20, 20));
    for (int i = 0; i < 60; ++i)
        p.drawText(
            QPoint(300, 200 + i * 30), QStringLiteral("A line of text on a busy desktop, number %1").arg(i));
    return display;
}

void send(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
        buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void showAndPaint(CaptureOverlay& overlay)
{
    overlay.show();
    while (!overlay.hasPainted())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    overlay.setSelection(QRectF(200, 150, 3000, 1800));
    overlay.repaint();
    QCoreApplication::processEvents();
}

// Arg 0: the whole layer updated after each move (it repaints the 4K overlay
// beneath); arg 1: the layer's own update of the old and the new loupe.
void BM_EyedropperMove(benchmark::State& state)
{
    const bool whole = state.range(0) == 0;
    CaptureOverlay overlay(display4k(), kivrel::SettingsConfig());
    showAndPaint(overlay);
    auto* layer = new kivrel::ui::EyedropperLayer(
        &overlay, overlay.attributeBarWidget()->eyedropperSampler, kivrel::ui::Theme::darkTheme());
    QCoreApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        const QPointF p = step++ % 2 == 0 ? QPointF(1200, 800) : QPointF(1206, 803);
        layer->sampleAt(p);
        if (whole)
            layer->update();
        QCoreApplication::processEvents();
    }
    if (!layer->hasSample())
        state.SkipWithError("nothing sampled");
    delete layer;
}
BENCHMARK(BM_EyedropperMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One move of a drag on the board's square: the board reports the colour,
// the selected shape takes it and the overlay repaints its damage.
void BM_BoardDragStep(benchmark::State& state)
{
    CaptureOverlay overlay(display4k(), kivrel::SettingsConfig());
    showAndPaint(overlay);
    overlay.toolbarWidget()->buttonFor(ToolType::Rect)->click();
    QCoreApplication::processEvents();
    send(&overlay, QEvent::MouseButtonPress, QPointF(800, 600), Qt::LeftButton);
    send(&overlay, QEvent::MouseMove, QPointF(1400, 1000), Qt::LeftButton);
    send(&overlay, QEvent::MouseButtonRelease, QPointF(1400, 1000), Qt::NoButton);
    kivrel::ui::AttributeBar* bar = overlay.attributeBarWidget();
    QCoreApplication::processEvents();
    auto* more = bar->findChild<QAbstractButton*>(QStringLiteral("moreColors"));
    if (!more || !overlay.annotationManager().activeShape) {
        state.SkipWithError("no shape or no colour button");
        return;
    }
    more->click();
    QCoreApplication::processEvents();
    kivrel::ui::ColorBoard* board = bar->colorBoardWidget();
    QWidget* square = board->svWidget();
    overlay.repaint();
    send(square, QEvent::MouseButtonPress, QPointF(20, 20), Qt::LeftButton);
    QCoreApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        send(square, QEvent::MouseMove, QPointF(40 + step % 150, 30 + step % 90), Qt::LeftButton);
        ++step;
        QCoreApplication::processEvents();
    }
    send(square, QEvent::MouseButtonRelease, QPointF(40, 30), Qt::NoButton);
    if (overlay.annotationManager().activeShape->color == QLatin1String("#FFFFFF"))
        state.SkipWithError("the shape did not follow the board");
}
BENCHMARK(BM_BoardDragStep)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
