#include "capture/BoundaryDetector.h"

#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>

namespace {

// A desktop as a screen capture delivers it (ARGB32 premultiplied): a panel
// on top, two overlapping windows with toolbars, buttons, sidebars, cards
// and lines of text, drawn at any size from one 1920 x 1080 layout.
QImage desktop(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(38, 70, 110));
    QPainter p(&image);
    p.scale(width / 1920.0, height / 1080.0);
    p.fillRect(0, 0, 1920, 32, QColor(30, 30, 34));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));

    auto window = [&p](const QRect& frame, const QColor& body) {
        p.fillRect(frame, body);
        p.fillRect(frame.x(), frame.y(), frame.width(), 36, QColor(222, 222, 226));
        p.fillRect(frame.x(), frame.y() + 36, frame.width(), 44, QColor(240, 240, 242));
        for (int i = 0; i < 10; ++i)
            p.fillRect(frame.x() + 16 + 40 * i, frame.y() + 44, 28, 28, QColor(200, 204, 210));
        p.fillRect(frame.x(), frame.y() + 80, 220, frame.height() - 80, QColor(232, 234, 238));
        for (int i = 0; i < 12; ++i)
            p.drawText(frame.x() + 16, frame.y() + 110 + 28 * i, QStringLiteral("Sidebar entry %1").arg(i));
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const QRect card(frame.x() + 250 + 190 * col, frame.y() + 110 + 150 * row, 170, 130);
                p.fillRect(card, Qt::white);
                p.fillRect(card.adjusted(12, 12, -12, -80), QColor(90, 130, 200));
                p.drawText(card.adjusted(12, 60, -12, -12), QStringLiteral("Card %1").arg(row * 3 + col));
            }
        }
    };
    window(QRect(120, 90, 900, 620), QColor(250, 250, 250));
    window(QRect(760, 300, 1000, 700), QColor(246, 246, 248));
    return image;
}

// Pointer positions over buttons, cards, text, sidebars and the desktop.
constexpr std::array<QPointF, 8> kPointer { { { 150, 140 }, { 500, 300 }, { 200, 300 }, { 900, 450 },
    { 1300, 520 }, { 60, 900 }, { 1500, 700 }, { 1000, 20 } } };

void prepareBench(benchmark::State& state)
{
    const QImage capture = desktop(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        kivrel::detect::BoundaryDetector detector;
        detector.prepare(capture);
        benchmark::DoNotOptimize(detector);
    }
    state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)));
}

// What the overlay does on every pointer move: prepare (the same capture,
// so it returns at once) and detect the levels at the pointer.
void pointerMoveBench(benchmark::State& state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const QImage capture = desktop(width, height);
    kivrel::detect::BoundaryDetector detector;
    detector.prepare(capture);
    size_t i = 0;
    qsizetype levels = 0;
    for (auto _ : state) {
        const QPointF& p = kPointer[i++ % kPointer.size()];
        detector.prepare(capture);
        const QList<QRectF> found
            = detector.detectLevels(QPointF(p.x() * width / 1920.0, p.y() * height / 1080.0));
        levels += found.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["levels"] = benchmark::Counter(double(levels), benchmark::Counter::kAvgIterations);
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}

} // namespace

BENCHMARK(prepareBench)
    ->Name("BM_Prepare")
    ->Args({ 1920, 1080 })
    ->Args({ 3840, 2160 })
    ->Args({ 5120, 2880 })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(pointerMoveBench)
    ->Name("BM_DetectLevelsPerPointerMove")
    ->Args({ 1920, 1080 })
    ->Args({ 3840, 2160 })
    ->Args({ 5120, 2880 })
    ->Unit(benchmark::kMicrosecond);
