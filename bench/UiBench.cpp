#include "ui/IconCache.h"
#include "ui/PanelPainters.h"
#include "ui/PanelStyle.h"
#include "ui/Theme.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

// Icons are asked for on every paint of every button, tile and menu row.
static void BM_CachedIconHit(benchmark::State& state)
{
    const kivrel::ui::IconRef icon { QStringLiteral("ed_link"), kivrel::ToolType::None };
    const QColor colour(0, 125, 255);
    kivrel::ui::cachedIcon(icon, colour, 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(kivrel::ui::cachedIcon(icon, colour, 20));
}
BENCHMARK(BM_CachedIconHit);

// A miss paints the icon at 1x and 2x: the price of a new colour.
static void BM_CachedIconMiss(benchmark::State& state)
{
    const kivrel::ui::IconRef icon { QString(), kivrel::ToolType::Arrow };
    uint rgb = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(kivrel::ui::cachedIcon(icon, QColor::fromRgb(++rgb), 20));
}
BENCHMARK(BM_CachedIconMiss);

static void BM_PanelStyleSheet(benchmark::State& state)
{
    const kivrel::ui::Theme theme = kivrel::ui::Theme::darkTheme();
    for (auto _ : state)
        benchmark::DoNotOptimize(kivrel::ui::panelStyleSheet(theme));
}
BENCHMARK(BM_PanelStyleSheet);

// The shadow under a 400 x 180 dialog card, as a sheet paints it.
static void BM_SoftShadowUnderCard(benchmark::State& state)
{
    QImage target(600, 400, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        kivrel::ui::paintSoftShadow(painter, QRectF(100, 80, 400, 180), 14, 26, 8, QColor(0, 0, 0, 70));
    }
}
BENCHMARK(BM_SoftShadowUnderCard);
